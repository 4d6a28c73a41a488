#include "dialoglogic/kabeltypeeditor.h"

#include "base/utils.h"
#include "base/vertaal.h"
#include "model/check.h"
#include "model/deleted.h"
#include "model/kopie.h"
#include "typelib/typeutil.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <type_traits>

namespace kelvo {

namespace {

using E = EditorLijstEntry;

constexpr std::array<E, 2> NCondEntries{{{"1", 1}, {"3", 3}}};
constexpr std::array<E, 3> CondConfigEntries{
    {{VERTAAL_NOOP("TKabeltypeEditorForm", "Rond"), 0},
     {VERTAAL_NOOP("TKabeltypeEditorForm", "Sectorvormig"), 1},
     {VERTAAL_NOOP("TKabeltypeEditorForm", "Ovaal"), 2}}};
constexpr std::array<E, 8> CondTypeEntries{{
    {VERTAAL_NOOP("TKabeltypeEditorForm", "Solide"), 0},
    {VERTAAL_NOOP("TKabeltypeEditorForm", "Geslagen"), 1},
    {VERTAAL_NOOP("TKabeltypeEditorForm", "Compact"), 2},
    {VERTAAL_NOOP("TKabeltypeEditorForm", "Milliken"), 3},
    {VERTAAL_NOOP("TKabeltypeEditorForm", "Milliken, geïsoleerd"), 4},
    {VERTAAL_NOOP("TKabeltypeEditorForm", "Milliken, blank, uni-directioneel"), 5},
    {VERTAAL_NOOP("TKabeltypeEditorForm", "Milliken, blank, bi-directioneel"), 6},
    {"", -1},
}};
constexpr std::array<E, 2> CondMatEntries{{{VERTAAL_NOOP("TKabeltypeEditorForm", "Koper"), 0},
                                           {VERTAAL_NOOP("TKabeltypeEditorForm", "Aluminium"), 1}}};
constexpr std::array<E, 4> WireTypeEntries{
    {{VERTAAL_NOOP("TKabeltypeEditorForm", "Klasse 2 blank"), 0},
     {VERTAAL_NOOP("TKabeltypeEditorForm", "Klasse 2 metaal-gecoat"), 1},
     {VERTAAL_NOOP("TKabeltypeEditorForm", "Klasse 5 blank"), 2},
     {VERTAAL_NOOP("TKabeltypeEditorForm", "Klasse 5 metaal-gecoat"), 3}}};
constexpr std::array<E, 4> OilDuctEntries{
    {{VERTAAL_NOOP("TKabeltypeEditorForm", "Geen"), 3},
     {VERTAAL_NOOP("TKabeltypeEditorForm", "Intern"), 0},
     {VERTAAL_NOOP("TKabeltypeEditorForm", "Extern"), 1},
     {VERTAAL_NOOP("TKabeltypeEditorForm", "Zonder buis"), 2}}};
constexpr std::array<E, 18> InsMatEntries{{
    {VERTAAL_NOOP("TKabeltypeEditorForm", "Papier, oliegevuld"), 0},
    {VERTAAL_NOOP("TKabeltypeEditorForm", "Papier, massa-geïmpregneerd"), 1},
    {VERTAAL_NOOP("TKabeltypeEditorForm", "Rubber"), 2},
    {VERTAAL_NOOP("TKabeltypeEditorForm", "Butylrubber"), 3},
    {VERTAAL_NOOP("TKabeltypeEditorForm", "EPR"), 4},
    {VERTAAL_NOOP("TKabeltypeEditorForm", "PVC"), 5},
    {VERTAAL_NOOP("TKabeltypeEditorForm", "PE"), 6},
    {VERTAAL_NOOP("TKabeltypeEditorForm", "XLPE gevuld"), 7},
    {VERTAAL_NOOP("TKabeltypeEditorForm", "XLPE ongevuld"), 8},
    {VERTAAL_NOOP("TKabeltypeEditorForm", "PPL"), 9},
    {VERTAAL_NOOP("TKabeltypeEditorForm", "Bitumen / jute"), 10},
    {VERTAAL_NOOP("TKabeltypeEditorForm", "Polychloropreen"), 11},
    {VERTAAL_NOOP("TKabeltypeEditorForm", "Papier, oliedruk"), 12},
    {VERTAAL_NOOP("TKabeltypeEditorForm", "Papier, massa-geïmpregneerd, interne gasdruk"), 13},
    {VERTAAL_NOOP("TKabeltypeEditorForm", "Papier, pré-geïmpregneerd, interne gasdruk"), 14},
    {VERTAAL_NOOP("TKabeltypeEditorForm", "Papier, externe gasdruk"), 15},
    {"HTPE", 16},
    {VERTAAL_NOOP("TKabeltypeEditorForm", "Geen"), 17},
}};
constexpr std::array<E, 6> ScreenMatEntries{
    {{VERTAAL_NOOP("TKabeltypeEditorForm", "Aluminiumband"), 0},
     {VERTAAL_NOOP("TKabeltypeEditorForm", "Koperband"), 1},
     {VERTAAL_NOOP("TKabeltypeEditorForm", "Gemetaliseerd papier"), 2},
     {VERTAAL_NOOP("TKabeltypeEditorForm", "Metaalband"), 3},
     {"XLPE", 4},
     {VERTAAL_NOOP("TKabeltypeEditorForm", "Geen"), 5}}};
constexpr std::array<E, 7> SAMatEntries{
    {{VERTAAL_NOOP("TKabeltypeEditorForm", "Geen"), 6},
     {VERTAAL_NOOP("TKabeltypeEditorForm", "Lood"), 0},
     {VERTAAL_NOOP("TKabeltypeEditorForm", "Staal"), 1},
     {VERTAAL_NOOP("TKabeltypeEditorForm", "Brons"), 2},
     {VERTAAL_NOOP("TKabeltypeEditorForm", "Roestvrij staal"), 3},
     {VERTAAL_NOOP("TKabeltypeEditorForm", "Aluminium"), 4},
     {VERTAAL_NOOP("TKabeltypeEditorForm", "Koper"), 5}}};
constexpr std::array<E, 6> SheConfigEntries{
    {{VERTAAL_NOOP("TKabeltypeEditorForm", "Afzonderlijk"), 0},
     {VERTAAL_NOOP("TKabeltypeEditorForm", "Gemeenschappelijk"), 1},
     {VERTAAL_NOOP("TKabeltypeEditorForm", "Gordel"), 2},
     {"SL", 3},
     {VERTAAL_NOOP("TKabeltypeEditorForm", "Geribbeld"), 4},
     {VERTAAL_NOOP("TKabeltypeEditorForm", "Pijp-type"), 5}}};
constexpr std::array<E, 3> ArmConfigEntries{
    {{VERTAAL_NOOP("TKabeltypeEditorForm", "Geen"), 2},
     {VERTAAL_NOOP("TKabeltypeEditorForm", "Afzonderlijk"), 0},
     {VERTAAL_NOOP("TKabeltypeEditorForm", "Gemeenschappelijk"), 1}}};
constexpr std::array<E, 4> ArmTypeEntries{{{VERTAAL_NOOP("TKabeltypeEditorForm", "Geen"), 3},
                                           {VERTAAL_NOOP("TKabeltypeEditorForm", "Band"), 0},
                                           {VERTAAL_NOOP("TKabeltypeEditorForm", "Draad"), 1},
                                           {VERTAAL_NOOP("TKabeltypeEditorForm", "Gemengd"), 2}}};
constexpr std::array<E, 5> ArmLayEntries{
    {{VERTAAL_NOOP("TKabeltypeEditorForm", "Geen"), 4},
     {VERTAAL_NOOP("TKabeltypeEditorForm", "Lange wikkeling"), 0},
     {VERTAAL_NOOP("TKabeltypeEditorForm", "Gewikkeld op 54 graden"), 1},
     {VERTAAL_NOOP("TKabeltypeEditorForm", "Korte wikkeling"), 2},
     {VERTAAL_NOOP("TKabeltypeEditorForm", "Lagen overlappend gewikkeld"), 3}}};
constexpr std::array<E, 6> ServMatEntries{
    {{VERTAAL_NOOP("TKabeltypeEditorForm", "Rubber"), 0},
     {"PVC", 1},
     {"PE", 2},
     {VERTAAL_NOOP("TKabeltypeEditorForm", "Bitumen / jute"), 3},
     {VERTAAL_NOOP("TKabeltypeEditorForm", "Lood"), 4},
     {"", -1}}};
constexpr std::array<E, 4> PipeMatEntries{
    {{VERTAAL_NOOP("TKabeltypeEditorForm", "Geen"), 3},
     {VERTAAL_NOOP("TKabeltypeEditorForm", "Staal"), 0},
     {VERTAAL_NOOP("TKabeltypeEditorForm", "Roestvrij staal"), 1},
     {VERTAAL_NOOP("TKabeltypeEditorForm", "Aluminium"), 2}}};

// The field a list edits, read and written as an int.
struct LijstVeld {
    std::span<const EditorLijstEntry> Entries;
    int (*Lees)(const TKabeltype &);
    void (*Schrijf)(TKabeltype &, int);
};

template <auto Field> int LeesVeld(const TKabeltype &k)
{
    return static_cast<int>(k.*Field);
}

template <auto Field> void SchrijfVeld(TKabeltype &k, int waarde)
{
    using T = std::remove_reference_t<decltype(k.*Field)>;
    k.*Field = static_cast<T>(waarde);
}

template <auto Field> constexpr LijstVeld Veld(std::span<const EditorLijstEntry> entries)
{
    return {entries, LeesVeld<Field>, SchrijfVeld<Field>};
}

// By the ordinal of EditorLijst.
const std::array<LijstVeld, EditorLijstCount> &LijstVelden()
{
    using T = TKabeltype;
    static const std::array<LijstVeld, EditorLijstCount> velden{
        Veld<&T::n_cond>(NCondEntries),      Veld<&T::CondConfig>(CondConfigEntries),
        Veld<&T::CondType>(CondTypeEntries), Veld<&T::CondMat>(CondMatEntries),
        Veld<&T::WireType>(WireTypeEntries), Veld<&T::OilDuct>(OilDuctEntries),
        Veld<&T::InsMat>(InsMatEntries),     Veld<&T::ScreenMat>(ScreenMatEntries),
        Veld<&T::SheMat>(SAMatEntries),      Veld<&T::SheConfig>(SheConfigEntries),
        Veld<&T::BedMat>(InsMatEntries),     Veld<&T::ArmConfig>(ArmConfigEntries),
        Veld<&T::ArmMat>(SAMatEntries),      Veld<&T::ArmType>(ArmTypeEntries),
        Veld<&T::ArmLay>(ArmLayEntries),     Veld<&T::ServMat>(ServMatEntries),
        Veld<&T::PipeMat>(PipeMatEntries)};
    return velden;
}

const LijstVeld &VeldVan(EditorLijst lijst)
{
    return LijstVelden()[static_cast<std::size_t>(lijst)];
}

using K = TKabeltype;

constexpr double Mm = 1000.0;
constexpr double Area = 10000.0;

const std::array<EditorVeld, 30> Velden{{
    {"UnomEdit", &K::Unom, nullptr, 1000000.0, VERTAAL_NOOP("TKabeltypeEditorForm", "Unom")},
    {"A_condEdit", nullptr, &K::A_cond, Area, VERTAAL_NOOP("TKabeltypeEditorForm", "Oppervlakte")},
    {"d_condEdit", &K::d_cond, nullptr, Mm, VERTAAL_NOOP("TKabeltypeEditorForm", "Diameter")},
    {"d_cond_maEdit", &K::d_cond_ma, nullptr, Mm,
     VERTAAL_NOOP("TKabeltypeEditorForm", "Grootste diameter")},
    {"d_cond_miEdit", &K::d_cond_mi, nullptr, Mm,
     VERTAAL_NOOP("TKabeltypeEditorForm", "Kleinste diameter")},
    {"d_int_condEdit", &K::d_int_cond, nullptr, Mm, "Di"},
    {"EigenRdcEdit", &K::Eigen_Rdc, nullptr, 100.0, "Rdc"},
    {"EigenKsEdit", &K::Eigen_ks, nullptr, 1.0, "ks"},
    {"EigenKpEdit", &K::Eigen_kp, nullptr, 1.0, "kp"},
    {"t_1Edit", &K::t_1, nullptr, Mm, "t1"},
    {"A_sheEdit", &K::A_she, nullptr, Area, VERTAAL_NOOP("TKabeltypeEditorForm", "Oppervlakte")},
    {"D_she_extEdit", &K::D_she_ext, nullptr, Mm, VERTAAL_NOOP("TKabeltypeEditorForm", "Diameter")},
    {"D_she_maEdit", &K::d_she_ma, nullptr, Mm,
     VERTAAL_NOOP("TKabeltypeEditorForm", "Grootste dia")},
    {"D_she_miEdit", &K::d_she_mi, nullptr, Mm,
     VERTAAL_NOOP("TKabeltypeEditorForm", "Kleinste dia")},
    {"D_ocEdit", &K::D_oc, nullptr, Mm, "Doc"},
    {"D_otEdit", &K::D_ot, nullptr, Mm, "Dot"},
    {"t_sheEdit", &K::t_she, nullptr, Mm, VERTAAL_NOOP("TKabeltypeEditorForm", "Dikte")},
    {"Delta_1Edit", &K::delta_1, nullptr, Mm, "Delta1"},
    {"t_2Edit", &K::t_2, nullptr, Mm, "t2"},
    {"D_arm_intEdit", &K::D_arm_int, nullptr, Mm, "Dint"},
    {"D_arm_extEdit", &K::D_arm_ext, nullptr, Mm, "Dext"},
    {"D_arm_maEdit", &K::d_arm_ma, nullptr, Mm, "Dma"},
    {"D_arm_miEdit", &K::d_arm_mi, nullptr, Mm, "Dmi"},
    {"D_wireEdit", &K::d_wire, nullptr, Mm, "Dwire"},
    {"A_tapeEdit", &K::A_tape, nullptr, Area, VERTAAL_NOOP("TKabeltypeEditorForm", "Oppervlakte")},
    {"n_wireOrTapeEdit", nullptr, &K::n_wireOrTape, Mm,
     VERTAAL_NOOP("TKabeltypeEditorForm", "Aantal")},
    {"D_pipe_intEdit", &K::D_pipe_int, nullptr, Mm, "Dd"},
    {"D_pipe_extEdit", &K::D_pipe_ext, nullptr, Mm, "Do"},
    {"D_extEdit", &K::D_ext, nullptr, Mm, "De"},
    {"DogaEdit", &K::Doga, nullptr, Mm, "Doga"},
}};

} // namespace

// ---- lists ---------------------------------------------------------------------------------

std::span<const EditorLijstEntry> EditorLijstEntries(EditorLijst lijst)
{
    return VeldVan(lijst).Entries;
}

int EditorLijstIndex(EditorLijst lijst, const TKabeltype &kabeltype)
{
    const int waarde = VeldVan(lijst).Lees(kabeltype);
    const std::span<const EditorLijstEntry> entries = EditorLijstEntries(lijst);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].Waarde >= 0 && entries[i].Waarde == waarde) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool EditorLijstStore(EditorLijst lijst, int index, TKabeltype &kabeltype)
{
    const std::span<const EditorLijstEntry> entries = EditorLijstEntries(lijst);
    if (index < 0 || static_cast<std::size_t>(index) >= entries.size() ||
        entries[static_cast<std::size_t>(index)].Waarde < 0) {
        return false;
    }
    VeldVan(lijst).Schrijf(kabeltype, entries[static_cast<std::size_t>(index)].Waarde);
    return true;
}

