#pragma once

// The ports the location window's file, dialog, view, report and print commands reach the
// outside through: the window's modal dialogs and text viewer, the save dialog, the lock on the
// location's file, the report services and the printer. The program implements them with
// widgets and files; tests with scripted fakes.

#include "editing/undo.h"
#include "editing/zoekresultaat.h"
#include "model/data.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kelvo {

struct TReport;

// The save dialog of a location or a PDF for one showing.
struct SaveDialogSetup {
    std::string Title;
    std::string InitialFolder;
    std::string FileName;
    std::string DefaultExtension; // without the dot
    // Filters as "Description (*.ext)"; FilterIndex counts from 1.
    std::vector<std::string> Filters;
    std::int32_t FilterIndex = 1;
};

struct SaveDialogResult {
    std::string FileName;
    std::int32_t FilterIndex = 1;
};

// The window's modal dialogs and the text viewer. Each dialog is made on its first use and kept
// for the rest of the run; it edits a working copy and writes it back only when the user
// confirms. Modal results: 1 = OK, anything else cancel.
class LocationDialogPort {
public:
    virtual ~LocationDialogPort() = default;

    // The sheet dialog ("Blad") on the sheet.
    virtual std::int32_t SheetForm(TSheet &sheet) = 0;
    // The environment dialog; with the flag only the controls of the current laying (ground or
    // air) are enabled.
    virtual std::int32_t OmgevingForm(TOmgeving &omgeving,
                                      bool DisableOndergrondsBovengrondsSwitching) = 0;
    // The location properties dialog; mode 1 opens on the history in edit mode.
    virtual std::int32_t EigenschappenForm(TNetwerk &netwerk, std::uint8_t Mode) = 0;
    // The hyperlink and variable list editors: true on OK, the list then rebuilt.
    virtual bool EditHyperlinks(TStringList &lines) = 0;
    virtual bool EditVariabelen(TStringList &lines) = 0;
    // The type update dialog: it empties fouten, records every object it changes in the undo
    // session at index 0 of sessions and appends its errors to fouten.
    virtual std::int32_t TypeUpdateForm(TNetwerk &netwerk, TSheet *sheet,
                                        std::int32_t SelecteerMode, TUndoSessionList &sessions,
                                        TStringList &fouten) = 0;
    // A profile moment chosen in the list "Profielsituatie" + " " + suffix; 0 when none.
    virtual TDateTime KiesPatroonSituatie(TNetwerk &netwerk, const std::string &suffix,
                                          std::int32_t helpContext) = 0;

    // The dialogs of the object commands. A port that does not have one answers cancelled.
    // The selection dialog ("Selectie") writes the name and contents of the selection itself on
    // OK; it fills them from the two selections of the selected objects (visible on any sheet,
    // visible on the active sheet), which the caller owns.
    virtual std::int32_t SelectieForm(TSelectie &selectie, TSelectie &selectedAnyAlive,
                                      TSelectie &selectedSheetAlive, bool Nieuw)
    {
        return 2;
    }
    // The load growth and load profile editors; without Editable they offer no OK.
    virtual std::int32_t GroeiForm(TGroei &groei, bool Editable) { return 2; }
    virtual std::int32_t PatroonForm(TPatroon &patroon, bool Editable) { return 2; }
    // Editing several branches at once ("Takken collectief bewerken"): it records every branch
    // it changes in the undo session at index 0 of sessions and fills fouten with its errors.
    virtual std::int32_t MultipleTakEditForm(TNetwerk &netwerk, TSheet *sheet,
                                             std::int32_t SelecteerMode, TUndoSessionList &sessions,
                                             TStringList &fouten)
    {
        return 2;
    }
    // The particulars dialog ("Bijzonderheid") in a mode (1 selecting branches by their
    // particulars, 2 deleting particulars) and a selection scope; it records the objects it
    // changes in the undo session at index 0. DubbelGeklikt tells whether a double click closed
    // it.
    virtual std::int32_t BijzonderhedenForm(TNetwerk &netwerk, TSheet *sheet, std::uint8_t Mode,
                                            std::int32_t SelectMode, TUndoSessionList &sessions,
                                            bool &DubbelGeklikt)
    {
        return 2;
    }
    // The selection windows; on OK each has selected (or deselected) what the user chose within
    // the scope (0 the sheet, 1 every sheet). Objects picked from lists ("Selecteren", or
    // "Deselecteren" without Selecteren) and branches by their notes ("Notitie selecteren"),
    // both telling whether a double click closed them; branches by cable type ("Type
    // selecteren").
    virtual std::int32_t SelecteerZelmarForm(TNetwerk &netwerk, TSheet *sheet, bool Selecteren,
                                             std::int32_t SelecteerMode, bool &DubbelGeklikt)
    {
        return 2;
    }
    virtual std::int32_t NotitiesForm(TNetwerk &netwerk, TSheet *sheet, std::int32_t SelecteerMode,
                                      bool &DubbelGeklikt)
    {
        return 2;
    }
    virtual std::int32_t SelecteerTypeForm(TNetwerk &netwerk, TSheet *sheet,
                                           std::int32_t SelecteerMode)
    {
        return 2;
    }

