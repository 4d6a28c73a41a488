/*
 * Builds a LocationController whose ports are test doubles, so commands run without real windows,
 * printers or message boxes. CommandHarness owns the doubles, puts their addresses in a
 * LocationContext, lets a test adjust it, then makes the window and calls FormCreate. A test
 * scripts answers through public fields and hooks beforehand, runs a command on the window, and
 * compares the journal taken with Take. Arguments that do not fit a line of text are kept in
 * vectors beside the journal. The doubles hold references to the journal, so it has to outlive
 * them.
 */
#pragma once

// Scripted stand-ins for the ports of the location window's file, dialog, view, report and
// print commands. Every fake writes what happened into one journal, so a test can check the
// order in which boxes, dialogs and pages came.

#include "editing/commandports.h"
#include "editing/locationcontroller.h"
#include "locationfakes.h"
#include "model/opties.h"
#include "scriptedchooser.h"

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kelvo::locationtest {

using Journal = std::vector<std::string>;

// Turns a button mask into text such as "Yes|No|Cancel". The order comes from the calls below and
// not from the bit values, so mb::Cancel | mb::Yes still reads "Yes|Cancel". A flag without a call
// here is dropped, and an empty mask gives an empty string. Expected journal lines depend on this
// order, so moving a call changes them.
inline std::string Buttons(unsigned b)
{
    std::string s;
    const auto add = [&](unsigned flag, const char *name) {
        if ((b & flag) != 0) {
            // The separator goes in front of a name only when something is already there, which
            // avoids a leading or trailing bar.
            s += s.empty() ? name : std::string("|") + name;
        }
    };
    add(mb::Yes, "Yes");
    add(mb::No, "No");
    add(mb::OK, "OK");
    add(mb::Cancel, "Cancel");
    add(mb::All, "All");
    add(mb::Close, "Close");
    add(mb::OpenFolder, "OpenFolder");
    add(mb::DefaultNo, "DefaultNo");
    return s;
}

// Gives the word that opens a message box line in the journal. Confirmation reads "question", and
// a type without its own case reads "custom".
inline const char *TypeName(MsgDlgType t)
{
    switch (t) {
    case MsgDlgType::Warning:
        return "warning";
    case MsgDlgType::Error:
        return "error";
    case MsgDlgType::Information:
        return "information";
    case MsgDlgType::Confirmation:
        return "question";
    default:
        return "custom";
    }
}

// Message boxes: each is journalled as "<type> [<buttons>] <text>"; the answers come from the
// script, else the first of Yes, OK, Cancel the box has.
class JournalMessages : public UserMessagePort {
public:
    explicit JournalMessages(Journal &journal) : journal_(journal) {}
    // Consumed from the front, one for each box. An answer is returned as it stands, without a
    // check that the box has that button, so the script has to match the order in which the boxes
    // come.
    std::deque<int> Answers;
    std::vector<std::string> Texts;

    // Records the box before choosing an answer, so the text is kept whichever way it is answered.
    // With no script left, a box with Yes|No|Cancel returns mr::Yes, one with OK|Cancel returns
    // mr::OK, and one with neither Yes nor OK returns mr::Cancel. The help number is ignored.
    int MessageDlg(const std::string &text, MsgDlgType type, unsigned buttons, int) override
    {
        Texts.push_back(text);
        journal_.push_back(std::string(TypeName(type)) + " [" + Buttons(buttons) + "] " + text);
        if (!Answers.empty()) {
            const int a = Answers.front();
            Answers.pop_front();
            return a;
        }
        if ((buttons & mb::Yes) != 0) {
            return mr::Yes;
        }
        if ((buttons & mb::OK) != 0) {
            return mr::OK;
        }
        return mr::Cancel;
    }
    // The box as above; its details follow it in the journal as "details <details>".
    int MessageDlgWithDetails(const std::string &text, const std::string &details, MsgDlgType type,
                              unsigned buttons, int help) override
    {
        // Goes through MessageDlg, so the box takes one scripted answer and makes one entry in
        // Texts. The details line follows directly after the box line; Texts does not contain the
        // details.
        const int answer = MessageDlg(text, type, buttons, help);
        journal_.push_back("details " + details);
        return answer;
    }

private:
    Journal &journal_;
};

// The window's dialogs. Each hook decides the outcome (and may change what the dialog edits);
// without a hook a dialog is cancelled.
class FakeWindowDialogs : public LocationDialogPort {
public:
    explicit FakeWindowDialogs(Journal &journal) : journal_(journal) {}

    // A hook gets the same references the command handed to the dialog, so what it changes stays
    // changed whatever it answers; nothing is restored here. Its return value goes back to the
    // command as it is. With the hook empty, the numbered dialogs answer 2 and the edited object
    // is left alone.
    std::function<std::int32_t(TSheet &)> Sheet;
    std::function<std::int32_t(TOmgeving &, bool)> Omgeving;
    std::function<std::int32_t(TNetwerk &, std::uint8_t)> Eigenschappen;
    std::function<bool(TStringList &)> Hyperlinks;
    std::function<bool(TStringList &)> Variabelen;
    std::function<std::int32_t(TNetwerk &, TSheet *, std::int32_t, TUndoSessionList &,
                               TStringList &)>
        TypeUpdate;
    // Answer of KiesPatroonSituatie. It is a plain value and not a script, so repeated calls get
    // the same moment until the test changes it.
    TDateTime Moment = 0;
    // The text viewer's editable form: answers in order (true confirm), default false.
    std::deque<bool> EditAnswers;
    // Runs only when the scripted answer is true, to play the user's typing before the
    // confirmation.
    std::function<void(TStringList &)> EditChange;
    // Copies of the texts given to ShowStringList and EditStringList, in one sequence. For the
    // editable form this is the text as offered, before EditChange.
    std::vector<TStringList> Shown;
    // Returned on each call without being used up. While it is empty, SaveDialog returns an empty
    // optional, which stands for no file chosen.
    std::optional<SaveDialogResult> SaveAnswer;
    std::vector<SaveDialogSetup> SaveSetups;
    std::int32_t InfoShown = 0;
    // OnthoudResultaten writes here and not in the journal, so a comparison of journal lines does
    // not show these calls.
    std::vector<TBerekening> Onthouden;

    std::function<std::int32_t(TSelectie &, TSelectie &, TSelectie &, bool)> Selectie;
    std::function<std::int32_t(TGroei &, bool)> Groei;
    std::function<std::int32_t(TPatroon &, bool)> Patroon;
    std::function<std::int32_t(TNetwerk &, TSheet *, std::int32_t, TUndoSessionList &,
                               TStringList &)>
        MultipleTak;
    std::function<std::int32_t(TNetwerk &, TSheet *, std::uint8_t, std::int32_t,
                               TUndoSessionList &)>
        Bijzonderheden;
    std::function<std::int32_t(TNetwerk &, TSheet *, std::int32_t, ZoekResultaat &)> Zoek;
    std::function<std::int32_t(TNetwerk &, TSheet *, bool, std::int32_t)> SelecteerZelmar;
    std::function<std::int32_t(TNetwerk &, TSheet *, std::int32_t)> Notities;
    std::function<std::int32_t(TNetwerk &, TSheet *, std::int32_t)> SelecteerType;
    // What the particulars, object selection and notes dialogs answer on "closed by a double
    // click".
    bool DubbelGeklikt = false;

    // "Plakken speciaal": the answer and the check box; the texts it was given.
    std::int32_t PlakkenSpeciaalAnswer = 2;
    bool PlakGeenSelecties = false;
    std::vector<std::string> PlakkenSpeciaalTexts;
    // The pictures asked for: size, objects (all or selected), mode and file.
    bool PlaatjeAnswer = true;
    // Overwrites the caller's check box whatever the answer, so a test can also see what happens
    // to the flag when the dialog is cancelled.
    std::int32_t PlakkenSpeciaalForm(const std::string &bijzonderheden,
                                     bool &plakGeenSelecties) override
    {
        journal_.push_back("dialog Plakken speciaal");
        PlakkenSpeciaalTexts.push_back(bijzonderheden);
        plakGeenSelecties = PlakGeenSelecties;
        return PlakkenSpeciaalAnswer;
    }
    // The line is built from optional parts: size 2, sheet "Blad 1", all objects, edit mode and no
    // file name give "plaatje 2 Blad 1 alle", while a result picture adds " resultaat" and then
    // the file name. The sheet must not be null, as its name is read. Nothing is drawn or written.
    bool KopieerBladAlsPlaatje(std::int32_t grootte, TNetwerk &, TSheet *sheet, bool alle,
                               bool resultMode, const std::string &fileName) override
    {
        journal_.push_back("plaatje " + std::to_string(grootte) + " " + sheet->Naam +
                           (alle ? " alle" : " geselecteerd") + (resultMode ? " resultaat" : "") +
                           (fileName.empty() ? "" : " " + fileName));
        return PlaatjeAnswer;
    }
    // The hook is expected to fill in the search result itself; without one the result stays as
    // the caller passed it.
    std::int32_t ZoekForm(TNetwerk &netwerk, TSheet *sheet, std::int32_t mode,
                          ZoekResultaat &resultaat) override
    {
        journal_.push_back("dialog Zoeken " + std::to_string(mode));
        return Zoek ? Zoek(netwerk, sheet, mode, resultaat) : 2;
    }
    std::int32_t SheetForm(TSheet &sheet) override
    {
        journal_.push_back("dialog Blad " + sheet.Naam);
        return Sheet ? Sheet(sheet) : 2;
    }
    std::int32_t SelectieForm(TSelectie &selectie, TSelectie &any, TSelectie &sheet,
                              bool nieuw) override
    {
        journal_.push_back("dialog Selectie " + selectie.Naam + (nieuw ? " nieuw" : ""));
        return Selectie ? Selectie(selectie, any, sheet, nieuw) : 2;
    }
    // A dialog opened with editable false gets " alleen lezen" after the name, so the journal
    // tells viewing from editing. The flag goes to the hook too, but nothing here keeps a hook
    // from changing the object.
    std::int32_t GroeiForm(TGroei &groei, bool editable) override
    {
        journal_.push_back("dialog Belastinggroei " + groei.Naam +
                           (editable ? "" : " alleen lezen"));
        return Groei ? Groei(groei, editable) : 2;
    }
    std::int32_t PatroonForm(TPatroon &patroon, bool editable) override
    {
        journal_.push_back("dialog Profiel " + patroon.Naam + (editable ? "" : " alleen lezen"));
        return Patroon ? Patroon(patroon, editable) : 2;
    }
    std::int32_t MultipleTakEditForm(TNetwerk &netwerk, TSheet *sheet, std::int32_t mode,
                                     TUndoSessionList &sessions, TStringList &fouten) override
    {
        journal_.push_back("dialog Takken collectief");
        return MultipleTak ? MultipleTak(netwerk, sheet, mode, sessions, fouten) : 2;
    }
    std::int32_t BijzonderhedenForm(TNetwerk &netwerk, TSheet *sheet, std::uint8_t mode,
                                    std::int32_t selectMode, TUndoSessionList &sessions,
                                    bool &dubbelGeklikt) override
    {
        journal_.push_back("dialog Bijzonderheid " + std::to_string(mode) + " " +
                           std::to_string(selectMode));
        // Written before the hook runs, so a hook that changes DubbelGeklikt affects the next
        // dialog and not this one. The flag is also set when the dialog is cancelled.
        dubbelGeklikt = DubbelGeklikt;
        return Bijzonderheden ? Bijzonderheden(netwerk, sheet, mode, selectMode, sessions) : 2;
    }
    std::int32_t SelecteerZelmarForm(TNetwerk &netwerk, TSheet *sheet, bool selecteren,
                                     std::int32_t mode, bool &dubbelGeklikt) override
    {
        // The word comes from the flag and the number from the mode: selecteren false with mode 3
        // gives "dialog Deselecteren 3".
        journal_.push_back(std::string("dialog ") + (selecteren ? "Selecteren " : "Deselecteren ") +
                           std::to_string(mode));
        dubbelGeklikt = DubbelGeklikt;
        return SelecteerZelmar ? SelecteerZelmar(netwerk, sheet, selecteren, mode) : 2;
    }
    std::int32_t NotitiesForm(TNetwerk &netwerk, TSheet *sheet, std::int32_t mode,
                              bool &dubbelGeklikt) override
    {
        journal_.push_back("dialog Notitie selecteren " + std::to_string(mode));
        dubbelGeklikt = DubbelGeklikt;
        return Notities ? Notities(netwerk, sheet, mode) : 2;
    }
    std::int32_t SelecteerTypeForm(TNetwerk &netwerk, TSheet *sheet, std::int32_t mode) override
    {
        journal_.push_back("dialog Type selecteren " + std::to_string(mode));
        return SelecteerType ? SelecteerType(netwerk, sheet, mode) : 2;
    }
    // A call with disable set is journalled as "vast", otherwise as "vrij".
    std::int32_t OmgevingForm(TOmgeving &omgeving, bool disable) override
    {
        journal_.push_back(std::string("dialog Omgeving ") + (disable ? "vast" : "vrij"));
        return Omgeving ? Omgeving(omgeving, disable) : 2;
    }
    std::int32_t EigenschappenForm(TNetwerk &netwerk, std::uint8_t mode) override
    {
        journal_.push_back("dialog Eigenschappen " + std::to_string(mode));
        return Eigenschappen ? Eigenschappen(netwerk, mode) : 2;
    }
    bool EditHyperlinks(TStringList &lines) override
    {
        journal_.push_back("dialog Hyperlinks");
        // An empty hook gives false without being called; calling an empty std::function would
        // throw.
        return Hyperlinks && Hyperlinks(lines);
    }
    bool EditVariabelen(TStringList &lines) override
    {
        journal_.push_back("dialog Variabelen");
        return Variabelen && Variabelen(lines);
    }
    std::int32_t TypeUpdateForm(TNetwerk &netwerk, TSheet *sheet, std::int32_t mode,
                                TUndoSessionList &sessions, TStringList &fouten) override
    {
        journal_.push_back("dialog Typen");
        // Cleared before the hook, so the caller finds only errors from this showing, and none
        // when the dialog is cancelled for lack of a hook. MultipleTakEditForm leaves its error
        // list as it comes.
        fouten.clear();
        return TypeUpdate ? TypeUpdate(netwerk, sheet, mode, sessions, fouten) : 2;
    }
    TDateTime KiesPatroonSituatie(TNetwerk &, const std::string &suffix, std::int32_t) override
    {
        journal_.push_back("kies Profielsituatie " + suffix);
        return Moment;
    }
    void ShowStringList(const std::string &caption, const TStringList &lines) override
    {
        journal_.push_back("memo " + caption);
        Shown.push_back(lines);
    }
    // Keeps the offered text first, then takes the next scripted answer, or false when the script
    // has run out. Only a true answer lets EditChange alter the caller's lines, so a refused edit
    // leaves them as they were.
    bool EditStringList(const std::string &caption, const std::string &bevestiging,
                        TStringList &lines) override
    {
        journal_.push_back("memo " + caption + " / " + bevestiging);
        Shown.push_back(lines);
        bool answer = false;
        if (!EditAnswers.empty()) {
            answer = EditAnswers.front();
            EditAnswers.pop_front();
        }
        if (answer && EditChange) {
            EditChange(lines);
        }
        return answer;
    }
    void ShowTemperatuurInfo(TNetwerk &, TSheet *) override
    {
        journal_.push_back("info temperatuur");
        ++InfoShown;
    }
    void OnthoudResultaten(TNetwerk &, TBerekening berekening) override
    {
        Onthouden.push_back(berekening);
    }
    std::optional<SaveDialogResult> SaveDialog(const SaveDialogSetup &setup) override
    {
        journal_.push_back("save dialog " + setup.Title);
        SaveSetups.push_back(setup);
        return SaveAnswer;
    }

private:
    Journal &journal_;
};

// A lock over pretend files: which exist, which are read-only, and whether changing the mode
// fails.
class FakeLock : public FileLockPort {
public:
    explicit FakeLock(Journal &journal) : journal_(journal) {}
    // The pretend disk. A name that is not a key does not exist, and IsReadOnly answers false for
    // it. Tests add their files here; the lock itself only changes the flag of names already
    // present.
    std::map<std::string, bool> Files; // name -> read-only
    bool FailSet = false;
    bool FailClear = false;

    bool FileExists(const std::string &f) const override { return Files.count(f) != 0; }
    bool IsReadOnly(const std::string &f) const override
    {
        const auto it = Files.find(f);
        return it != Files.end() && it->second;
    }
    // The attempt is journalled before the outcome is known, so a failed one shows up as well. It
    // fails when FailSet is on or the name is unknown, and then the flag stays as it was. The
    // check on count also keeps the assignment below from adding a new file.
    bool SetReadOnly(const std::string &f) override
    {
        journal_.push_back("lock set " + f);
        if (FailSet || Files.count(f) == 0) {
            return false;
        }
        Files[f] = true;
        return true;
    }
    // The counterpart of SetReadOnly, with a failure switch of its own, so a test can let locking
    // succeed and a later unlocking fail.
    bool ClearReadOnly(const std::string &f) override
    {
        journal_.push_back("lock clear " + f);
        if (FailClear || Files.count(f) == 0) {
            return false;
        }
        Files[f] = false;
        return true;
    }

private:
    Journal &journal_;
};

// The report services over two definitions "Kelvo" (the default) and "Kort".
class FakeReports : public ReportPort {
public:
    explicit FakeReports(Journal &journal) : journal_(journal) {}
    struct Def {
        std::string Naam;
    };
    Def Standaard{"Kelvo"};
    Def Kort{"Kort"};
    // Either null, for a chooser closed without a choice, or a pointer made by Ref on one of the
    // two definitions, because MaakRapport reads the name back through Of.
    TReport *Chosen = nullptr; // what the chooser answers
    bool OptionsOk = true;
    bool AllSheetsOption = false;
    std::vector<bool> OptionsSheetEnable;

    // Hands out the address of a Def as a TReport pointer, which serves only as a handle here. It
    // has to go back through Of before its name is read; the object behind it is not a TReport, so
    // its members must not be used. The handle is valid as long as this FakeReports exists.
    TReport *Ref(Def &d) { return reinterpret_cast<TReport *>(&d); }
    static const Def &Of(const TReport &r) { return reinterpret_cast<const Def &>(r); }

    // Matches the name exactly, including case. An unknown name gives null, which lets a test play
    // a location that refers to a report that is not there.
    TReport *FindReport(const std::string &naam) override
    {
        if (naam == Standaard.Naam) {
            return Ref(Standaard);
        }
        if (naam == Kort.Naam) {
            return Ref(Kort);
        }
        return nullptr;
    }
    TReport *DefaultReport() override { return Ref(Standaard); }
    std::string ReportNaam(const TReport &report) override { return Of(report).Naam; }
    // The default marker sits between suffix and current name: suffix "A" and current "Kort" give
    // "kies Rapport A +standaard Kort" with the default offered, and "kies Rapport A Kort" without
    // it. An empty current name leaves a trailing space in the line.
    TReport *KiesRapport(const std::string &suffix, bool withDefault,
                         const std::string &current) override
    {
        journal_.push_back("kies Rapport " + suffix + (withDefault ? " +standaard " : " ") +
                           current);
        return Chosen;
    }
    bool ReportOptions(bool sheetEnable, bool complexVisible) override
    {
        journal_.push_back(std::string("rapportopties ") + (sheetEnable ? "bladen" : "-") +
                           (complexVisible ? " complex" : ""));
        OptionsSheetEnable.push_back(sheetEnable);
        return OptionsOk;
    }
    bool AllSheets() override { return AllSheetsOption; }
    // A null sheet means the report covers all sheets and is journalled as "alle". For example,
    // Kort without a sheet, in edit mode, with a calculation whose value is 3 gives "rapport Kort
    // alle edit 3".
    void MaakRapport(TNetwerk &, TSheet *sheet, TReport &report, bool resultMode,
                     TBerekening berekening) override
    {
        journal_.push_back("rapport " + Of(report).Naam + " " +
                           (sheet != nullptr ? sheet->Naam : std::string("alle")) +
                           (resultMode ? " result " : " edit ") +
                           std::to_string(static_cast<int>(berekening)));
    }

private:
    Journal &journal_;
};

// Anything other than poPortrait reads as "liggend".
inline const char *OrientationName(TPrinterOrientation o)
{
    return o == poPortrait ? "staand" : "liggend";
}

// A printer (or a PDF) that journals its documents and pages: "begin <title>", "page",
// "plot <sheet> <kind> <edit|result> <orientation> <all|selected>", "screen <sheet>", "end".
// A4 at 100 pixels per inch: 827 x 1169 standing.
class FakePrinter : public PrintTarget {
public:
    FakePrinter(Journal &journal, std::string name) : journal_(journal), name_(std::move(name)) {}
    TPrinterOrientation Current = poPortrait;
    std::int32_t ShortSide = 827;
    std::int32_t LongSide = 1169;
    std::int32_t PixelsPerInch = 100;
    std::int32_t Colours = 256;
    bool FileOutput = false;
    bool FailBegin = false;
    bool FailEnd = false;
    // Written at the end of a document (a PDF's file).
    std::string OutputFile;
    // Counts the first page of a begun document and each NewPage. It is not reset by BeginDoc, so
    // on a printer used for several documents it runs on, as does PageOrientations, which gets one
    // entry for each counted page.
    std::int32_t Pages = 0;
    std::vector<std::string> PageOrientations;
    std::vector<float> DpiScales;

    TPrinterOrientation Orientation() const override { return Current; }
    // Only a real change is journalled, so setting the same orientation again leaves no line. The
    // new value applies to the next Page call and the next page begun; entries already in
    // PageOrientations keep theirs.
    void SetOrientation(TPrinterOrientation o) override
    {
        if (o != Current) {
            journal_.push_back(name_ + " orientation " + OrientationName(o));
        }
        Current = o;
    }
    // Worked out from the current orientation at each call: 827 x 1169 standing becomes 1169 x 827
    // lying. A page fetched before SetOrientation therefore has the old measures and must be asked
    // for again.
    PrintPage Page() const override
    {
        PrintPage p;
        p.Width = Current == poPortrait ? ShortSide : LongSide;
        p.Height = Current == poPortrait ? LongSide : ShortSide;
        p.PixelsPerInch = PixelsPerInch;
        p.Colours = Colours;
        return p;
    }
    bool IsFileOutput() const override { return FileOutput; }
    // Starting a document also starts its first page, so a document of two pages needs one
    // NewPage. With FailBegin the attempt is in the journal but no page is counted.
    bool BeginDoc(const std::string &title) override
    {
        journal_.push_back(name_ + " begin " + title);
        if (FailBegin) {
            return false;
        }
        ++Pages;
        PageOrientations.push_back(OrientationName(Current));
        return true;
    }
    bool NewPage() override
    {
        journal_.push_back(name_ + " page");
        ++Pages;
        PageOrientations.push_back(OrientationName(Current));
        return true;
    }
    // The file is written only here and only on success: after two pages it holds "%PDF 2". With
    // FailEnd, or after Abort, no file is made by this class, which lets a test check what a
    // command does when its output does not appear.
    bool EndDoc() override
    {
        journal_.push_back(name_ + " end");
        if (FailEnd) {
            return false;
        }
        if (!OutputFile.empty()) {
            std::ofstream(OutputFile) << "%PDF " << Pages << "\n";
        }
        return true;
    }
    void Abort() override { journal_.push_back(name_ + " abort"); }
    void PlotSheet(TNetwerk &, const SheetPlot &plot) override;
    void PrintScherm(TNetwerk &, TSheet &sheet, const TRect &, bool heleBlad,
                     bool resultMode) override
    {
        journal_.push_back(name_ + " screen " + sheet.Naam + (resultMode ? " result" : " edit") +
                           (heleBlad ? " all" : " selected") + " " + OrientationName(Current));
    }

private:
    Journal &journal_;
    std::string name_;
};

// Plays the printer, the preview, the PDF maker and the progress window. There is one printer for
// the whole test, while CreatePdf makes a new document each time and hands it to the caller.
class FakePrint : public PrintPort {
public:
    explicit FakePrint(Journal &journal) : Shared(journal, "printer"), journal_(journal) {}
    FakePrinter Shared;
    bool PreviewPrints = false;
    std::vector<SheetPlot> Previews;
    // Three points of failure: PdfFails makes CreatePdf return null, while PdfFailBegin and
    // PdfFailEnd are copied into the new document and strike at its BeginDoc or EndDoc. They have
    // to be set before CreatePdf; later changes do not reach a document already made.
    bool PdfFails = false;
    bool PdfFailBegin = false;
    bool PdfFailEnd = false;
    std::vector<std::string> PdfFiles;
    std::vector<std::int32_t> Steps;
    std::int32_t StopAfter = -1; // the user stops the progress at this step
    // Does not own the document; the caller of CreatePdf does. Use it only while that document
    // exists, and read LastPdfOrientations afterwards.
    FakePrinter *LastPdf = nullptr;
    // The pages of the last PDF, kept after the document went.
    std::vector<std::string> LastPdfOrientations;

    PrintTarget *Printer() override { return &Shared; }
    // The orientation is derived from the measures of the page handed over, not from the printer:
    // 1169 x 827 gives "liggend", and equal sides count as "staand". The answer PreviewPrints
    // plays the user choosing to print from the preview.
    bool ShowPreview(TNetwerk &, const SheetPlot &plot, const PrintPage &page) override
    {
        journal_.push_back(std::string("preview ") + plot.Sheet->Naam + " " +
                           OrientationName(page.Width > page.Height ? poLandscape : poPortrait));
        Previews.push_back(plot);
        return PreviewPrints;
    }
    std::unique_ptr<PrintTarget> CreatePdf(const std::string &fileName) override;
    void BeginProgress(const std::string &caption, std::int32_t total) override
    {
        journal_.push_back("progress " + caption + " " + std::to_string(total));
    }
    // False asks the command to stop. With StopAfter 2, step 1 returns true and step 2 returns
    // false; with a negative value it goes on to the end. The step is noted in Steps before that,
    // so the last entry includes the one that stopped.
    bool StepProgress(std::int32_t done) override
    {
        Steps.push_back(done);
        return StopAfter < 0 || done < StopAfter;
    }
    void EndProgress() override { journal_.push_back("progress end"); }

private:
    Journal &journal_;
};

// A PDF document whose pages are remembered by the print port after it is gone.
class FakePdf : public FakePrinter {
public:
    FakePdf(Journal &journal, FakePrint &owner) : FakePrinter(journal, "pdf"), owner_(owner) {}
    // Runs before the base class part is destroyed, so PageOrientations is still there to copy. It
    // replaces the pages of the document before it. The print port must outlive its PDF documents,
    // since this writes into it.
    ~FakePdf() override { owner_.LastPdfOrientations = PageOrientations; }

private:
    FakePrint &owner_;
};

// The fields come in a fixed order: device, sheet, result number, mode, orientation, extent and
// colour. An example is "printer plot Blad 1 0 edit staand all black". The orientation is that of
// the device at this moment, not one taken from the plot.
inline void FakePrinter::PlotSheet(TNetwerk &, const SheetPlot &plot)
{
    journal_.push_back(name_ + " plot " + plot.Sheet->Naam + " " +
                       std::to_string(static_cast<int>(plot.Resultaat)) +
                       (plot.ResultMode ? " result " : " edit ") + OrientationName(Current) +
                       (plot.HeleBlad ? " all" : " selected") +
                       (plot.Kleurenprinter ? " colour" : " black"));
}

// Defined down here because it needs the complete FakePdf, which in turn needs the complete
// FakePrint. The file name is recorded before the failure check, so a refused PDF still shows
// which name was asked for; LastPdf then keeps its earlier value.
inline std::unique_ptr<PrintTarget> FakePrint::CreatePdf(const std::string &fileName)
{
    journal_.push_back("pdf create");
    PdfFiles.push_back(fileName);
    if (PdfFails) {
        return nullptr;
    }
    auto pdf = std::make_unique<FakePdf>(journal_, *this);
    pdf->FileOutput = true;
    pdf->FailBegin = PdfFailBegin;
    pdf->FailEnd = PdfFailEnd;
    pdf->OutputFile = fileName;
    LastPdf = pdf.get();
    return pdf;
}

// Object dialogs that answer from one script: each ShowModal takes the next answer (2 when the
// script has run out) and journals "<kind> <object>".
class ScriptedObjectDialogs : public ObjectDialogFactory {
public:
    explicit ScriptedObjectDialogs(Journal &journal) : journal_(journal) {}
    std::deque<std::int32_t> Answers;
    std::vector<bool> Editable;
    // Called with the object being edited when the answer is 1, before that answer reaches the
    // caller, so the change is already made when the command handles the OK.
    std::function<void(ModelObject *)> OnOk;

    // Shared by the dialogs of all kinds, so one script runs through them in the order in which
    // they are shown, not per kind. Running out means cancel, which ends a command that would
    // otherwise keep opening dialogs on OK.
    std::int32_t Next(const std::string &what, ModelObject *object)
    {
        journal_.push_back("object " + what);
        std::int32_t a = 2;
        if (!Answers.empty()) {
            a = Answers.front();
            Answers.pop_front();
        }
        if (a == 1 && OnOk) {
            OnOk(object);
        }
        return a;
    }

    // One class serves circuits, heat sources and measuring points; the kind passed by the factory
    // only sets the first word of the line. SetUp must come before ShowModal, which reads the name
    // through object_. The dialog refers back to its factory and must not outlive it.
    class Tak : public TakDialog {
    public:
        Tak(ScriptedObjectDialogs &o, std::string kind) : o_(o), kind_(std::move(kind)) {}
        void SetUp(TCircuit *c, TTakPresentatie *, TNetwerk *, bool editable) override
        {
            object_ = c;
            o_.Editable.push_back(editable);
        }
        std::int32_t ShowModal() override { return o_.Next(kind_ + " " + object_->Naam, object_); }

    private:
        ScriptedObjectDialogs &o_;
        std::string kind_;
        TCircuit *object_ = nullptr;
    };
    class Tekst : public TekstDialog {
    public:
        explicit Tekst(ScriptedObjectDialogs &o) : o_(o) {}
        void SetUp(TTekst *t, TTekstPresentatie *, TNetwerk *) override { object_ = t; }
        std::int32_t ShowModal() override
        {
            // Only the first line of the text is used, and a text without lines gives "Tekst "
            // with nothing after it, which avoids reading an element that is not there.
            return o_.Next("Tekst " + (object_->Tekst.empty() ? "" : object_->Tekst[0]), object_);
        }

    private:
        ScriptedObjectDialogs &o_;
        TTekst *object_ = nullptr;
    };
    class Buisbank : public BuisbankDialog {
    public:
        explicit Buisbank(ScriptedObjectDialogs &o) : o_(o) {}
        void Setup(TBuisbank *b, TBuisbankPresentatie *, TNetwerk *) override { object_ = b; }
        std::int32_t ShowModal() override { return o_.Next("Buisbank " + object_->Naam, object_); }

    private:
        ScriptedObjectDialogs &o_;
        TBuisbank *object_ = nullptr;
    };
    class Legenda : public LegendaDialog {
    public:
        explicit Legenda(ScriptedObjectDialogs &o) : o_(o) {}
        void Setup(TLegenda *l, TLegendaPresentatie *, TNetwerk *) override { object_ = l; }
        std::int32_t ShowModal() override { return o_.Next("Legenda", object_); }

    private:
        ScriptedObjectDialogs &o_;
        TLegenda *object_ = nullptr;
    };

    std::unique_ptr<TakDialog> CreateCircuitForm() override
    {
        return std::make_unique<Tak>(*this, "Circuit");
    }
    std::unique_ptr<TakDialog> CreateWarmtebronForm() override
    {
        return std::make_unique<Tak>(*this, "Warmtebron");
    }
    std::unique_ptr<TakDialog> CreateMeetpuntForm() override
    {
        return std::make_unique<Tak>(*this, "Meetpunt");
    }
    std::unique_ptr<TekstDialog> CreateTekstForm() override
    {
        return std::make_unique<Tekst>(*this);
    }
    std::unique_ptr<BuisbankDialog> CreateBuisbankForm() override
    {
        return std::make_unique<Buisbank>(*this);
    }
    std::unique_ptr<LegendaDialog> CreateLegendaForm() override
    {
        return std::make_unique<Legenda>(*this);
    }

private:
    Journal &journal_;
};

// The main window with the recent list, the switch-off of the location commands and the
// pointer position.
class CommandMainWindow : public FakeMainWindow {
public:
    explicit CommandMainWindow(Journal &journal) : journal_(journal) {}
    std::vector<std::string> Recent;
    std::int32_t Disabled = 0;
    PointerAndFrame Pointer{500, 0};
    // Called before each answer of PointerPosition (a test may move the pointer).
    std::function<void()> BeforePointer;

    void UpdateRecentNetwerken(const std::string &fileNaam) override
    {
        journal_.push_back("recent " + fileNaam);
        Recent.push_back(fileNaam);
    }
    void DisableNetworkItems() override
    {
        journal_.push_back("disable items");
        ++Disabled;
    }
    // The hook runs first and Pointer is read after it, so a hook can give a different position at
    // each call, as when the mouse moves during a command.
    PointerAndFrame PointerPosition() const override
    {
        if (BeforePointer) {
            BeforePointer();
        }
        return Pointer;
    }

private:
    Journal &journal_;
};

// Keeps the captions in the order they were set, outside the journal, so a change of caption does
// not disturb the expected lines.
class CaptionUi : public FakeUi {
public:
    std::vector<std::string> Captions;
    void CaptionChanged(const std::string &caption) override { Captions.push_back(caption); }
};

// A window controller with a fake for every port.
struct CommandHarness {
    // Declared first because the members below take a reference to it while they are constructed,
    // and members are constructed in the order of declaration. For the same reason Factory stands
    // before Dialogs.
    Journal Log;
    CommandMainWindow Main{Log};
    CaptionUi Ui;
    ScriptedObjectDialogs Factory{Log};
    ObjectDialogs Dialogs{Factory};
    TKlembord Klembord;
    JournalMessages Messages{Log};
    FakeWindowDialogs WindowDialogs{Log};
    FakeLock Lock{Log};
    FakeReports Reports{Log};
    FakePrint Print{Log};
    testutil::ScriptedChooser Chooser;
    std::string User = "piet";
    // Declared last, so it is destroyed first, while the ports it was given still exist.
    std::unique_ptr<LocationController> Window;

    // more: what a test adds to the window's context before the window is made.
    explicit CommandHarness(FileLockPort *lock = nullptr,
                            const std::function<void(LocationContext &)> &more = {})
        : CommandHarness(lock, nullptr, more)
    {
    }
    // The passed lock and macros are not owned and must stay alive as long as the window may use
    // them. A null lock means the harness's own Lock; null macros are passed on as null.
    CommandHarness(FileLockPort *lock, const TTextMacros *macros,
                   const std::function<void(LocationContext &)> &more = {})
    {
        LocationContext context;
        context.Macros = macros;
        context.Main = &Main;
        context.Ui = &Ui;
        context.Dialogs = &Dialogs;
        context.Klembord = &Klembord;
        context.Messages = &Messages;
        context.WindowDialogs = &WindowDialogs;
        context.FileLock = lock != nullptr ? lock : &Lock;
        context.Reports = &Reports;
        context.Print = &Print;
        // Reads User at the time of the call, so a test can change the user name after the window
        // is made. It captures this, which ties the window to this harness object.
        context.UserName = [this] { return User; };
        context.Chooser = &Chooser;
        if (more) {
            // Runs after the defaults are filled in, so a test can replace one as well as add a
            // port, and before the context is moved into the controller, after which changes to it
            // would have no effect.
            more(context);
        }
        Window = std::make_unique<LocationController>(std::move(context));
        Window->FormCreate();
    }

    LocationController &W() { return *Window; }
    // What was journalled since the last call.
    Journal Take()
    {
        // Moves the lines out and then clears, since a moved-from vector has no guaranteed
        // contents. Log itself remains the same object, so the references in the fakes stay valid.
        // Calling it before the command under test drops the lines of the preparation.
        Journal j = std::move(Log);
        Log.clear();
        return j;
    }
};

} // namespace kelvo::locationtest
