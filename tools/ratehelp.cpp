/*
 * Builds the texts with which kelvo-rate explains itself: the usage line, the full help and a bash
 * completion function. All three walk the table rateoptions::Options(), so an option added there
 * turns up in them without a change here, apart from the ones Usage leaves out by their Id. Named
 * and InUsage write an option for the help and the usage line, Wrapped sets the help in columns,
 * and CompletionOf supplies the branches that BashCompletion puts in its case statement. Texts are
 * translated at the moment they are built, so widths are measured on the translation.
 */
#include "ratehelp.h"

#include "base/vertaal.h"
#include "rateoptions.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kelvo::ratehelp {

namespace {

constexpr std::string_view Context = "kelvo-rate";

using rateoptions::OptionEntry;
using rateoptions::OptionId;
using rateoptions::Options;
using rateoptions::Section;
using rateoptions::ValueKind;

// Characters of a UTF-8 text.
std::size_t Width(std::string_view text)
{
    std::size_t n = 0;
    for (const char c : text) {
        // Skips the continuation bytes of UTF-8 (10xxxxxx): "één" is five bytes, C3 A9 C3 A9 6E,
        // of which C3, C3 and 6E count, giving 3. Using size() instead would push the columns out
        // of line at accented letters.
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
    // A `first` of exactly `indent` characters still shares its line. The blank callers put at its
    // end counts in the width, and is dropped when the text moves to the next line.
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
        // For the last word find() gives npos, which min() turns into the end of the text; pos
        // then passes the end and the loop stops.
        const std::size_t end = std::min(text.find(' ', pos), text.size());
        const std::string word = text.substr(pos, end - pos);
        // The 1 is the blank before the word: at column 74 a word of 5 characters ends at 80 and
        // stays, one of 6 moves down. At the start of a line the test is skipped, so a word that
        // is too long gives no empty line before it.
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

// An option as the help names it: "-j, --jobs N", "--daily-cycle [PROFIEL.txt]".
std::string Named(const OptionEntry &entry)
{
    std::string name;
    // A two-character short name such as -j goes in front; a longer Short is shown after the name
    // instead.
    if (entry.Short.size() == 2) {
        name = std::string(entry.Short) + ", " + std::string(entry.Name);
    } else {
        name = std::string(entry.Name);
        if (!entry.Short.empty()) {
            name += ", " + std::string(entry.Short);
        }
    }
    if (entry.Kind == ValueKind::None) {
        return name;
    }
    // Only Value is translated. ValueAfter, such as a file extension, is the same in every
    // language and is appended as it stands.
    const std::string value =
        (entry.Value.empty() ? std::string() : vertaal(Context, entry.Value)) +
        std::string(entry.ValueAfter);
    return name + " " + (entry.Kind == ValueKind::Optional ? "[" + value + "]" : value);
}

// The option in the usage line: its shortest name and its value.
std::string InUsage(const OptionEntry &entry)
{
    std::string name(entry.Short.size() == 2 ? entry.Short : entry.Name);
    if (entry.Kind != ValueKind::None) {
        const std::string value =
            (entry.Value.empty() ? std::string() : vertaal(Context, entry.Value)) +
            std::string(entry.ValueAfter);
        name += entry.Kind == ValueKind::Optional ? " [" + value + "]" : " " + value;
    }
    // The dots tell that --types may be repeated; ratecheck refuses a third one.
    return "[" + name + "]" + (entry.Id == OptionId::Types ? "..." : "");
}

std::string Locations()
{
    return vertaal("kelvo-rate", "LOCATIE") + ".kln|" + vertaal("kelvo-rate", "MAP") + "|-...";
}

// The bash words of the completion of one option's value.
std::string CompletionOf(const OptionEntry &entry)
{
    // Every text given back ends in "return ;;", which closes its branch in the case statement of
    // BashCompletion and keeps the function from going on to offer locations. An empty text means
    // the option takes no value and gets no branch.
    switch (entry.Kind) {
    case ValueKind::None:
        return {};
    case ValueKind::Text:
        if (entry.Id == OptionId::Jobs) {
            // seq and nproc run in the user's shell when Tab is pressed, so the numbers fit the
            // machine at that moment; without nproc only 1 is offered.
            return "COMPREPLY=($(compgen -W \"$(seq 1 \"$(nproc 2>/dev/null || echo 1)\")\" -- "
                   "\"$cur\")); return ;;";
        }
        // Offers nothing: COMPREPLY was emptied before the case statement, and free text has no
        // candidates.
        return "return ;;";
    case ValueKind::Words:
        return "COMPREPLY=($(compgen -W \"" + std::string(entry.Completion) +
               "\" -- \"$cur\")); return ;;";
    case ValueKind::Files:
    case ValueKind::Optional:
        if (entry.Completion.empty()) {
            // Without a restriction in Completion any file will do. The "|| true" lets a shell
            // without compopt carry on with plain names.
            return "compopt -o filenames 2>/dev/null || true; COMPREPLY=($(compgen -f -- "
                   "\"$cur\")); "
                   "return ;;";
        }
        return "_kelvo_files \"$cur\" " + std::string(entry.Completion) + "; return ;;";
    }
    return {};
}

} // namespace

std::span<const commandline::ValueOption> ValueOptions()
{
    return rateoptions::ValueOptions();
}

// One unwrapped line, however long, that ends by pointing to --help.
std::string Usage()
{
    std::string line = vertaal("kelvo-rate", "Gebruik") + ": kelvo-rate";
    for (const OptionEntry &entry : Options()) {
        if (entry.Id != OptionId::Help && entry.Id != OptionId::Version &&
            entry.Id != OptionId::Calculators) {
            line += " " + InUsage(entry);
        }
    }
    return line + " [--] " + Locations() + " (kelvo-rate --help)";
}

// Ends in a single newline. An option shows up only when its Group is one of the sections listed
// below.
std::string Help()
{
    auto t = [](std::string_view text) { return vertaal(Context, text); };
    std::string h;
    auto paragraph = [&h](const std::string &text) { h += Wrapped("", 0, text) + "\n"; };
    const std::string usage = vertaal("kelvo-rate", "Gebruik") + ": ";
    // Measured on the translated word, so the forms below line up under the first one in any
    // language: "Gebruik: " gives 9.
    const std::size_t indent = Width(usage);
    h += Wrapped(usage, indent,
                 "kelvo-rate [" + vertaal("kelvo-rate", "OPTIE") + "]... [--] " + Locations());
    h += Wrapped("", indent,
                 "kelvo-rate [--types " + vertaal("kelvo-rate", "WERKBOEK") +
                     "]... [--serial] [--difference-workbook " + vertaal("kelvo-rate", "UIT") +
                     ".xlsx] --compare " + vertaal("kelvo-rate", "ANDERE") + ".kln " +
                     vertaal("kelvo-rate", "LOCATIE") + ".kln");
    h += Wrapped("", indent,
                 "kelvo-rate --two-zone|--crossing [--types " + vertaal("kelvo-rate", "WERKBOEK") +
                     "]... [--circuit " + vertaal("kelvo-rate", "NAAM") + " " +
                     vertaal("kelvo-rate", "LOCATIE") + ".kln]... [" +
                     vertaal("kelvo-rate", "NAAM=WAARDE") + "]...");
    h += "\n";
    paragraph(
        vertaal("kelvo-rate",
                "Berekent de temperaturen (of de toelaatbare stromen) van de circuits van "
                "locaties en schrijft per circuit een regel met de stroom, de temperaturen, de "
                "verliezen en de thermische weerstanden, gescheiden door tabs. Een map staat voor "
                "de .kln-bestanden erin, - voor de standaardinvoer; na -- is elk argument een "
                "locatie. Meldingen gaan naar de standaardfout."));
    const std::pair<Section, std::string_view> sections[] = {
        {Section::Calculation, VERTAAL_NOOP("kelvo-rate", "Berekening")},
        {Section::Output, VERTAAL_NOOP("kelvo-rate", "Meer locaties en de vorm van de uitvoer")},
        {Section::Other, VERTAAL_NOOP("kelvo-rate", "Overige opties")}};
    for (const auto &[section, title] : sections) {
        // The paragraph before the first section already left a blank line.
        if (section != Section::Calculation) {
            h += "\n";
        }
        h += t(title) + ":\n";
        for (const OptionEntry &entry : Options()) {
            if (entry.Group == section) {
                // The blank after the name keeps it apart from its text. With two blanks in front,
                // a name of 27 characters just fills the 30 (2 + 27 + 1); from 28 on the text
                // starts on the next line.
                h += Wrapped((entry.Indented ? "    " : "  ") + Named(entry) + " ", 30,
                             t(entry.Help));
            }
        }
    }
    h += "\n";
    paragraph(
        vertaal("kelvo-rate",
                "De taal volgt de locale (LC_ALL, LC_MESSAGES, LANG): Nederlands bij nl, anders "
                "Engels. KELVO_THREADS geeft het aantal rekendraden zonder -j (1 tot 1024)."));
    paragraph(
        vertaal("kelvo-rate",
                "Afsluitstatus: 0 klaar; 1 een locatie niet gelezen of geweigerd, of een "
                "berekening mislukt; 2 ongeldige argumenten; 3 uitvoer verloren: schrijven naar "
                "de standaarduitvoer of een bestand mislukte; 4 de run brak af op een fout van "
                "het programma zelf (zoals te weinig geheugen). Meer in docs/driver.md "
                "(geïnstalleerd: /usr/share/doc/kelvo-tools/driver.md)."));
    // Takes off the blank line that `paragraph` leaves after its text, so a paragraph has to stay
    // the last thing added.
    h.pop_back();
    return h;
}

// The text defines _kelvo_rate alone and calls _kelvo_files, which the shell that loads it must
// have as well.
std::string BashCompletion()
{
    std::string cases;
    std::vector<std::string> words;
    // Options whose values complete alike share a line.
    std::vector<std::pair<std::string, std::string>> lines;
    for (const OptionEntry &entry : Options()) {
        for (const std::string_view name : {entry.Short, entry.Name}) {
            if (!name.empty()) {
                words.emplace_back(name);
            }
        }
        const std::string completion = CompletionOf(entry);
        if (completion.empty()) {
            continue;
        }
        std::string names = std::string(entry.Name);
        if (entry.Short.size() == 2) {
            names = std::string(entry.Short) + " | " + names;
        }
        // Compares the whole completion text, so options end up in one pattern, "A | B)", exactly
        // when their branches would be identical; lines keep the order in which they first appear.
        auto same = std::find_if(lines.begin(), lines.end(),
                                 [&](const auto &line) { return line.second == completion; });
        if (same != lines.end()) {
            same->first += " | " + names;
        } else {
            lines.emplace_back(names, completion);
        }
    }
    // The search for -- runs before all else, because after it a word that starts with a dash is a
    // location too. It stops short of the word under the cursor, so a -- still being typed
    // completes as an option. The branches on $prev come next: the value of an option is completed
    // before $cur is looked at.
    std::string f = "_kelvo_rate()\n{\n"
                    "    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]} i\n"
                    "    COMPREPLY=()\n"
                    "    # After -- every argument is a location.\n"
                    "    for ((i = 1; i < COMP_CWORD; i++)); do\n"
                    "        if [[ ${COMP_WORDS[i]} == -- ]]; then\n"
                    "            _kelvo_files \"$cur\" kln\n"
                    "            return\n"
                    "        fi\n"
                    "    done\n"
                    "    case $prev in\n";
    for (const auto &[names, completion] : lines) {
        f += "        " + names + ") " + completion + "\n";
    }
    f += "    esac\n"
         "    if [[ $cur == -* ]]; then\n"
         "        COMPREPLY=($(compgen -W \"";
    std::string list;
    for (const std::string &word : words) {
        list += (list.empty() ? "" : " ") + word;
    }
    // -- is no entry of the table and is added by hand. A word without a dash falls through to the
    // .kln files.
    f += list + " --\" -- \"$cur\"))\n"
                "        return\n"
                "    fi\n"
                "    _kelvo_files \"$cur\" kln\n"
                "}\n";
    return f;
}

} // namespace kelvo::ratehelp