bool EditorLijstShowsNoEntry(EditorLijst lijst)
{
    return lijst == EditorLijst::NCond || lijst == EditorLijst::WireType;
}

// ---- fields --------------------------------------------------------------------------------

std::span<const EditorVeld> EditorVelden()
{
    return Velden;
}

const EditorVeld *FindEditorVeld(std::string_view control)
{
    for (const EditorVeld &veld : Velden) {
        if (veld.Control == control) {
            return &veld;
        }
    }
    return nullptr;
}

double EditorVeldWaarde(const EditorVeld &veld, const TKabeltype &kabeltype)
{
    if (veld.Real != nullptr) {
        return kabeltype.*veld.Real;
    }
    return static_cast<double>(kabeltype.*veld.Whole);
}

bool EditorVeldStore(const EditorVeld &veld, double waarde, TKabeltype &kabeltype)
{
    if (veld.Real != nullptr) {
        if (kabeltype.*veld.Real == waarde) {
            return false;
        }
        kabeltype.*veld.Real = waarde;
    } else {
        const auto whole = static_cast<std::int32_t>(std::lround(waarde));
        if (kabeltype.*veld.Whole == whole) {
            return false;
        }
        kabeltype.*veld.Whole = whole;
    }
    kabeltype.Modified = true;
    return true;
}

