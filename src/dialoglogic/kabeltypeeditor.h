#pragma once

// The cable type editor without widgets: which entry of each list stands for which value of a
// cable type, the numeric fields with their limits, the rules that enable dependent fields, the
// two area hints, the drawing scale of the cross-section, and the edit copies of the library
// with the read-only copies of a location's circuits: adding, duplicating, renaming and deleting
// them, the question on closing and taking the changes over into the library.

#include "model/data.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo {

struct TGelezenTypen;

// The translation context of the editor's texts.
inline constexpr const char *KabeltypeEditorContext = "TKabeltypeEditorForm";

// ---------------------------------------------------------------------------------------------
// The lists

enum class EditorLijst : std::uint8_t {
    NCond,      // "Aantal"
    CondConfig, // "Vorm"
    CondType,   // "Opbouw"
    CondMat,    // conductor "Materiaal"
    WireType,   // "Draadtype"
    OilDuct,    // "Oliekanaal"
    InsMat,     // insulation "Materiaal"
    ScreenMat,  // "ScreenMat"
    SheMat,     // screen "Materiaal"
    SheConfig,  // "Soort"
    BedMat,     // bedding "Materiaal"
    ArmConfig,  // "Configuratie"
    ArmMat,     // armour "Materiaal"
    ArmType,    // "Type"
    ArmLay,     // "Ligging draden"
    ServMat,    // outer sheath "Materiaal"
    PipeMat,    // "Pijpmateriaal"
};
inline constexpr int EditorLijstCount = 17;

// Every list, in the order of the groups on the form.
inline constexpr std::array<EditorLijst, EditorLijstCount> EditorLijsten{
    EditorLijst::NCond,    EditorLijst::CondConfig, EditorLijst::CondType, EditorLijst::CondMat,
    EditorLijst::WireType, EditorLijst::OilDuct,    EditorLijst::InsMat,   EditorLijst::ScreenMat,
    EditorLijst::SheMat,   EditorLijst::SheConfig,  EditorLijst::BedMat,   EditorLijst::ArmConfig,
    EditorLijst::ArmMat,   EditorLijst::ArmType,    EditorLijst::ArmLay,   EditorLijst::ServMat,
    EditorLijst::PipeMat};

// One entry of a list: its Dutch text and the value it stores (the ordinal of the enumeration,
// or the number itself for "Aantal" and "Draadtype"); -1 for an empty entry that stores nothing.
struct EditorLijstEntry {
    std::string_view Tekst;
    int Waarde;
};

// The entries of the list, in the order shown.
std::span<const EditorLijstEntry> EditorLijstEntries(EditorLijst lijst);
// The entry that stands for the type's value; -1 when none does.
int EditorLijstIndex(EditorLijst lijst, const TKabeltype &kabeltype);
// Stores the value of the entry into the type; false (the type unchanged) for an empty entry or
// an index outside the list. Modified is not touched.
bool EditorLijstStore(EditorLijst lijst, int index, TKabeltype &kabeltype);
// The lists that show no entry for a value none stands for; the others keep their selection.
bool EditorLijstShowsNoEntry(EditorLijst lijst);

// ---------------------------------------------------------------------------------------------
// The numeric fields

struct EditorVeld {
    std::string_view Control;        // the object name of the field on the form
    double TKabeltype::*Real;        // the field it edits, or null
    std::int32_t TKabeltype::*Whole; // the whole-number field it edits, or null
    double Max;                      // the minimum is 0
    std::string_view SpeakingName;   // the name in messages (the label where none is given)
};

std::span<const EditorVeld> EditorVelden();
// The field of that control name; null when none.
const EditorVeld *FindEditorVeld(std::string_view control);
double EditorVeldWaarde(const EditorVeld &veld, const TKabeltype &kabeltype);
// Stores the value when it differs from the field (a whole field takes the value rounded) and
// marks the type modified; true when it changed.
bool EditorVeldStore(const EditorVeld &veld, double waarde, TKabeltype &kabeltype);

// Why the value may not go into the field, in Dutch with the fields of the type workbook named
// ("T1 te groot: 20, D_COND + 2 × T1 69,8 groter dan D_SHE_EXT - 2 × T_SHE 43,4."): with it the
// layers of the type would shrink outward or the insulation would not fit inside its sheath or
// the cable (CheckKabeltypeDiameters), as the type reader and the calculation refuse them. Empty
// when the value may go in, and always for a type whose layers are already out of order, so that
// such a type can be mended one field at a time.
std::string EditorVeldBezwaar(const EditorVeld &veld, double waarde, const TKabeltype &kabeltype);

