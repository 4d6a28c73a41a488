#include "locationfile/loadk24.h"

#include "base/messageport.h"
#include "base/numberformat.h"
#include "base/utils.h"
#include "base/vertaal.h"
#include "locationfile/leesutil.h"
#include "locationfile/linecursor.h"
#include "locationfile/loadpicture.h"
#include "locationfile/loadutils.h"
#include "locationfile/textlines.h"
#include "model/bankplace.h"
#include "model/check.h"
#include "model/free.h"
#include "model/kopie.h"
#include "model/naming.h"
#include "model/netutils.h"
#include "model/nieuw.h"
#include "model/repairtell.h"
#include "model/vocab.h"
#include "typelib/zoektype.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace kelvo {

namespace {

// Messages added without translation, as the file format has always written them.
constexpr const char *OngeldigeWaarde = VERTAAL_NOOP("locationfile", "ongeldige waarde;");
constexpr const char *DubbelNummer = VERTAAL_NOOP("locationfile", "dubbel nummer;");

// The character that stands for a line break in the one-line note of a circuit.
constexpr char NoteLineBreak = '\x14';

// Readers of the numeric enumeration codes of the older versions.
template <typename E> E Code(std::string_view &line, bool &error, E (*convert)(std::int32_t))
{
    return convert(LeesInteger(line, error));
}

// A keyword field of the current version.
template <typename E>
E Keyword(std::string_view &line, bool &error, E (*parse)(std::string_view, bool &))
{
    return parse(LeesVolgendeVeld(line), error);
}

// A 32-bit field that must fit a narrower integer; outside its range it is an invalid value.
template <typename Int> Int Narrow(std::string_view &line, bool &error)
{
    const std::int32_t v = LeesInteger(line, error);
    if (v < std::numeric_limits<Int>::min() || v > std::numeric_limits<Int>::max()) {
        error = true;
        return 0;
    }
    return static_cast<Int>(v);
}

// The rest of a record line after its first three characters (the tag and one blank).
std::string AfterTag3(std::string_view line)
{
    return line.size() > 3 ? std::string(line.substr(3)) : std::string();
}

// A coordinate snapped to the coarse grid; one too large to snap is an invalid value.
std::int32_t Snap(std::int32_t v, bool &error)
{
    try {
        return SnapToGrid(v);
    } catch (const IntOverflowError &) {
        error = true;
        return 0;
    }
}

bool IsBlankTypeName(std::string_view naam)
{
    return naam.empty() || naam == "\"\"";
}

// A text field, as it stands between its apostrophes.
std::string Text(std::string_view &line)
{
    return std::string(LeesVolgendeVeld(line));
}

// A particulars line: the rest of the record, trimmed, unless that leaves nothing.
void AddParticular(TStringList &list, std::string_view rest)
{
    std::string particular = Trim(rest);
    if (!particular.empty()) {
        list.push_back(std::move(particular));
    }
}

// The text fields that every presentation record holds in this order.
void ReadTextLook(std::string_view &line, TZelmarObjectPresentatie &p, bool &error)
{
    p.TekstKleur = LeesInteger(line, error);
    p.TekstGrootte = LeesSmallInt(line, error);
    p.Lettertype = Text(line);
    p.TekstStijl = LeesShortInt(line, error);
}

// The outline and text fields of duct bank and legend presentations. The text style is a set
// of a few bits and lives in a byte: it is clamped to the byte's range.
void ReadFrameLook(std::string_view &line, TZelmarObjectPresentatie &p, bool &error)
{
    p.Kleur = LeesInteger(line, error);
    p.Dikte = LeesShortInt(line, error);
    p.Stijl = LeesShortInt(line, error);
    ReadTextLook(line, p, error);
    p.GeenTekst = LeesBoolean(line, error);
    p.TekstOpDeKop = LeesBoolean(line, error);
}

// A presentation read from a file, waiting for its object to be kept: its sheet is looked up
// (and a placeholder sheet made) only then, so that a refused object leaves nothing behind.
struct PendingPresentatie {
    TZelmarObjectPresentatie *Presentatie = nullptr;
    std::int32_t SheetNr = 0;
};

class K2Reader {
public:
    K2Reader(K2Versie versie, LineCursor lines, TNetwerk &netwerk, TStringList &messages,
             bool &problems, const std::string &folder, TStringList *warnings, bool endsInLine,
             const TypeLibraryIndex *library)
        : m_versie(versie), m_lines(lines), m_netwerk(netwerk), m_messages(messages),
          m_problems(problems), m_folder(folder),
          m_warnings(warnings != nullptr ? *warnings : messages),
          m_index(std::make_unique<TNetwerkLeesIndexen>()), m_endsInLine(endsInLine),
          m_library(library)
    {
        if (m_netwerk.Omgeving == nullptr) {
            m_netwerk.Omgeving = CreateOmgeving();
        }
        if (m_netwerk.Eigenschappen == nullptr) {
            m_netwerk.Eigenschappen = std::make_unique<TNetwerkEigenschappen>();
        }
    }

    void Run();

private:
    // --- lines ---------------------------------------------------------------------------
    bool LeesVolgendeRegel(std::string_view &line);
    bool LeesRuweRegel(std::string_view &line);
    // The first field of a line that ends a section, or empty when the line does not.
    static std::string_view SectionEnd(std::string_view line);
    void SetPendingHeader(std::string_view header)
    {
        m_pendingHeader = std::string(header);
        m_hasPendingHeader = true;
    }
    // Hands every line of a section read as it stands to onLine, up to the line that ends the
    // section (kept as the pending header). With markedLinesBelong a line that carries the
    // marker of a free-text list belongs to the section whatever follows the marker.
    template <typename OnLine> void ForEachRawLine(OnLine onLine, bool markedLinesBelong = false)
    {
        std::string_view line;
        while (LeesRuweRegel(line)) {
            if (!(markedLinesBelong && IsMarkedTextLine(line))) {
                const std::string_view end = SectionEnd(line);
                if (!end.empty()) {
                    SetPendingHeader(end);
                    return;
                }
            }
            onLine(line);
        }
        m_atEnd = true;
    }
    // Hands every record line of an object section to onRecord(tag, line, rest), rest being the
    // line after its tag, up to the line that ends the section (kept as the pending header).
    template <typename OnRecord> void ForEachRecord(OnRecord onRecord)
    {
        std::string_view line;
        while (LeesVolgendeRegel(line)) {
            std::string_view rest = line;
            const std::string_view tag = LeesVolgendeVeld(rest);
            if (!tag.empty() && tag.front() == '[') {
                SetPendingHeader(tag);
                return;
            }
            onRecord(tag, line, rest);
        }
        m_atEnd = true;
    }

    // --- messages ------------------------------------------------------------------------
    void Message(std::string text);
    void Refused(const std::string &description, const char *reason);
    // Runs a validation; a failure adds its report. A validation that raises an error of checked
    // arithmetic (values so large that the geometry cannot be worked out) refuses the object as
    // holding an invalid value; running out of memory is no invalid value and reaches the
    // reader's caller.
    template <typename Check, typename Describe> bool Validate(Check check, Describe describe)
    {
        std::string report;
        try {
            if (check(report)) {
                return true;
            }
        } catch (const IntOverflowError &) {
            Refused(describe(), OngeldigeWaarde);
            return false;
        } catch (const RangeError &) {
            Refused(describe(), OngeldigeWaarde);
            return false;
        }
        Message(report);
        return false;
    }

