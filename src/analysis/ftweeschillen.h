#pragma once

// The two-zone ground model calculator ("Twee schillenmodel"): the cable's thermal resistances
// and losses, its laying and the ground give the initial heat losses of the cable and the
// critical drying temperature of the ground, with the verdict whether the ground round the
// cables risks drying out. Every result is recomputed when a field is left or a list changes;
// a result that cannot be computed is an empty label. "Overnemen" fills the fields from the one
// selected cable circuit of the active location (a circuit not calculated gets its cable's
// thermal resistances and losses from a calculation of it alone); when they cannot be known, the
// results that need them stay empty, with the request to calculate the location first, until the
// user enters them. Resistivities the location does not calculate with are marked so. The
// location is never changed.

#include "dialogs/kelvodialog.h"
#include "rating/tweeschillen.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <QStringList>

namespace kelvo {

struct TCircuit;
struct TNetwerk;
class TDoubleEdit;

namespace Ui {
class TTweeSchillenForm;
}

class TTweeSchillenForm : public KelvoDialog {
    Q_OBJECT
public:
    explicit TTweeSchillenForm(QWidget *parent = nullptr);
    ~TTweeSchillenForm() override;

    // The location of the active window, or null; set before every showing.
    TNetwerk *ActiveNetwerk = nullptr;
    // The circuit "Overnemen" reads, found when the form is shown.
    const TCircuit *SelectedCircuit = nullptr;

    int ShowModal();

    // What the fields hold now (read without reports) and what the labels show.
    TweeSchillenInvoer Invoer() const;
    const TweeSchillenResultaat &Resultaat() const { return m_resultaat; }

    // The handlers: a list of the cable type or arrangement changed (the lists follow, then the
    // results); a field left or the number of circuits changed (the results); "Overnemen".
    void OnChangeEventCable();
    void OnExitEvent();
    void OvernemenButtonClick();

protected:
    void showEvent(QShowEvent *event) override;
    void Retranslate() override;

private:
    void FormShow();
    // The lists as m_lijsten holds them, with the selections, without change signals.
    void FillLists();
    // m_lijsten's selections from the lists.
    void ReadLists();
    void ShowResults();
    void FillInvoer(const TweeSchillenInvoer &invoer);
    // The note beside "g nat" and "g droog" after a take-over from a location that does not
    // calculate with them.
    void ShowRhoHerkomst();
    // Whether the field holds another value than the last take-over put in it.
    bool ChangedSinceTakeOver(const TDoubleEdit &edit) const;
    // Each input field with its flag of TweeSchillenInvoer::Geweigerd.
    std::vector<std::pair<TDoubleEdit *, std::uint32_t>> Velden() const;

    std::unique_ptr<Ui::TTweeSchillenForm> ui;
    TweeSchillenLijsten m_lijsten;
    TweeSchillenResultaat m_resultaat;
    // The cable values taken over were not known: no results that need them until the user
    // enters them.
    bool m_kabelOnbekend = false;
    // The location of the last take-over calculates with another ground resistivity (K.m/W);
    // none when it uses the ones taken over or the user changed them.
    std::optional<double> m_rhoLocatie;
    bool m_rhoGeul = false; // that resistivity is the one of the trough's filling
    // The names of the fields refused now.
    QStringList m_geweigerd;
    // The circuits side by side in the location of the last take-over, when the list does not
    // offer that number (0: it does, or no take-over).
    std::int32_t m_rowCount = 0;
    // The values the last take-over put in the fields.
    std::map<const TDoubleEdit *, double> m_genomen;
};

} // namespace kelvo
