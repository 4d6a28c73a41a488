/*
 * Writes a whole location as sectioned text and puts it in a file. WriteNetwerkK24 passes one
 * FileComposer through the Write functions in a fixed section order, and each appends its records
 * to the same buffer, leaving out deleted objects. Sections of objects that have nothing to write
 * are left out, except sheets and environment, which are always written. The SaveNetwerkK24
 * overloads first compose the complete text in memory and only then hand it to ReplaceFileContent,
 * so a failure while composing leaves the existing file as it was. The buffer holds spare room
 * until the composer is destroyed, so it may be read only after that.
 */
#include "locationfile/savek24.h"

#include "base/localesettings.h"
#include "base/numberformat.h"
#include "base/utils.h"
#include "base/vertaal.h"
#include "locationfile/savenetwerk.h"
#include "locationfile/textlines.h"
#include "model/count.h"
#include "model/deleted.h"
#include "model/naming.h"
#include "model/objref.h"
#include "model/statemode.h"
#include "model/vocab.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace kelvo {

namespace {

// Headers of the sections that hold no objects.
constexpr std::string_view PropertiesHeader = "[PROPERTIES]";
constexpr std::string_view OptionsHeader = "[OPTIONS]";
constexpr std::string_view CommentHeader = "[COMMENT]";
constexpr std::string_view HyperlinksHeader = "[HYPERLINKS]";
constexpr std::string_view VariablesHeader = "[VARIABLES]";
constexpr std::string_view WeekHeader = "[WEEK]";
// ReadLocationStart looks for this word at the start of the second line that counts; without it
// IsLocationStart does not take a sectioned file for a location.
constexpr std::string_view NetworkLine = "NETWORK";
constexpr std::string_view ClosingLine = "[]";
constexpr std::string_view LineEnd = "\r\n";

// The character that stands for a line break inside the one-line note of a circuit.
constexpr char NoteLineBreak = '\x14';

// At most this many object references on one line of a selection.
constexpr int RefsPerLine = 30;

// "$" and the eight hexadecimal digits of the colour, capitals, written at p; returns the end.
char *PutKleur(char *p, TColor kleur)
{
    // The digits are filled in from the lowest at p[8] back to p[1], so leading zeros appear by
    // themselves: 0x00FF8000 gives "$00FF8000". The caller provides room for nine characters, and
    // no terminating zero is written.
    static constexpr char Hex[] = "0123456789ABCDEF";
    // Unsigned, so that the shifts bring in zeros from the left for a colour with the top bit set.
    auto value = static_cast<std::uint32_t>(kleur);
    p[0] = '$';
    for (int i = 8; i >= 1; --i) {
        p[i] = Hex[value & 0xFu];
        value >>= 4;
    }
    return p + 9;
}

// Composes the file in one buffer: whole lines, and record lines field by field, each field
// followed by one blank. The text is written in place into the buffer, which is kept larger
// than the text and grows by doubling; when the composer goes (also on an exception) the
// buffer is cut back to the text.
class FileComposer {
public:
    // Text already in the string is kept, and the file is appended after it. The decimal separator
    // is fetched once here, so all fields written by real() use the same one.
    FileComposer(std::string &out, std::size_t estimate)
        : m_out(out), m_sep(DecimalSeparator()), m_used(out.size())
    {
        m_out.resize(m_used + std::max<std::size_t>(estimate, 64));
    }
    // Cuts off the spare room behind the text. As m_used never exceeds the buffer's size, this
    // only shrinks the string and needs no memory, which matters while an exception is passing
    // through.
    ~FileComposer() { m_out.resize(m_used); }
    // Two composers on one string would each keep their own m_used and overwrite each other's
    // text.
    FileComposer(const FileComposer &) = delete;
    FileComposer &operator=(const FileComposer &) = delete;

    void line(std::string_view text)
    {
        // The text is not examined: a line break inside it would make two lines in the file.
        raw(text);
        raw(LineEnd);
    }
    void emptyLine() { raw(LineEnd); }
    void beginSection(std::string_view header) { line(header); }
    void endSection()
    {
        // The closing line and one empty line, which separates the sections for the eye;
        // NextCountingLine passes over empty lines.
        line(ClosingLine);
        emptyLine();
    }

    // A record: its tag, then fields, then end().
    void tag(std::string_view t) { field(t); }
    void end() { raw(LineEnd); }
    // A second blank after the field before it.
    void blank()
    {
        *room(1) = ' ';
        // The room was asked for first, because room() works from the old m_used.
        ++m_used;
    }

