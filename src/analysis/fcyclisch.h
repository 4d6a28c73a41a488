#pragma once

// The daily-cycle dialog ("Dagcyclus"): an hourly current profile of up to seven days for one
// circuit, its cyclic rating and the temperatures it gives, with the profile's menu (copying,
// duplicating day 1, 100 %, keeping in and restoring from the location's week cycle, profile
// types of the library, a text file in and out) and the results as a workbook. The dialog is
// made once and keeps its profile between showings; every showing recomputes.

#include "analysis/analyseform.h"
#include "reports/dagcyclusprofiel.h"

#include <array>

class QAction;
class QGroupBox;
class QLabel;
class QMenu;
class QSpinBox;

namespace kelvo {

class WaardenGrid;

class TCyclischForm : public AnalyseForm {
    Q_OBJECT
public:
    explicit TCyclischForm(QWidget *parent = nullptr);
    ~TCyclischForm() override;

    // The environment and circuit calculated on and the location's week cycle, which only
    // "Bewaren" writes.
    void Setup(TOmgeving *aOmgeving, TCircuit *aCircuit, TWeekarray *aWeekcyclus);
    // Whether "Bewaren" changed the week cycle since Setup.
    bool WeekcyclusGewijzigd() const { return m_weekGewijzigd; }

    WaardenGrid &Grid() const { return *m_grid; }
    QSpinBox &Iselect() const { return *m_iselect; }
    const TUurTabel &Profiel() const { return CyclicCurrent; }
    const DagcyclusWeergave &Weergave() const { return m_weergave; }
    const RResultaten &Resultaten() const { return m_resultaten; }
    QMenu &ProfieltypeMenu() const { return *m_typeMenu; }
    QString MLabelText() const;
    QString FactorLabelText() const;
    QString ImaxLabelText() const;

    // The operations of the grid's menu.
    void DupliceerDag1();
    void VerwijderDag2Tot7();
    void Zet100();
    void Bewaren();
    void Herstellen();
    void KiesProfieltype(int n); // 1 .. 10
    // The profile as a text file and back; false (with an error box) when it failed.
    bool ExporteerNaar(const QString &fileName);
    bool ImporteerVan(const QString &fileName);
    // "Resultaten exporteren".
    void ExporteerResultaten();

protected:
    void showEvent(QShowEvent *event) override;
    void Retranslate() override;

private:
    void FormShow();
    ProfielTeksten Teksten() const;
    // Puts the texts in the grid, marking the rows that changed, then reads and recomputes.
    void ZetTeksten(const ProfielTeksten &teksten);
    void EditingDone();
    void BerekenCyclus();
    void ToonResultaten();
    void Exporteren();
    void Importeren();

    TUurTabel CyclicCurrent{};
    TWeekarray *TheWeekcyclus = nullptr;
    double Imax = 0.0;
    bool m_weekGewijzigd = false;
    bool m_gaaf = false;
    RResultaten m_resultaten;
    DagcyclusWeergave m_weergave;

    QGroupBox *m_profielGroep = nullptr;
    WaardenGrid *m_grid = nullptr;
    QLabel *m_imaxTitel = nullptr;
    QLabel *m_imax = nullptr;
    QLabel *m_iselectTitel = nullptr;
    QSpinBox *m_iselect = nullptr;
    QLabel *m_iselectEenheid = nullptr;
    QLabel *m_mTitel = nullptr;
    QLabel *m_m = nullptr;
    QLabel *m_factorTitel = nullptr;
    QLabel *m_factor = nullptr;
    QToolButton *m_exporteren = nullptr;
    QMenu *m_typeMenu = nullptr;
    std::array<QAction *, 10> m_typeActies{};
    QAction *m_dupliceer = nullptr;
    QAction *m_verwijder = nullptr;
    QAction *m_honderd = nullptr;
    QAction *m_bewaren = nullptr;
    QAction *m_herstellen = nullptr;
    QAction *m_menuExporteren = nullptr;
    QAction *m_menuImporteren = nullptr;
};

} // namespace kelvo