    // "Plakken speciaal": the text at the top (what is particular about the objects to paste);
    // on OK (1) plakGeenSelecties holds the check box.
    virtual std::int32_t PlakkenSpeciaalForm(const std::string &bijzonderheden,
                                             bool &plakGeenSelecties)
    {
        return 2;
    }
    // Draws the objects of the sheet (the selected ones unless alleObjecten) as a picture whose
    // larger side is grootte units, puts it on the system clipboard and, when fileName is not
    // empty, writes it there too (a failure to write is passed over). False, with the system
    // clipboard emptied, when there is nothing to draw.
    virtual bool KopieerBladAlsPlaatje(std::int32_t grootte, TNetwerk &netwerk, TSheet *sheet,
                                       bool alleObjecten, bool resultMode,
                                       const std::string &fileName)
    {
        return false;
    }
    // The search dialog ("Selecteren"): on OK it has selected what it found within the scope
    // (0 the sheet, 1 every sheet) and filled resultaat.
    virtual std::int32_t ZoekForm(TNetwerk &netwerk, TSheet *sheet, std::int32_t SelecteerMode,
                                  ZoekResultaat &resultaat)
    {
        return 2;
    }

    // The text viewer: the lines read-only, or editable with the confirm button captioned
    // bevestiging (true, and the lines replaced, on confirm).
    virtual void ShowStringList(const std::string &caption, const TStringList &lines) = 0;
    virtual bool EditStringList(const std::string &caption, const std::string &bevestiging,
                                TStringList &lines) = 0;

    // The "Info temperatuur" text window of the sheet.
    virtual void ShowTemperatuurInfo(TNetwerk &netwerk, TSheet *sheet) = 0;
    // Keeps the results of that kind.
    virtual void OnthoudResultaten(TNetwerk &netwerk, TBerekening berekening) = 0;

    // The save dialog: the chosen file (the dialog has asked before overwriting one); nothing
    // when cancelled.
    virtual std::optional<SaveDialogResult> SaveDialog(const SaveDialogSetup &setup) = 0;
};

// The lock that shows other users that a location file is open: the file made read-only, which
// here means that nobody has a write bit. Whether a file is read-only is read from its bits,
// never found by trying to write: the superuser writes anyway, and a save replaces the file by a
// rename, which the file's own bits never stop.
class FileLockPort {
public:
    virtual ~FileLockPort() = default;
    virtual bool FileExists(const std::string &fileName) const = 0;
    virtual bool IsReadOnly(const std::string &fileName) const = 0;
    // Takes every write bit away; false when the file's mode could not be changed.
    virtual bool SetReadOnly(const std::string &fileName) = 0;
    // Gives the file back the mode it had before SetReadOnly, or the owner's write bit when it
    // was read-only before; false when the mode could not be changed.
    virtual bool ClearReadOnly(const std::string &fileName) = 0;
};

