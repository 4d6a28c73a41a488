/*
 * Reads a location with one value per line into the network, then checks and numbers what was
 * read. Run takes the header, whose variant decides which lines a block has, then the circuits,
 * then the environment, and ends in ValidateAndNumber. The values have no labels, so their meaning
 * rests on order alone: one read too many or too few shifts everything after it. Reads past the
 * last line give empty text and set m_atEnd, which stops the loops and silences complaints about
 * single values. Refused circuits are collected on the way and handed to the environment at the
 * end.
 */
#include "locationfile/loadk1.h"

#include "base/numberformat.h"
#include "base/utils.h"
#include "base/vertaal.h"
#include "locationfile/leesutil.h"
#include "locationfile/linecursor.h"
#include "locationfile/loadutils.h"
#include "model/bankplace.h"
#include "model/check.h"
#include "model/free.h"
#include "model/kleur.h"
#include "model/kopie.h"
#include "model/naming.h"
#include "model/nieuw.h"
#include "model/objref.h"
#include "model/points.h"
#include "model/repairtell.h"
#include "model/vocab.h"
#include "typelib/zoektype.h"

#include <cmath>
#include <limits>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace kelvo {

namespace {

// Highest circuit number kept as read; a circuit above it gets a new number in ValidateAndNumber.
constexpr std::int32_t MaxCircuitNr = 199999;

// Serves one load: Run is called once. It keeps references to the caller's network, lists and
// flag, and views of the caller's lines, so all of these must outlive it.
class K1Reader {
public:
    K1Reader(LineCursor lines, TNetwerk &netwerk, TStringList &messages, bool &problems,
             TStringList *warnings, const TypeLibraryIndex *library)
        : m_lines(lines), m_netwerk(netwerk), m_messages(messages), m_problems(problems),
          m_warnings(warnings != nullptr ? *warnings : messages), m_library(library)
    {
        // ReadOmgeving and ValidateAndNumber use the environment without a null test, so it has to
        // exist from here on.
        if (m_netwerk.Omgeving == nullptr) {
            m_netwerk.Omgeving = CreateOmgeving();
        }
    }

    void Run();

private:
    // --- lines ---------------------------------------------------------------------------
    // The next meaningful line (not blank, not beginning with "*"), untrimmed; empty at the
    // end of the lines, which is then remembered.
    std::string_view Meaningful();
    // The very next line, whatever it holds.
    std::string_view Raw();
    // Passes over meaningful lines, so blank lines and "*" lines in between do not use up the
    // count.
    void Skip(int count = 1)
    {
        for (int i = 0; i < count; ++i) {
            Meaningful();
        }
    }

    // --- values --------------------------------------------------------------------------
    std::string Text() { return std::string(Raw()); }
    std::int32_t Integer() { return StrToIntOrZero(Meaningful()); }
    double Real() { return StrToRealOrZero(Meaningful()); }
    std::int32_t RoundedReal();
    std::int32_t Count(std::int32_t max, std::string_view what);
    bool Boolean();
    template <typename E> E Keyword(E (*parse)(std::string_view, bool &))
    {
        // The failed flag is dropped: an unknown word gives no message, and whatever parse
        // returned for it is used.
        bool failed = false;
        return parse(Trim(Meaningful()), failed);
    }

    void Message(std::string text)
    {
        m_messages.push_back(std::move(text));
        m_problems = true;
    }
    void Invalid(std::string_view what);

    void ReadCircuit(TSheet *sheet);
    void ReadOmgeving();
    void ValidateAndNumber();

