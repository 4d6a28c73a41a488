#pragma once

// The type viewer without widgets: the entries of its choice list, the cable and profile types
// each entry lists, the columns and cell texts of both lists, their sort orders and the check
// of the listed types.

#include "model/data.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace kelvo {

struct TGelezenTypen;

// ---------------------------------------------------------------------------------------------
// The choice list

// A location the viewer was given, under its window caption.
struct TypeViewerNetwerk {
    std::string Caption;
    const TNetwerk *Netwerk = nullptr;
};

enum class TypeKeuzeSoort : std::uint8_t { Library, Netwerk, AlleNetwerken };

struct TypeKeuze {
    std::string Tekst; // as shown (the library's workbooks, a caption, or "Alle netwerken")
    TypeKeuzeSoort Soort = TypeKeuzeSoort::Library;
    const TNetwerk *Netwerk = nullptr; // for a location
};

// The library (its workbooks' names joined by " & "), each location in order, and "Alle
// netwerken" (translated) when there is more than one location.
std::vector<TypeKeuze> TypeKeuzes(const TGelezenTypen &gelezen,
                                  const std::vector<TypeViewerNetwerk> &netwerken);
// The library entry's text.
std::string LibraryKeuzeTekst(const TGelezenTypen &gelezen);

// The types an entry lists: references into the library or into the locations.
struct TypeLijsten {
    std::vector<const TKabeltype *> Kabeltypen;
    std::vector<const TPatroonType *> PatroonTypen;
};

// The library's types in library order.
void CollectLibraryTypes(TypeLijsten &lijsten);
// The types of the location's living branches and profiles whose names are not blank, appended
// unless an equal type (AreKabeltypesEqual, ArePatroonTypesEqual) is listed already.
void CollectNetwerkTypes(const TNetwerk &netwerk, TypeLijsten &lijsten);
// The lists of a choice (the lists are emptied first).
void CollectTypes(const TypeKeuze &keuze, const std::vector<TypeViewerNetwerk> &netwerken,
                  TypeLijsten &lijsten);

// ---------------------------------------------------------------------------------------------
// Columns and cells

inline constexpr int KabeltypeKolomCount = 50;
inline constexpr int PatroonTypeKolomCount = 252;
inline constexpr int PatroonTypeWaardenKolommen = 250;

// Column captions in Dutch (the caller translates them with the context "TTypeViewForm").
std::span<const std::string_view> KabeltypeKolommen();
std::string PatroonTypeKolom(int kolom);

// Which workbook each library type came from: the lists of the workbooks read.
class BronIndex {
public:
    explicit BronIndex(const TGelezenTypen &gelezen);
    // FileNaam1 for a type of the first workbook, else FileNaam2 for one of the second, else
    // empty.
    const std::string &Bron(const TKabeltype *type) const;

private:
    std::string m_file1;
    std::string m_file2;
    std::unordered_set<const ModelObject *> m_items1;
    std::unordered_set<const ModelObject *> m_items2;
    std::string m_none;
};

std::string KabeltypeCel(const TKabeltype &type, int kolom, const BronIndex &bron);
std::string PatroonTypeCel(const TPatroonType &type, int kolom);
// How many values of a profile type are shown: min(|Soort|, 250).
int ZichtbareWaarden(const TPatroonType &type);

// ---------------------------------------------------------------------------------------------
// Sorting

// The sort code after a click on the column: 2c + 1 (ascending), or 2c + 2 when the code was
// 2c + 1 already.
std::int32_t VolgendeSortCode(std::int32_t code, int kolom);
// Negative, zero or positive as p sorts before, with or after q by the code.
int CompareKabeltypen(const TKabeltype &p, const TKabeltype &q, std::int32_t code);
int ComparePatroonTypen(const TPatroonType &p, const TPatroonType &q, std::int32_t code);
// Stable sorts: rows that compare equal keep their order.
void SorteerKabeltypen(std::vector<const TKabeltype *> &lijst, std::int32_t code);
void SorteerPatroonTypen(std::vector<const TPatroonType *> &lijst, std::int32_t code);

// ---------------------------------------------------------------------------------------------
// Checking

// One line per listed type that fails its check: "Kabeltype" or "Profieltype" (translated), a
// blank, the name, ": " and the check's phrases.
TStringList ControleerTypen(const TypeLijsten &lijsten);

} // namespace kelvo
