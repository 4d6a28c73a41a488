/*
 * Matches texts against a prepared search pattern and selects the objects of a location in which
 * it is found. ZoekPatroon folds case and cuts the pattern at its asterisks once; Past then folds
 * each text the same way and chooses how to compare, with VindDeel and PastOp locating the parts.
 * ZoekEnSelecteer clears the old selection, runs one pattern over the branches, texts, duct banks
 * and legends in scope, and hands each hit to Telling, which selects the object and keeps the
 * counts for the result.
 */
#include "dialoglogic/zoeken.h"

#include "base/utils.h"
#include "base/vertaal.h"
#include "model/data.h"
#include "model/live.h"
#include "model/netutils.h"
#include "model/select.h"

#include <algorithm>

namespace kelvo {

std::string HoofdlettersAZ(std::string_view text)
{
    std::string out(text);
    // Goes byte by byte: the bytes of a multi-byte UTF-8 character lie at 0x80 or above, so they
    // fall outside a to z and the length of the text never changes.
    for (char &c : out)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return out;
}

bool IsWoordScheider(char c)
{
    // Hyphen and underscore are not listed, so "LS-12" counts as one word.
    switch (c) {
    case ' ':
    case '!':
    case '#':
    case '(':
    case ')':
    case '*':
    case ',':
    case '.':
    case '/':
    case ':':
    case ';':
    case '?':
        return true;
    default:
        return false;
    }
}

bool HeeftWoordScheider(std::string_view text)
{
    return std::any_of(text.begin(), text.end(), IsWoordScheider);
}

namespace {

// Bytes of the UTF-8 character that starts with this byte (1 for a stray byte).
std::size_t TekenLengte(unsigned char lead)
{
    if (lead >= 0xF0 && lead < 0xF8)
        return 4;
    // Values from 0xF8 up fail the test above and arrive here too, hence the second check: 0xE2
    // gives 3, 0xF9 gives 1.
    if (lead >= 0xE0)
        return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

bool IsVervolgByte(unsigned char c)
{
    // Continuation bytes have 10 as their top two bits: in "é" (C3 A9) the byte A9 masked with C0
    // gives 80, while C3 gives C0.
    return (c & 0xC0) == 0x80;
}

// Matches q, in which "?" stands for one character, at byte position i of r; on success einde
// is the byte just after the matched characters.
bool PastOp(std::string_view q, std::string_view r, std::size_t i, std::size_t &einde)
{
    std::size_t k = 0;
    while (k < q.size()) {
        if (q[k] == '?') {
            if (i >= r.size())
                return false;
            // Limited to what is left of the text, so an incomplete character at the end cannot
            // push i past r.size().
            std::size_t n = std::min(TekenLengte(static_cast<unsigned char>(r[i])), r.size() - i);
            i += n;
            ++k;
            continue;
        }
        if (i >= r.size() || r[i] != q[k])
            return false;
        ++i;
        ++k;
    }
    einde = i;
    return true;
}

// Compares each run between separators with the whole pattern: "KABEL 12, WEST" gives KABEL, 12
// and WEST, so 12 fits and 1 does not. A pattern that holds a separator itself can never equal a
// word.
bool WoordGelijk(std::string_view tekst, std::string_view patroon)
{
    std::string getrimd = Trim(tekst);
    std::size_t i = 0;
    while (i < getrimd.size()) {
        while (i < getrimd.size() && IsWoordScheider(getrimd[i]))
            ++i;
        std::size_t begin = i;
        while (i < getrimd.size() && !IsWoordScheider(getrimd[i]))
            ++i;
        // A text ending in separators leaves an empty run here; without i > begin an empty pattern
        // would match it.
        if (i > begin && std::string_view(getrimd).substr(begin, i - begin) == patroon)
            return true;
    }
    return false;
}

} // namespace

ZoekPatroon::ZoekPatroon(std::string_view tekst, const ZoekOpties &opties)
    : patroon_(opties.hoofdletters ? std::string(tekst) : HoofdlettersAZ(tekst)), opties_(opties)
{
    if (!opties_.jokertekens) {
        delen_.push_back(patroon_);
        return;
    }
    // Every asterisk ends a part; leading, trailing and doubled asterisks leave empty parts.
    // There is no limit on the number of parts.
    std::size_t begin = 0;
    // With n asterisks there are n + 1 parts: "A*B*" gives "A", "B" and an empty one.
    for (;;) {
        std::size_t ster = patroon_.find('*', begin);
        if (ster == std::string::npos) {
            delen_.push_back(patroon_.substr(begin));
            break;
        }
        delen_.push_back(patroon_.substr(begin, ster - begin));
        begin = ster + 1;
    }
}

// Finds the leftmost place where the part fits and sets einde to the byte after it, counted from
// the start of the given tekst. An empty part is never found, so an empty search text without
// wildcards selects nothing by this route.
bool ZoekPatroon::VindDeel(std::string_view deel, std::string_view tekst, std::size_t &einde) const
{
    if (deel.empty())
        return false;
    const bool joker =
        opties_.jokertekens && opties_.vraagteken && deel.find('?') != std::string_view::npos;
    if (!joker) {
        std::size_t pos = tekst.find(deel);
        if (pos == std::string_view::npos)
            return false;
        einde = pos + deel.size();
        return true;
    }
    for (std::size_t i = 0; i < tekst.size(); ++i) {
        // A match may only begin at the start of a character, otherwise "?" could stand for the
        // second half of one. For "?B" in "éB" the try at byte 0 takes two bytes for "?", then B,
        // and einde becomes 3.
        if (IsVervolgByte(static_cast<unsigned char>(tekst[i])))
            continue;
        if (PastOp(deel, tekst, i, einde))
            return true;
    }
    return false;
}

bool ZoekPatroon::Past(std::string_view tekst) const
{
    std::string gevouwen;
    // The folded copy lives outside this block because tekst becomes a view of it and is read
    // until the method returns.
    if (!opties_.hoofdletters) {
        gevouwen = HoofdlettersAZ(tekst);
        tekst = gevouwen;
    }
    // This and the whole-word test use the uncut pattern, so "*" and "?" are ordinary characters
    // in both, and identiek goes before heelWoord.
    if (opties_.identiek)
        return tekst == patroon_;
    if (opties_.heelWoord)
        return WoordGelijk(tekst, patroon_);
    std::size_t einde = 0;
    if (delen_.size() == 1)
        return VindDeel(delen_.front(), tekst, einde);
    std::string_view rest = tekst;
    // The parts must follow each other without overlap, but neither end is anchored. "AB*CD" in
    // "XABYCD": AB ends at 3, the rest is "YCD", and CD is found there. Empty parts are skipped,
    // so a pattern of asterisks alone matches every text, even an empty one.
    for (const std::string &deel : delen_) {
        if (deel.empty())
            continue;
        if (!VindDeel(deel, rest, einde))
            return false;
        rest.remove_prefix(einde);
    }
    return true;
}

BijzonderheidDelen LeesBijzonderheidRegel(std::string_view regel)
{
    BijzonderheidDelen delen;
    std::size_t is = regel.find('=');
    if (is == std::string_view::npos) {
        delen.waarde = Trim(regel);
        return delen;
    }
    delen.heeftIs = true;
    std::string naam = Trim(regel.substr(0, is));
    // The longer marker has to come before its own first character, or "//" would lose only one
    // slash. "// Diepte = 80" gives the name "Diepte" and the value "80".
    for (std::string_view marker : {"//", "/", "!!", "!"}) {
        if (naam.starts_with(marker)) {
            naam = Trim(std::string_view(naam).substr(marker.size()));
            break;
        }
    }
    delen.naam = std::move(naam);
    delen.waarde = Trim(regel.substr(is + 1));
    return delen;
}

// Name and value are tested apart, so a match cannot run across the "=" and a marker dropped from
// the name cannot be found.
bool BijzonderheidPast(const ZoekPatroon &patroon, std::string_view regel)
{
    BijzonderheidDelen delen = LeesBijzonderheidRegel(regel);
    return patroon.Past(delen.naam) || patroon.Past(delen.waarde);
}

namespace {

bool EenRegelPast(const ZoekPatroon &patroon, const TStringList &regels)
{
    return std::any_of(regels.begin(), regels.end(),
                       [&](const std::string &r) { return patroon.Past(r); });
}

bool EenBijzonderheidPast(const ZoekPatroon &patroon, const TStringList &regels)
{
    return std::any_of(regels.begin(), regels.end(),
                       [&](const std::string &r) { return BijzonderheidPast(patroon, r); });
}

// Null both for a branch that is not a circuit and for a circuit without a cable type; the caller
// tests for it.
const TKabeltype *KabeltypeVanCircuit(const TTak &tak)
{
    const auto *circuit = dynamic_cast<const TCircuit *>(&tak);
    return circuit == nullptr ? nullptr : circuit->Kabeltype.get();
}

// Running totals of one search. Markeer must be called at most once per object, as it raises
// NObjecten each time; bladen holds each sheet once, however many hits lie on it.
struct Telling {
    const TSheet *sheet;
    ZoekResultaat resultaat;
    std::vector<const TSheet *> bladen;

