#pragma once

// Looking up library types by name, and cable types by name and nominal voltage. Names are
// compared without regard to case. The result is a reference into the library, owned by it:
// a caller that needs its own type copies it.

#include "model/data.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kelvo {

// The first cable type of the library with that name; null when none.
TKabeltype *FindKabeltypeByName(std::string_view naam);

// The first cable type with that name whose Unom lies in the first of three voltage windows
// that holds one: 0.9 U to 1.1 U, then 1.1 U to 2 U, then 0.75 U to 3.5 U (bounds included).
// Within a window the earlier type of the library wins. Null when none.
TKabeltype *FindKabeltypeByNameAndUnom(std::string_view naam, double unom);

// The first profile type of the library with that name; null when none.
TPatroonType *FindPatroonTypeByName(std::string_view naam);

// The types of the library by name, for work that looks up many names while the library stays
// as it is (reading a location, counting the changed types of its circuits, reading a type
// workbook): each lookup finds what the functions above find, in time that does not grow with
// the library. Types added to the library afterwards are found only when added here too.
class TypeLibraryIndex {
public:
    // Indexes the library as it is now.
    TypeLibraryIndex();

    void Add(const TKabeltype *type);
    void Add(const TPatroonType *type);

    const TKabeltype *FindKabeltypeByName(std::string_view naam) const;
    const TKabeltype *FindKabeltypeByNameAndUnom(std::string_view naam, double unom) const;
    const TPatroonType *FindPatroonTypeByName(std::string_view naam) const;

private:
    // Keyed by the name folded as the lookups without regard to case compare names; each
    // name's cable types in library order.
    std::unordered_map<std::u32string, std::vector<const TKabeltype *>> m_kabeltypes;
    std::unordered_map<std::u32string, const TPatroonType *> m_patroonTypes; // the first of a name
};

} // namespace kelvo
