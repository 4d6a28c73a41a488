#include "model/sheeted.h"

#include "model/data.h"

#include <algorithm>

namespace kelvo {

namespace {

bool HasPresentatieOnSheet(const TZelmarObject &object, const TSheet *sheet)
{
    return std::any_of(object.Presentaties.begin(), object.Presentaties.end(),
                       [sheet](const auto &p) { return p->Sheet == sheet; });
}

bool HasPresentatieOnAnySheet(const TZelmarObject &object)
{
    return std::any_of(object.Presentaties.begin(), object.Presentaties.end(),
                       [](const auto &p) { return p->Sheet != nullptr; });
}

} // namespace

bool IsTakPresentatieOnSheet(const TTakPresentatie &presentatie, const TSheet *sheet)
{
    return presentatie.Sheet == sheet;
}
bool IsTekstPresentatieOnSheet(const TTekstPresentatie &presentatie, const TSheet *sheet)
{
    return presentatie.Sheet == sheet;
}
bool IsBuisbankPresentatieOnSheet(const TBuisbankPresentatie &presentatie, const TSheet *sheet)
{
    return presentatie.Sheet == sheet;
}
bool IsLegendaPresentatieOnSheet(const TLegendaPresentatie &presentatie, const TSheet *sheet)
{
    return presentatie.Sheet == sheet;
}

bool IsPresentatieOnSheet(const TZelmarObjectPresentatie *presentatie, const TSheet *sheet)
{
    return presentatie != nullptr && presentatie->Sheet == sheet;
}

bool IsTakOnSheet(const TTak &tak, const TSheet *sheet)
{
    return HasPresentatieOnSheet(tak, sheet);
}
bool IsTekstOnSheet(const TTekst &tekst, const TSheet *sheet)
{
    return HasPresentatieOnSheet(tekst, sheet);
}
bool IsBuisbankOnSheet(const TBuisbank &buisbank, const TSheet *sheet)
{
    return HasPresentatieOnSheet(buisbank, sheet);
}
bool IsLegendaOnSheet(const TLegenda &legenda, const TSheet *sheet)
{
    return HasPresentatieOnSheet(legenda, sheet);
}

bool IsTakOnAnySheet(const TTak &tak)
{
    return HasPresentatieOnAnySheet(tak);
}
bool IsTekstOnAnySheet(const TTekst &tekst)
{
    return HasPresentatieOnAnySheet(tekst);
}
bool IsBuisbankOnAnySheet(const TBuisbank &buisbank)
{
    return HasPresentatieOnAnySheet(buisbank);
}
bool IsLegendaOnAnySheet(const TLegenda &legenda)
{
    return HasPresentatieOnAnySheet(legenda);
}

} // namespace kelvo