    // --- version differences -------------------------------------------------------------
    bool IsOwnTag(std::string_view up) const;
    bool AtLeast(K2Versie v) const { return m_versie >= v; }
    bool HasRevisiedatum() const { return m_versie <= K2Versie::K21; }
    bool UsesCodes() const { return m_versie < K2Versie::K24; }
    void ReadRevisiedatum(std::string_view &line, TZelmarObject &object, bool &error);

    // --- sections ------------------------------------------------------------------------
    void ReadProperties();
    void ReadIgnoredLines();
    void ReadTextList(TStringList &list);
    void ReadWeek();
    void ReadSheets();
    void ReadOmgeving();
    void ReadOmgevingRecord1(std::string_view &line, bool &error);
    void ReadGedragen();
    void ReadGroeien();
    void ReadPatronen();
    void ReadCircuits();
    void ReadCircuitRecord1(std::string_view &line, TCircuit &c, bool &error);
    bool MayOpenCircuit(std::string_view line) const;
    bool MayOpenBuisbank(std::string_view line) const;
    void ReadKabeltypeRecord(std::string_view &line, TKabeltype &k, bool &error);
    void ReadTakPresentatie(std::string_view &line, TCircuit &c, bool &error);
    void ReadTeksten();
    void ReadBuisbanken();
    void ReadLegendas();
    void ReadSelecties();

    // --- finishing objects ---------------------------------------------------------------
    // The end of an object read from the file, in this order: a line among its records that
    // could not be read (m_unreadable), an invalid value, a number
    // already read (or taken by a built-in entry) and a failed validation each refuse it with
    // their message. A refused object is freed with everything read for it; a kept one is
    // entered in the number index and appended to its list. The kept object, or null.
    template <typename Obj, typename List, typename Check>
    Obj *Finish(std::unique_ptr<Obj> &object, bool error,
                Obj *(*find)(const TNetwerkLeesIndexen &, std::int32_t),
                bool (*enter)(TNetwerkLeesIndexen &, Obj *), void (*free)(std::unique_ptr<Obj> &),
                List &list, Check check);
    void ResolveSheets();
    TSheet *ResolveSheet(TZelmarObjectPresentatie &p, std::int32_t nr);
    static void KeepLive(TZelmarObject &object);
    // A refused circuit is remembered in the environment, with the reason of the messages added
    // since messagesBefore.
    void KeepLeftOut(const TCircuit &circuit, const std::string &description,
                     std::size_t messagesBefore);
    void RenumberCircuits();

    template <typename Obj> void AddPending(Obj *presentatie, std::int32_t nr)
    {
        m_pending.push_back({presentatie, nr});
    }
    // A record line of an object section that the reader cannot take: a tag the section does
    // not know, or a second one of a record the object holds once. The records that follow it up
    // to the next "#1" cannot be told to be the open object's or those of an object whose
    // opening line was lost, so the open object is refused with them when it is finished, and
    // the message names the line.
    void MarkUnreadable(std::string_view tag, bool repeated = false);
    // The reason for a line that cannot be read, without the object's description.
    std::string UnreadableReason(std::string_view tag, bool repeated) const;
    // A line that cannot be read before the first "#1" of the circuit section: it may be what is
    // left of a circuit, which is then left out without a name of its own.
    void UnreadableBeforeFirstCircuit(std::string_view tag);

    // A new object begins: its presentations follow in the pending list.
    void MarkPending() { m_pendingMark = m_pending.size(); }
    // The object begun last is refused: its presentations leave the pending list.
    void DropPending() { m_pending.resize(m_pendingMark); }

