#pragma once

// The result chart ("Grafiek"): one horizontal bar per selected branch of the sheet with results
// of the kind shown, for temperatures as load degree (the part above 100 % red) or current, for
// maximum currents as current, with the kept values beside them. A click on a bar closes the
// window with that branch; the location window then selects it alone and zooms to it. Without
// bars the chart says what to select.

#include "dialogs/kelvodialog.h"
#include "editing/resultports.h"
#include "model/data.h"

#include <ctime>
#include <functional>
#include <memory>

#include <QPointer>
#include <QString>

class QMenu;

namespace kelvo {

namespace Ui {
class TGrafiekForm;
}

class KelvoChart;
class TMemoForm;
class TStringGridForm;
class ViewPort;

class TGrafiekForm : public KelvoDialog {
    Q_OBJECT
public:
    explicit TGrafiekForm(QWidget *parent = nullptr);
    ~TGrafiekForm() override;

    void SetViewPort(ViewPort *port) { m_viewPort = port; }

    // The location, sheet, kind of results (temperatures or maximum currents) and whether the
    // bars take the branches' result colours; clears Clicked.
    void SetUp(TNetwerk *aNetwerk, TSheet *aSheet, TBerekening aBerekening, bool aResultaatKleuren);
    // The branch whose bar was clicked; null otherwise.
    TZelmarObject *Clicked = nullptr;

    // The parts and commands of the window (also for tests).
    KelvoChart *Chart() const { return m_chart; }
    // The chart of the page shown when it has bars; null otherwise.
    KelvoChart *ActiveChart() const;
    bool TakTabVisible() const;
    QStringList Weergaven() const;
    int Weergave() const;
    void SetWeergave(int index);
    void SetSortering(int index);
    void SetMarks(bool on);
    void SetOnthouden(bool on);
    bool OnthoudenEnabled() const;
    bool OnthoudenChecked() const;
    int ScrollMaximum() const;
    int ScrollPosition() const;
    void Scroll(int position);
    // "<<", "<", ">", ">>": -2, -1, 1, 2.
    void Domein(int step);
    void Afdrukken();
    void Kopieren();
    void BarClicked(std::int32_t row);

protected:
    void Retranslate() override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormShow();
    void FillChart();
    void SetLeftAxis();
    void SetScrollBar();
    ViewPort &Port() const;

    std::unique_ptr<Ui::TGrafiekForm> ui;
    KelvoChart *m_chart = nullptr;
    QMenu *m_chartMenu = nullptr;
    TNetwerk *ThisNetwerk = nullptr;
    TSheet *ThisSheet = nullptr;
    TBerekening ThisBerekening = bGeen;
    bool ThisResultaatKleuren = false;
    bool ChangingTakBar = false;
    bool m_filling = false;
    QString m_lastWeergave;
    ViewPort *m_viewPort = nullptr;
};

// The result windows of the program behind the location window's port: the "Info netwerk"
// table in the program's table window and the result chart, each made on first use and kept.
class QtResultViewPort : public ResultViewPort {
public:
    QtResultViewPort(QWidget *parent, std::function<TStringGridForm *()> table);
    ~QtResultViewPort() override;
    void ShowNetwerkInfo(TNetwerk &netwerk) override;
    TTak *ShowGrafiek(TNetwerk &netwerk, TSheet *sheet, TBerekening kind,
                      bool resultColours) override;
    TGrafiekForm *Grafiek() const { return m_grafiek; }
    TStringGridForm *Table();

private:
    QPointer<QWidget> m_parent;
    std::function<TStringGridForm *()> m_table;
    QPointer<TStringGridForm> m_ownTable;
    QPointer<TGrafiekForm> m_grafiek;
};

} // namespace kelvo
