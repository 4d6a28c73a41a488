#include "dialoglogic/selectiedialog.h"

#include "base/vertaal.h"
#include "model/statemode.h"

#include <algorithm>

namespace kelvo {

namespace {

bool Holds(const std::vector<TZelmarObject *> &list, const TZelmarObject *object)
{
    return std::find(list.begin(), list.end(), object) != list.end();
}

} // namespace

std::vector<TZelmarObject *> SelectieObjecten(const TSelectie &selectie,
                                              const TSelectie &geselecteerd,
                                              SelectieWijziging wijziging)
{
    std::vector<TZelmarObject *> eigen;
    for (TZelmarObject *object : selectie.ZelmarObjecten) {
        if (IsObjectInModeNoSheet(object, smNietVerwijderd)) {
            eigen.push_back(object);
        }
    }
    const std::vector<TZelmarObject *> &selected = geselecteerd.ZelmarObjecten;
    std::vector<TZelmarObject *> result;
    switch (wijziging) {
    case SelectieWijziging::NietWijzigen:
        result = eigen;
        break;
    case SelectieWijziging::Toevoegen:
        result = eigen;
        for (TZelmarObject *object : selected) {
            if (!Holds(selectie.ZelmarObjecten, object) && !Holds(result, object)) {
                result.push_back(object);
            }
        }
        break;
    case SelectieWijziging::Vervangen:
        result = selected;
        break;
    case SelectieWijziging::Verwijderen:
        for (TZelmarObject *object : eigen) {
            if (!Holds(selected, object)) {
                result.push_back(object);
            }
        }
        break;
    }
    return result;
}

std::string SchrijfSelectie(TSelectie &selectie, const std::string &naam,
                            SelectieWijziging wijziging, bool dragged,
                            const std::vector<TZelmarObject *> &objecten)
{
    if (naam.empty()) {
        return vertaal("SelectieForm", "Naam niet ingevuld!");
    }
    selectie.Naam = naam;
    if (wijziging != SelectieWijziging::NietWijzigen || dragged) {
        selectie.ZelmarObjecten = objecten;
    }
    return {};
}

} // namespace kelvo