    K2Versie m_versie;
    LineCursor m_lines;
    TNetwerk &m_netwerk;
    TStringList &m_messages;
    bool &m_problems;
    const std::string &m_folder;
    TStringList &m_warnings;
    std::unique_ptr<TNetwerkLeesIndexen> m_index;
    std::string m_pendingHeader;
    bool m_hasPendingHeader = false;
    std::int32_t m_blankSheets = 0;
    std::int32_t m_blankSelecties = 0;
    std::vector<PendingPresentatie> m_pending;
    std::size_t m_pendingMark = 0;
    // The file ran out inside a section: no line ended it.
    bool m_atEnd = false;
    // Lines of unknown data met outside the sections.
    std::size_t m_unknownLines = 0;
    // The object the file stopped in when it was refused there.
    std::string m_cutOff;
    // The text stops inside its last line.
    bool m_endsInLine = false;
    // Circuits kept with a number that has no slot in the index; renumbered at the end.
    std::vector<TCircuit *> m_outOfRange;
    // Every circuit kept, with what the check may have changed of it.
    std::vector<RepairedCircuit> m_repaired;
    // Every circuit refused, with why.
    std::vector<TLeftOutCircuit> m_leftOut;
    // Why the object being read is refused when it is finished: a line among its records that
    // could not be read (empty: none). Finishing the object clears it.
    std::string m_unreadable;
    // What the check changed of the environment (empty: nothing).
    std::string m_environmentRepair;
    // The type library by name, the caller's or made at the first look-up.
    ReaderTypeLibrary m_library;
};

// The description of an object in the messages of the reader.
std::string Describe(const TSheet &sheet)
{
    return DescribeSheet(sheet);
}
std::string Describe(const TGedrag &gedrag)
{
    return DescribeGedrag(gedrag);
}
std::string Describe(const TGroei &groei)
{
    return DescribeGroei(groei);
}
std::string Describe(const TPatroon &patroon)
{
    return DescribePatroon(patroon);
}
std::string Describe(const TZelmarObject &object)
{
    return DescribeObjectInMessage(&object);
}

template <typename Obj, typename List, typename Check>
Obj *K2Reader::Finish(std::unique_ptr<Obj> &object, bool error,
                      Obj *(*find)(const TNetwerkLeesIndexen &, std::int32_t),
                      bool (*enter)(TNetwerkLeesIndexen &, Obj *),
                      void (*free)(std::unique_ptr<Obj> &), List &list, Check check)
{
    constexpr bool placeable = std::is_base_of_v<TZelmarObject, Obj>;
    if (object == nullptr) {
        return nullptr;
    }
    const auto describe = [&] { return Describe(*object); };
    const std::size_t messagesBefore = m_messages.size();
    const std::string unreadable = std::exchange(m_unreadable, {});
    bool kept = false;
    if (!unreadable.empty()) {
        Message(describe() + ": " + unreadable);
    } else if (error) {
        Refused(describe(), OngeldigeWaarde);
    } else if (find(*m_index, object->Nr) != nullptr) {
        Refused(describe(), DubbelNummer);
    } else {
        kept = Validate(check, describe);
    }
    if (!kept) {
        if (m_atEnd) {
            m_cutOff = describe();
        }
        if constexpr (std::is_same_v<Obj, TCircuit>) {
            KeepLeftOut(*object, describe(), messagesBefore);
        }
        if constexpr (placeable) {
            DropPending();
        }
        free(object);
        return nullptr;
    }
    Obj *raw = object.get();
    if constexpr (placeable) {
        KeepLive(*raw);
    }
    if (!enter(*m_index, raw)) {
        // Only circuit numbers are not validated against the range of their table.
        if constexpr (std::is_same_v<Obj, TCircuit>) {
            m_outOfRange.push_back(raw);
        }
    }
    list.push_back(std::move(object));
    return raw;
}

// ---------------------------------------------------------------------------------------------
// Lines

bool K2Reader::LeesVolgendeRegel(std::string_view &line)
{
    return m_lines.Counting(line);
}

bool K2Reader::LeesRuweRegel(std::string_view &line)
{
    return m_lines.Raw(line);
}

std::string_view K2Reader::SectionEnd(std::string_view line)
{
    const std::string_view field = LeesVolgendeVeld(line);
    if (!field.empty() && field.front() == '[') {
        return field;
    }
    return {};
}

// ---------------------------------------------------------------------------------------------
// Messages

void K2Reader::Message(std::string text)
{
    m_messages.push_back(std::move(text));
    m_problems = true;
}

void K2Reader::KeepLeftOut(const TCircuit &circuit, const std::string &description,
                           std::size_t messagesBefore)
{
    m_leftOut.push_back(
        LeftOutCircuitRecord(circuit, description,
                             std::span<const std::string>(m_messages)
                                 .subspan(std::min(messagesBefore, m_messages.size()))));
}

std::string K2Reader::UnreadableReason(std::string_view tag, bool repeated) const
{
    return WithArgs(repeated ? vertaal("locationfile", "regel %1: een tweede regel %2;")
                             : vertaal("locationfile", "regel %1 (%2) is niet te lezen;"),
                    {std::to_string(m_lines.Number()), std::string(tag)});
}

void K2Reader::MarkUnreadable(std::string_view tag, bool repeated)
{
    if (m_unreadable.empty()) {
        m_unreadable = UnreadableReason(tag, repeated);
    }
}

void K2Reader::UnreadableBeforeFirstCircuit(std::string_view tag)
{
    std::string reason = UnreadableReason(tag, false);
    Message(GetTakSectionHeader(2) + ": " + reason);
    TLeftOutCircuit left;
    left.Naam =
        WithArg(vertaal("locationfile", "circuit op regel %1"), std::to_string(m_lines.Number()));
    reason.pop_back();
    left.Reason = std::move(reason);
    m_leftOut.push_back(std::move(left));
}

void K2Reader::Refused(const std::string &description, const char *reason)
{
    Message(description + ": " + vertaal("locationfile", reason));
}

// ---------------------------------------------------------------------------------------------
// Main loop

bool K2Reader::IsOwnTag(std::string_view up) const
{
    switch (m_versie) {
    case K2Versie::K20:
        return up == "K2.0B" || up == "K2.0";
    case K2Versie::K21:
        return up == "K2.1";
    case K2Versie::K22:
        return up == "K2.2";
    case K2Versie::K23:
        return up == "K2.3A" || up == "K2.3";
    case K2Versie::K24:
        return up == "K2.4";
    }
    return false;
}

void K2Reader::Run()
{
    std::string_view line;
    while (true) {
        std::string field;
        if (m_hasPendingHeader) {
            field = std::move(m_pendingHeader);
            m_hasPendingHeader = false;
        } else {
            if (!LeesVolgendeRegel(line)) {
                break;
            }
            std::string_view rest = line;
            field = std::string(LeesVolgendeVeld(rest));
        }
        const std::string up = UpperStr(field);
        if (IsOwnTag(up) || up == "NETWORK") {
            continue;
        }
        if (up == "[OPTIONS]") {
            ReadIgnoredLines();
        } else if (up == "[PROPERTIES]") {
            ReadProperties();
        } else if (up == "[COMMENT]") {
            ReadTextList(m_netwerk.Commentaar);
        } else if (up == "[HYPERLINKS]") {
            ReadTextList(m_netwerk.Hyperlinks);
        } else if (up == "[VARIABLES]") {
            ReadTextList(m_netwerk.Variabelen);
        } else if (up == "[WEEK]" && AtLeast(K2Versie::K21)) {
            ReadWeek();
        } else if (up == GetSheetSectionHeader()) {
            ReadSheets();
        } else if (up == GetOmgevingSectionHeader()) {
            ReadOmgeving();
        } else if (up == GetGedragSectionHeader()) {
            ReadGedragen();
        } else if (up == GetGroeiSectionHeader()) {
            ReadGroeien();
        } else if (up == GetPatroonSectionHeader()) {
            ReadPatronen();
        } else if (up == GetTakSectionHeader(2)) {
            ReadCircuits();
        } else if (up == GetTekstSectionHeader()) {
            ReadTeksten();
        } else if (up == GetBuisbankSectionHeader()) {
            ReadBuisbanken();
        } else if (up == GetLegendaSectionHeader()) {
            ReadLegendas();
        } else if (up == GetSelectieSectionHeader()) {
            ReadSelecties();
        } else if (up == "[]") {
            // a closing line
        } else {
            // The first lines of unknown data each with a line of their own, the rest counted,
            // so that a file of garbage gives a short list and reading stays linear.
            if (++m_unknownLines <= static_cast<std::size_t>(MessageListLinesPerBox)) {
                Message(vertaal("locationfile", "Onbekende gegevens:") + " " + up);
            }
        }
    }
    if (m_unknownLines > static_cast<std::size_t>(MessageListLinesPerBox)) {
        Message(WithArgs(vertaal("locationfile", "… en nog %1 regels met onbekende gegevens"),
                         {std::to_string(m_unknownLines -
                                         static_cast<std::size_t>(MessageListLinesPerBox))}) +
                ".");
    }
    if (!m_cutOff.empty() && m_endsInLine) {
        // A section without its closing line is fine, and so is a last object refused for what
        // it holds. But a refused last object in a text that stops inside a line means the file
        // was cut off: what stood after that object is lost.
        Message(vertaal("locationfile", "Het bestand is onvolledig: het houdt op in") + " " +
                m_cutOff + ". " +
                vertaal("locationfile", "Dit object en wat in het bestand daarna kwam, zijn "
                                        "niet gelezen."));
    }
    ResolveSheets();
    RenumberCircuits();
    if (m_netwerk.Omgeving) {
        m_netwerk.Omgeving->LeftOut = std::move(m_leftOut);
    }
    // A circuit moved into the duct bank goes on to the nearest place clear of the others. What
    // the checks changed (circuits that do not lie where the file had them, and what they now
    // overlap), then the objects kept that the calculation will refuse: nothing was left out,
    // so warnings only.
    PlaceRepairedClearInBuisbank(m_netwerk, m_repaired);
    AddHerstelWaarschuwingen(m_netwerk, m_environmentRepair, m_repaired, m_warnings);
    AddNietBerekenbaarWaarschuwingen(m_netwerk, m_warnings);
}

// ---------------------------------------------------------------------------------------------
// General sections

void K2Reader::ReadIgnoredLines()
{
    ForEachRawLine([](std::string_view) {});
}

void K2Reader::ReadProperties()
{
    TNetwerkEigenschappen &e = *m_netwerk.Eigenschappen;
    auto addUnique = [](TStringList &list, const std::string &value) {
        for (const std::string &s : list) {
            if (SameTextIgnoreCase(s, value)) {
                return;
            }
        }
        list.push_back(value);
    };
    auto readChoice = [](const std::string &value) {
        std::int32_t i = 0;
        if (ConvertLeesInteger(Trim(value), i)) {
            return i != 0;
        }
        double r = 0.0;
        if (ConvertLeesReal(Trim(value), r)) {
            return r != 0.0;
        }
        bool b = false;
        if (TryStrToBoolNL(Trim(value), b)) {
            return b;
        }
        return false;
    };
    ForEachRawLine([&](std::string_view line) {
        const std::size_t eq = line.find('=');
        if (eq == std::string::npos) {
            return;
        }
        const std::string key = UpperStr(line.substr(0, eq));
        const std::string value(line.substr(eq + 1));
        if (key == "CUSTOMER") {
            e.Klant = value;
        } else if (key == "PLACE") {
            e.Plaats = value;
        } else if (key == "REGION") {
            e.Regio = value;
        } else if (key == "COUNTRY") {
            e.Land = value;
        } else if (key == "PROJECT") {
            e.Project = value;
        } else if (key == "DESCRIPTION") {
            e.Omschrijving = value;
        } else if (key == "VERSION") {
            e.Versie = value;
        } else if (key == "STATE") {
            e.Status = value;
        } else if (key == "BY") {
            e.Door = value;
        } else if (key == "DATE") {
            e.Datum = StrToRealOrZero(value);
        } else if (key == "INVISIBLE") {
            addUnique(e.OnzichtbareKenmerken, value);
        } else if (key == "ASKHISTORY") {
            e.HistorieVragen = readChoice(value);
        } else if (key == "SAVEHISTORY") {
            e.HistorieAltijd = readChoice(value);
        } else if (key == "HISTORY") {
            e.Historie.push_back(value);
        } else if (key == "USER") {
            addUnique(e.Gebruikers, value);
        }
    });
}

void K2Reader::ReadTextList(TStringList &list)
{
    ForEachRawLine([&](std::string_view line) { list.push_back(DecodeTextLine(line)); }, true);
}

void K2Reader::ReadWeek()
{
    ForEachRawLine([&](std::string_view line) {
        std::string_view rest = line;
        std::int32_t hour = 0;
        while (!rest.empty() && hour <= TWeekarray::high) {
            const std::string_view field = LeesVolgendeVeld(rest);
            double v = 0.0;
            if (!ConvertLeesReal(field, v)) {
                v = 0.0;
            }
            m_netwerk.Weekcyclus[hour++] = v;
        }
    });
}

// ---------------------------------------------------------------------------------------------
// Sheets

void K2Reader::ReadSheets()
{
    TSheet *current = nullptr;
    ForEachRecord([&](std::string_view tag, std::string_view line, std::string_view rest) {
        if (tag == "#1") {
            bool error = false;
            std::unique_ptr<TSheet> sheet = CreateSheet(nullptr);
            sheet->Nr = LeesInteger(rest, error);
            sheet->Naam = Text(rest);
            sheet->Kleur = LeesInteger(rest, error);
            sheet->GrofRasterBreedte = LeesInteger(rest, error);
            sheet->GrofRasterHoogte = LeesInteger(rest, error);
            if (IsBlank(sheet->Naam)) {
                sheet->Naam =
                    vertaal("locationfile", "Blad") + " " + std::to_string(++m_blankSheets);
            }
            TSheet *const raw = sheet.get();
            current = Finish(sheet, error, FindSheetIndex, EnterSheetIndex, FreeSheet,
                             m_netwerk.SheetLijst,
                             [&](std::string &r) { return CheckSheet(raw, r, true); });
        } else if (tag == "#2") {
            if (current != nullptr) {
                current->Commentaar.push_back(AfterTag3(line));
            }
        }
    });
}

// ---------------------------------------------------------------------------------------------
// Environment

void K2Reader::ReadOmgevingRecord1(std::string_view &line, bool &error)
{
    TOmgeving &o = *m_netwerk.Omgeving;
    o.Lay = UsesCodes() ? Code(line, error, CodeToLay) : Keyword(line, error, ParseLayKeyword);
    o.ThetaAmb_Bovengronds = LeesReal(line, error);
    o.ThetaAmb_Ondergronds = LeesReal(line, error);
    o.ThetaX_Gedeeltelijk = LeesReal(line, error);
    o.ThetaX_Voorkomen = LeesReal(line, error);
    o.RhoGround = LeesReal(line, error);
    o.RhoDry = LeesReal(line, error);
    o.RhoWet = LeesReal(line, error);
    if (m_versie == K2Versie::K20) {
        o.freq = LeesReal(line, error);
        o.GelijkbelasteCircuits = LeesBoolean(line, error);
        o.HSol = LeesInteger(line, error);
    } else {
        o.HSol = LeesInteger(line, error);
        o.freq = LeesReal(line, error);
        o.GelijkbelasteCircuits = LeesBoolean(line, error);
        o.Warmtediffusiviteit = LeesReal(line, error);
    }
    o.Geul.CableInTrough = LeesBoolean(line, error);
    o.Geul.TroughFilling = UsesCodes() ? Code(line, error, CodeToTroughFilling)
                                       : Keyword(line, error, ParseTroughFillingKeyword);
    o.Geul.RhoFilling = LeesReal(line, error);
    o.Geul.Perimeter = LeesReal(line, error);
    o.Buisbank.Aanwezig = LeesBoolean(line, error);
    o.Buisbank.Y = LeesInteger(line, error);
    o.Buisbank.Width = LeesInteger(line, error);
    o.Buisbank.Height = LeesInteger(line, error);
    o.Buisbank.Rho = LeesReal(line, error);
    if (m_versie == K2Versie::K20 && !IsBlank(line)) {
        o.Warmtediffusiviteit = LeesReal(line, error);
    }
}

void K2Reader::ReadOmgeving()
{
    TOmgeving &o = *m_netwerk.Omgeving;
    ForEachRecord([&](std::string_view tag, std::string_view, std::string_view rest) {
        bool error = false;
        if (tag == "#1") {
            ReadOmgevingRecord1(rest, error);
        } else if (tag == "#2" && AtLeast(K2Versie::K23)) {
            TOmgevingLaag laag;
            laag.Dikte = LeesReal(rest, error);
            laag.Rho = LeesReal(rest, error);
            o.Lagen.push_back(laag);
        }
        if (error) {
            Refused(DescribeOmgeving(&o), OngeldigeWaarde);
        } else {
            const EnvironmentRepairState before = GetEnvironmentRepairState(o);
            Validate([&](std::string &r) { return CheckOmgeving(&o, r, true); },
                     [&] { return DescribeOmgeving(&o); });
            m_environmentRepair = DescribeEnvironmentRepair(o, before);
        }
    });
}

// ---------------------------------------------------------------------------------------------
// Load behaviours, growths and profiles

void K2Reader::ReadGedragen()
{
    ForEachRecord([&](std::string_view tag, std::string_view, std::string_view rest) {
        if (tag != "#1") {
            return;
        }
        bool error = false;
        std::unique_ptr<TGedrag> g = CreateGedrag(nullptr);
        g->Nr = LeesInteger(rest, error);
        g->Naam = Text(rest);
        g->ConstP = Narrow<std::int8_t>(rest, error);
        g->ConstQ = Narrow<std::int8_t>(rest, error);
        TGedrag *const raw = g.get();
        Finish(g, error, FindGedragIndex, EnterGedragIndex, FreeGedrag, m_netwerk.GedragLijst,
               [&](std::string &r) { return CheckGedrag(raw, r, true); });
    });
}

void K2Reader::ReadGroeien()
{
    ForEachRecord([&](std::string_view tag, std::string_view, std::string_view rest) {
        if (tag != "#1") {
            return;
        }
        bool error = false;
        std::unique_ptr<TGroei> g = CreateGroei(nullptr);
        g->Nr = LeesInteger(rest, error);
        g->Naam = Text(rest);
        for (std::int32_t i = 0; i <= 30; ++i) {
            g->Schaling[i] = LeesReal(rest, error);
        }
        for (std::int32_t i = 1; i <= 30; ++i) {
            g->Groei[i] = LeesReal(rest, error);
        }
        const std::string kind = UpperStr(LeesVolgendeVeld(rest));
        if (kind == "E") {
            g->GroeiSoort = bgExponentieel;
        } else if (kind == "L") {
            g->GroeiSoort = bgLineair;
        }
        TGroei *const raw = g.get();
        Finish(g, error, FindGroeiIndex, EnterGroeiIndex, FreeGroei, m_netwerk.GroeiLijst,
               [&](std::string &r) { return CheckGroei(raw, r, true, false); });
    });
}

void K2Reader::ReadPatronen()
{
    std::unique_ptr<TPatroon> current;
    bool error = false;
    auto finish = [&] {
        TPatroon *const raw = current.get();
        Finish(current, error, FindPatroonIndex, EnterPatroonIndex, FreePatroon,
               m_netwerk.PatroonLijst,
               [&](std::string &r) { return CheckPatroon(raw, r, true, false); });
    };
    ForEachRecord([&](std::string_view tag, std::string_view, std::string_view rest) {
        if (tag == "#1") {
            finish();
            error = false;
            current = CreatePatroon(nullptr);
            current->Nr = LeesInteger(rest, error);
            current->Naam = Text(rest);
            const std::string typeNaam = Text(rest);
            if (!IsBlankTypeName(typeNaam)) {
                // The name stays with the profile also when the library lacks the type, as the
                // name of a circuit's cable type does; otherwise the next save would drop it.
                current->PatroonType->Naam = typeNaam;
                if (const TPatroonType *type = m_library.Get().FindPatroonTypeByName(typeNaam)) {
                    CopyPatroonType(*type, *current->PatroonType);
                }
            }
        } else if (tag == "#2" && current != nullptr) {
            TPatroonType &type = *current->PatroonType;
            type.Soort = Narrow<std::int16_t>(rest, error);
            const std::int32_t n = std::min<std::int32_t>(
                std::abs(std::int32_t{type.Soort}), static_cast<std::int32_t>(TPatroonArray::high));
            for (std::int32_t i = 1; i <= n; ++i) {
                type.f[i] = LeesReal(rest, error);
            }
        }
    });
    finish();
}

// ---------------------------------------------------------------------------------------------
// Circuits

void K2Reader::ReadRevisiedatum(std::string_view &line, TZelmarObject &object, bool &error)
{
    const double v = LeesReal(line, error);
    const double whole = std::trunc(v);
    if (!(whole >= 0.0 && whole <= 65535.0)) {
        error = true;
        return;
    }
    object.Revisiedatum = static_cast<std::uint16_t>(whole);
}

void K2Reader::ReadCircuitRecord1(std::string_view &line, TCircuit &c, bool &error)
{
    const bool codes = UsesCodes();
    c.Nr = LeesInteger(line, error);
    if (HasRevisiedatum()) {
        ReadRevisiedatum(line, c, error);
    }
    c.Naam = Text(line);
    c.Xpos[0] = LeesReal(line, error);
    c.Depth[0] = LeesReal(line, error);
    // A place that the drawing's whole-millimetre coordinates cannot hold is no place: the circuit
    // is refused as holding an invalid value. (A place that they hold but where no circuit may lie
    // is moved to the nearest one where it may, and said so.)
    for (const double coordinate : {c.Xpos[0], c.Depth[0]}) {
        if (!(std::abs(coordinate) <= std::numeric_limits<std::int32_t>::max())) {
            error = true;
        }
    }
    const std::string typeNaam = Text(line);
    c.ThetaCondMax = LeesInteger(line, error);
    if (codes) {
        c.CableConfig = Code(line, error, CodeToCableConfig);
        c.ConfigAir = Code(line, error, CodeToConfigAir);
        c.Bonding = Code(line, error, CodeToBonding);
        if (m_versie <= K2Versie::K21 && c.Bonding == bNonIdealCrossbonded) {
            c.Bonding = bNone;
        }
        c.PhaseSequence = Code(line, error, CodeToPhaseSequence);
    } else {
        c.CableConfig = Keyword(line, error, ParseCableConfigKeyword);
        c.ConfigAir = Keyword(line, error, ParseConfigAirKeyword);
        c.Bonding = Keyword(line, error, ParseBondingKeyword);
        c.PhaseSequence = Keyword(line, error, ParsePhaseSequenceKeyword);
    }
    c.Distance = LeesReal(line, error);
    if (AtLeast(K2Versie::K22)) {
        for (std::int32_t i = 1; i <= 3; ++i) {
            c.MinorSectiesLengte[i] = LeesInteger(line, error);
        }
    }
    c.NhorizontalAir = LeesInteger(line, error);
    c.ShorizontalAir = LeesReal(line, error);
    c.NverticalAir = LeesInteger(line, error);
    c.SverticalAir = LeesReal(line, error);
    c.Buis.CableInDuct = LeesBoolean(line, error);
    c.Buis.CablesInOneDuct = LeesBoolean(line, error);
    c.Buis.DuctMat =
        codes ? Code(line, error, CodeToDuctMat) : Keyword(line, error, ParseDuctMatKeyword);
    c.Buis.DductInt = LeesReal(line, error);
    c.Buis.DductExt = LeesReal(line, error);
    c.Stroom = LeesReal(line, error);
    c.CurrentLock = LeesBoolean(line, error);
    if (AtLeast(K2Versie::K21)) {
        c.T4_opdrukken = LeesReal(line, error);
    }
    c.bWarmteBronWarmte = LeesBoolean(line, error);
    c.WarmteBronWarmte = LeesReal(line, error);
    c.WarmteBronTemp = LeesReal(line, error);

    c.Kabeltype->Naam = typeNaam;
    if (!IsBlankTypeName(typeNaam)) {
        if (const TKabeltype *type = m_library.Get().FindKabeltypeByName(typeNaam)) {
            CopyKabeltype(*type, *c.Kabeltype);
        }
    }
}

// Whether a record may be a circuit's opening record, told from a few of its first fields before
// it is read in full (as every record of a circuit is tried, and nearly all fail, this keeps
// reading cheap). It passes every line the full reading takes: each field it looks at is one that
// reading refuses as it does. The integers and the keyword are looked at before the reals, whose
// conversion costs most.
bool K2Reader::MayOpenCircuit(std::string_view line) const
{
    std::int32_t whole = 0;
    const std::string_view nr = LeesVolgendeVeld(line);
    if (nr.empty() || !ConvertLeesInteger(nr, whole)) {
        return false;
    }
    bool error = false;
    std::string_view revisiedatum;
    if (HasRevisiedatum()) {
        revisiedatum = LeesVolgendeVeld(line);
    }
    LeesVolgendeVeld(line); // the name
    const std::string_view x = LeesVolgendeVeld(line);
    const std::string_view depth = LeesVolgendeVeld(line);
    LeesVolgendeVeld(line); // the type's name
    LeesInteger(line, error);
    if (!UsesCodes()) {
        // Where the presentation record has a number and the notes and particulars have words.
        ParseCableConfigKeyword(LeesVolgendeVeld(line), error);
    }
    if (error) {
        return false;
    }
    const auto isReal = [](std::string_view field) {
        double value = 0.0;
        return !field.empty() && ConvertLeesReal(field, value);
    };
    return (!HasRevisiedatum() || isReal(revisiedatum)) && isReal(x) && isReal(depth);
}

// The same for a duct bank's opening record: its number and the four integers of its place and
// size, looked at before a bank is made to read the record into.
bool K2Reader::MayOpenBuisbank(std::string_view line) const
{
    bool error = false;
    LeesInteger(line, error);
    if (HasRevisiedatum()) {
        LeesReal(line, error);
    }
    LeesVolgendeVeld(line); // the name
    for (int i = 0; i < 4 && !error; ++i) {
        LeesInteger(line, error);
    }
    return !error;
}

void K2Reader::ReadKabeltypeRecord(std::string_view &line, TKabeltype &k, bool &error)
{
    if (m_versie == K2Versie::K20) {
        LeesVolgendeVeld(line); // a field of the oldest layout that nothing uses
    }
    k.Unom = LeesReal(line, error);
    k.n_cond = LeesInteger(line, error);
    if (UsesCodes()) {
        k.CondConfig = Code(line, error, CodeToCondConfig);
        k.CondType = Code(line, error, CodeToCondType);
        k.CondMat = Code(line, error, CodeToCondMat);
        k.InsMat = Code(line, error, CodeToInsMat);
        k.ScreenMat = Code(line, error, CodeToScreenMat);
        k.SheMat = Code(line, error, CodeToSAMat);
        k.SheConfig = Code(line, error, CodeToSheConfig);
        k.BedMat = Code(line, error, CodeToInsMat);
        k.ArmMat = Code(line, error, CodeToSAMat);
        k.ArmConfig = Code(line, error, CodeToArmConfig);
        k.ArmType = Code(line, error, CodeToArmType);
        k.ArmLay = Code(line, error, CodeToArmLay);
        k.ServMat = Code(line, error, CodeToProtMat);
        k.OilDuct = Code(line, error, CodeToOilDuct);
        k.PipeMat = Code(line, error, CodeToPipeMat);
    } else {
        k.CondConfig = Keyword(line, error, ParseCondConfigKeyword);
        k.CondType = Keyword(line, error, ParseCondTypeKeyword);
        k.CondMat = Keyword(line, error, ParseCondMatKeyword);
        k.InsMat = Keyword(line, error, ParseInsMatKeyword);
        k.ScreenMat = Keyword(line, error, ParseScreenMatKeyword);
        k.SheMat = Keyword(line, error, ParseSAMatKeyword);
        k.SheConfig = Keyword(line, error, ParseSheConfigKeyword);
        k.BedMat = Keyword(line, error, ParseInsMatKeyword);
        k.ArmMat = Keyword(line, error, ParseSAMatKeyword);
        k.ArmConfig = Keyword(line, error, ParseArmConfigKeyword);
        k.ArmType = Keyword(line, error, ParseArmTypeKeyword);
        k.ArmLay = Keyword(line, error, ParseArmLayKeyword);
        k.ServMat = Keyword(line, error, ParseProtMatKeyword);
        k.OilDuct = Keyword(line, error, ParseOilDuctKeyword);
        k.PipeMat = Keyword(line, error, ParsePipeMatKeyword);
    }
    k.A_cond = LeesInteger(line, error);
    k.d_cond = LeesReal(line, error);
    k.d_int_cond = LeesReal(line, error);
    k.d_cond_ma = LeesReal(line, error);
    k.d_cond_mi = LeesReal(line, error);
    if (AtLeast(K2Versie::K23)) {
        k.Eigen_Rdc = LeesReal(line, error);
        k.Eigen_ks = LeesReal(line, error);
        k.Eigen_kp = LeesReal(line, error);
    }
    for (double *field : {&k.t_1, &k.delta_1, &k.A_she, &k.D_she_ext, &k.D_oc, &k.D_ot, &k.d_she_ma,
                          &k.d_she_mi, &k.t_she, &k.t_2, &k.D_arm_int, &k.D_arm_ext, &k.d_arm_ma,
                          &k.d_arm_mi, &k.d_wire, &k.A_tape}) {
        *field = LeesReal(line, error);
    }
    k.n_wireOrTape = LeesInteger(line, error);
    k.D_pipe_int = LeesReal(line, error);
    k.D_pipe_ext = LeesReal(line, error);
    k.D_ext = LeesReal(line, error);
    k.Doga = LeesReal(line, error);
    k.WireType = LeesInteger(line, error);
}

void K2Reader::ReadTakPresentatie(std::string_view &line, TCircuit &c, bool &error)
{
    const std::int32_t sheetNr = LeesInteger(line, error);
    TTakPresentatie *p = AddTakPresentatie(c, nullptr);
    AddPending(p, sheetNr);
    p->Kleur = LeesInteger(line, error);
    p->Grootte = LeesSmallInt(line, error);
    p->Dikte = LeesShortInt(line, error);
    p->Stijl = LeesShortInt(line, error);
    ReadTextLook(line, *p, error);
    p->GeenTekst = LeesBoolean(line, error);
    p->TekstOpDeKop = LeesBoolean(line, error);
    p->StringsX = LeesInteger(line, error);
    p->StringsY = LeesInteger(line, error);
    p->StoringStringsX = LeesInteger(line, error);
    p->StoringStringsY = LeesInteger(line, error);
    p->NotitieX = LeesInteger(line, error);
    p->NotitieY = LeesInteger(line, error);
}

void K2Reader::ReadCircuits()
{
    std::unique_ptr<TCircuit> current;
    bool error = false;
    auto finish = [&] {
        TCircuit *const raw = current.get();
        Finish(current, error, FindCircuitIndex, EnterCircuitIndex, FreeCircuit, m_netwerk.TakLijst,
               [&](std::string &r) {
                   const CircuitRepairState before = GetCircuitRepairState(*raw);
                   const bool valid = CheckCircuit(raw, *m_netwerk.Omgeving, ckVanCircuit, r, true);
                   if (valid) {
                       m_repaired.push_back({raw, before});
                   }
                   return valid;
               });
    };
    // Whether the circuit being read has had its construction record.
    bool hasType = false;
    auto open = [&](std::unique_ptr<TCircuit> circuit, bool circuitError) {
        finish();
        current = std::move(circuit);
        error = circuitError;
        hasType = false;
        MarkPending();
    };
    // A line whose fields read in full as those of a circuit's opening record.
    auto readsAsOpening = [&](std::string_view rest) -> std::unique_ptr<TCircuit> {
        if (!MayOpenCircuit(rest)) {
            return nullptr;
        }
        std::unique_ptr<TCircuit> circuit = CreateCircuit(nullptr);
        bool circuitError = false;
        ReadCircuitRecord1(rest, *circuit, circuitError);
        if (circuitError) {
            return nullptr;
        }
        return circuit;
    };
    ForEachRecord([&](std::string_view tag, std::string_view, std::string_view rest) {
        const bool known = tag == "#1" || tag == "#3" || tag == "#8" || tag == "#9" || tag == "#10";
        // A line whose tag was damaged but whose fields are those of an opening record begins
        // a circuit of its own: the circuit before it is complete, this one is refused with
        // the records that follow. No other record of the current version reads as an opening
        // (its keywords stand where the opening has numbers); in the versions that wrote
        // numeric codes the construction and presentation records might, and are taken by
        // their tags.
        const bool maybeOpening = tag != "#1" && (!UsesCodes() || (tag != "#3" && tag != "#9"));
        if (maybeOpening) {
            if (std::unique_ptr<TCircuit> opened = readsAsOpening(rest)) {
                open(std::move(opened), false);
                MarkUnreadable(tag);
                return;
            }
        }
        if (!known) {
            if (current == nullptr) {
                UnreadableBeforeFirstCircuit(tag);
            } else {
                MarkUnreadable(tag);
            }
            return;
        }
        if (tag == "#1") {
            std::unique_ptr<TCircuit> circuit = CreateCircuit(nullptr);
            bool circuitError = false;
            ReadCircuitRecord1(rest, *circuit, circuitError);
            open(std::move(circuit), circuitError);
        } else if (current == nullptr) {
            return;
        } else if (tag == "#3") {
            // A second construction record means that the opening line of the circuit it
            // belongs to was lost: neither is known to be this circuit's.
            if (hasType) {
                MarkUnreadable(tag, true);
            }
            hasType = true;
            ReadKabeltypeRecord(rest, *current->Kabeltype, error);
        } else if (tag == "#8") {
            AddParticular(current->Bijzonderheden, rest);
        } else if (tag == "#10") {
            std::string note;
            note.reserve(rest.size());
            for (const char ch : rest) {
                if (ch == NoteLineBreak) {
                    note += "\r\n";
                } else {
                    note += ch;
                }
            }
            current->Notitie = std::move(note);
        } else if (tag == "#9") {
            ReadTakPresentatie(rest, *current, error);
        }
    });
    finish();
}

// ---------------------------------------------------------------------------------------------
// Texts, duct banks, legends

void K2Reader::ReadTeksten()
{
    std::unique_ptr<TTekst> current;
    bool error = false;
    auto finish = [&] {
        TTekst *const raw = current.get();
        Finish(current, error, FindTekstIndex, EnterTekstIndex, FreeTekst, m_netwerk.TekstLijst,
               [&](std::string &r) { return CheckTekst(raw, r, false); });
    };
    ForEachRecord([&](std::string_view tag, std::string_view line, std::string_view rest) {
        if (tag == "#1") {
            finish();
            error = false;
            current = CreateTekst(nullptr);
            MarkPending();
            current->Nr = LeesInteger(rest, error);
            if (HasRevisiedatum()) {
                ReadRevisiedatum(rest, *current, error);
            }
        } else if (current == nullptr) {
            return;
        } else if (tag == "#2") {
            current->Tekst.push_back(AfterTag3(line));
        } else if (tag == "#9") {
            const std::int32_t sheetNr = LeesInteger(rest, error);
            const std::int32_t x = LeesInteger(rest, error);
            const std::int32_t y = LeesInteger(rest, error);
            TTekstPresentatie *p =
                AddTekstPresentatie(*current, nullptr, Snap(x, error), Snap(y, error));
            AddPending(p, sheetNr);
            ReadTextLook(rest, *p, error);
            p->TekstOpDeKop = LeesBoolean(rest, error);
        }
    });
    finish();
}

void K2Reader::ReadBuisbanken()
{
    std::unique_ptr<TBuisbank> current;
    bool error = false;
    auto finish = [&] {
        TBuisbank *const raw = current.get();
        Finish(current, error, FindBuisbankIndex, EnterBuisbankIndex, FreeBuisbank,
               m_netwerk.BuisbankLijst, [&](std::string &r) { return CheckBuisbank(raw, r); });
    };
    auto readOpening = [&](std::string_view rest, bool &bankError) {
        std::unique_ptr<TBuisbank> bank = CreateBuisbank(nullptr);
        bank->Nr = LeesInteger(rest, bankError);
        if (HasRevisiedatum()) {
            ReadRevisiedatum(rest, *bank, bankError);
        }
        bank->Naam = Text(rest);
        bank->X = LeesInteger(rest, bankError);
        bank->Y = LeesInteger(rest, bankError);
        bank->Breedte = LeesInteger(rest, bankError);
        bank->Hoogte = LeesInteger(rest, bankError);
        bank->Rho = LeesReal(rest, bankError);
        return bank;
    };
    auto readPresentation = [&](std::string_view rest, TBuisbank &bank, bool &bankError,
                                bool keep) {
        const std::int32_t sheetNr = LeesInteger(rest, bankError);
        TBuisbankPresentatie *p = AddBuisbankPresentatie(bank, nullptr);
        if (keep) {
            AddPending(p, sheetNr);
        }
        p->NaamX = LeesInteger(rest, bankError);
        p->NaamY = LeesInteger(rest, bankError);
        p->Opvulling = LeesBoolean(rest, bankError);
        p->Opvulkleur = LeesInteger(rest, bankError);
        ReadFrameLook(rest, *p, bankError);
        p->StringsX = LeesInteger(rest, bankError);
        p->StringsY = LeesInteger(rest, bankError);
    };
    auto open = [&](std::unique_ptr<TBuisbank> bank, bool bankError) {
        finish();
        current = std::move(bank);
        error = bankError;
        MarkPending();
    };
    ForEachRecord([&](std::string_view tag, std::string_view, std::string_view rest) {
        if (tag != "#1") {
            // A damaged tag on a line that reads in full as an opening record (and not as a
            // presentation, whose fields are numbers too): the bank before it is complete, this
            // one is refused with the records that follow it. Any other line the section does
            // not know refuses the bank open.
            if (MayOpenBuisbank(rest)) {
                bool bankError = false;
                std::unique_ptr<TBuisbank> bank = readOpening(rest, bankError);
                bool presentationError = false;
                readPresentation(rest, *bank, presentationError, false);
                if (!bankError && presentationError) {
                    bank->Presentaties.clear();
                    open(std::move(bank), false);
                    MarkUnreadable(tag);
                    return;
                }
            }
            if (tag != "#8" && tag != "#9") {
                if (current != nullptr) {
                    MarkUnreadable(tag);
                } else {
                    Message(GetBuisbankSectionHeader() + ": " + UnreadableReason(tag, false));
                }
                return;
            }
        }
        if (tag == "#1") {
            bool bankError = false;
            std::unique_ptr<TBuisbank> bank = readOpening(rest, bankError);
            open(std::move(bank), bankError);
        } else if (current == nullptr) {
            return;
        } else if (tag == "#8") {
            AddParticular(current->Bijzonderheden, rest);
        } else if (tag == "#9") {
            readPresentation(rest, *current, error, true);
        }
    });
    finish();
}

void K2Reader::ReadLegendas()
{
    std::unique_ptr<TLegenda> current;
    TLegendaCel *cel = nullptr;
    bool error = false;
    auto finish = [&] {
        cel = nullptr;
        TLegenda *const raw = current.get();
        Finish(current, error, FindLegendaIndex, EnterLegendaIndex, FreeLegenda,
               m_netwerk.LegendaLijst,
               [&](std::string &r) { return CheckLegenda(raw, r, true, false); });
    };
    ForEachRecord([&](std::string_view tag, std::string_view line, std::string_view rest) {
        if (tag == "#1") {
            finish();
            error = false;
            current = CreateLegenda(nullptr);
            MarkPending();
            current->Nr = LeesInteger(rest, error);
            if (HasRevisiedatum()) {
                ReadRevisiedatum(rest, *current, error);
            }
            current->Rijen = LeesSmallInt(rest, error);
            current->Kolommen = LeesSmallInt(rest, error);
        } else if (current == nullptr) {
            return;
        } else if (tag == "#2") {
            current->Samenvoegingen.push_back(Trim(rest));
        } else if (tag == "#3") {
            cel = AddLegendaCel(*current);
            cel->Rij = Narrow<std::int16_t>(rest, error);
            cel->Kolom = Narrow<std::int16_t>(rest, error);
            cel->TekstGrootte = Narrow<std::int16_t>(rest, error);
        } else if (tag == "#4") {
            if (cel == nullptr) {
                return;
            }
            const std::string text = AfterTag3(line);
            cel->Tekst.push_back(text);
            if (IsLegendaPictureLine(text)) {
                if (auto picture = LoadLegendaPicture(m_folder, text)) {
                    cel->Picture = std::move(picture);
                }
            }
        } else if (tag == "#9") {
            const std::int32_t sheetNr = LeesInteger(rest, error);
            const std::int32_t x1 = LeesInteger(rest, error);
            const std::int32_t y1 = LeesInteger(rest, error);
            const std::int32_t x2 = LeesInteger(rest, error);
            const std::int32_t y2 = LeesInteger(rest, error);
            TLegendaPresentatie *p =
                AddLegendaPresentatie(*current, nullptr, Snap(x1, error), Snap(y1, error),
                                      Snap(x2, error), Snap(y2, error));
            AddPending(p, sheetNr);
            ReadFrameLook(rest, *p, error);
        }
    });
    finish();
}

// ---------------------------------------------------------------------------------------------
// Selections

void K2Reader::ReadSelecties()
{
    std::unique_ptr<TSelectie> current;
    auto finish = [&] {
        if (current != nullptr) {
            m_netwerk.SelectieLijst.push_back(std::move(current));
        }
    };
    ForEachRecord([&](std::string_view tag, std::string_view, std::string_view rest) {
        if (tag == "#1") {
            finish();
            current = CreateSelectie();
            current->Naam = Text(rest);
            if (IsBlank(current->Naam)) {
                current->Naam =
                    vertaal("locationfile", "Selectie") + " " + std::to_string(++m_blankSelecties);
            }
        } else if (tag == "#2" && current != nullptr) {
            while (!rest.empty()) {
                const std::string_view ref = LeesVolgendeVeld(rest);
                if (TZelmarObject *object = FindObjectByRef(*m_index, ref)) {
                    current->ZelmarObjecten.push_back(object);
                }
            }
        }
    });
    finish();
}

// ---------------------------------------------------------------------------------------------
// Finishing

void K2Reader::KeepLive(TZelmarObject &object)
{
    // Only live objects are written, so every object in a file was live. One kept live without
    // any presentation has nothing in the file that says so: without this it would read back
    // as deleted and be dropped at the next save.
    if (object.Presentaties.empty()) {
        object.ForceUndeleted = true;
    }
}

TSheet *K2Reader::ResolveSheet(TZelmarObjectPresentatie &p, std::int32_t nr)
{
    TSheet *sheet = GetOrCreateSheet(*m_index, m_netwerk, nr);
    p.Sheet = sheet;
    if (sheet == nullptr) {
        p.Deleted = true;
        p.Unplaced = true;
    }
    return sheet;
}

void K2Reader::ResolveSheets()
{
    for (const PendingPresentatie &pp : m_pending) {
        ResolveSheet(*pp.Presentatie, pp.SheetNr);
    }
    m_pending.clear();
}

void K2Reader::RenumberCircuits()
{
    for (TCircuit *c : m_outOfRange) {
        const std::string description = DescribeObjectInMessage(c);
        AssignFreeTakNr(m_netwerk, *c);
        EnterCircuitIndex(*m_index, c);
        Message(description + ": " + vertaal("locationfile", "ongeldig nummer, nieuw nummer") +
                " " + std::to_string(c->Nr) + ";");
    }
    m_outOfRange.clear();
}

} // namespace

void LoadNetwerkK2Text(K2Versie versie, std::string_view text, TNetwerk &netwerk,
                       TStringList &messages, bool &problems, const std::string &folder,
                       TStringList *warnings, const TypeLibraryIndex *library)
{
    const bool endsInLine = !text.empty() && text.back() != '\n' && text.back() != '\r';
    K2Reader reader(versie, LineCursor(text), netwerk, messages, problems, folder, warnings,
                    endsInLine, library);
    reader.Run();
}

void LoadNetwerkK2(K2Versie versie, const TStringList &lines, TNetwerk &netwerk,
                   TStringList &messages, bool &problems, const std::string &folder,
                   TStringList *warnings)
{
    const std::vector<std::string_view> views(lines.begin(), lines.end());
    K2Reader reader(versie, LineCursor(views), netwerk, messages, problems, folder, warnings, false,
                    nullptr);
    reader.Run();
}

void LoadNetwerkK24(const TStringList &lines, TNetwerk &netwerk, TStringList &messages,
                    bool &problems, const std::string &folder, TStringList *warnings)
{
    LoadNetwerkK2(K2Versie::K24, lines, netwerk, messages, problems, folder, warnings);
}

} // namespace kelvo