    LineCursor m_lines;
    std::size_t m_lineNr = 0; // number (from 1) of the line read last
    // Set by the first read that finds no line, not by reading the last line, and never cleared.
    bool m_atEnd = false;
    TNetwerk &m_netwerk;
    TStringList &m_messages;
    bool &m_problems;
    // The same list as m_messages when the caller gave no warning list.
    TStringList &m_warnings;
    // 1 to 9 while blocks are read; set by Run before the first of them.
    std::int32_t m_variant = 0;
    // Environment items 14 to 17, given to every circuit.
    std::int32_t m_nHorizontal = 0;
    double m_sHorizontal = 0.0;
    std::int32_t m_nVertical = 0;
    double m_sVertical = 0.0;
    // The type library by name, the caller's or made at the first look-up.
    ReaderTypeLibrary m_library;
    // Every circuit refused, with why; the environment keeps them when the reading ends.
    std::vector<TLeftOutCircuit> m_leftOut;
};

std::string_view K1Reader::Meaningful()
{
    std::string_view line;
    if (!m_lines.Counting(line)) {
        m_atEnd = true;
        return {};
    }
    m_lineNr = m_lines.Number();
    return line;
}

std::string_view K1Reader::Raw()
{
    std::string_view line;
    if (!m_lines.Raw(line)) {
        m_atEnd = true;
        return {};
    }
    m_lineNr = m_lines.Number();
    return line;
}

void K1Reader::Invalid(std::string_view what)
{
    if (m_atEnd) {
        return; // the end of the file is reported once, by Run
    }
    Message(vertaal("locationfile", "Ongeldige waarde op regel") + " " + std::to_string(m_lineNr) +
            ": " + LeftChars(what, 60));
}

std::int32_t K1Reader::RoundedReal()
{
    const double v = Real();
    // Written as a negated range so that a NaN, for which both comparisons are false, is refused
    // as well. The bounds lie half a unit outside the 32-bit range, leaving room for values that
    // round back into it.
    if (!(v > -2147483648.5 && v < 2147483647.5)) {
        Invalid(std::to_string(v));
        return 0;
    }
    return Round(v);
}

std::int32_t K1Reader::Count(std::int32_t max, std::string_view what)
{
    const std::string text = Trim(Meaningful());
    std::int32_t n = 0;
    if (!IsIntegerStr(text) || !TryStrToInteger(text, n) || n < 0) {
        Invalid(text);
        return 0;
    }
    // Too large a count is reported but still returned in full, so that the caller reads all those
    // lines and the values after them stay in place. With a Depth count of 6, six lines are read
    // and the first four stored. A negative max means no limit.
    if (max >= 0 && n > max) {
        Message(vertaal("locationfile", "Te veel waarden op regel") + " " +
                std::to_string(m_lineNr) + ": " + std::string(what) + " " + std::to_string(n) +
                ", " + vertaal("locationfile", "maximaal") + " " + std::to_string(max));
    }
    return n;
}

bool K1Reader::Boolean()
{
    const std::string text = Trim(Meaningful());
    if (SameTextAscii(text, "true")) {
        return true;
    }
    if (SameTextAscii(text, "false")) {
        return false;
    }
    // A number serves as a truth value too: 0 is false, anything else, such as 2 or -1, is true.
    double number = 0.0;
    if (!text.empty() && TryStrToReal(text, number)) {
        return number != 0.0;
    }
    Invalid(text);
    return false;
}

void K1Reader::ReadCircuit(TSheet *sheet)
{
    const std::int32_t v = m_variant;
    std::unique_ptr<TCircuit> c = CreateCircuit(&m_netwerk);
    if (v >= 6) {
        c->Naam = Text();
        c->Nr = Integer();
    }
    const std::string typeNaam = Text();
    // A block cut off after its type is a circuit the file held: it is left out, not forgotten.
    const bool begun = !m_atEnd;
    // The name is stored before the look-up, so a type the library does not know still keeps the
    // name from the text.
    c->Kabeltype->Naam = typeNaam;
    if (!typeNaam.empty()) {
        if (const TKabeltype *type = m_library.Get().FindKabeltypeByName(typeNaam)) {
            CopyKabeltype(*type, *c->Kabeltype);
        }
    }
    c->CableConfig = Keyword(ParseCableConfigKeyword);
    if (v >= 3) {
        c->ConfigAir = Keyword(ParseConfigAirKeyword);
    }
    c->Bonding = Keyword(ParseBondingKeyword);
    const std::int32_t nDepth = Count(4, "Depth");
    for (std::int32_t i = 0; i < nDepth && !m_atEnd; ++i) {
        const double d = Real();
        if (i <= 3) {
            c->Depth[i] = d;
        }
    }
    const std::int32_t nXpos = Count(4, "Xpos");
    for (std::int32_t i = 0; i < nXpos && !m_atEnd; ++i) {
        const double x = Real();
        if (i <= 3) {
            c->Xpos[i] = x;
        }
    }
    c->D_ext_ast = Real();
    c->Distance = Real();
    c->Buis.CableInDuct = Boolean();
    if (v >= 7) {
        c->Buis.CablesInOneDuct = Boolean();
    }
    c->Buis.DuctMat = Keyword(ParseDuctMatKeyword);
    Skip();
    c->Buis.DductExt = Real();
    c->Buis.DductInt = Real();
    if (v <= 3) {
        // Three lines this reader does not use. They are taken raw, since blank ones among them
        // must count as well.
        Raw();
        Raw();
        Raw();
    }
    c->PhaseSequence = Keyword(ParsePhaseSequenceKeyword);
    Skip();
    const std::int32_t nWtot = Count(3, "Wtot");
    // Wtot is filled from index 1, unlike Depth and Xpos, which start at 0.
    for (std::int32_t i = 1; i <= nWtot && !m_atEnd; ++i) {
        const double w = Real();
        if (i <= 3) {
            c->Wtot[i] = w;
        }
    }
    if (v >= 8) {
        c->T4_opdrukken = Real();
    }
    c->Current_runtime = Real();
    c->Stroom = Real();
    c->CurrentLock = Boolean();
    if (v >= 6) {
        Skip();
    }
    if (v >= 3) {
        c->WarmteBronWarmte = Real();
        c->WarmteBronTemp = Real();
        c->bWarmteBronWarmte = Boolean();
    }
    // Variants below 6 have no line for this value, so nothing is read and -1 is stored.
    c->ThetaCondMax = v >= 6 ? Integer() : -1;
    if (v <= 2) {
        c->ThetaCond[0] = Real();
        c->ThetaShe[0] = Real();
        c->ThetaArm[0] = Real();
        c->ThetaServ[0] = Real();
        c->ThetaDuct[0] = Real();
    }
    Skip(2);
    // One test covers the whole block, because m_atEnd stays set once any read above has run out
    // of lines. Until here the circuit belongs to c alone, so returning drops it.
    if (m_atEnd) {
        // A block cut off by the end of the file is not kept.
        if (begun) {
            const std::string description = DescribeObjectInMessage(c.get());
            m_leftOut.push_back(
                LeftOutCircuitRecord(*c, description,
                                     std::vector<std::string>{vertaal(
                                         "locationfile", "Het locatiebestand is onvolledig.")}));
        }
        return;
    }
    // The plain pointer is taken before the move, which leaves c empty. The list owns the circuit
    // from then on, and it stays there even if the text ends before the two values below.
    TCircuit *circuit = c.get();
    m_netwerk.TakLijst.push_back(std::move(c));
    TTakPresentatie *p = AddTakPresentatie(*circuit, sheet);
    SetDefaultTakLabelOffsets(*circuit, *p, lcAlleLabels, true);
    p->StringsX = RoundedReal();
    p->StringsY = RoundedReal();
}

void K1Reader::ReadOmgeving()
{
    const std::int32_t v = m_variant;
    TOmgeving &o = *m_netwerk.Omgeving;
    o.Lay = Keyword(ParseLayKeyword);
    o.ThetaAmb_Bovengronds = Real();
    if (v >= 2) {
        o.ThetaAmb_Ondergronds = Real();
    }
    o.ThetaX_Gedeeltelijk = Real();
    if (v >= 2) {
        o.ThetaX_Voorkomen = Real();
    }
    o.RhoGround = Real();
    o.RhoDry = Real();
    o.RhoWet = Real();
    o.Geul.CableInTrough = Boolean();
    o.Geul.TroughFilling = Keyword(ParseTroughFillingKeyword);
    o.Geul.RhoFilling = Real();
    o.Geul.Perimeter = Real();
    o.GelijkbelasteCircuits = Boolean();
    m_nHorizontal = Integer();
    m_sHorizontal = Real();
    m_nVertical = Integer();
    m_sVertical = Real();
    Skip();
    if (v >= 4) {
        o.Buisbank.Y = RoundedReal();
        o.Buisbank.Width = RoundedReal();
        o.Buisbank.Height = RoundedReal();
        // Variants 4 to 7 have no resistivity line and variant 9 has one; just variant 8 has to
        // look ahead.
        if (v == 8) {
            // The resistivity line may be absent: a truth value there is already item 23.
            const LineCursor::Place place = m_lines.Here();
            const std::size_t lineNr = m_lineNr;
            const std::string_view line = Meaningful();
            if (line == "True" || line == "False") {
                // The line is given back, and its number with it, so that Boolean below reads it
                // as Aanwezig and a message would name the right line. The match is exact: "true"
                // in small letters is taken as the resistivity.
                m_lines.Back(place);
                m_lineNr = lineNr;
            } else {
                o.Buisbank.Rho = StrToRealOrZero(line);
            }
        } else if (v == 9) {
            o.Buisbank.Rho = Real();
        }
        o.Buisbank.Aanwezig = Boolean();
    }
    Skip(2);
    if (v >= 8) {
        o.freq = Real();
    }
    if (v >= 9) {
        o.HSol = Integer();
    }
}

void K1Reader::ValidateAndNumber()
{
    TOmgeving &o = *m_netwerk.Omgeving;
    std::string report;
    // The state is taken before CheckOmgeving, which may change the environment in place; the
    // description is made from the difference.
    const EnvironmentRepairState environmentBefore = GetEnvironmentRepairState(o);
    if (!CheckOmgeving(&o, report, true)) {
        Message(report);
    }
    const std::string environmentRepair = DescribeEnvironmentRepair(o, environmentBefore);
    auto &taks = m_netwerk.TakLijst;
    std::vector<RepairedCircuit> repaired;
    for (auto &tak : taks) {
        if (TakSoort(tak.get()) != tsCircuit) {
            continue;
        }
        auto &c = static_cast<TCircuit &>(*tak);
        // The shared values go in before the state is taken, so they are not reported as repairs.
        c.NhorizontalAir = m_nHorizontal;
        c.ShorizontalAir = m_sHorizontal;
        c.NverticalAir = m_nVertical;
        c.SverticalAir = m_sVertical;
        bool valid = false;
        const CircuitRepairState before = GetCircuitRepairState(c);
        // Values so large that the geometry cannot be worked out raise the errors of checked
        // arithmetic; running out of memory is no invalid value and reaches the reader's caller.
        const auto invalid = [&] {
            report = DescribeObjectInMessage(tak.get()) + ": " +
                     vertaal("locationfile", "ongeldige waarde;");
        };
        try {
            valid = CheckTak(tak.get(), o, report, true);
        } catch (const IntOverflowError &) {
            invalid();
        } catch (const RangeError &) {
            invalid();
        }
        if (!valid) {
            Message(report);
            // The record is made while the circuit still exists; c refers to the object that
            // FreeTak takes away.
            m_leftOut.push_back(LeftOutCircuitRecord(c, DescribeObjectInMessage(&c),
                                                     std::span<const std::string>(&report, 1)));
            FreeTak(tak);
        } else {
            repaired.push_back({&c, before});
        }
    }
    // Waits until the loop is over, as erasing inside it would invalidate its iterators. The
    // pointers in repaired stay good: the list moves its owners, not the circuits themselves.
    std::erase_if(taks, [](const std::unique_ptr<TTak> &t) { return t == nullptr; });

    // Circuit numbers must be unique and within range: an old file may hold two circuits with
    // one number, and keeping both would lose one of them at the next save and read.
    std::set<std::int32_t> seen;
    for (auto &tak : taks) {
        if (TakSoort(tak.get()) != tsCircuit) {
            continue;
        }
        const std::int32_t nr = tak->Nr;
        const bool inRange = nr >= 1 && nr <= MaxCircuitNr;
        // The first circuit with a number keeps it. With 5, 5 and 0, the first stays 5, the second
        // is a duplicate and the third is out of range; a number out of range never enters the
        // set.
        if (inRange && seen.insert(nr).second) {
            continue;
        }
        // Described before the new number is given, so that the message is about the circuit as it
        // was read.
        const std::string description = DescribeObjectInMessage(tak.get());
        AssignFreeTakNr(m_netwerk, *tak);
        // The new number joins the set, so a later circuit that brought the same one counts as a
        // duplicate.
        seen.insert(tak->Nr);
        Message(description + ": " +
                (inRange ? vertaal("locationfile", "dubbel nummer, nieuw nummer")
                         : vertaal("locationfile", "ongeldig nummer, nieuw nummer")) +
                " " + std::to_string(tak->Nr) + ";");
    }
    // The circuits refused stay known, so that none is rated without their heat.
    o.LeftOut = std::move(m_leftOut);
    // What the checks changed, then the objects kept that the calculation will refuse: nothing
    // was left out, so warnings only.
    PlaceRepairedClearInBuisbank(m_netwerk, repaired);
    AddHerstelWaarschuwingen(m_netwerk, environmentRepair, repaired, m_warnings);
    AddNietBerekenbaarWaarschuwingen(m_netwerk, m_warnings);
}

void K1Reader::Run()
{
    std::string_view header = Meaningful();
    // The bracket rule of LeesVolgendeVeld keeps "[VERSION 3.0]" together as one field in spite of
    // its blank.
    const std::string_view field = LeesVolgendeVeld(header);
    m_variant = GetK1Variant(field);
    if (m_variant == 0) {
        // Only a header of this format may start the lines; anything else is reported, never
        // read as an empty location.
        Message(vertaal("locationfile", "Onjuiste locatieversie") + ": " + LeftChars(field, 15));
        // The checks run here too, so the environment has been validated even when no line was
        // used.
        ValidateAndNumber();
        return;
    }
    std::unique_ptr<TSheet> sheet = CreateSheet(&m_netwerk);
    sheet->Naam = vertaal("locationfile", "Blad") + " 1";
    sheet->Kleur = clGray;
    TSheet *blad = sheet.get();
    m_netwerk.SheetLijst.push_back(std::move(sheet));

    // No upper limit is set, as the loop ends with the text: a count of 1000 with two blocks
    // present stops at the third, which is not recorded as left out because it never began.
    const std::int32_t n = Count(-1, "");
    for (std::int32_t i = 0; i < n && !m_atEnd; ++i) {
        ReadCircuit(blad);
    }
    if (!m_atEnd) {
        ReadOmgeving();
    }
    // Covers an end inside a circuit as well as inside the environment. Complete circuits read
    // before it are kept and still go through the checks.
    if (m_atEnd) {
        Message(vertaal("locationfile", "Het locatiebestand is onvolledig."));
    }
    ValidateAndNumber();
}

} // namespace

