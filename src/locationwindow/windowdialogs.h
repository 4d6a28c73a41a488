#pragma once

// The location window's own dialogs as the program shows them: the environment dialog, the
// hyperlink and variable editors, the type update, the text viewer and the save dialog. Each
// dialog is made on its first use and kept for the rest of the run; one object serves every
// location window. Dialogs that later parts of the program bring (sheet, location properties,
// profile moment, temperature information, kept results) answer as if cancelled until then.

#include "editing/commandports.h"

#include <functional>

#include <QPointer>

class QWidget;

namespace kelvo {

class TMemoForm;
class THyperlinkForm;
class TOmgevingForm;
class TVariabelenForm;
class TTypeUpdateForm;

class QtLocationDialogs : public LocationDialogPort {
public:
    // The dialogs open over parent; memo gives the program's text viewer (one is made when it
    // gives none).
    explicit QtLocationDialogs(QWidget *parent, std::function<TMemoForm *()> memo = {});
    ~QtLocationDialogs() override;
    QtLocationDialogs(const QtLocationDialogs &) = delete;
    QtLocationDialogs &operator=(const QtLocationDialogs &) = delete;

    std::int32_t SheetForm(TSheet &sheet) override;
    std::int32_t OmgevingForm(TOmgeving &omgeving,
                              bool DisableOndergrondsBovengrondsSwitching) override;
    std::int32_t EigenschappenForm(TNetwerk &netwerk, std::uint8_t Mode) override;
    bool EditHyperlinks(TStringList &lines) override;
    bool EditVariabelen(TStringList &lines) override;
    std::int32_t TypeUpdateForm(TNetwerk &netwerk, TSheet *sheet, std::int32_t SelecteerMode,
                                TUndoSessionList &sessions, TStringList &fouten) override;
    TDateTime KiesPatroonSituatie(TNetwerk &netwerk, const std::string &suffix,
                                  std::int32_t helpContext) override;
    void ShowStringList(const std::string &caption, const TStringList &lines) override;
    bool EditStringList(const std::string &caption, const std::string &bevestiging,
                        TStringList &lines) override;
    void ShowTemperatuurInfo(TNetwerk &netwerk, TSheet *sheet) override;
    void OnthoudResultaten(TNetwerk &netwerk, TBerekening berekening) override;
    std::optional<SaveDialogResult> SaveDialog(const SaveDialogSetup &setup) override;

private:
    TMemoForm &Memo();

    QPointer<QWidget> parent_;
    std::function<TMemoForm *()> programMemo_;
    QPointer<TMemoForm> ownMemo_;
    QPointer<TOmgevingForm> omgeving_;
    QPointer<THyperlinkForm> hyperlinks_;
    QPointer<TVariabelenForm> variabelen_;
    QPointer<TTypeUpdateForm> typeUpdate_;
};

// The report definitions of the program. The chooser, the options dialog and the report itself
// come with the reports part of the program; until then nothing is chosen and nothing written.
class ProgramReportPort : public ReportPort {
public:
    TReport *FindReport(const std::string &naam) override;
    TReport *DefaultReport() override;
    std::string ReportNaam(const TReport &report) override;
    TReport *KiesRapport(const std::string &suffix, bool withDefault,
                         const std::string &currentNaam) override;
    bool ReportOptions(bool sheetRadioGroupEnable, bool complexRadioGroupVisible) override;
    bool AllSheets() override;
    void MaakRapport(TNetwerk &netwerk, TSheet *sheet, TReport &report, bool resultMode,
                     TBerekening berekening) override;
};

} // namespace kelvo