    void integer(std::int32_t value)
    {
        // Twelve characters hold the longest value, "-2147483648" with its 11, and the blank after
        // it, so to_chars cannot run out of space and its error code needs no test.
        char *p = room(12);
        p = std::to_chars(p, p + 11, value).ptr;
        *p++ = ' ';
        done(p);
    }
    void real(double value)
    {
        // One more than the longest number that PutFloatCompact writes, for the blank.
        char *p = PutFloatCompact(room(CompactFloatMaxLength + 1), value, m_sep);
        *p++ = ' ';
        done(p);
    }
    void boolean(bool value)
    {
        char *p = room(2);
        p[0] = BoolToDigitChar(value);
        p[1] = ' ';
        m_used += 2;
    }
    void text(std::string_view value)
    {
        // Three more than the value: the two quotes and the blank. Each character gives exactly
        // one character, so this is the exact size.
        char *p = room(value.size() + 3);
        *p++ = '\'';
        // A quote inside the value would end the field too early, so it becomes an underscore: K'1
        // is written as 'K_1'. The file does not show that there was a quote.
        for (const char c : value) {
            *p++ = c == '\'' ? '_' : c;
        }
        *p++ = '\'';
        *p++ = ' ';
        done(p);
    }
    void kleur(TColor value)
    {
        char *p = PutKleur(room(10), value);
        *p++ = ' ';
        done(p);
    }
    // Written without quotes, so a keyword must not contain a blank itself, or it would count as
    // two fields.
    void keyword(std::string_view value) { field(value); }

    // A record whose single field is a line of free text, written as it stands.
    void freeTextRecord(std::string_view t, std::string_view freeText)
    {
        raw(t);
        blank();
        line(freeText);
    }
    // One such record per line of the list.
    void freeTextRecords(std::string_view t, const TStringList &lines)
    {
        for (const std::string &line : lines) {
            freeTextRecord(t, line);
        }
    }

    // The text as it stands.
    void raw(std::string_view text)
    {
        // The text must not be a view into the buffer being composed: room() may move that buffer,
        // and the view would then point to released memory.
        char *p = room(text.size());
        std::memcpy(p, text.data(), text.size());
        m_used += text.size();
    }
    // Room for at least n more characters; they are written at the answer, and done() is told
    // where they end.
    char *room(std::size_t n)
    {
        // Grows only when the free part is too small, to double the size or to what is needed if
        // that is more. With 64 characters of which 60 are used, a request for 10 gives 128; a
        // request for 200 gives 260.
        if (m_out.size() - m_used < n) {
            m_out.resize(std::max(2 * m_out.size(), m_used + n));
        }
        // The pointer holds until the next call that asks for room, since that may move the
        // buffer. Nothing counts as written until m_used is raised, by done() or by the caller
        // itself.
        return m_out.data() + m_used;
    }
    // The end must lie in the buffer as the last room() call gave it; the length follows from its
    // distance to the start.
    void done(const char *end) { m_used = static_cast<std::size_t>(end - m_out.data()); }

private:
    void field(std::string_view value)
    {
        char *p = room(value.size() + 1);
        std::memcpy(p, value.data(), value.size());
        p[value.size()] = ' ';
        m_used += value.size() + 1;
    }