std::string EditorVeldBezwaar(const EditorVeld &veld, double waarde, const TKabeltype &kabeltype)
{
    std::string before;
    if (!CheckKabeltypeDiameters(kabeltype, before)) {
        return {};
    }
    TKabeltype trial;
    CopyKabeltype(kabeltype, trial);
    EditorVeldStore(veld, waarde, trial);
    std::string report;
    if (CheckKabeltypeDiameters(trial, report)) {
        return {};
    }
    while (!report.empty() && (report.back() == ' ' || report.back() == ';')) {
        report.pop_back();
    }
    return report + ".";
}

// ---- rules ---------------------------------------------------------------------------------

EditorRegels BepaalEditorRegels(const TKabeltype &kabeltype)
{
    EditorRegels regels;
    regels.Diameter = kabeltype.CondConfig == ccRound;
    regels.Ovaal = kabeltype.CondConfig == ccOval;
    regels.Draadtype = kabeltype.CondMat == cmCu;
    regels.Di = kabeltype.OilDuct == odInternal;
    regels.Ribbels = kabeltype.SheConfig == scCorrugated;
    return regels;
}

bool VormGeweigerd(const TKabeltype &kabeltype, int vormIndex)
{
    const std::span<const EditorLijstEntry> entries = EditorLijstEntries(EditorLijst::CondConfig);
    if (vormIndex < 0 || static_cast<std::size_t>(vormIndex) >= entries.size()) {
        return false;
    }
    const int vorm = entries[static_cast<std::size_t>(vormIndex)].Waarde;
    return kabeltype.n_cond == 1 &&
           (vorm == static_cast<int>(ccSector) || vorm == static_cast<int>(ccOval));
}

