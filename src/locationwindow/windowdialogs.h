#pragma once

// The location window's own dialogs as the program shows them: the environment, sheet,
// location properties and selection dialogs, editing several branches at once, the hyperlink
// and variable editors, the type update, the profile moment chooser, the text viewer (also with
// the temperature information), the save dialog, and keeping results. Each dialog is made on its
// first use and kept for the rest of the run; one object serves every location window.

#include "base/listchooser.h"
#include "base/messageport.h"
#include "editing/commandports.h"

#include <functional>

#include <QPointer>

class QWidget;

namespace kelvo {

class TEigenschappenForm;
class TGroeiForm;
class TPatroonForm;
class TMemoForm;
class THyperlinkForm;
class TMultipleTakEditForm;
class TOmgevingForm;
class TPlakkenSpeciaalForm;
class TReportOptionsForm;
class TSelectieForm;
class TSheetForm;
class TVariabelenForm;
class TTypeUpdateForm;
class TZoekForm;
class TBijzonderhedenForm;
class TNotitiesForm;
class TSelecteerTypeForm;
class TSelecteerZelmarForm;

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
    std::int32_t SelectieForm(TSelectie &selectie, TSelectie &selectedAnyAlive,
                              TSelectie &selectedSheetAlive, bool Nieuw) override;
    std::int32_t MultipleTakEditForm(TNetwerk &netwerk, TSheet *sheet, std::int32_t SelecteerMode,
                                     TUndoSessionList &sessions, TStringList &fouten) override;
    std::int32_t GroeiForm(TGroei &groei, bool Editable) override;
    std::int32_t PatroonForm(TPatroon &patroon, bool Editable) override;
    std::int32_t ZoekForm(TNetwerk &netwerk, TSheet *sheet, std::int32_t SelecteerMode,
                          ZoekResultaat &resultaat) override;
    std::int32_t BijzonderhedenForm(TNetwerk &netwerk, TSheet *sheet, std::uint8_t Mode,
                                    std::int32_t SelectMode, TUndoSessionList &sessions,
                                    bool &DubbelGeklikt) override;
    std::int32_t SelecteerZelmarForm(TNetwerk &netwerk, TSheet *sheet, bool Selecteren,
                                     std::int32_t SelecteerMode, bool &DubbelGeklikt) override;
    std::int32_t NotitiesForm(TNetwerk &netwerk, TSheet *sheet, std::int32_t SelecteerMode,
                              bool &DubbelGeklikt) override;
    std::int32_t SelecteerTypeForm(TNetwerk &netwerk, TSheet *sheet,
                                   std::int32_t SelecteerMode) override;
    void ShowStringList(const std::string &caption, const TStringList &lines) override;
    bool EditStringList(const std::string &caption, const std::string &bevestiging,
                        TStringList &lines) override;
    void ShowTemperatuurInfo(TNetwerk &netwerk, TSheet *sheet) override;
    void OnthoudResultaten(TNetwerk &netwerk, TBerekening berekening) override;
    std::optional<SaveDialogResult> SaveDialog(const SaveDialogSetup &setup) override;
    std::int32_t PlakkenSpeciaalForm(const std::string &bijzonderheden,
                                     bool &plakGeenSelecties) override;
    // The picture goes to the system clipboard as SVG and PNG; the file is the SVG.
    bool KopieerBladAlsPlaatje(std::int32_t grootte, TNetwerk &netwerk, TSheet *sheet,
                               bool alleObjecten, bool resultMode,
                               const std::string &fileName) override;

    // The program's generic list chooser (the profile moments); null offers nothing.
    void SetChooser(ListChooser *chooser) { chooser_ = chooser; }

private:
    TMemoForm &Memo();

    QPointer<QWidget> parent_;
    std::function<TMemoForm *()> programMemo_;
    QPointer<TMemoForm> ownMemo_;
    QPointer<TOmgevingForm> omgeving_;
    QPointer<TSheetForm> sheet_;
    QPointer<TEigenschappenForm> eigenschappen_;
    QPointer<TSelectieForm> selectie_;
    QPointer<TMultipleTakEditForm> multipleTak_;
    QPointer<TGroeiForm> groei_;
    QPointer<TPatroonForm> patroon_;
    ListChooser *chooser_ = nullptr;
    QPointer<THyperlinkForm> hyperlinks_;
    QPointer<TVariabelenForm> variabelen_;
    QPointer<TTypeUpdateForm> typeUpdate_;
    QPointer<TPlakkenSpeciaalForm> plakkenSpeciaal_;
    QPointer<TZoekForm> zoek_;
    QPointer<TBijzonderhedenForm> bijzonderheden_;
    QPointer<TSelecteerZelmarForm> selecteerZelmar_;
    QPointer<TNotitiesForm> notities_;
    QPointer<TSelecteerTypeForm> selecteerType_;
};

// What the program's reports are shown and opened with.
struct ProgramReportServices {
    std::function<TMemoForm *()> Memo;                     // the text viewer
    UserMessagePort *Messages = nullptr;                   // null: message boxes
    std::function<bool(const std::string &)> OpenDocument; // empty: the desktop opens it
};

// The report definitions of the program, their chooser, the report options and the report
// itself.
class ProgramReportPort : public ReportPort {
public:
    // The chooser is the program's generic list chooser; null chooses nothing.
    explicit ProgramReportPort(ListChooser *chooser = nullptr, ProgramReportServices services = {})
        : chooser_(chooser), services_(std::move(services))
    {
    }

    ~ProgramReportPort() override;
    ProgramReportPort(const ProgramReportPort &) = delete;
    ProgramReportPort &operator=(const ProgramReportPort &) = delete;

    TReport *FindReport(const std::string &naam) override;
    TReport *DefaultReport() override;
    std::string ReportNaam(const TReport &report) override;
    TReport *KiesRapport(const std::string &suffix, bool withDefault,
                         const std::string &currentNaam) override;
    bool ReportOptions(bool sheetRadioGroupEnable, bool complexRadioGroupVisible) override;
    bool AllSheets() override;
    void MaakRapport(TNetwerk &netwerk, TSheet *sheet, TReport &report, bool resultMode,
                     TBerekening berekening) override;

    // The window the report options dialog stands over.
    void SetOwner(QWidget *owner) { owner_ = owner; }

private:
    ListChooser *chooser_;
    ProgramReportServices services_;
    QPointer<QWidget> owner_;
    QPointer<TReportOptionsForm> options_;
};

} // namespace kelvo