    // The caller's string, longer than the text as long as this composer exists.
    std::string &m_out;
    const char m_sep;
    // The length of the text so far, including what the string held at the start; whatever lies
    // beyond it is spare room.
    std::size_t m_used;
};

std::int32_t SheetNr(const TZelmarObjectPresentatie &p)
{
    // A presentation without a sheet gets 0, which lies outside the 1..9999 for which
    // GetOrCreateSheet answers with a sheet.
    return p.Sheet != nullptr ? p.Sheet->Nr : 0;
}

// One "#9" record per presentation that is not deleted, in list order: the sheet number, then
// the fields of the presentation's kind.
template <typename P, typename Object, typename Fields>
void WritePresentaties(FileComposer &f, const Object &object, Fields fields)
{
    for (const auto &base : object.Presentaties) {
        if (base->Deleted) {
            continue;
        }
        // The cast is not checked: the caller must name as P the kind of presentation that this
        // object's list really holds.
        const auto &p = static_cast<const P &>(*base);
        f.tag("#9");
        f.integer(SheetNr(p));
        // The caller writes only the fields of its own kind; the tag, the sheet number and the
        // line end are the same for all and stay here.
        fields(p);
        f.end();
    }
}

// The text fields that every presentation record holds in this order.
void WriteTextLook(FileComposer &f, const TZelmarObjectPresentatie &p)
{
    f.kleur(p.TekstKleur);
    f.integer(p.TekstGrootte);
    f.text(p.Lettertype);
    f.integer(p.TekstStijl);
}

// The outline and text fields of duct bank and legend presentations.
void WriteFrameLook(FileComposer &f, const TZelmarObjectPresentatie &p)
{
    f.kleur(p.Kleur);
    f.integer(p.Dikte);
    f.integer(p.Stijl);
    WriteTextLook(f, p);
    f.boolean(p.GeenTekst);
    f.boolean(p.TekstOpDeKop);
}

// ---------------------------------------------------------------------------------------------
// General sections

bool HasProperties(const TNetwerkEigenschappen &e)
{
    // One filled property is enough to write the section. A date counts only when it is above
    // zero, and either history switch counts only when it is on.
    return !e.Klant.empty() || !e.Plaats.empty() || !e.Regio.empty() || !e.Land.empty() ||
           !e.Project.empty() || !e.Omschrijving.empty() || !e.Versie.empty() ||
           !e.Status.empty() || !e.Door.empty() || e.Datum > 0 || !e.OnzichtbareKenmerken.empty() ||
           !e.Historie.empty() || !e.Gebruikers.empty() || e.HistorieVragen || e.HistorieAltijd;
}

void WriteProperties(FileComposer &f, const TNetwerkEigenschappen &e)
{
    // The single-valued keys are all written, also with an empty value, once the section is there
    // at all. The lists repeat their key for each entry.
    f.beginSection(PropertiesHeader);
    auto keyValue = [&](std::string_view key, std::string_view value) {
        f.raw(key);
        f.line(value);
    };
    keyValue("Customer=", e.Klant);
    keyValue("Place=", e.Plaats);
    keyValue("Region=", e.Regio);
    keyValue("Country=", e.Land);
    keyValue("Project=", e.Project);
    keyValue("Description=", e.Omschrijving);
    keyValue("Version=", e.Versie);
    keyValue("State=", e.Status);
    keyValue("By=", e.Door);
    keyValue("Date=", FloatToCompactStr(e.Datum));
    for (const std::string &entry : e.OnzichtbareKenmerken) {
        // Blank entries are dropped here and among the users below, whereas the history keeps its
        // blank lines.
        if (!IsBlank(entry)) {
            keyValue("Invisible=", entry);
        }
    }
    // Switches in this section are written as -1 and 0, unlike the fields of a record, which go
    // through boolean().
    keyValue("AskHistory=", e.HistorieVragen ? "-1" : "0");
    keyValue("SaveHistory=", e.HistorieAltijd ? "-1" : "0");
    for (const std::string &entry : e.Historie) {
        keyValue("History=", entry);
    }
    for (const std::string &entry : e.Gebruikers) {
        if (!IsBlank(entry)) {
            keyValue("User=", entry);
        }
    }
    f.endSection();
}

// Comment, hyperlinks and variables: one file line per list line, as it stands, with one
// exception. A reader ends these sections at the first line whose first field begins with "["
// (after leading blanks), so such a list line would be cut off together with every line after
// it. Those lines, and only those, are written with the marker "[[]" in front ("[note]" is
// written "[[][note]"); the reader removes the marker again (EncodeTextLine and DecodeTextLine,
// textlines.h). Since an unmarked line of that shape could never be read as part of the list,
// no file that was read whole before is read differently now.
void WriteTextList(FileComposer &f, std::string_view header, const TStringList &lines)
{
    // An empty list leaves out the whole section, header included.
    if (lines.empty()) {
        return;
    }
    f.beginSection(header);
    for (const std::string &line : lines) {
        if (TextLineNeedsMarker(line)) {
            f.raw(TextLineMarker);
        }
        f.line(line);
    }
    f.endSection();
}

void WriteWeek(FileComposer &f, const TWeekarray &week)
{
    // The section is written only if at least one of the 168 hours differs from zero; a week of
    // zeros leaves no trace in the file.
    bool any = false;
    for (std::int32_t h = 0; h <= 167; ++h) {
        any = any || week[h] != 0.0;
    }
    if (!any) {
        return;
    }
    f.beginSection(WeekHeader);
    // All 168 values go on one line without a tag, in the order of the hours, so a value is known
    // only by its place.
    for (std::int32_t h = 0; h <= 167; ++h) {
        f.real(week[h]);
    }
    f.end();
    f.endSection();
}

// ---------------------------------------------------------------------------------------------
// Sheets and environment

void WriteSheets(FileComposer &f, const TNetwerk &netwerk)
{
    f.beginSection(GetSheetSectionHeader());
    for (const auto &sheet : netwerk.SheetLijst) {
        if (sheet->Deleted) {
            continue;
        }
        f.tag("#1");
        f.integer(sheet->Nr);
        f.text(sheet->Naam);
        f.kleur(sheet->Kleur);
        f.integer(sheet->GrofRasterBreedte);
        f.integer(sheet->GrofRasterHoogte);
        f.end();
        // These lines carry no sheet number: they belong to the "#1" record before them and must
        // follow it directly.
        f.freeTextRecords("#2", sheet->Commentaar);
    }
    f.endSection();
}

void WriteOmgeving(FileComposer &f, const TOmgeving &o)
{
    f.beginSection(GetOmgevingSectionHeader());
    // One record holds the environment itself, with its trough and duct bank. Fields have no names
    // in the file, so their order here is the format: moving or inserting one shifts the meaning
    // of all that follow.
    f.tag("#1");
    f.keyword(GetLayKeyword(o.Lay));
    f.real(o.ThetaAmb_Bovengronds);
    f.real(o.ThetaAmb_Ondergronds);
    f.real(o.ThetaX_Gedeeltelijk);
    f.real(o.ThetaX_Voorkomen);
    f.real(o.RhoGround);
    f.real(o.RhoDry);
    f.real(o.RhoWet);
    f.integer(o.HSol);
    f.real(o.freq);
    f.boolean(o.GelijkbelasteCircuits);
    f.real(o.Warmtediffusiviteit);
    f.boolean(o.Geul.CableInTrough);
    f.keyword(GetTroughFillingKeyword(o.Geul.TroughFilling));
    f.real(o.Geul.RhoFilling);
    f.real(o.Geul.Perimeter);
    f.boolean(o.Buisbank.Aanwezig);
    f.integer(o.Buisbank.Y);
    f.integer(o.Buisbank.Width);
    f.integer(o.Buisbank.Height);
    f.real(o.Buisbank.Rho);
    f.end();
    // One record per layer in list order; the record has no number, so the order of the lines is
    // all that tells the layers apart.
    for (const TOmgevingLaag &laag : o.Lagen) {
        f.tag("#2");
        f.real(laag.Dikte);
        f.real(laag.Rho);
        f.end();
    }
    f.endSection();
}

// ---------------------------------------------------------------------------------------------
// Circuits

void WriteKabeltype(FileComposer &f, const TKabeltype &k)
{
    // The fields are known only by their place, so the order must stay as it is. Whole-number
    // members go through integer() and measures through real().
    f.tag("#3");
    f.real(k.Unom);
    f.integer(k.n_cond);
    f.keyword(GetCondConfigKeyword(k.CondConfig));
    f.keyword(GetCondTypeKeyword(k.CondType));
    f.keyword(GetCondMatKeyword(k.CondMat));
    f.keyword(GetInsMatKeyword(k.InsMat));
    f.keyword(GetScreenMatKeyword(k.ScreenMat));
    f.keyword(GetSAMatKeyword(k.SheMat));
    f.keyword(GetSheConfigKeyword(k.SheConfig));
    // The bedding shares the keywords of the insulation materials, as the armour material below
    // shares those of the sheath.
    f.keyword(GetInsMatKeyword(k.BedMat));
    f.keyword(GetSAMatKeyword(k.ArmMat));
    f.keyword(GetArmConfigKeyword(k.ArmConfig));
    f.keyword(GetArmTypeKeyword(k.ArmType));
    f.keyword(GetArmLayKeyword(k.ArmLay));
    f.keyword(GetProtMatKeyword(k.ServMat));
    f.keyword(GetOilDuctKeyword(k.OilDuct));
    f.keyword(GetPipeMatKeyword(k.PipeMat));
    f.integer(k.A_cond);
    f.real(k.d_cond);
    f.real(k.d_int_cond);
    f.real(k.d_cond_ma);
    f.real(k.d_cond_mi);
    f.real(k.Eigen_Rdc);
    f.real(k.Eigen_ks);
    f.real(k.Eigen_kp);
    f.real(k.t_1);
    f.real(k.delta_1);
    f.real(k.A_she);
    f.real(k.D_she_ext);
    f.real(k.D_oc);
    f.real(k.D_ot);
    f.real(k.d_she_ma);
    f.real(k.d_she_mi);
    f.real(k.t_she);
    f.real(k.t_2);
    f.real(k.D_arm_int);
    f.real(k.D_arm_ext);
    f.real(k.d_arm_ma);
    f.real(k.d_arm_mi);
    f.real(k.d_wire);
    f.real(k.A_tape);
    f.integer(k.n_wireOrTape);
    f.real(k.D_pipe_int);
    f.real(k.D_pipe_ext);
    f.real(k.D_ext);
    f.real(k.Doga);
    f.integer(k.WireType);
    f.end();
}

// The note on one line: every line break becomes the character 0x14. CR LF is the line break
// of the model; a lone LF or CR (text pasted from elsewhere) is a line break as well and would
// otherwise split the record, losing the rest of the note.
void WriteNotitie(FileComposer &f, std::string_view note)
{
    // Written with raw() instead of tag(), with the one blank already in the text.
    f.raw("#10 ");
    // The size of the note is always enough: a character gives at most one character, and CR LF
    // gives one for two. The six characters a, CR, LF, b, LF, c become five: a, 0x14, b, 0x14, c.
    char *const start = f.room(note.size());
    char *p = start;
    for (std::size_t i = 0; i < note.size(); ++i) {
        const char c = note[i];
        if (c == '\r') {
            *p++ = NoteLineBreak;
            // The LF of a CR LF pair is skipped, as otherwise one line break would come out as
            // two. The index is tested first, for a note that ends in CR.
            if (i + 1 < note.size() && note[i + 1] == '\n') {
                ++i;
            }
        } else if (c == '\n') {
            *p++ = NoteLineBreak;
        } else {
            *p++ = c;
        }
    }
    f.done(p);
    f.end();
}

void WriteTakPresentatie(FileComposer &f, const TTakPresentatie &p)
{
    f.kleur(p.Kleur);
    f.integer(p.Grootte);
    f.integer(p.Dikte);
    f.integer(p.Stijl);
    // Each field already ends with a blank, so this leaves two blanks between the groups of
    // fields. It adds no field.
    f.blank();
    WriteTextLook(f, p);
    f.boolean(p.GeenTekst);
    f.boolean(p.TekstOpDeKop);
    f.integer(p.StringsX);
    f.integer(p.StringsY);
    f.blank();
    f.integer(p.StoringStringsX);
    f.integer(p.StoringStringsY);
    f.blank();
    f.integer(p.NotitieX);
    f.integer(p.NotitieY);
    f.blank();
    // The record closes with a lone "#" as its last field.
    f.tag("#");
}

void WriteCircuit(FileComposer &f, const TCircuit &c)
{
    // A circuit without a cable type is written with the values of a default one, so that the "#1"
    // record keeps its name field and the "#3" record is always present.
    static const TKabeltype noKabeltype;
    const TKabeltype &k = c.Kabeltype ? *c.Kabeltype : noKabeltype;

    f.tag("#1");
    f.integer(c.Nr);
    f.text(c.Naam);
    f.real(c.Xpos[0]);
    f.real(c.Depth[0]);
    f.text(k.Naam);
    // The value is converted first because real() takes a double.
    f.real(static_cast<double>(c.ThetaCondMax));
    f.keyword(GetCableConfigKeyword(c.CableConfig));
    f.keyword(GetConfigAirKeyword(c.ConfigAir));
    f.keyword(GetBondingKeyword(c.Bonding));
    f.keyword(GetPhaseSequenceKeyword(c.PhaseSequence));
    f.real(c.Distance);
    // The lengths of the sections are kept at 1..3; slot 0 is not written.
    for (std::int32_t i = 1; i <= 3; ++i) {
        f.integer(c.MinorSectiesLengte[i]);
    }
    f.integer(c.NhorizontalAir);
    f.real(c.ShorizontalAir);
    f.integer(c.NverticalAir);
    f.real(c.SverticalAir);
    f.boolean(c.Buis.CableInDuct);
    f.boolean(c.Buis.CablesInOneDuct);
    f.keyword(GetDuctMatKeyword(c.Buis.DuctMat));
    f.real(c.Buis.DductInt);
    f.real(c.Buis.DductExt);
    f.real(c.Stroom);
    f.boolean(c.CurrentLock);
    f.real(c.T4_opdrukken);
    f.boolean(c.bWarmteBronWarmte);
    f.real(c.WarmteBronWarmte);
    f.real(c.WarmteBronTemp);
    f.end();

    // The records from here on carry no circuit number and belong to the "#1" record above: the
    // cable type, the remarks, the note if there is one, then the presentations.
    WriteKabeltype(f, k);
    f.freeTextRecords("#8", c.Bijzonderheden);
    if (!c.Notitie.empty()) {
        WriteNotitie(f, c.Notitie);
    }
    WritePresentaties<TTakPresentatie>(
        f, c, [&](const TTakPresentatie &p) { WriteTakPresentatie(f, p); });
}

void WriteCircuits(FileComposer &f, const TNetwerk &netwerk)
{
    // The test on the kind also makes the casts to TCircuit below valid, since the list holds
    // branches through their base type.
    const auto isLiveCircuit = [](const std::unique_ptr<TTak> &tak) {
        return TakSoort(tak.get()) == tsCircuit && !IsTakDeleted(*tak);
    };
    // The first circuit to write is searched for before the header goes out, so that a location
    // without one gets no empty section. The loop below continues after it, which avoids testing
    // the front of the list again.
    const auto first =
        std::find_if(netwerk.TakLijst.begin(), netwerk.TakLijst.end(), isLiveCircuit);
    if (first == netwerk.TakLijst.end()) {
        return;
    }
    f.beginSection(GetTakSectionHeader(tsCircuit));
    WriteCircuit(f, static_cast<const TCircuit &>(**first));
    for (auto tak = std::next(first); tak != netwerk.TakLijst.end(); ++tak) {
        if (isLiveCircuit(*tak)) {
            WriteCircuit(f, static_cast<const TCircuit &>(**tak));
        }
    }
    f.endSection();
}

// ---------------------------------------------------------------------------------------------
// Load profiles, behaviours and growths

void WritePatronen(FileComposer &f, const TNetwerk &netwerk)
{
    std::int32_t count = 0;
    CountPatronen(netwerk, count);
    if (count == 0) {
        return;
    }
    static const TPatroonType noType;
    f.beginSection(GetPatroonSectionHeader());
    for (const auto &patroon : netwerk.PatroonLijst) {
        if (patroon->Deleted) {
            continue;
        }
        // A profile without a type still gets both its records, filled from a default type.
        const TPatroonType &type = patroon->PatroonType ? *patroon->PatroonType : noType;
        f.tag("#1");
        f.integer(patroon->Nr);
        f.text(patroon->Naam);
        f.text(type.Naam);
        f.end();
        f.tag("#2");
        // The sign is written along, but the number of values follows from the size alone: both 24
        // and -24 are followed by 24 values.
        f.integer(type.Soort);
        // The value array holds at most 3456 values, so no kind can ask for more.
        const std::int32_t n = std::min<std::int32_t>(std::abs(type.Soort), 3456);
        // The values start at slot 1, so the last one read is f[n].
        for (std::int32_t i = 1; i <= n; ++i) {
            f.real(type.f[i]);
        }
        f.end();
    }
    f.endSection();
}

void WriteGedragingen(FileComposer &f, const TNetwerk &netwerk)
{
    // The count serves only to leave out the section when no behaviour would be written.
    std::int32_t count = 0;
    CountGedragingen(netwerk, count);
    if (count == 0) {
        return;
    }
    f.beginSection(GetGedragSectionHeader());
    for (const auto &gedrag : netwerk.GedragLijst) {
        if (gedrag->Deleted) {
            continue;
        }
        f.tag("#1");
        f.integer(gedrag->Nr);
        f.text(gedrag->Naam);
        f.integer(gedrag->ConstP);
        f.integer(gedrag->ConstQ);
        f.end();
    }
    f.endSection();
}

void WriteGroeien(FileComposer &f, const TNetwerk &netwerk)
{
    std::int32_t count = 0;
    CountGroeien(netwerk, count);
    if (count == 0) {
        return;
    }
    f.beginSection(GetGroeiSectionHeader());
    for (const auto &groei : netwerk.GroeiLijst) {
        if (groei->Deleted) {
            continue;
        }
        f.tag("#1");
        f.integer(groei->Nr);
        f.text(groei->Naam);
        // 31 scalings from slot 0, then 30 growths from slot 1, so each record has 61 numbers
        // between the name and the closing letter.
        for (std::int32_t i = 0; i <= 30; ++i) {
            f.real(groei->Schaling[i]);
        }
        for (std::int32_t i = 1; i <= 30; ++i) {
            f.real(groei->Groei[i]);
        }
        // Every kind other than bgLineair is written as "E".
        f.keyword(groei->GroeiSoort == bgLineair ? "L" : "E");
        f.end();
    }
    f.endSection();
}

// ---------------------------------------------------------------------------------------------
// Texts, duct banks, legends

void WriteTeksten(FileComposer &f, const TNetwerk &netwerk)
{
    std::int32_t count = 0;
    std::int32_t selected = 0;
    CountLiveTeksten(netwerk, count, selected);
    if (count == 0) {
        return;
    }
    f.beginSection(GetTekstSectionHeader());
    for (const auto &tekst : netwerk.TekstLijst) {
        if (IsTekstDeleted(*tekst)) {
            continue;
        }
        f.tag("#1");
        f.integer(tekst->Nr);
        f.end();
        // The lines of the text itself, each in its own record, so that a line may hold quotes and
        // blanks unchanged.
        f.freeTextRecords("#2", tekst->Tekst);
        WritePresentaties<TTekstPresentatie>(f, *tekst, [&](const TTekstPresentatie &p) {
            f.integer(p.X);
            f.integer(p.Y);
            WriteTextLook(f, p);
            f.boolean(p.TekstOpDeKop);
        });
    }
    f.endSection();
}

void WriteBuisbanken(FileComposer &f, const TNetwerk &netwerk)
{
    std::int32_t count = 0;
    std::int32_t selected = 0;
    TBuisbank *single = nullptr;
    // The null and smNietVerwijderd are the selection of what is counted; only the count is used
    // here.
    CountBuisbanken(netwerk, nullptr, smNietVerwijderd, count, selected, single);
    if (count == 0) {
        return;
    }
    f.beginSection(GetBuisbankSectionHeader());
    for (const auto &buisbank : netwerk.BuisbankLijst) {
        if (IsBuisbankDeleted(*buisbank)) {
            continue;
        }
        f.tag("#1");
        f.integer(buisbank->Nr);
        f.text(buisbank->Naam);
        f.integer(buisbank->X);
        f.integer(buisbank->Y);
        f.integer(buisbank->Breedte);
        f.integer(buisbank->Hoogte);
        f.real(buisbank->Rho);
        f.end();
        f.freeTextRecords("#8", buisbank->Bijzonderheden);
        WritePresentaties<TBuisbankPresentatie>(f, *buisbank, [&](const TBuisbankPresentatie &p) {
            f.integer(p.NaamX);
            f.integer(p.NaamY);
            f.boolean(p.Opvulling);
            f.kleur(p.Opvulkleur);
            WriteFrameLook(f, p);
            f.integer(p.StringsX);
            f.integer(p.StringsY);
        });
    }
    f.endSection();
}

void WriteLegendas(FileComposer &f, const TNetwerk &netwerk)
{
    std::int32_t count = 0;
    std::int32_t selected = 0;
    CountLiveLegendas(netwerk, count, selected);
    if (count == 0) {
        return;
    }
    f.beginSection(GetLegendaSectionHeader());
    for (const auto &legenda : netwerk.LegendaLijst) {
        if (IsLegendaDeleted(*legenda)) {
            continue;
        }
        f.tag("#1");
        f.integer(legenda->Nr);
        f.integer(legenda->Rijen);
        f.integer(legenda->Kolommen);
        f.end();
        f.freeTextRecords("#2", legenda->Samenvoegingen);
        // Each cell is followed at once by its own text lines. A "#4" record names no row or
        // column, so it belongs to the last "#3" before it.
        for (const auto &cel : legenda->Cellen) {
            f.tag("#3");
            f.integer(cel->Rij);
            f.integer(cel->Kolom);
            f.integer(cel->TekstGrootte);
            f.end();
            f.freeTextRecords("#4", cel->Tekst);
        }
        WritePresentaties<TLegendaPresentatie>(f, *legenda, [&](const TLegendaPresentatie &p) {
            f.integer(p.X1);
            f.integer(p.Y1);
            f.integer(p.X2);
            f.integer(p.Y2);
            WriteFrameLook(f, p);
        });
    }
    f.endSection();
}

// ---------------------------------------------------------------------------------------------
// Selections

void WriteSelecties(FileComposer &f, const TNetwerk &netwerk)
{
    std::int32_t count = 0;
    CountSelecties(netwerk, count);
    if (count == 0) {
        return;
    }
    f.beginSection(GetSelectieSectionHeader());
    for (const auto &selectie : netwerk.SelectieLijst) {
        if (selectie->Deleted) {
            continue;
        }
        f.tag("#1");
        f.text(selectie->Naam);
        f.end();
        int onLine = 0;
        for (const TZelmarObject *object : selectie->ZelmarObjecten) {
            // Only objects that still exist are named. A selection of which none is left keeps its
            // "#1" record with the name and gets no "#2".
            if (ObjectSoort(object) == osGeen || IsObjectDeleted(object)) {
                continue;
            }
            // A full line is ended only when another reference follows, so 65 objects give lines
            // of 30, 30 and 5, and exactly 30 give one line with no empty "#2" after it.
            if (onLine == RefsPerLine) {
                f.end();
                onLine = 0;
            }
            if (onLine == 0) {
                f.tag("#2");
            }
            f.keyword(ObjectRef(object));
            ++onLine;
        }
        // Ends the line that is still open; with nothing written there is none.
        if (onLine > 0) {
            f.end();
        }
    }
    f.endSection();
}

} // namespace