std::int32_t GetK1Variant(std::string_view field)
{
    const std::string up = UpperStr(field);
    for (char d = '1'; d <= '9'; ++d) {
        // The whole field has to match after the change to capitals, so "[version 3.0]" gives 3
        // while "[VERSION 10.0]" and "[VERSION 3.1]" give 0.
        if (up == std::string("[VERSION ") + d + ".0]") {
            return d - '0';
        }
    }
    return 0;
}

void LoadNetwerkK1(const TStringList &lines, TNetwerk &netwerk, TStringList &messages,
                   bool &problems, TStringList *warnings, const TypeLibraryIndex *library)
{
    // The views point into the strings of lines, and the cursor keeps only a span over this
    // vector, so both must stay in place until Run returns.
    const std::vector<std::string_view> views(lines.begin(), lines.end());
    K1Reader reader(LineCursor(views), netwerk, messages, problems, warnings, library);
    reader.Run();
}

void LoadNetwerkK1Text(std::string_view text, TNetwerk &netwerk, TStringList &messages,
                       bool &problems, TStringList *warnings, const TypeLibraryIndex *library)
{
    // The cursor walks the caller's text itself, without a copy, so the text must stay unchanged
    // until Run returns.
    K1Reader reader(LineCursor(text), netwerk, messages, problems, warnings, library);
    reader.Run();
}

} // namespace kelvo