std::string HintAShe(const TKabeltype &kabeltype, double &area)
{
    if (kabeltype.D_she_ext == 0.0) {
        return vertaal("TKabeltypeEditorForm", "Vul eerst de diameter in.");
    }
    if (kabeltype.t_she == 0.0) {
        return vertaal("TKabeltypeEditorForm", "Vul eerst de dikte in.");
    }
    const double d = kabeltype.D_she_ext;
    const double binnen = d - 2.0 * kabeltype.t_she;
    area = RoundHalfEven(std::numbers::pi / 4.0 * (d * d - binnen * binnen));
    return {};
}

std::string HintATape(const TKabeltype &kabeltype, double &area)
{
    if (kabeltype.D_arm_ext == 0.0) {
        return vertaal("TKabeltypeEditorForm", "Vul eerst de Dext in.");
    }
    if (kabeltype.D_arm_int == 0.0) {
        return vertaal("TKabeltypeEditorForm", "Vul eerst de Dint in.");
    }
    const double buiten = kabeltype.D_arm_ext;
    const double binnen = kabeltype.D_arm_int;
    area = RoundHalfEven(std::numbers::pi / 4.0 * (buiten * buiten - binnen * binnen));
    return {};
}

float SectieZoom(double D_ext)
{
    return D_ext > 0.0 ? static_cast<float>(608.0 / D_ext) : 0.95f;
}