// The report services: definitions, the chooser, the options dialog and the report itself.
class ReportPort {
public:
    virtual ~ReportPort() = default;
    // The definition of that name that is not deleted (the default report included); null for
    // a blank name or when none has it.
    virtual TReport *FindReport(const std::string &naam) = 0;
    virtual TReport *DefaultReport() = 0;
    virtual std::string ReportNaam(const TReport &report) = 0;
    // The definition chosen in the list window "Rapport" + " " + suffix; null when none.
    virtual TReport *KiesRapport(const std::string &suffix, bool withDefault,
                                 const std::string &currentNaam) = 0;
    // The report options dialog; true on OK.
    virtual bool ReportOptions(bool sheetRadioGroupEnable, bool complexRadioGroupVisible) = 0;
    // The option "all sheets" of the report options.
    virtual bool AllSheets() = 0;
    // Writes and opens the report (of every sheet when sheet is null).
    virtual void MaakRapport(TNetwerk &netwerk, TSheet *sheet, TReport &report, bool resultMode,
                             TBerekening berekening) = 0;
};

enum class TPrinterOrientation : std::uint8_t { poPortrait, poLandscape };
using enum TPrinterOrientation;

// A page of a printer at its present orientation.
struct PrintPage {
    std::int32_t Width = 0;  // pixels
    std::int32_t Height = 0; // pixels
    std::int32_t PixelsPerInch = 0;
    std::int32_t Colours = 0; // the number of colours the printer reports
};

// What one sheet of a printed page shows.
struct SheetPlot {
    TSheet *Sheet = nullptr;
    TBerekening Resultaat = bGeen;
    bool HeleBlad = true; // every object; otherwise only the selected ones
    bool ResultMode = false;
    bool Kleurenprinter = true;
};

// A printer, or a PDF document, that takes pages. The page drawing is that of the print
// preview: frame, sheet and title block.
class PrintTarget {
public:
    virtual ~PrintTarget() = default;
    virtual TPrinterOrientation Orientation() const = 0;
    virtual void SetOrientation(TPrinterOrientation orientation) = 0;
    virtual PrintPage Page() const = 0;
    // True for output to a file that one document fills (a PDF): a second document would
    // replace the first.
    virtual bool IsFileOutput() const = 0;
    // Starts a document titled so; false when it could not be started.
    virtual bool BeginDoc(const std::string &title) = 0;
    // A new page at the present orientation; false when it failed.
    virtual bool NewPage() = 0;
    // Ends the document; false when it could not be finished.
    virtual bool EndDoc() = 0;
    // Ends a started document without finishing it.
    virtual void Abort() = 0;
    // Draws one sheet on the page: page set-up, drawing and clean-up of the print preview.
    virtual void PlotSheet(TNetwerk &netwerk, const SheetPlot &plot) = 0;
    // Draws the visible part of the sheet on the page.
    virtual void PrintScherm(TNetwerk &netwerk, TSheet &sheet, const TRect &viewPort, bool HeleBlad,
                             bool ResultMode) = 0;
};

// The printer, the print preview, the PDF documents and the progress of long print work.
class PrintPort {
public:
    virtual ~PrintPort() = default;
    // The program's current printer; null when there is none.
    virtual PrintTarget *Printer() = 0;
    // Shows the preview of the sheet on a page of that printer, modally; true when the user
    // chose "Afdrukken" (the caller then prints on that printer).
    virtual bool ShowPreview(TNetwerk &netwerk, const SheetPlot &plot, const PrintPage &page) = 0;
    // A PDF document (A4) written to fileName; null when it cannot be made.
    virtual std::unique_ptr<PrintTarget> CreatePdf(const std::string &fileName) = 0;
    // Progress of long print work: shown only when it lasts (about half a second).
    // Step answers false when the user asked to stop.
    virtual void BeginProgress(const std::string &caption, std::int32_t total) = 0;
    virtual bool StepProgress(std::int32_t done) = 0;
    virtual void EndProgress() = 0;
};

} // namespace kelvo