    void Markeer(TZelmarObject &object)
    {
        object.Selected = true;
        ++resultaat.NObjecten;
        // Goes through the presentations on other sheets too, whatever the scope, and counts only
        // those visible on their own sheet.
        for (const auto &p : object.Presentaties) {
            if (!IsPresentatieVisibleOnSheet(p.get(), p->Sheet))
                continue;
            if (p->Sheet == sheet)
                resultaat.OpDezeSheet = true;
            if (std::find(bladen.begin(), bladen.end(), p->Sheet) == bladen.end())
                bladen.push_back(p->Sheet);
        }
    }
};

} // namespace

ZoekResultaat ZoekEnSelecteer(TNetwerk &netwerk, const TSheet *sheet, std::int32_t scope,
                              const ZoekInstellingen &z)
{
    // Has to come before the loops, which only ever set Selected.
    ClearSelection(netwerk, sheet, scope);
    const ZoekPatroon patroon(z.tekst, z.opties);
    Telling telling{sheet, {}, {}};
    for (auto &tak : netwerk.TakLijst) {
        if (!IsObjectVisibleInScope(tak.get(), sheet, scope))
            continue;
        // Each later test runs only while nothing was found, so a branch that matches in several
        // ways is still marked once.
        bool gevonden =
            z.naamEnID && (patroon.Past(tak->Naam) || patroon.Past(GetObjectID(tak.get())));
        if (!gevonden && z.type) {
            const TKabeltype *type = KabeltypeVanCircuit(*tak);
            gevonden = type != nullptr && patroon.Past(type->Naam);
        }
        if (!gevonden && z.bijzonderheden)
            gevonden = EenBijzonderheidPast(patroon, tak->Bijzonderheden);
        if (gevonden)
            telling.Markeer(*tak);
    }
    for (auto &tekst : netwerk.TekstLijst) {
        if (z.teksten && IsObjectVisibleInScope(tekst.get(), sheet, scope) &&
            EenRegelPast(patroon, tekst->Tekst))
            telling.Markeer(*tekst);
    }
    for (auto &bank : netwerk.BuisbankLijst) {
        if (!IsObjectVisibleInScope(bank.get(), sheet, scope))
            continue;
        if ((z.naamEnID && (patroon.Past(bank->Naam) || patroon.Past(GetObjectID(bank.get())))) ||
            (z.bijzonderheden && EenBijzonderheidPast(patroon, bank->Bijzonderheden)))
            telling.Markeer(*bank);
    }
    for (auto &legenda : netwerk.LegendaLijst) {
        if (!z.teksten || !IsObjectVisibleInScope(legenda.get(), sheet, scope))
            continue;
        // One matching cell is enough, and the legend as a whole is selected and counted once.
        if (std::any_of(legenda->Cellen.begin(), legenda->Cellen.end(),
                        [&](const auto &cel) { return EenRegelPast(patroon, cel->Tekst); }))
            telling.Markeer(*legenda);
    }
    telling.resultaat.NSheets = static_cast<std::int32_t>(telling.bladen.size());
    return telling.resultaat;
}

// The order matters: identiek is settled first because, once in force, it rules out heelWoord.
// With both boxes checked and the text "KABEL", only identiek stays on; with "KABEL 12" heelWoord
// is disabled in any case, because of the blank.
ZoekOptieStaat ZoekOptiesBijwerken(std::string_view tekst, bool jokertekens, bool identiek,
                                   bool heelWoord, bool okVraagtTekst)
{
    ZoekOptieStaat s;
    s.identiekAan = !jokertekens;
    s.identiek = s.identiekAan && identiek;
    s.heelWoordAan = !jokertekens && !s.identiek && !HeeftWoordScheider(tekst);
    s.heelWoord = s.heelWoordAan && heelWoord;
    s.okAan = !okVraagtTekst || !tekst.empty();
    return s;
}

} // namespace kelvo
