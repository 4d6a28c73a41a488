/*
 * Finds library types by name, either by walking the global lists or through maps keyed by the
 * folded name. Both routes share VoltageWindows and respect library order, so they choose the same
 * type. The index holds plain pointers into the library and must not be used after the library is
 * cleared.
 */
#include "typelib/zoektype.h"

#include "base/utils.h"

#include <array>
#include <utility>

namespace kelvo {

TKabeltype *FindKabeltypeByName(std::string_view naam)
{
    for (const auto &type : KabeltypeLibrary) {
        if (type && SameTextIgnoreCase(type->Naam, naam)) {
            return type.get();
        }
    }
    return nullptr;
}

namespace {

// A type within ten percent of the voltage wins over a higher one (up to twice the voltage), and
// that over the wide window on both sides.
std::array<std::pair<double, double>, 3> VoltageWindows(double unom)
{
    // For 10 the windows are 9 to 11, 11 to 20 and 7.5 to 35, so a type of 12 beats one of 8 even
    // when the 8 comes first in the library.
    return {{
        {0.9 * unom, 1.1 * unom},
        {1.1 * unom, 2.0 * unom},
        {0.75 * unom, 3.5 * unom},
    }};
}

} // namespace

TKabeltype *FindKabeltypeByNameAndUnom(std::string_view naam, double unom)
{
    // The windows form the outer loop: a later type in a narrow window must win over an earlier
    // one that fits only a wider window.
    for (const auto &[lo, hi] : VoltageWindows(unom)) {
        for (const auto &type : KabeltypeLibrary) {
            if (type && SameTextIgnoreCase(type->Naam, naam) && InRangeReal(type->Unom, lo, hi)) {
                return type.get();
            }
        }
    }
    return nullptr;
}

TPatroonType *FindPatroonTypeByName(std::string_view naam)
{
    for (const auto &type : PatroonTypeLibrary) {
        if (type && SameTextIgnoreCase(type->Naam, naam)) {
            return type.get();
        }
    }
    return nullptr;
}

TypeLibraryIndex::TypeLibraryIndex()
{
    for (const auto &type : KabeltypeLibrary) {
        if (type) {
            Add(type.get());
        }
    }
    for (const auto &type : PatroonTypeLibrary) {
        if (type) {
            Add(type.get());
        }
    }
}

void TypeLibraryIndex::Add(const TKabeltype *type)
{
    m_kabeltypes[FoldedText(type->Naam)].push_back(type);
}

void TypeLibraryIndex::Add(const TPatroonType *type)
{
    // try_emplace leaves an existing entry alone, which keeps the first type of a name.
    m_patroonTypes.try_emplace(FoldedText(type->Naam), type);
}

const TKabeltype *TypeLibraryIndex::FindKabeltypeByName(std::string_view naam) const
{
    const auto it = m_kabeltypes.find(FoldedText(naam));
    // front() needs no check for empty, since Add creates a name's list together with its first
    // type.
    return it == m_kabeltypes.end() ? nullptr : it->second.front();
}

const TKabeltype *TypeLibraryIndex::FindKabeltypeByNameAndUnom(std::string_view naam,
                                                               double unom) const
{
    const auto it = m_kabeltypes.find(FoldedText(naam));
    if (it == m_kabeltypes.end()) {
        return nullptr;
    }
    for (const auto &[lo, hi] : VoltageWindows(unom)) {
        for (const TKabeltype *type : it->second) {
            if (InRangeReal(type->Unom, lo, hi)) {
                return type;
            }
        }
    }
    return nullptr;
}

const TPatroonType *TypeLibraryIndex::FindPatroonTypeByName(std::string_view naam) const
{
    const auto it = m_patroonTypes.find(FoldedText(naam));
    return it == m_patroonTypes.end() ? nullptr : it->second;
}

} // namespace kelvo
