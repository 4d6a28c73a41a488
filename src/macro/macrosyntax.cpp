#include "macro/macrosyntax.h"

#include "base/vertaal.h"
#include "macro/macrooperand.h"
#include "macro/macrostatements.h"

#include <array>

namespace kelvo {

namespace {

constexpr std::array<std::string_view, 70> Keywords{
    "set",
    "add",
    "subtract",
    "multiply",
    "divide",
    "setselection",
    "addselection",
    "subtractselection",
    "multiplyselection",
    "divideselection",
    "forselection",
    "forselected",
    "for",
    "while",
    "if",
    "else",
    "repeat",
    "until",
    "loop",
    "end",
    "temperature",
    "maxcurrent",
    "open",
    "close",
    "saveas",
    "addsheets",
    "getsheets",
    "clearsheet",
    "title",
    "gettitle",
    "setscreenupdating",
    "write",
    "read",
    "bold",
    "fontcolor",
    "backcolor",
    "border",
    "merge",
    "align",
    "fit",
    "freezepanes",
    "addformatcondition",
    "copy",
    "put",
    "get",
    "textresultcolor",
    "text",
    "debug",
    "shownetwork",
    "opennetwork",
    "savenetwork",
    "restorenetwork",
    "storenetwork",
    "exportnetwork",
    "input",
    "store",
    "restore",
    "tfopenforread",
    "tfopenforwrite",
    "tfread",
    "tfreadln",
    "tfwrite",
    "tfwriteln",
    "tfclose",
    "viewcolor",
    "view",
    "procedure",
    "call",
    "addselectedtoselection",
    "createdir",
};

// The property groups 1 to 10 of the completion list.
constexpr std::string_view Group1[] = {"property Name: Text", "property Sort: Text",
                                       "property MainSort: Integer"};
constexpr std::string_view Group2[] = {
    "property Specifics: Text", "property Selected: Boolean", "property Live: Boolean",
    "property Alive: Boolean",  "property Sheets: Text",      "property Note: Text",
    "property Active: Boolean", "property Deleted: Boolean",  "property Selections: Text"};
constexpr std::string_view Group3[] = {"property Color: Integer", "property Comment: Text"};
constexpr std::string_view Group4[] = {"property Nr: Integer"};
constexpr std::string_view Group5[] = {"property X: Real",
                                       "property Depth: Real",
                                       "property CabletypeName: String",
                                       "property MaxConductorTemperature: Real",
                                       "property Configuration: Integer",
                                       "property AirConfiguration: Integer",
                                       "property Bonding: Integer",
                                       "property MinorLength1: Integer",
                                       "property MinorLength2: Integer",
                                       "property MinorLength3: Integer",
                                       "property PhaseSequence: Integer",
                                       "property Distance: Real",
                                       "property #Horizontal: Integer",
                                       "property DistanceHorizontal: Real",
                                       "property #Vertical: Integer",
                                       "property DistanceVertical: Real",
                                       "property CableInDuct: boolean",
                                       "property CablesInOneDuct: boolean",
                                       "property DuctMaterial: Integer",
                                       "property DuctInner: Real",
                                       "property DuctOuter: Real",
                                       "property Current: Real",
                                       "property CurrentLock: Boolean",
                                       "property OwnT4: Real",
                                       "property HeatSourceAsHeat: Boolean",
                                       "property HeatSourceHeat: Real",
                                       "property HeatSourceTemperature: Real"};
constexpr std::string_view Group6[] = {"property Result: Text"};
constexpr std::string_view Group7[] = {
    "property Current_runtime: Real", "property T_Conductor: Real", "property T_Screen: Real",
    "property T_Arm: Real",           "property T_Serving: Real",   "property T_Duct: Real"};
constexpr std::string_view Group8[] = {"property ConstantP: Real", "property ConstantQ: Real"};
constexpr std::string_view Group9[] = {"property Scaling0..Scaling39: Real",
                                       "property Growth1..Growth30: Real",
                                       "property GrowthSort: Integer"};
constexpr std::string_view Group10[] = {
    "property Bool: Boolean",  "property Bool1: Boolean",  "property Bool2: Boolean",
    "property Real: Real",     "property Real1: Real",     "property Real2: Real",
    "property String: Text",   "property String1: Text",   "property String2: Text",
    "property Object: Object", "property Object1: Object", "property Object2: Object"};

constexpr std::array<std::span<const std::string_view>, 10> Groups{
    Group1, Group2, Group3, Group4, Group5, Group6, Group7, Group8, Group9, Group10};

// Bit n - 1 set: group n belongs to the kind.
constexpr unsigned GroupBits(std::initializer_list<int> groups)
{
    unsigned bits = 0;
    for (int g : groups) {
        bits |= 1u << (g - 1);
    }
    return bits;
}

unsigned GroupsOfKind(std::int32_t code)
{
    switch (code) {
    case okwEnvironment:
    case okwBranch:
        return GroupBits({1, 2, 4, 6, 10});
    case okwCircuit:
        return GroupBits({1, 2, 4, 5, 6, 7, 10});
    case okwLoadBehaviour:
        return GroupBits({1, 4, 8});
    case okwLoadGrowth:
        return GroupBits({1, 4, 9});
    case okwSelection:
        return GroupBits({1});
    case okwSheet:
        return GroupBits({1, 3, 4});
    default:
        return 0;
    }
}

constexpr std::string_view ColorHint = "BestandsIndex, Blad, Rij1, Kolom1, Rij2, Kolom2, Kleur";

constexpr std::array<std::string_view, 7> Openers{"for",   "forselection", "if",       "loop",
                                                  "while", "repeat",       "procedure"};
constexpr std::array<std::string_view, 2> Closers{"end", "until"};

constexpr std::string_view SetLines[] = {"Set("};
constexpr std::string_view AddLines[] = {"Add("};
constexpr std::string_view MultiplyLines[] = {"Multiply("};
constexpr std::string_view SetSelectionLines[] = {"SetSelection("};
constexpr std::string_view ForSelectionLines[] = {"ForSelection(", "", "End"};
constexpr std::string_view ForLines[] = {"For(", "", "End"};
constexpr std::string_view WhileLines[] = {"While(", "", "End"};
constexpr std::string_view IfLines[] = {"If(", "", "Else", "", "End"};
constexpr std::string_view RepeatLines[] = {"Repeat", "", "Until("};
constexpr std::string_view LoopLines[] = {"Loop(", "", "End"};
constexpr std::string_view WriteLines[] = {"Write("};
constexpr std::string_view TextLines[] = {"Text("};
constexpr std::string_view InputLines[] = {"Input("};
constexpr std::string_view ProcedureLines[] = {"Procedure("};
constexpr std::string_view CallLines[] = {"Call("};

constexpr std::array<MacroSnippet, 15> Snippets{{
    {VERTAAL_NOOP("MacroEditor", "Zetten"), SetLines},
    {VERTAAL_NOOP("MacroEditor", "Optellen"), AddLines},
    {VERTAAL_NOOP("MacroEditor", "Vermenigvuldigen"), MultiplyLines},
    {VERTAAL_NOOP("MacroEditor", "Zetten voor een selectie"), SetSelectionLines},
    {VERTAAL_NOOP("MacroEditor", "Doorlopen van een selectie"), ForSelectionLines},
    {VERTAAL_NOOP("MacroEditor", "Doorlopen van objecten"), ForLines},
    {VERTAAL_NOOP("MacroEditor", "Zolang"), WhileLines},
    {VERTAAL_NOOP("MacroEditor", "Als"), IfLines},
    {VERTAAL_NOOP("MacroEditor", "Totdat"), RepeatLines},
    {VERTAAL_NOOP("MacroEditor", "Lus"), LoopLines},
    {VERTAAL_NOOP("MacroEditor", "Rapporteren naar Excel"), WriteLines},
    {VERTAAL_NOOP("MacroEditor", "Rapporteren naar tekst"), TextLines},
    {VERTAAL_NOOP("MacroEditor", "Invoer van de gebruiker"), InputLines},
    {VERTAAL_NOOP("MacroEditor", "Definiëren van een procedure"), ProcedureLines},
    {VERTAAL_NOOP("MacroEditor", "Aanroepen van een procedure"), CallLines},
}};

// Every parameter hint of the statement table, for the translation list (context "MacroHint").
constexpr std::string_view HintTexts[] = {
    VERTAAL_NOOP("MacroHint", "ArrayIndex, Rij, Kolom, Variabele/Object.Attribuut"),
    VERTAAL_NOOP("MacroHint", "ArrayIndex, Rij, Kolom, Waarde"),
    VERTAAL_NOOP("MacroHint",
                 "ArrayIndex, Rij1, Kolom1, Rij2, Kolom2, NaarBestandsIndex, NaarBlad, Rij, Kolom"),
    VERTAAL_NOOP("MacroHint", "BestandsIndex"),
    VERTAAL_NOOP("MacroHint", "BestandsIndex, Aantal"),
    VERTAAL_NOOP("MacroHint", "BestandsIndex, BestandsNaam"),
    VERTAAL_NOOP("MacroHint", "BestandsIndex, BestandsNaam, Separator"),
    VERTAAL_NOOP("MacroHint", "BestandsIndex, Blad"),
    VERTAAL_NOOP("MacroHint", "BestandsIndex, Blad, Rij, Kolom"),
    VERTAAL_NOOP("MacroHint", "BestandsIndex, Blad, Rij, Kolom, Variabele/Object.Attribuut"),
    VERTAAL_NOOP("MacroHint", "BestandsIndex, Blad, Rij, Kolom, Waarde"),
    VERTAAL_NOOP("MacroHint", "BestandsIndex, Blad, Rij1, Kolom1, Rij2, Kolom2"),
    VERTAAL_NOOP("MacroHint", "BestandsIndex, Blad, Rij1, Kolom1, Rij2, Kolom2, Alignment"),
    VERTAAL_NOOP("MacroHint", "BestandsIndex, Blad, Rij1, Kolom1, Rij2, Kolom2, ConditieType, "
                              "Operator, Formule, FontKleur, CelKleur"),
    VERTAAL_NOOP("MacroHint", "BestandsIndex, Blad, Rij1, Kolom1, Rij2, Kolom2, Kleur"),
    VERTAAL_NOOP("MacroHint",
                 "BestandsIndex, Blad, Rij1, Kolom1, Rij2, Kolom2, NaarArrayIndex, Rij, Kolom"),
    VERTAAL_NOOP("MacroHint",
                 "BestandsIndex, Blad, Rij1, Kolom1, Rij2, Kolom2, NaarBlad, Rij, Kolom"),
    VERTAAL_NOOP("MacroHint", "BestandsIndex, Blad, Titel"),
    VERTAAL_NOOP("MacroHint", "BestandsIndex, Blad, Variabele"),
    VERTAAL_NOOP("MacroHint", "BestandsIndex, Variabele"),
    VERTAAL_NOOP("MacroHint",
                 "BestandsIndex, Variabele/Object.Attribuut, [Variabele/Object.Attribuut]"),
    VERTAAL_NOOP("MacroHint", "BestandsIndex, Waarde, [Waarde]"),
    VERTAAL_NOOP("MacroHint", "BestandsNaam"),
    VERTAAL_NOOP("MacroHint", "ExtendedObject, ObjectVariabele"),
    VERTAAL_NOOP("MacroHint", "Kleur"),
    VERTAAL_NOOP("MacroHint", "Mapnaam"),
    VERTAAL_NOOP("MacroHint", "NetwerkIndex"),
    VERTAAL_NOOP("MacroHint", "Object, Kleur"),
    VERTAAL_NOOP("MacroHint", "Object, Waarde, [Waarde]"),
    VERTAAL_NOOP("MacroHint", "Object.Attribuut, Waarde"),
    VERTAAL_NOOP("MacroHint", "ProcedureNaam"),
    VERTAAL_NOOP("MacroHint", "Selectienaam"),
    VERTAAL_NOOP("MacroHint", "Variabele, Van, Naar, Stap"),
    VERTAAL_NOOP("MacroHint", "Variabele/Object.Attribuut, Kenmerk"),
    VERTAAL_NOOP("MacroHint", "Variabele/Object.Attribuut, Waarde"),
    VERTAAL_NOOP("MacroHint", "Waarde, [Waarde]"),
    VERTAAL_NOOP("MacroHint", "Waarde1, Vergelijkingsteken, Waarde2"),
    VERTAAL_NOOP("MacroHint", "[Naam]"),
};

} // namespace

void FillMacroKeywords(TStringList &list)
{
    list.assign(Keywords.begin(), Keywords.end());
}

void MacroPropertyList(std::string_view kindWord, TStringList &list)
{
    list.clear();
    std::int32_t code = 0;
    std::int32_t error = 0;
    ObjectKindCode(kindWord, code, error);
    if (error != 0) {
        return;
    }
    const unsigned bits = GroupsOfKind(code);
    for (std::size_t g = 0; g < Groups.size(); ++g) {
        if ((bits >> g) & 1u) {
            list.insert(list.end(), Groups[g].begin(), Groups[g].end());
        }
    }
}

void MacroParameterHint(std::string_view keyword, std::string &hint)
{
    hint.clear();
    if (keyword == "COLOR") {
        hint = ColorHint;
        return;
    }
    for (const MacroStatement &statement : MacroStatementTable()) {
        if (statement.Keyword == keyword) {
            hint = statement.Hint;
            return;
        }
    }
}

std::span<const std::string_view> MacroBlockOpeners()
{
    return Openers;
}

std::span<const std::string_view> MacroBlockClosers()
{
    return Closers;
}

std::span<const std::string_view> MacroHintTexts()
{
    return HintTexts;
}

std::span<const MacroSnippet> MacroSnippets()
{
    return Snippets;
}

} // namespace kelvo
