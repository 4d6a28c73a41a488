/*
 * Builds the catalogue of attributes that can be chosen for circuits and for texts, as a tree of
 * at most two levels. Constant tables hold the entries; Fill walks through one of them, translates
 * the names and hangs each entry at the top or under the last group seen. The nodes own their
 * descriptions and children, while the pointers handed out are plain references into the tree,
 * valid until it is cleared. Lookups go by number, since names are translated and can occur twice.
 */
#include "reports/meta.h"

#include "base/vertaal.h"

#include <span>

namespace kelvo {

namespace {

// Has to equal the context in the VERTAAL_NOOP marks of the tables, because names are looked up at
// run time under this one.
constexpr const char *Context = "Attributen";

// One entry of a catalogue table; a group (number 0, kind "H") is followed by its children.
struct CatalogusRegel {
    // The key of an entry within its catalogue. Groups share 0, so a search for 0 finds the first
    // group and says nothing about a particular one.
    std::int32_t Roepnummer;
    const char *Naam;
    // Fill compares this with SoortGroep to tell groups from ordinary entries.
    char Soort;
    std::int32_t Lengte;
    // Shown in brackets behind the name; an empty unit leaves the brackets out.
    const char *Eenheid;
    // The calculation whose results the attribute shows, bGeen for plain input data. A group
    // carries the same value as its children.
    TBerekening Berekening;
    // Last and with a default, so that rows can leave it out; in these tables just the "Imax" row
    // gives it.
    std::int32_t Decimalen = 0;
};

// The order of the rows is the order in the tree, which is why the numbers jump (113, 117, 116). A
// group has no closing row: everything after it belongs to it until the next group, so entries for
// the top level must stand before "Kabeltype". The temperature names appear under both
// calculations, 201 to 205 and 301 to 305, and only the number tells them apart.
constexpr CatalogusRegel CircuitRegels[] = {
    {101, VERTAAL_NOOP("Attributen", "Nummer"), 'I', 5, "", bGeen},
    {102, VERTAAL_NOOP("Attributen", "Naam"), 'C', 25, "", bGeen},
    {113, VERTAAL_NOOP("Attributen", "Bijzonderheden"), 'C', 60, "", bGeen},
    {117, VERTAAL_NOOP("Attributen", "Bijzonderheden per kenmerk"), 'M', 60, "", bGeen},
    {116, VERTAAL_NOOP("Attributen", "Notitie"), 'C', 60, "", bGeen},
    {114, VERTAAL_NOOP("Attributen", "Selectie(s)"), 'C', 60, "", bGeen},
    {105, "X", 'D', 10, "mm", bGeen},
    {106, VERTAAL_NOOP("Attributen", "Diepte"), 'D', 10, "mm", bGeen},
    {121, VERTAAL_NOOP("Attributen", "Maximale geleidertemperatuur"), 'D', 10, "°C", bGeen},
    {122, VERTAAL_NOOP("Attributen", "Fasevolgorde"), 'C', 10, "", bGeen},
    {123, VERTAAL_NOOP("Attributen", "Aardschermverbinding"), 'C', 10, "", bGeen},
    {124, VERTAAL_NOOP("Attributen", "Luchtconfiguratie"), 'C', 10, "", bGeen},
    {125, VERTAAL_NOOP("Attributen", "Grondformatie"), 'C', 10, "", bGeen},
    {126, VERTAAL_NOOP("Attributen", "Kabelafstand"), 'D', 10, "mm", bGeen},
    {127, VERTAAL_NOOP("Attributen", "In buis"), 'B', 4, "", bGeen},
    {128, VERTAAL_NOOP("Attributen", "Alle kabels in één buis"), 'B', 4, "", bGeen},
    {129, VERTAAL_NOOP("Attributen", "Buismateriaal"), 'C', 10, "", bGeen},
    {130, VERTAAL_NOOP("Attributen", "Buisbinnendiameter"), 'D', 10, "mm", bGeen},
    {131, VERTAAL_NOOP("Attributen", "Buisbuitendiameter"), 'D', 10, "mm", bGeen},
    {132, VERTAAL_NOOP("Attributen", "Stroom"), 'D', 10, "A", bGeen},
    {133, VERTAAL_NOOP("Attributen", "Stroom vergrendelen"), 'B', 4, "", bGeen},
    {0, VERTAAL_NOOP("Attributen", "Kabeltype"), 'H', 0, "", bGeen},
    {141, VERTAAL_NOOP("Attributen", "Typenaam"), 'C', 45, "", bGeen},
    {143, VERTAAL_NOOP("Attributen", "Unom"), 'D', 10, "V", bGeen},
    {144, VERTAAL_NOOP("Attributen", "Aantal geleiders"), 'I', 1, "", bGeen},
    {145, VERTAAL_NOOP("Attributen", "Vorm van de geleider"), 'C', 10, "", bGeen},
    {146, VERTAAL_NOOP("Attributen", "Opbouw van de geleider"), 'C', 10, "", bGeen},
    {147, VERTAAL_NOOP("Attributen", "Materiaal van de geleider"), 'C', 10, "", bGeen},
    {148, VERTAAL_NOOP("Attributen", "Materiaal van de isolatie"), 'C', 10, "", bGeen},
    {149, VERTAAL_NOOP("Attributen", "Materiaal van het scherm"), 'C', 10, "", bGeen},
    {150, VERTAAL_NOOP("Attributen", "Materiaal van de afscherming"), 'C', 10, "", bGeen},
    {151, VERTAAL_NOOP("Attributen", "Soort afscherming"), 'C', 10, "", bGeen},
    {152, VERTAAL_NOOP("Attributen", "Materiaal van de bedding"), 'C', 10, "", bGeen},
    {153, VERTAAL_NOOP("Attributen", "Materiaal van de armering"), 'C', 10, "", bGeen},
    {154, VERTAAL_NOOP("Attributen", "Armeringsconfiguratie"), 'C', 10, "", bGeen},
    {155, VERTAAL_NOOP("Attributen", "Soort armering"), 'C', 10, "", bGeen},
    {156, VERTAAL_NOOP("Attributen", "Ligging van de draden tapes"), 'C', 10, "", bGeen},
    {157, VERTAAL_NOOP("Attributen", "Materiaal van de buitenmantel"), 'C', 10, "", bGeen},
    {158, VERTAAL_NOOP("Attributen", "Soort oliekanaal"), 'C', 10, "", bGeen},
    {159, VERTAAL_NOOP("Attributen", "Materiaal van de pijp"), 'C', 10, "", bGeen},
    {160, VERTAAL_NOOP("Attributen", "Geleideroppervlakte"), 'I', 4, "mm²", bGeen},
    {161, VERTAAL_NOOP("Attributen", "Diameter van een ronde geleider"), 'D', 10, "mm", bGeen},
    {162, VERTAAL_NOOP("Attributen", "Diameter van een intern oliekanaal"), 'D', 10, "mm", bGeen},
    {163, VERTAAL_NOOP("Attributen", "Grootste diameter van een ovale geleider"), 'D', 10, "mm",
     bGeen},
    {164, VERTAAL_NOOP("Attributen", "Kleinste diameter van een ovale geleider"), 'D', 10, "mm",
     bGeen},
    {165,
     VERTAAL_NOOP("Attributen", "Dikte van het isolatiemateriaal tussen geleider en afscherming"),
     'D', 10, "mm", bGeen},
    {166, VERTAAL_NOOP("Attributen", "Dikte van het geleiderscherm"), 'D', 10, "mm", bGeen},
    {167, VERTAAL_NOOP("Attributen", "Afschermingoppervlakte"), 'D', 10, "mm²", bGeen},
    {168, VERTAAL_NOOP("Attributen", "Externe diameter van een ronde afscherming"), 'D', 10, "mm",
     bGeen},
    {169,
     VERTAAL_NOOP("Attributen", "Buitendiameter over de toppen van een geribbelde afscherming"),
     'D', 10, "mm", bGeen},
    {170, VERTAAL_NOOP("Attributen", "Buitendiameter over de dalen van een geribbelde afscherming"),
     'D', 10, "mm", bGeen},
    {171,
     VERTAAL_NOOP("Attributen",
                  "Grootste diameter over de afzonderlijke afscherming van een ovale geleider"),
     'D', 10, "mm", bGeen},
    {172,
     VERTAAL_NOOP("Attributen",
                  "Kleinste diameter over de afzonderlijke afscherming van een ovale geleider"),
     'D', 10, "mm", bGeen},
    {173, VERTAAL_NOOP("Attributen", "Dikte van de afscherming"), 'D', 10, "mm", bGeen},
    {174, VERTAAL_NOOP("Attributen", "Dikte van de beddinglaag"), 'D', 10, "mm", bGeen},
    {175, VERTAAL_NOOP("Attributen", "Interne diameter van de armering"), 'D', 10, "mm", bGeen},
    {176, VERTAAL_NOOP("Attributen", "Externe diameter van de armering"), 'D', 10, "mm", bGeen},
    {177, VERTAAL_NOOP("Attributen", "Grootste diameter over de afzonderlijke armering"), 'D', 10,
     "mm", bGeen},
    {178, VERTAAL_NOOP("Attributen", "Kleinste diameter over de afzonderlijke armering"), 'D', 10,
     "mm", bGeen},
    {179, VERTAAL_NOOP("Attributen", "Diameter van de armeringsdraden"), 'D', 10, "mm", bGeen},
    {180, VERTAAL_NOOP("Attributen", "Oppervlakte van de armeringstape"), 'D', 10, "mm²", bGeen},
    {181, VERTAAL_NOOP("Attributen", "Aantal armeringsdraden"), 'I', 1, "", bGeen},
    {182, VERTAAL_NOOP("Attributen", "Interne diameter van de pijp"), 'D', 10, "mm", bGeen},
    {183, VERTAAL_NOOP("Attributen", "Externe diameter van de pijp"), 'D', 10, "mm", bGeen},
    {184, VERTAAL_NOOP("Attributen", "Externe diameter van de kabel"), 'D', 10, "mm", bGeen},
    {185, VERTAAL_NOOP("Attributen", "Diameter over de geslagen aders"), 'D', 10, "mm", bGeen},
    {186, VERTAAL_NOOP("Attributen", "Wiretype"), 'I', 1, "", bGeen},
    {0, VERTAAL_NOOP("Attributen", "Temperatuur"), 'H', 0, "", bTemp},
    {201, VERTAAL_NOOP("Attributen", "Tgeleider"), 'F', 6, "°C", bTemp},
    {202, VERTAAL_NOOP("Attributen", "Tafscherming"), 'F', 6, "°C", bTemp},
    {203, VERTAAL_NOOP("Attributen", "Tarmering"), 'F', 6, "°C", bTemp},
    {204, VERTAAL_NOOP("Attributen", "Tbuitenmantel"), 'F', 6, "°C", bTemp},
    {205, VERTAAL_NOOP("Attributen", "Tbuis"), 'F', 6, "°C", bTemp},
    {0, VERTAAL_NOOP("Attributen", "Maximale stroom"), 'H', 0, "", bStroom},
    {RoepnummerImax, "Imax", 'F', 8, "A", bStroom, 1},
    {301, VERTAAL_NOOP("Attributen", "Tgeleider"), 'F', 6, "°C", bStroom},
    {302, VERTAAL_NOOP("Attributen", "Tafscherming"), 'F', 6, "°C", bStroom},
    {303, VERTAAL_NOOP("Attributen", "Tarmering"), 'F', 6, "°C", bStroom},
    {304, VERTAAL_NOOP("Attributen", "Tbuitenmantel"), 'F', 6, "°C", bStroom},
    {305, VERTAAL_NOOP("Attributen", "Tbuis"), 'F', 6, "°C", bStroom},
};

// Number 101 also occurs among the circuits: numbers are unique within one catalogue, not across
// them. There are no groups here, so both entries become roots.
constexpr CatalogusRegel TekstRegels[] = {
    {101, VERTAAL_NOOP("Attributen", "Nummer"), 'I', 5, "", bGeen},
    {103, VERTAAL_NOOP("Attributen", "Tekst"), 'C', 60, "", bGeen},
};

// Replaces the contents of the tree by one table. Filling twice therefore does not double the
// entries, but node pointers obtained earlier are no longer valid afterwards.
void Fill(TAttribuutNodes &Nodes, std::span<const CatalogusRegel> regels)
{
    ClearAttribuutNodes(Nodes);
    // The group that receives the following entries; null until the first group row, which sends
    // the entries before it to the top level.
    TAttribuutNode *groep = nullptr;
    for (const CatalogusRegel &r : regels) {
        // Symbols ("X", "Imax") read the same in every language.
        const bool symbool = std::string_view(r.Naam) == "X" || std::string_view(r.Naam) == "Imax";
        // The translated text is stored in the node, so after a change of language the tree has to
        // be filled again to show it.
        const std::string naam = symbool ? std::string(r.Naam) : vertaal(Context, r.Naam);
        if (r.Soort == SoortGroep) {
            // A null parent makes every group a root, also when another group came before it, so
            // groups do not nest.
            groep = AddAttribuutNode(Nodes, nullptr, false, r.Roepnummer, naam, r.Soort, r.Lengte,
                                     r.Decimalen, r.Eenheid, r.Berekening);
        } else {
            // For circuits, "Nummer" arrives here without a group and becomes a root, while
            // "Typenaam" becomes a child of "Kabeltype".
            AddAttribuutNode(Nodes, groep, groep != nullptr, r.Roepnummer, naam, r.Soort, r.Lengte,
                             r.Decimalen, r.Eenheid, r.Berekening);
        }
    }
}

} // namespace

std::unique_ptr<TAttribuutBeschrijving>
CreateAttribuutBeschrijving(std::int32_t Roepnummer, const std::string &Naam, char Soort,
                            std::int32_t Lengte, std::int32_t Decimalen, const std::string &Eenheid,
                            TBerekening Berekening)
{
    // The caller becomes the owner of the new description. Nothing is checked: number, kind and
    // length are taken as given, and a number already in use is accepted.
    auto entry = std::make_unique<TAttribuutBeschrijving>();
    entry->Roepnummer = Roepnummer;
    entry->Naam = Naam;
    entry->Soort = Soort;
    entry->Lengte = Lengte;
    entry->Decimalen = Decimalen;
    entry->Eenheid = Eenheid;
    entry->Berekening = Berekening;
    return entry;
}

// Joins name and unit for display: "Unom" with "V" becomes "Unom [V]", and "Naam" without a unit
// stays "Naam".
std::string AttribuutCaption(const TAttribuutBeschrijving &entry)
{
    return entry.Eenheid.empty() ? entry.Naam : entry.Naam + " [" + entry.Eenheid + "]";
}

// Creates a node with its description and appends it to the tree, which owns it from then on.
// Parent must belong to the same tree, or be null for a root.
TAttribuutNode *AddAttribuutNode(TAttribuutNodes &Nodes, TAttribuutNode *Parent, bool AsChild,
                                 std::int32_t Roepnummer, const std::string &Naam, char Soort,
                                 std::int32_t Lengte, std::int32_t Decimalen,
                                 const std::string &Eenheid, TBerekening Berekening)
{
    auto node = std::make_unique<TAttribuutNode>();
    node->Data = CreateAttribuutBeschrijving(Roepnummer, Naam, Soort, Lengte, Decimalen, Eenheid,
                                             Berekening);
    // The caption is derived from the description, so the description has to be in place first. A
    // later change to the name or unit does not reach the caption by itself.
    node->Caption = AttribuutCaption(*node->Data);
    // Three cases: no Parent gives a root, AsChild puts the node under Parent, and otherwise it
    // becomes a sibling of Parent. A sibling of a root has a null parent again and so becomes a
    // root too.
    TAttribuutNode *const parent =
        Parent == nullptr ? nullptr : (AsChild ? Parent : Parent->Parent);
    node->Parent = parent;
    // The node goes to the end of the chosen list, so a sibling does not necessarily stand
    // directly behind the node given as Parent.
    auto &list = parent == nullptr ? Nodes.Roots : parent->Children;
    list.push_back(std::move(node));
    // After the move the local pointer is empty, so the address is taken from the list. The node
    // itself stays where it is when the list grows, which keeps returned pointers usable.
    return list.back().get();
}

void ClearAttribuutNodes(TAttribuutNodes &Nodes)
{
    // The roots own their children, so this destroys the whole tree.
    Nodes.Roots.clear();
}

// Searches the roots in order, each followed by its children, and returns the first match or null.
// Deeper levels are not visited, which suits the trees that Fill makes; a catalogue with nested
// groups would need a recursive search here.
const TAttribuutNode *FindAttribuutNode(const TAttribuutNodes &Nodes, std::int32_t Roepnummer)
{
    for (const auto &root : Nodes.Roots) {
        // A node without a description is passed over, but its children are still searched.
        if (root->Data != nullptr && root->Data->Roepnummer == Roepnummer) {
            return root.get();
        }
        for (const auto &child : root->Children) {
            if (child->Data != nullptr && child->Data->Roepnummer == Roepnummer) {
                return child.get();
            }
        }
    }
    return nullptr;
}

// Drops whatever the tree held, including a catalogue of texts, before the circuit entries go in.
void FillCircuitAttributes(TAttribuutNodes &Nodes)
{
    Fill(Nodes, CircuitRegels);
}

void FillTekstAttributes(TAttribuutNodes &Nodes)
{
    Fill(Nodes, TekstRegels);
}

} // namespace kelvo