// ---- the copies ----------------------------------------------------------------------------

void KabeltypeEditorLijst::Vul(std::vector<std::unique_ptr<TKabeltype>> &library,
                               const TNetwerk *netwerk)
{
    Vergeet();
    for (const auto &type : library) {
        if (!type) {
            continue;
        }
        auto copy = std::make_unique<TKabeltype>();
        CopyKabeltype(*type, *copy);
        copy->CopyObject = type.get();
        copy->Modified = false;
        m_entries.push_back({std::move(copy), false});
    }
    if (netwerk == nullptr) {
        return;
    }
    for (const auto &tak : netwerk->TakLijst) {
        const auto *circuit = dynamic_cast<const TCircuit *>(tak.get());
        if (circuit == nullptr || IsTakDeleted(*circuit) || !circuit->Kabeltype ||
            circuit->Kabeltype->Naam.empty()) {
            continue;
        }
        auto copy = std::make_unique<TKabeltype>();
        CopyKabeltype(*circuit->Kabeltype, *copy);
        copy->Naam = circuit->Naam + "." + circuit->Kabeltype->Naam;
        copy->Modified = false;
        m_readOnly.push_back(copy.get());
        m_entries.push_back({std::move(copy), true});
    }
}

TKabeltype *KabeltypeEditorLijst::Kabeltype(int index) const
{
    if (index < 0 || index >= Count()) {
        return nullptr;
    }
    return m_entries[static_cast<std::size_t>(index)].Kabeltype.get();
}

