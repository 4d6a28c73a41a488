/*
 * Turns the cable and profile types of the library or of the given locations into lists of texts
 * that can be sorted and checked. CollectTypes fills a TypeLijsten for the chosen entry; the cell
 * functions then make the text for one type and column, the sorters reorder the pointers, and
 * ControleerTypen reports the types that fail. The lists hold bare pointers into the library or
 * the locations, so they are usable only while those keep the types. The column number ties the
 * parts together: captions, cells and sort codes (2c + 1 and 2c + 2 for column c) count columns in
 * the same way.
 */
#include "dialoglogic/typeviewer.h"

#include "base/numberformat.h"
#include "base/utils.h"
#include "base/vertaal.h"
#include "model/deleted.h"
#include "model/vocab.h"
#include "typelib/checktype.h"
#include "typelib/comparetype.h"
#include "typelib/kabeltypevelden.h"
#include "typelib/typeutil.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <optional>
#include <unordered_map>

namespace kelvo {

namespace {

// The position in this array is the column number that KabeltypeCel and EnumTekst go by, so a
// caption inserted or moved here needs the same shift there. The fixed size stops an entry too
// many at compile time, but an entry too few leaves an empty last caption.
constexpr std::array<std::string_view, KabeltypeKolomCount> Kolommen{
    VERTAAL_NOOP("TTypeViewForm", "Naam"),
    "Unom",
    VERTAAL_NOOP("TTypeViewForm", "Aantal geleiders"),
    VERTAAL_NOOP("TTypeViewForm", "Vorm van de geleider"),
    VERTAAL_NOOP("TTypeViewForm", "Opbouw van de geleider"),
    VERTAAL_NOOP("TTypeViewForm", "Materiaal van de geleider"),
    VERTAAL_NOOP("TTypeViewForm", "Materiaal van de isolatie"),
    VERTAAL_NOOP("TTypeViewForm", "Materiaal van het scherm"),
    VERTAAL_NOOP("TTypeViewForm", "Materiaal van de afscherming"),
    VERTAAL_NOOP("TTypeViewForm", "Soort afscherming"),
    VERTAAL_NOOP("TTypeViewForm", "Materiaal van de bedding"),
    VERTAAL_NOOP("TTypeViewForm", "Materiaal van de armering"),
    VERTAAL_NOOP("TTypeViewForm", "Armeringsconfiguratie"),
    VERTAAL_NOOP("TTypeViewForm", "Soort armering"),
    VERTAAL_NOOP("TTypeViewForm", "Ligging van de draden tapes"),
    VERTAAL_NOOP("TTypeViewForm", "Materiaal van de buitenmantel"),
    VERTAAL_NOOP("TTypeViewForm", "Soort oliekanaal"),
    VERTAAL_NOOP("TTypeViewForm", "Materiaal van de pijp"),
    VERTAAL_NOOP("TTypeViewForm", "Geleideroppervlakte"),
    VERTAAL_NOOP("TTypeViewForm", "Diameter van een ronde geleider"),
    VERTAAL_NOOP("TTypeViewForm", "Diameter van een intern oliekanaal"),
    VERTAAL_NOOP("TTypeViewForm", "Grootste diameter van een ovale geleider"),
    VERTAAL_NOOP("TTypeViewForm", "Kleinste diameter van een ovale geleider"),
    VERTAAL_NOOP("TTypeViewForm", "Eigen Rdc"),
    VERTAAL_NOOP("TTypeViewForm", "Eigen ks"),
    VERTAAL_NOOP("TTypeViewForm", "Eigen kp"),
    VERTAAL_NOOP("TTypeViewForm", "Dikte van het isolatiemateriaal tussen geleider en afscherming"),
    VERTAAL_NOOP("TTypeViewForm", "Dikte van het geleiderscherm"),
    VERTAAL_NOOP("TTypeViewForm", "Afschermingoppervlakte"),
    VERTAAL_NOOP("TTypeViewForm", "Externe diameter van een ronde afscherming"),
    VERTAAL_NOOP("TTypeViewForm", "Buitendiameter over de toppen van een geribbelde afscherming"),
    VERTAAL_NOOP("TTypeViewForm", "Buitendiameter over de dalen van een geribbelde afscherming"),
    VERTAAL_NOOP("TTypeViewForm",
                 "Grootste diameter over de afzonderlijke afscherming van een ovale geleider"),
    VERTAAL_NOOP("TTypeViewForm",
                 "Kleinste diameter over de afzonderlijke afscherming van een ovale geleider"),
    VERTAAL_NOOP("TTypeViewForm", "Dikte van de afscherming"),
    VERTAAL_NOOP("TTypeViewForm", "Dikte van de beddinglaag"),
    VERTAAL_NOOP("TTypeViewForm", "Interne diameter van de armering"),
    VERTAAL_NOOP("TTypeViewForm", "Externe diameter van de armering"),
    VERTAAL_NOOP("TTypeViewForm", "Grootste diameter over de afzonderlijke armering"),
    VERTAAL_NOOP("TTypeViewForm", "Kleinste diameter over de afzonderlijke armering"),
    VERTAAL_NOOP("TTypeViewForm", "Diameter van de armeringsdraden"),
    VERTAAL_NOOP("TTypeViewForm", "Oppervlakte van de armeringstape"),
    VERTAAL_NOOP("TTypeViewForm", "Aantal armeringsdraden"),
    VERTAAL_NOOP("TTypeViewForm", "Interne diameter van de pijp"),
    VERTAAL_NOOP("TTypeViewForm", "Externe diameter van de pijp"),
    VERTAAL_NOOP("TTypeViewForm", "Externe diameter van de kabel"),
    VERTAAL_NOOP("TTypeViewForm", "Diameter over de geslagen aders"),
    "Wiretype",
    VERTAAL_NOOP("TTypeViewForm", "Voorkeur"),
    VERTAAL_NOOP("TTypeViewForm", "Bron"),
};

// Covers columns 3 to 17 of Kolommen. Columns 6 and 10 take their text from the same function, as
// do 8 and 11, since only the field differs.
std::string EnumTekst(const TKabeltype &k, int kolom)
{
    switch (kolom) {
    case 3:
        return GetCondConfigText(k.CondConfig);
    case 4:
        return GetCondTypeText(k.CondType);
    case 5:
        return GetCondMatText(k.CondMat);
    case 6:
        return GetInsMatText(k.InsMat);
    case 7:
        return GetScreenMatText(k.ScreenMat);
    case 8:
        return GetSAMatText(k.SheMat);
    case 9:
        return GetSheConfigText(k.SheConfig);
    case 10:
        return GetInsMatText(k.BedMat);
    case 11:
        return GetSAMatText(k.ArmMat);
    case 12:
        return GetArmConfigText(k.ArmConfig);
    case 13:
        return GetArmTypeText(k.ArmType);
    case 14:
        return GetArmLayText(k.ArmLay);
    case 15:
        return GetProtMatText(k.ServMat);
    case 16:
        return GetOilDuctText(k.OilDuct);
    case 17:
        return GetPipeMatText(k.PipeMat);
    default:
        return {};
    }
}

// Appends the type unless an equal one is listed; the listed types by name keep the search
// short.
template <typename Type> class AddOnce {
public:
    // Types already in the list are indexed first, so a list filled from one location can be
    // continued with the next and still take up no equal type twice. The list is held by
    // reference: it must outlive this object and must not be changed by others meanwhile, as the
    // index stores positions in it.
    AddOnce(std::vector<const Type *> &lijst, std::function<bool(const Type &, const Type &)> equal)
        : m_lijst(lijst), m_equal(std::move(equal))
    {
        for (std::size_t i = 0; i < m_lijst.size(); ++i) {
            m_byName[m_lijst[i]->Naam].push_back(i);
        }
    }
    void Add(const Type *type)
    {
        // A new name gets an empty entry here, so it is appended without a comparison. Names are
        // matched exactly; types whose names differ only in case are never compared with each
        // other.
        std::vector<std::size_t> &same = m_byName[type->Naam];
        for (std::size_t i : same) {
            if (m_equal(*m_lijst[i], *type)) {
                return;
            }
        }
        // The position is recorded before the append, while the size still equals the index the
        // type is about to get.
        same.push_back(m_lijst.size());
        m_lijst.push_back(type);
    }

private:
    std::vector<const Type *> &m_lijst;
    std::function<bool(const Type &, const Type &)> m_equal;
    std::unordered_map<std::string, std::vector<std::size_t>> m_byName;
};

int Sign(double a, double b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

int CompareNaam(const std::string &a, const std::string &b)
{
    // The comparison goes by character code, so "B" sorts before "a".
    const int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// Codes 1 and 2 order by name (ordinally), 3 and 4 by the value of the second column; nothing
// for any other code.
template <typename Type, typename Value>
std::optional<int> CompareFirstColumns(const Type &p, const Type &q, std::int32_t code, Value value)
{
    // Descending order swaps the arguments instead of negating the result. An empty optional means
    // the code belongs to another column, which differs from 0, a tie in one of these two columns.
    switch (code) {
    case 1:
        return CompareNaam(p.Naam, q.Naam);
    case 2:
        return CompareNaam(q.Naam, p.Naam);
    case 3:
        return Sign(value(p), value(q));
    case 4:
        return Sign(value(q), value(p));
    default:
        return std::nullopt;
    }
}

// Appends a line per type that fails its check: the kind, the name, ": " and the phrases.
template <typename Type, typename Check>
void ControleerLijst(const std::vector<const Type *> &typen, const std::string &soort, Check check,
                     TStringList &fouten)
{
    for (const Type *type : typen) {
        // The check receives the report with its prefix already in place. The text is kept only
        // when the check returns false, so whatever a passing check leaves in it is dropped.
        std::string report = soort + " " + type->Naam + ": ";
        if (!check(*type, report)) {
            fouten.push_back(report);
        }
    }
}

} // namespace

// ---- choices -------------------------------------------------------------------------------

std::string LibraryKeuzeTekst(const TGelezenTypen &gelezen)
{
    return JoinTwoNonBlank(gelezen.FileNaam1, gelezen.FileNaam2, " & ", "", "");
}

std::vector<TypeKeuze> TypeKeuzes(const TGelezenTypen &gelezen,
                                  const std::vector<TypeViewerNetwerk> &netwerken)
{
    std::vector<TypeKeuze> keuzes;
    keuzes.push_back({LibraryKeuzeTekst(gelezen), TypeKeuzeSoort::Library, nullptr});
    for (const TypeViewerNetwerk &n : netwerken) {
        keuzes.push_back({n.Caption, TypeKeuzeSoort::Netwerk, n.Netwerk});
    }
    // With one location this entry would list the same types as that location's own entry, and
    // with none it would list nothing. Three locations thus give five entries.
    if (netwerken.size() > 1) {
        keuzes.push_back(
            {vertaal("TTypeViewForm", "Alle netwerken"), TypeKeuzeSoort::AlleNetwerken, nullptr});
    }
    return keuzes;
}

// Appends without comparing, so equal library types each get a row. Empty library slots are
// skipped.
void CollectLibraryTypes(TypeLijsten &lijsten)
{
    for (const auto &type : KabeltypeLibrary) {
        if (type) {
            lijsten.Kabeltypen.push_back(type.get());
        }
    }
    for (const auto &type : PatroonTypeLibrary) {
        if (type) {
            lijsten.PatroonTypen.push_back(type.get());
        }
    }
}

void CollectNetwerkTypes(const TNetwerk &netwerk, TypeLijsten &lijsten)
{
    AddOnce<TKabeltype> kabeltypen(
        lijsten.Kabeltypen,
        [](const TKabeltype &a, const TKabeltype &b) { return AreKabeltypesEqual(a, b); });
    for (const auto &tak : netwerk.TakLijst) {
        if (!tak || IsTakDeleted(*tak)) {
            continue;
        }
        // Only connections and circuits carry a cable type here; for another kind of branch, or
        // one without a type, this stays null and the branch adds nothing.
        const TKabeltype *own = nullptr;
        if (const auto *verbinding = dynamic_cast<const TVerbinding *>(tak.get())) {
            own = verbinding->Kabeltype.get();
        } else if (const auto *circuit = dynamic_cast<const TCircuit *>(tak.get())) {
            own = circuit->Kabeltype.get();
        }
        if (own != nullptr && !IsBlank(own->Naam)) {
            kabeltypen.Add(own);
        }
    }
    AddOnce<TPatroonType> patroonTypen(
        lijsten.PatroonTypen,
        [](const TPatroonType &a, const TPatroonType &b) { return ArePatroonTypesEqual(a, b); });
    for (const auto &patroon : netwerk.PatroonLijst) {
        if (!patroon || patroon->Deleted || !patroon->PatroonType ||
            IsBlank(patroon->PatroonType->Naam)) {
            continue;
        }
        patroonTypen.Add(patroon->PatroonType.get());
    }
}

void CollectTypes(const TypeKeuze &keuze, const std::vector<TypeViewerNetwerk> &netwerken,
                  TypeLijsten &lijsten)
{
    // The collecting functions only append, and CollectNetwerkTypes treats what is listed as
    // already known, so rows of an earlier choice would otherwise stay and hide equal types of the
    // new one.
    lijsten.Kabeltypen.clear();
    lijsten.PatroonTypen.clear();
    switch (keuze.Soort) {
    case TypeKeuzeSoort::Library:
        CollectLibraryTypes(lijsten);
        break;
    case TypeKeuzeSoort::Netwerk:
        if (keuze.Netwerk != nullptr) {
            CollectNetwerkTypes(*keuze.Netwerk, lijsten);
        }
        break;
    case TypeKeuzeSoort::AlleNetwerken:
        // The lists are carried from one location to the next, so a type used in several locations
        // appears once, as the object of the first location that has it.
        for (const TypeViewerNetwerk &n : netwerken) {
            if (n.Netwerk != nullptr) {
                CollectNetwerkTypes(*n.Netwerk, lijsten);
            }
        }
        break;
    }
}

// ---- columns and cells ---------------------------------------------------------------------

std::span<const std::string_view> KabeltypeKolommen()
{
    return Kolommen;
}

// The captions "Naam" and "Soort" come back translated, unlike those of KabeltypeKolommen. Value
// columns are numbered from 1: column 2 is "f1" and column 251 is "f250".
std::string PatroonTypeKolom(int kolom)
{
    if (kolom == 0) {
        return vertaal("TTypeViewForm", "Naam");
    }
    if (kolom == 1) {
        return vertaal("TTypeViewForm", "Soort");
    }
    return "f" + std::to_string(kolom - 1);
}

// File names and item pointers are copied, so items added to the lists read later are not known to
// this index.
BronIndex::BronIndex(const TGelezenTypen &gelezen)
    : m_file1(gelezen.FileNaam1), m_file2(gelezen.FileNaam2),
      m_items1(gelezen.Items1.begin(), gelezen.Items1.end()),
      m_items2(gelezen.Items2.begin(), gelezen.Items2.end())
{
}

// The lookup goes by the address of the type, not by its contents: a location's own type gets an
// empty source even when it equals a library type. The returned reference points into this index
// and lives as long as it does.
const std::string &BronIndex::Bron(const TKabeltype *type) const
{
    if (m_items1.contains(type)) {
        return m_file1;
    }
    if (m_items2.contains(type)) {
        return m_file2;
    }
    return m_none;
}

// The ranges below must follow the order of Kolommen. A column outside 0 to 49 gives an empty
// text.
std::string KabeltypeCel(const TKabeltype &k, int kolom, const BronIndex &bron)
{
    if (kolom == 0) {
        return k.Naam;
    }
    if (kolom == 1) {
        return FloatToCompactStr(k.Unom);
    }
    if (kolom == 2) {
        return std::to_string(k.n_cond);
    }
    if (kolom >= 3 && kolom <= 17) {
        return EnumTekst(k, kolom);
    }
    if (kolom == 18) {
        return std::to_string(k.A_cond);
    }
    // The member pointers are listed in column order: column 19 reads KabeltypeMaten[0] and column
    // 41 reads KabeltypeMaten[22]. The count in column 42 is an integer and therefore interrupts
    // the run, which resumes at 43 with KabeltypeBuitenMaten[0].
    if (kolom >= 19 && kolom <= 41) {
        return FloatToCompactStr(k.*KabeltypeMaten[static_cast<std::size_t>(kolom - 19)]);
    }
    if (kolom == 42) {
        return std::to_string(k.n_wireOrTape);
    }
    if (kolom >= 43 && kolom <= 46) {
        return FloatToCompactStr(k.*KabeltypeBuitenMaten[static_cast<std::size_t>(kolom - 43)]);
    }
    if (kolom == 47) {
        return GetWireTypeText(k.WireType);
    }
    if (kolom == 48) {
        return k.Voorkeur ? "True" : "False";
    }
    // Needs the library object itself, as the index knows types by address; a copy would show no
    // source.
    if (kolom == 49) {
        return bron.Bron(&k);
    }
    return {};
}

int ZichtbareWaarden(const TPatroonType &type)
{
    // The sign of Soort does not affect the number of values: -3 shows three, and 300 is cut to
    // 250.
    return std::min(std::abs(static_cast<int>(type.Soort)), PatroonTypeWaardenKolommen);
}

std::string PatroonTypeCel(const TPatroonType &type, int kolom)
{
    if (kolom == 0) {
        return type.Naam;
    }
    if (kolom == 1) {
        return std::to_string(type.Soort);
    }
    // Values count from f[1], so column 2 shows f[1]. For Soort 3, columns 2 to 4 are filled and
    // column 5 is empty.
    const int index = kolom - 1;
    if (index < 1 || index > ZichtbareWaarden(type)) {
        return {};
    }
    return FloatToCompactStr(type.f[index]);
}

// ---- sorting -------------------------------------------------------------------------------

std::int32_t VolgendeSortCode(std::int32_t code, int kolom)
{
    // For column 0 successive clicks give 1, 2, 1; a click on column 3 after that gives 7. Any
    // code other than the column's own ascending one starts with ascending.
    const std::int32_t oplopend = 2 * kolom + 1;
    return code == oplopend ? oplopend + 1 : oplopend;
}

int CompareKabeltypen(const TKabeltype &p, const TKabeltype &q, std::int32_t code)
{
    // Only name and Unom can be sorted on. Any other code makes all types equal, so the stable
    // sort leaves the list as it was.
    return CompareFirstColumns(p, q, code, [](const TKabeltype &k) { return k.Unom; }).value_or(0);
}

int ComparePatroonTypen(const TPatroonType &p, const TPatroonType &q, std::int32_t code)
{
    if (const std::optional<int> first = CompareFirstColumns(
            p, q, code, [](const TPatroonType &t) { return static_cast<double>(t.Soort); })) {
        return *first;
    }
    // Codes 1 to 4 were handled above, so this catches 0 and negative codes, which mean no order.
    if (code < 5) {
        return 0;
    }
    // Inverts VolgendeSortCode: codes 9 and 10 both give column 4 and so f[3], with the odd code
    // ascending.
    const int kolom = (code - 1) / 2;
    const bool oplopend = code % 2 == 1;
    const int index = kolom - 1;
    const bool pHeeft = std::abs(static_cast<int>(p.Soort)) >= index;
    const bool qHeeft = std::abs(static_cast<int>(q.Soort)) >= index;
    int result = 0;
    // Values are read only when both profiles have them. With code 9, a profile of Soort 2 has no
    // f[3] and sorts before one of Soort 5; two profiles without it are equal.
    if (pHeeft && qHeeft) {
        result = Sign(p.f[index], q.f[index]);
    } else if (pHeeft != qHeeft) {
        result = pHeeft ? 1 : -1; // a profile without the value comes first
    }
    // Negating also turns the rule for absent values around, so in descending order those profiles
    // come last.
    return oplopend ? result : -result;
}

// Only the pointers move, not the types. Sorting by name and then by Unom leaves types of equal
// Unom in name order.
void SorteerKabeltypen(std::vector<const TKabeltype *> &lijst, std::int32_t code)
{
    std::stable_sort(lijst.begin(), lijst.end(), [code](const TKabeltype *p, const TKabeltype *q) {
        return CompareKabeltypen(*p, *q, code) < 0;
    });
}

void SorteerPatroonTypen(std::vector<const TPatroonType *> &lijst, std::int32_t code)
{
    std::stable_sort(lijst.begin(), lijst.end(),
                     [code](const TPatroonType *p, const TPatroonType *q) {
                         return ComparePatroonTypen(*p, *q, code) < 0;
                     });
}

// ---- checking ------------------------------------------------------------------------------

TStringList ControleerTypen(const TypeLijsten &lijsten)
{
    // Both passes append to the same list, so cable type reports come before those of profile
    // types, in the order in which the types are listed at that moment.
    TStringList fouten;
    ControleerLijst(
        lijsten.Kabeltypen, vertaal("TTypeViewForm", "Kabeltype"),
        [](const TKabeltype &t, std::string &r) { return CheckKabeltype(t, r); }, fouten);
    ControleerLijst(
        lijsten.PatroonTypen, vertaal("TTypeViewForm", "Profieltype"),
        [](const TPatroonType &t, std::string &r) { return CheckPatroonType(t, r); }, fouten);
    return fouten;
}

} // namespace kelvo