// ---------------------------------------------------------------------------------------------
// Rules

// The fields that depend on a list, enabled or not by the type's values.
struct EditorRegels {
    bool Diameter = true;  // conductor "Diameter": round conductors only
    bool Ovaal = false;    // the six oval diameters: oval conductors only
    bool Draadtype = true; // copper conductors only
    bool Di = false;       // an internal oil duct only
    bool Ribbels = false;  // "Doc" and "Dot": a corrugated screen only
};
EditorRegels BepaalEditorRegels(const TKabeltype &kabeltype);

// True when choosing the conductor shape of that entry is refused: a sector or oval conductor
// while the type has one core.
bool VormGeweigerd(const TKabeltype &kabeltype, int vormIndex);

// The area of the screen from its outer diameter and thickness, or of the armour from its inner
// and outer diameter, in whole mm² (halves to the even number). Without a needed diameter the
// Dutch warning comes back and the area is left as it was.
std::string HintAShe(const TKabeltype &kabeltype, double &area);
std::string HintATape(const TKabeltype &kabeltype, double &area);

// The cross-section: pixels per mm so that the cable's outer diameter spans 608 pixels (0.95
// without a diameter), drawn around the middle of a square of 641 pixels.
inline constexpr int SectieGrootte = 641;
inline constexpr int SectieMidden = 320;
float SectieZoom(double D_ext);

// ---------------------------------------------------------------------------------------------
// The copies

// One entry of the name list: its copy, owned while the form is shown.
struct EditorEntry {
    std::unique_ptr<TKabeltype> Kabeltype;
    bool ReadOnly = false;
};

// A name the library could not tell apart from another: why, in Dutch; empty when the name is
// fine. Blank names, names with a single quote and names equal without regard to case to
// another editable entry's are refused.
struct NaamBezwaar {
    std::string Reden;
    bool Ok() const { return Reden.empty(); }
};

class KabeltypeEditorLijst {
public:
    KabeltypeEditorLijst() = default;
    KabeltypeEditorLijst(const KabeltypeEditorLijst &) = delete;
    KabeltypeEditorLijst &operator=(const KabeltypeEditorLijst &) = delete;

    // Empties the lists, then a copy of every library type (not modified; its CopyObject points at
    // the library type, which is left untouched), then
    // when a location is given a read-only copy of the type of every living circuit whose type
    // has a name, named circuit + "." + type.
    void Vul(std::vector<std::unique_ptr<TKabeltype>> &library, const TNetwerk *netwerk);

    const std::vector<EditorEntry> &Entries() const { return m_entries; }
    int Count() const { return static_cast<int>(m_entries.size()); }
    TKabeltype *Kabeltype(int index) const;
    bool IsReadOnly(int index) const;
    const std::vector<std::unique_ptr<TKabeltype>> &DeletedLijstje() const { return m_deleted; }
    const std::vector<TKabeltype *> &ReadOnlyLijstje() const { return m_readOnly; }

    // A new all-zero type, modified, appended; its index.
    int Toevoegen();
    // A modified copy of the entry named name + " (" + duplicaat + ")", appended; its index.
    int Dupliceren(int index, const std::string &duplicaat);
    // Whether the entry may take the name.
    NaamBezwaar BeoordeelNaam(int index, const std::string &naam) const;
    // The new name when it differs (case counts) from the current one: the type marked
    // modified; true when it changed. The caller has judged the name.
    bool Hernoem(int index, const std::string &naam);
    // Moves the entry's copy to the deleted list (not for a read-only entry).
    void Verwijder(int index);

    int AantalVerwijderd() const { return static_cast<int>(m_deleted.size()); }
    int AantalGewijzigd() const;
    // The first new type or duplicate whose name the library could not tell apart, with the
    // reason; -1 when there is none.
    int OngeldigeNieuweNaam(NaamBezwaar &bezwaar) const;

    // Takes the changes over: each modified copy onto its library type or, new, at the end of
    // the library; each deleted library type out of the library and out of the lists of the
    // workbook that held it. Empties the lists.
    void NeemOver(std::vector<std::unique_ptr<TKabeltype>> &library, TGelezenTypen &gelezen);
    // Drops every copy; the library stays as it was.
    void Vergeet();

private:
    std::vector<EditorEntry> m_entries;
    std::vector<std::unique_ptr<TKabeltype>> m_deleted;
    std::vector<TKabeltype *> m_readOnly;
};

// The question on closing, when anything was deleted or changed; empty otherwise.
std::string SluitVraag(int verwijderd, int gewijzigd);
// The information after the changes were taken over.
std::string OvernameInformatie();

} // namespace kelvo