bool KabeltypeEditorLijst::IsReadOnly(int index) const
{
    return index >= 0 && index < Count() && m_entries[static_cast<std::size_t>(index)].ReadOnly;
}

int KabeltypeEditorLijst::Toevoegen()
{
    auto type = std::make_unique<TKabeltype>();
    type->Modified = true;
    m_entries.push_back({std::move(type), false});
    return Count() - 1;
}

int KabeltypeEditorLijst::Dupliceren(int index, const std::string &duplicaat)
{
    const TKabeltype *bron = Kabeltype(index);
    if (bron == nullptr) {
        return -1;
    }
    auto type = std::make_unique<TKabeltype>();
    CopyKabeltype(*bron, *type);
    type->Naam = bron->Naam + " (" + duplicaat + ")";
    type->CopyObject = nullptr;
    type->Modified = true;
    m_entries.push_back({std::move(type), false});
    return Count() - 1;
}

NaamBezwaar KabeltypeEditorLijst::BeoordeelNaam(int index, const std::string &naam) const
{
    if (IsBlank(naam)) {
        return {
            vertaal("TKabeltypeEditorForm",
                    "Een kabeltype zonder naam kan niet in de kabeltypenlijst worden opgenomen.")};
    }
    if (naam.find('\'') != std::string::npos) {
        return {vertaal("TKabeltypeEditorForm",
                        "Een kabeltypenaam mag geen enkel aanhalingsteken (') bevatten.")};
    }
    for (int i = 0; i < Count(); ++i) {
        if (i != index && !IsReadOnly(i) && SameTextIgnoreCase(Kabeltype(i)->Naam, naam)) {
            return {vertaal("TKabeltypeEditorForm", "Er is al een kabeltype met de naam") + " \"" +
                    Kabeltype(i)->Naam + "\" " +
                    vertaal("TKabeltypeEditorForm", "(hoofd- en kleine letters tellen niet).")};
        }
    }
    return {};
}

bool KabeltypeEditorLijst::Hernoem(int index, const std::string &naam)
{
    TKabeltype *type = Kabeltype(index);
    if (type == nullptr || IsReadOnly(index) || type->Naam == naam) {
        return false;
    }
    type->Naam = naam;
    type->Modified = true;
    return true;
}

void KabeltypeEditorLijst::Verwijder(int index)
{
    if (Kabeltype(index) == nullptr || IsReadOnly(index)) {
        return;
    }
    const auto it = m_entries.begin() + index;
    m_deleted.push_back(std::move(it->Kabeltype));
    m_entries.erase(it);
}