std::string KleurToStr(TColor kleur)
{
    // Exactly the nine characters that PutKleur writes. There is no terminating zero, so the
    // string is made from the begin and the end.
    char text[9];
    return std::string(text, PutKleur(text, kleur));
}

void WriteNetwerkK24(const TNetwerk &netwerk, std::string &buffer)
{
    static const TNetwerkEigenschappen noEigenschappen;
    static const TOmgeving noOmgeving;

    // A rough size, so that the buffer seldom grows while it is filled.
    std::size_t estimate = 4096 + 700 * netwerk.TakLijst.size() + 200 * netwerk.TekstLijst.size() +
                           300 * (netwerk.BuisbankLijst.size() + netwerk.LegendaLijst.size());
    // A profile can be far longer than other objects, so it is counted by its number of values:
    // one of 24 values adds 64 + 12 * 24 = 352. An estimate that is too low costs only a regrowth.
    for (const auto &patroon : netwerk.PatroonLijst) {
        estimate += patroon->PatroonType ? 64 + 12 * std::abs(patroon->PatroonType->Soort) : 64;
    }
    // Lives until the end of this function, where its destructor cuts the buffer to the text.
    FileComposer f(buffer, estimate);
    // The version tag and the "NETWORK" line must come first, in this order, for ReadLocationStart
    // to recognise the file.
    f.line(LocationFileTag);
    f.line(NetworkLine);
    f.emptyLine();

    const TNetwerkEigenschappen &e =
        netwerk.Eigenschappen ? *netwerk.Eigenschappen : noEigenschappen;
    if (HasProperties(e)) {
        WriteProperties(f, e);
    }
    // This section is always written, and always empty.
    f.beginSection(OptionsHeader);
    f.endSection();
    WriteTextList(f, CommentHeader, netwerk.Commentaar);
    WriteTextList(f, HyperlinksHeader, netwerk.Hyperlinks);
    WriteTextList(f, VariablesHeader, netwerk.Variabelen);
    WriteWeek(f, netwerk.Weekcyclus);
    // Sheets come before the objects whose presentations name them by number: for a number not yet
    // entered, GetOrCreateSheet would make a placeholder sheet.
    WriteSheets(f, netwerk);
    WriteOmgeving(f, netwerk.Omgeving ? *netwerk.Omgeving : noOmgeving);
    WriteCircuits(f, netwerk);
    WritePatronen(f, netwerk);
    WriteGedragingen(f, netwerk);
    WriteGroeien(f, netwerk);
    WriteTeksten(f, netwerk);
    WriteBuisbanken(f, netwerk);
    WriteLegendas(f, netwerk);
    // Selections come last, because FindObjectByRef finds only objects that were entered before.
    WriteSelecties(f, netwerk);
}

