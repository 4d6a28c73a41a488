#include "ratehelp.h"

#include "base/vertaal.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace kelvo::ratehelp {

namespace {

constexpr std::string_view Context = "kelvo-rate";

// The options that take values, for telling --help and --version from a value.
constexpr commandline::ValueOption Options[] = {
    {"--types"},     {"--save"},      {"--heatmap"}, {"--circuit"}, {"--report"},
    {"--step-load"}, {"--emergency"}, {"--iselect"}, {"--compare"}, {"--difference-workbook"},
    {"--format"},    {"--jobs"},      {"-j"}};

// Characters of a UTF-8 text.
std::size_t Width(std::string_view text)
{
    std::size_t n = 0;
    for (const char c : text) {
        n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    }
    return n;
}

// The text in lines of at most 80 characters, the first after `first` (padded to `indent`
// characters, or on a line of its own when longer), the others after `indent` blanks; words
// longer than a line are not broken.
std::string Wrapped(const std::string &first, std::size_t indent, const std::string &text)
{
    constexpr std::size_t Columns = 80;
    std::string out = first;
    if (Width(first) > indent) {
        while (!out.empty() && out.back() == ' ') {
            out.pop_back();
        }
        out += "\n";
        out.append(indent, ' ');
    } else {
        out.append(indent - Width(first), ' ');
    }
    std::size_t column = indent;
    std::size_t pos = 0;
    bool lineStart = true;
    while (pos < text.size()) {
        const std::size_t end = std::min(text.find(' ', pos), text.size());
        const std::string word = text.substr(pos, end - pos);
        if (!lineStart && column + 1 + Width(word) > Columns) {
            out += "\n";
            out.append(indent, ' ');
            column = indent;
            lineStart = true;
        }
        if (!lineStart) {
            out += ' ';
            ++column;
        }
        out += word;
        column += Width(word);
        lineStart = false;
        pos = end + 1;
    }
    return out + "\n";
}

} // namespace

std::span<const commandline::ValueOption> ValueOptions()
{
    return Options;
}

std::string Help()
{
    auto t = [](std::string_view text) { return vertaal(Context, text); };
    std::string h;
    auto paragraph = [&h](const std::string &text) { h += Wrapped("", 0, text) + "\n"; };
    auto option = [&h](const std::string &name, const std::string &text) {
        h += Wrapped("  " + name + " ", 30, text);
    };
    const std::string usage = t("Gebruik") + ": ";
    const std::size_t indent = Width(usage);
    h += Wrapped(usage, indent,
                 "kelvo-rate [" + t("OPTIE") + "]... " + t("LOCATIE") + ".kln|" + t("MAP") + "...");
    h +=
        Wrapped("", indent,
                "kelvo-rate [--types " + t("WERKBOEK") + "]... [--serial] [--difference-workbook " +
                    t("UIT") + ".xlsx] --compare " + t("ANDERE") + ".kln " + t("LOCATIE") + ".kln");
    h += Wrapped("", indent,
                 "kelvo-rate --two-zone|--crossing [--types " + t("WERKBOEK") + "]... [--circuit " +
                     t("NAAM") + " " + t("LOCATIE") + ".kln]... [" + t("NAAM=WAARDE") + "]...");
    h += "\n";
    paragraph(t("Berekent de temperaturen (of de toelaatbare stromen) van de circuits van "
                "locaties en schrijft per circuit een regel met de stroom, de temperaturen, de "
                "verliezen en de thermische weerstanden, gescheiden door tabs. Een map staat voor "
                "de .kln-bestanden erin. Meldingen gaan naar de standaardfout."));
    h += t("Berekening") + ":\n";
    option("--max-current", t("de toelaatbare stromen in plaats van de temperaturen bij de "
                              "stromen van de locatie"));
    option("--no-calc", t("niets berekenen: de waarden zoals ingelezen"));
    option("--heatmap " + t("KAART") + ".tsv",
           t("ook de temperatuurkaart van de grond, in KAART.tsv (één locatie)"));
    option("--bands", t("de kaart in banden van 5 °C (bij --heatmap)"));
    option("--circuit " + t("NAAM"), t("één circuit in de tijd, met één van:"));
    option("  --step-load " + t("VOOR:NIEUW:UREN"),
           t("temperaturen per uur na een stap van de stroom (A; 1 tot 720 uur)"));
    option("  --emergency " + t("VOOR:UREN"),
           t("noodstroom voor 1 tot UREN uur na de stroom VOOR (A; 1 tot 168 uur)"));
    option("  --daily-cycle [" + t("PROFIEL") + ".txt]",
           t("cyclische belastbaarheid van een dagprofiel (één percentage per regel)"));
    option("  --iselect A", t("de stroom die 100 % van het profiel is (bij --daily-cycle)"));
    h += "\n" + t("Meer locaties en de vorm van de uitvoer") + ":\n";
    option("--format tsv|json|csv",
           t("tsv: de tabel (standaard); json: één JSON-document; csv: een regel per kabel of "
             "per uur"));
    option("-j, --jobs N", t("N locaties tegelijk (standaard: één per beschikbare processor)"));
    h += "\n" + t("Overige opties") + ":\n";
    option("--types " + t("WERKBOEK"),
           t("de typebibliotheek uit dit werkboek (hoogstens twee keer)"));
    option("--list-types", t("de kabeltypen en patroontypen van de bibliotheek"));
    option("--save " + t("UIT") + ".kln", t("de locatie na het inlezen opslaan (één locatie)"));
    option("--report text|docx|xlsx",
           t("het standaardrapport als tekst, document of werkboek (één locatie)"));
    option("--compare " + t("ANDERE") + ".kln",
           t("de locatie vergelijken met een andere, zonder berekening"));
    option("--serial", t("de vergelijking zonder parallelle lussen"));
    option("--difference-workbook " + t("UIT") + ".xlsx", t("het verschilwerkboek opslaan"));
    option("--two-zone, --crossing",
           t("de rekenhulpen van tab Extra: twee zones en kruisende kabels"));
    option("-h, --help", t("deze uitleg"));
    option("--version", t("programma en versie"));
    h += "\n";
    paragraph(t("Afsluitstatus: 0 klaar; 1 een locatie niet gelezen of geweigerd, of een "
                "berekening mislukt; 2 ongeldige argumenten. Meer in docs/driver.md."));
    h.pop_back();
    return h;
}

} // namespace kelvo::ratehelp