int KabeltypeEditorLijst::AantalGewijzigd() const
{
    return static_cast<int>(
        std::count_if(m_entries.begin(), m_entries.end(),
                      [](const EditorEntry &e) { return e.Kabeltype->Modified; }));
}

int KabeltypeEditorLijst::OngeldigeNieuweNaam(NaamBezwaar &bezwaar) const
{
    for (int i = 0; i < Count(); ++i) {
        const TKabeltype *type = Kabeltype(i);
        if (IsReadOnly(i) || type->CopyObject != nullptr) {
            continue;
        }
        bezwaar = BeoordeelNaam(i, type->Naam);
        if (!bezwaar.Ok()) {
            return i;
        }
    }
    bezwaar = {};
    return -1;
}

void KabeltypeEditorLijst::NeemOver(std::vector<std::unique_ptr<TKabeltype>> &library,
                                    TGelezenTypen &gelezen)
{
    const auto inLibrary = [&library](const TKabeltype *type) {
        return std::find_if(library.begin(), library.end(),
                            [type](const auto &t) { return t.get() == type; });
    };
    for (EditorEntry &entry : m_entries) {
        std::unique_ptr<TKabeltype> &copy = entry.Kabeltype;
        if (!copy->Modified) {
            continue;
        }
        if (copy->CopyObject != nullptr) {
            const auto it = inLibrary(copy->CopyObject);
            if (it != library.end()) {
                CopyKabeltype(*copy, **it);
            }
        } else {
            copy->Modified = false;
            library.push_back(std::move(copy));
        }
    }
    for (const auto &copy : m_deleted) {
        if (copy->CopyObject == nullptr) {
            continue;
        }
        const auto it = inLibrary(copy->CopyObject);
        if (it == library.end()) {
            continue;
        }
        // The workbook lists refer to the library's types: a type leaving the library leaves
        // them too, so that nothing points at a freed type.
        const ModelObject *gone = it->get();
        std::erase(gelezen.Items1, gone);
        std::erase(gelezen.Items2, gone);
        library.erase(it);
    }
    Vergeet();
}

void KabeltypeEditorLijst::Vergeet()
{
    m_readOnly.clear();
    m_entries.clear();
    m_deleted.clear();
}

std::string SluitVraag(int verwijderd, int gewijzigd)
{
    if (verwijderd <= 0 && gewijzigd <= 0) {
        return {};
    }
    std::string text;
    if (verwijderd > 0) {
        text += std::to_string(verwijderd) + " " +
                (verwijderd == 1 ? vertaal("TKabeltypeEditorForm", "kabeltype is verwijderd.")
                                 : vertaal("TKabeltypeEditorForm", "kabeltypen zijn verwijderd.")) +
                "\n";
    }
    if (gewijzigd > 0) {
        text += std::to_string(gewijzigd) + " " +
                (gewijzigd == 1 ? vertaal("TKabeltypeEditorForm", "Kabeltype is gewijzigd.")
                                : vertaal("TKabeltypeEditorForm", "kabeltypen zijn gewijzigd.")) +
                "\n";
    }
    return text + "\n" +
           vertaal("TKabeltypeEditorForm",
                   "Wilt u de wijzigingen overnemen in de geheugenkabeltypenlijst?");
}

std::string OvernameInformatie()
{
    return vertaal("TKabeltypeEditorForm",
                   "De wijzigingen zijn uitsluitend bijgewerkt in de geheugenkabeltypenlijst.") +
           "\n" +
           vertaal("TKabeltypeEditorForm",
                   "De wijzigingen zijn niet bijgewerkt in het kabeltypenbestand!") +
           "\n" +
           vertaal(
               "TKabeltypeEditorForm",
               "Ga naar Extra|Definities|Type-viewer, Exporteren om de hele "
               "geheugenkabeltypenlijst naar een Excel-bestand te exporteren. Kopieer daarna de "
               "betreffende rij(en) naar het kabeltypenbestand.");
}

} // namespace kelvo
