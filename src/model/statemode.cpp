#include "model/statemode.h"

#include "model/data.h"
#include "model/deleted.h"
#include "model/live.h"
#include "model/objref.h"
#include "model/sheeted.h"

namespace kelvo {

namespace {

// The tests of one object kind, so that the mode table is written once.
template <typename T> struct KindTests {
    bool (*deleted)(const T &);
    bool (*notDeleted)(const T &);
    bool (*onSheet)(const T &, const TSheet *);
    bool (*onAnySheet)(const T &);
    bool (*presentOnAnySheet)(const T &);
    bool (*presentOnSheet)(const T &, const TSheet *);
    bool (*visibleOnAnySheet)(const T &);
    bool (*visibleOnSheet)(const T &, const TSheet *);
};

template <typename T>
bool InMode(const KindTests<T> &tests, const T &object, const TSheet *sheet, std::uint8_t mode)
{
    switch (mode) {
    case smAlles:
        return true;
    case smNietVerwijderd:
        return !tests.deleted(object);
    case smNietVerwijderd2:
        return tests.notDeleted(object);
    case smOpBlad:
        return tests.onSheet(object, sheet);
    case smOpEenBlad:
        return tests.onAnySheet(object);
    case smAanwezig:
        return tests.presentOnAnySheet(object);
    case smAanwezigOpBlad:
        return tests.presentOnSheet(object, sheet);
    case smZichtbaar:
        return tests.visibleOnAnySheet(object);
    case smZichtbaarOpBlad:
        return tests.visibleOnSheet(object, sheet);
    default:
        return false;
    }
}

constexpr KindTests<TTak> TakTests{
    IsTakDeleted,           IsTakNotDeleted,     IsTakOnSheet,           IsTakOnAnySheet,
    IsTakPresentOnAnySheet, IsTakPresentOnSheet, IsTakVisibleOnAnySheet, IsTakVisibleOnSheet};
constexpr KindTests<TTekst> TekstTests{IsTekstDeleted,           IsTekstNotDeleted,
                                       IsTekstOnSheet,           IsTekstOnAnySheet,
                                       IsTekstPresentOnAnySheet, IsTekstPresentOnSheet,
                                       IsTekstVisibleOnAnySheet, IsTekstVisibleOnSheet};
constexpr KindTests<TBuisbank> BuisbankTests{IsBuisbankDeleted,           IsBuisbankNotDeleted,
                                             IsBuisbankOnSheet,           IsBuisbankOnAnySheet,
                                             IsBuisbankPresentOnAnySheet, IsBuisbankPresentOnSheet,
                                             IsBuisbankVisibleOnAnySheet, IsBuisbankVisibleOnSheet};
constexpr KindTests<TLegenda> LegendaTests{IsLegendaDeleted,           IsLegendaNotDeleted,
                                           IsLegendaOnSheet,           IsLegendaOnAnySheet,
                                           IsLegendaPresentOnAnySheet, IsLegendaPresentOnSheet,
                                           IsLegendaVisibleOnAnySheet, IsLegendaVisibleOnSheet};

template <typename T>
void CollectList(const std::vector<std::unique_ptr<T>> &list, const TSheet *sheet,
                 std::uint8_t mode, bool onlySelected,
                 bool (*inMode)(const T &, const TSheet *, std::uint8_t),
                 std::vector<TZelmarObject *> &target)
{
    for (const auto &object : list) {
        if (onlySelected && !object->Selected) {
            continue;
        }
        if (inMode(*object, sheet, mode)) {
            target.push_back(object.get());
        }
    }
}

} // namespace

bool IsTakInMode(const TTak &tak, const TSheet *sheet, std::uint8_t mode)
{
    return InMode(TakTests, tak, sheet, mode);
}
bool IsTekstInMode(const TTekst &tekst, const TSheet *sheet, std::uint8_t mode)
{
    return InMode(TekstTests, tekst, sheet, mode);
}
bool IsBuisbankInMode(const TBuisbank &buisbank, const TSheet *sheet, std::uint8_t mode)
{
    return InMode(BuisbankTests, buisbank, sheet, mode);
}
bool IsLegendaInMode(const TLegenda &legenda, const TSheet *sheet, std::uint8_t mode)
{
    return InMode(LegendaTests, legenda, sheet, mode);
}

bool IsTakInModeNoSheet(const TTak &tak, std::uint8_t mode)
{
    return IsTakInMode(tak, nullptr, mode);
}
bool IsTekstInModeNoSheet(const TTekst &tekst, std::uint8_t mode)
{
    return IsTekstInMode(tekst, nullptr, mode);
}
bool IsBuisbankInModeNoSheet(const TBuisbank &buisbank, std::uint8_t mode)
{
    return IsBuisbankInMode(buisbank, nullptr, mode);
}
bool IsLegendaInModeNoSheet(const TLegenda &legenda, std::uint8_t mode)
{
    return IsLegendaInMode(legenda, nullptr, mode);
}

bool IsObjectInModeNoSheet(const ModelObject *object, std::uint8_t mode)
{
    switch (ObjectSoort(object)) {
    case osTak:
        return IsTakInModeNoSheet(*static_cast<const TTak *>(object), mode);
    case osTekst:
        return IsTekstInModeNoSheet(*static_cast<const TTekst *>(object), mode);
    case osBuisbank:
        return IsBuisbankInModeNoSheet(*static_cast<const TBuisbank *>(object), mode);
    case osLegenda:
        return IsLegendaInModeNoSheet(*static_cast<const TLegenda *>(object), mode);
    default:
        return false;
    }
}

void CollectNetwerkObjects(const TNetwerk &netwerk, const TSheet *sheet, std::uint8_t mode,
                           bool onlySelected, TTakSoortSet takSoorten, bool teksten,
                           bool buisbanken, bool legendas, std::vector<TZelmarObject *> &target)
{
    if (!takSoorten.empty()) {
        for (const auto &tak : netwerk.TakLijst) {
            if (onlySelected && !tak->Selected) {
                continue;
            }
            if (!takSoorten.contains(TakSoort(tak.get()))) {
                continue;
            }
            if (IsTakInMode(*tak, sheet, mode)) {
                target.push_back(tak.get());
            }
        }
    }
    if (teksten) {
        CollectList(netwerk.TekstLijst, sheet, mode, onlySelected, IsTekstInMode, target);
    }
    if (buisbanken) {
        CollectList(netwerk.BuisbankLijst, sheet, mode, onlySelected, IsBuisbankInMode, target);
    }
    if (legendas) {
        CollectList(netwerk.LegendaLijst, sheet, mode, onlySelected, IsLegendaInMode, target);
    }
}

} // namespace kelvo
