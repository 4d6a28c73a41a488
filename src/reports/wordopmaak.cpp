#include "reports/wordopmaak.h"

#include "workbook/xlsutils.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numeric>

namespace kelvo {

namespace {

// A pixel at 96 dots per inch in twips.
constexpr double TwipsPerPixel = 15.0;
// What the measurement leaves to the word processor: its rounding of the glyphs and the border.
constexpr double MaatSpeling = 1.015;
constexpr int MaatToeslag = 15;
constexpr int RandBreedte = 20;

// The parts the long words of the report headings are compounds of (lower case).
constexpr std::array<std::string_view, 44> Woorddelen{
    "aard",     "afscherming", "afstand",     "armering",     "bedding",   "binnen",
    "bron",     "buis",        "buiten",      "configuratie", "diameter",  "draden",
    "fase",     "formatie",    "geleider",    "grond",        "isolatie",  "kabel",
    "kanaal",   "laag",        "lucht",       "mantel",       "materiaal", "meet",
    "naam",     "olie",        "oppervlakte", "pijp",         "punt",      "scherm",
    "selectie", "stroom",      "tape",        "temperatuur",  "type",      "verbinding",
    "volgorde", "warmte",      "weerstand",   "belasting",    "graad",     "vergrendelen",
    "opbouw",   "soort",
};

char Klein(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool DeelOp(std::string_view word, std::size_t at, std::string_view deel)
{
    if (at + deel.size() > word.size()) {
        return false;
    }
    for (std::size_t i = 0; i < deel.size(); ++i) {
        if (Klein(word[at + i]) != deel[i]) {
            return false;
        }
    }
    return true;
}

std::size_t Letters(std::string_view text)
{
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// The text split at blanks.
std::vector<std::string_view> Woorden(std::string_view text)
{
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t start = text.find_first_not_of(' ', at);
        if (start == std::string_view::npos) {
            break;
        }
        const std::size_t end = std::min(text.find(' ', start), text.size());
        words.push_back(text.substr(start, end - start));
        at = end;
    }
    return words;
}

int Maat(std::string_view text, double punten, bool vet)
{
    return static_cast<int>(std::ceil(WordTekstMaat(text, punten, vet) * MaatSpeling)) +
           MaatToeslag;
}

// The three widths of a column at a font size: its widest unbreakable part, its widest word and
// its widest line (cell margins and border included).
struct KolomMaat {
    int Deel = 0;
    int Woord = 0;
    int Regel = 0;
};

KolomMaat MeetKolom(const std::vector<WordTabelCel> &cellen, double punten, bool woordenBreken)
{
    KolomMaat m;
    for (const WordTabelCel &cel : cellen) {
        if (cel.Text.empty()) {
            continue;
        }
        m.Regel = std::max(m.Regel, Maat(cel.Text, punten, cel.Vet));
        if (!cel.Kop && !woordenBreken) {
            m.Woord = std::max(m.Woord, Maat(cel.Text, punten, cel.Vet));
            m.Deel = std::max(m.Deel, Maat(cel.Text, punten, cel.Vet));
            continue;
        }
        for (const std::string_view word : Woorden(cel.Text)) {
            const int heel = Maat(word, punten, cel.Vet);
            m.Woord = std::max(m.Woord, heel);
            const std::vector<std::size_t> places =
                cel.Kop ? WordAfbreekpunten(word) : std::vector<std::size_t>{};
            if (places.empty()) {
                m.Deel = std::max(m.Deel, heel);
                continue;
            }
            std::size_t from = 0;
            for (const std::size_t place : places) {
                const std::string stuk = std::string(word.substr(from, place - from)) + "-";
                m.Deel = std::max(m.Deel, Maat(stuk, punten, cel.Vet));
                from = place;
            }
            m.Deel = std::max(m.Deel, Maat(word.substr(from), punten, cel.Vet));
        }
    }
    const int rand = 2 * WordCelMarge + RandBreedte;
    m.Deel += rand;
    m.Woord += rand;
    m.Regel += rand;
    return m;
}

// Widths from `van` towards `naar` within `ruimte` more: the columns that lack least get all
// they lack first, so that as many as possible reach `naar`; what is left after that is shared
// by the others in proportion to what they lack.
std::vector<int> Verdeel(const std::vector<int> &van, const std::vector<int> &naar, int ruimte)
{
    std::vector<int> widths = van;
    std::vector<std::size_t> volgorde(van.size());
    std::iota(volgorde.begin(), volgorde.end(), std::size_t{0});
    std::stable_sort(volgorde.begin(), volgorde.end(), [&](std::size_t a, std::size_t b) {
        return naar[a] - van[a] < naar[b] - van[b];
    });
    std::size_t k = 0;
    for (; k < volgorde.size(); ++k) {
        const int tekort = naar[volgorde[k]] - van[volgorde[k]];
        if (tekort > ruimte) {
            break;
        }
        widths[volgorde[k]] = naar[volgorde[k]];
        ruimte -= tekort;
    }
    long long rest = 0;
    for (std::size_t j = k; j < volgorde.size(); ++j) {
        rest += naar[volgorde[j]] - van[volgorde[j]];
    }
    for (std::size_t j = k; j < volgorde.size() && rest > 0; ++j) {
        const std::size_t c = volgorde[j];
        widths[c] += static_cast<int>(static_cast<long long>(naar[c] - van[c]) * ruimte / rest);
    }
    return widths;
}

int Som(const std::vector<int> &widths)
{
    return static_cast<int>(std::accumulate(widths.begin(), widths.end(), 0LL));
}

// The widths of the columns in the available width; empty when the widest parts do not fit.
std::vector<int> Indeling(const std::vector<KolomMaat> &maten, int beschikbaar)
{
    std::vector<int> deel, woord, regel;
    for (const KolomMaat &m : maten) {
        deel.push_back(m.Deel);
        woord.push_back(m.Woord);
        regel.push_back(m.Regel);
    }
    if (Som(regel) <= beschikbaar) {
        return regel;
    }
    if (Som(woord) <= beschikbaar) {
        return Verdeel(woord, regel, beschikbaar - Som(woord));
    }
    if (Som(deel) <= beschikbaar) {
        return Verdeel(deel, woord, beschikbaar - Som(deel));
    }
    return {};
}

} // namespace

int WordTekstBreedte(bool liggend)
{
    return (liggend ? WordPaginaLang : WordPaginaKort) - 2 * WordMarge;
}

int WordTekstHoogte(bool liggend)
{
    return (liggend ? WordPaginaKort : WordPaginaLang) - 2 * WordMarge;
}

int WordTekstMaat(std::string_view text, double punten, bool vet)
{
    return static_cast<int>(std::ceil(DefaultFontTextPixels(text, vet, punten) * TwipsPerPixel));
}

std::vector<std::size_t> WordAfbreekpunten(std::string_view word)
{
    if (Letters(word) < 12) {
        return {};
    }
    // The fewest parts that make up the word wholly, a joining "s" allowed after a part; the
    // results' names start with a "T" that is no part of its own.
    const std::size_t n = word.size();
    constexpr std::size_t Geen = std::numeric_limits<std::size_t>::max();
    std::vector<std::size_t> delen(n + 1, Geen);
    std::vector<std::size_t> vorige(n + 1, Geen);
    delen[0] = 0;
    if (Klein(word[0]) == 't') {
        delen[1] = 0;
    }
    for (std::size_t at = 0; at < n; ++at) {
        if (delen[at] == Geen) {
            continue;
        }
        for (const std::string_view deel : Woorddelen) {
            if (!DeelOp(word, at, deel)) {
                continue;
            }
            const std::size_t end = at + deel.size();
            const bool koppelS = end < n && Klein(word[end]) == 's';
            for (const std::size_t e : {end, koppelS ? end + 1 : end}) {
                if (delen[at] + 1 < delen[e]) {
                    delen[e] = delen[at] + 1;
                    vorige[e] = at;
                }
            }
        }
    }
    if (delen[n] == Geen) {
        return {};
    }
    // The joints, from the last back to the start of the first part.
    std::vector<std::size_t> places;
    for (std::size_t at = vorige[n]; at != Geen && vorige[at] != Geen; at = vorige[at]) {
        if (Letters(word.substr(0, at)) >= 3 && Letters(word.substr(at)) >= 3) {
            places.push_back(at);
        }
    }
    std::reverse(places.begin(), places.end());
    return places;
}

WordTabelMaten MeetWordTabel(const std::vector<std::vector<WordTabelCel>> &Cellen, int Stand)
{
    struct Poging {
        bool Liggend;
        double Punten;
        bool WoordenBreken;
    };
    std::vector<Poging> pogingen;
    const auto kleiner = [&](bool liggend) {
        for (double punten = WordTabelPunten; punten >= WordTabelMinPunten - 1e-9; punten -= 0.5) {
            pogingen.push_back({liggend, punten, false});
        }
        pogingen.push_back({liggend, WordTabelMinPunten, true});
    };
    if (Stand == 2) {
        kleiner(true);
    } else if (Stand == 1) {
        // Upright as asked while its words stay whole; else across rather than broken words.
        kleiner(false);
        kleiner(true);
    } else {
        pogingen.push_back({false, WordTabelPunten, false});
        kleiner(true);
    }

    std::vector<KolomMaat> maten;
    for (const Poging &p : pogingen) {
        maten.clear();
        for (const auto &kolom : Cellen) {
            maten.push_back(MeetKolom(kolom, p.Punten, p.WoordenBreken));
        }
        std::vector<int> widths = Indeling(maten, WordTekstBreedte(p.Liggend));
        if (!widths.empty()) {
            return {p.Liggend, p.Punten, std::move(widths), true};
        }
    }
    // Nothing fits: the columns whose parts fit a fair share keep their width, the others share
    // what is left equally (their widest words break).
    const Poging &laatste = pogingen.back();
    std::vector<int> deel;
    for (const KolomMaat &m : maten) {
        deel.push_back(m.Deel);
    }
    std::vector<bool> smal(deel.size(), false);
    int ruimte = WordTekstBreedte(laatste.Liggend);
    for (bool veranderd = true; veranderd;) {
        veranderd = false;
        const auto breed = static_cast<int>(std::count(smal.begin(), smal.end(), false));
        for (std::size_t c = 0; c < deel.size() && breed > 0; ++c) {
            if (!smal[c] && deel[c] <= ruimte / breed) {
                smal[c] = true;
                ruimte -= deel[c];
                veranderd = true;
            }
        }
    }
    const auto breed = static_cast<int>(std::count(smal.begin(), smal.end(), false));
    for (std::size_t c = 0; c < deel.size(); ++c) {
        if (!smal[c]) {
            deel[c] = std::max(1, ruimte / std::max(breed, 1));
        }
    }
    return {laatste.Liggend, laatste.Punten, std::move(deel), false};
}

} // namespace kelvo