void WriteNetwerkK24(const TNetwerk &netwerk, std::ostream &stream)
{
    std::string buffer;
    // The composer is gone when this returns, so the buffer holds exactly the text and its size
    // can be used below.
    WriteNetwerkK24(netwerk, buffer);
    stream.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
}

namespace {

// The location composed in the buffer; false with the translated reason.
bool ComposeK24(const TNetwerk &netwerk, std::string &buffer, std::string &reason)
{
    // Turns exceptions into an answer with a reason. bad_alloc is itself a std::exception, so its
    // handler has to stand first to give its own message.
    try {
        WriteNetwerkK24(netwerk, buffer);
        return true;
    } catch (const std::bad_alloc &) {
        // Nothing on disk has been touched yet.
        reason = vertaal("locationfile", "Onvoldoende geheugen");
        return false;
    } catch (const std::exception &error) {
        // A model value out of its range, for instance: said as it is.
        reason = WithArg(vertaal("locationfile", "De locatie kan niet worden samengesteld (%1)"),
                         error.what());
        return false;
    }
}

} // namespace

bool SaveNetwerkK24(const TNetwerk &netwerk, const std::string &fileName, bool verify,
                    std::string &reason)
{
    reason.clear();
    std::string buffer;
    // The file is touched only when composing succeeded; otherwise the second call is skipped and
    // the reason from ComposeK24 stands.
    return ComposeK24(netwerk, buffer, reason) &&
           ReplaceFileContent(fileName, buffer, verify, reason);
}

bool SaveNetwerkK24(const TNetwerk &netwerk, const std::string &fileName, bool verify,
                    std::string &reason, std::string &backupProblem)
{
    // Both texts are emptied first, so that nothing from an earlier call is taken for the result
    // of this one.
    reason.clear();
    backupProblem.clear();
    std::string buffer;
    return ComposeK24(netwerk, buffer, reason) &&
           ReplaceFileContent(fileName, buffer, verify, reason, backupProblem);
}

bool SaveNetwerkK24(const TNetwerk &netwerk, const std::string &fileName, bool verify)
{
    // For callers that need only the outcome: the reason is dropped.
    std::string reason;
    return SaveNetwerkK24(netwerk, fileName, verify, reason);
}

} // namespace kelvo
