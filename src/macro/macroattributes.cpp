#include "macro/macroattributes.h"

#include "base/localesettings.h"
#include "base/utils.h"
#include "macro/macrocontext.h"
#include "macro/macroerrors.h"
#include "macro/macrooperand.h"
#include "model/deleted.h"
#include "model/netutils.h"
#include "model/objref.h"
#include "model/opties.h"
#include "model/statemode.h"
#include "model/zoek.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <optional>
#include <unordered_map>
#include <vector>

namespace kelvo {

namespace {

struct AttributeTable {
    std::vector<TMacroAttribute> items;
    std::unordered_map<std::string, std::size_t> byName;
    std::unordered_map<std::int32_t, std::size_t> byCode;

    void Add(std::string name, std::int32_t code, TValueType type, TAttributeSetter setter = asNone,
             bool calculationInput = false)
    {
        byName.emplace(name, items.size());
        byCode.emplace(code, items.size()); // the first name of a code stays its own
        items.push_back(TMacroAttribute{std::move(name), code, type, setter, calculationInput});
    }
};

const AttributeTable &Attributes()
{
    static const AttributeTable table = [] {
        AttributeTable t;
        t.Add("SYSTEM.DATE", 1001, vString);
        t.Add("SYSTEM.TIME", 1002, vString);
        t.Add("SYSTEM.TIMESTAMP", 1003, vReal);

        t.Add("OPTIONS.VERSION", 2010, vString);
        t.Add("OPTIONS.TYPEFILE", 2011, vString);
        t.Add("OPTIONS.NETWORKDIR", 2012, vString);
        t.Add("OPTIONS.MACRODIR", 2013, vString);
        t.Add("OPTIONS.TEMPDIR", 2014, vString);
        t.Add("OPTIONS.BACKUPDIR", 2015, vString);

        t.Add("LOCATION.FILENAME", 3001, vString);
        t.Add("LOCATION.FILEPATH", 3002, vString);
        t.Add("LOCATION.FILEDIR", 3003, vString);
        t.Add("LOCATION.RESULT", 3011, vString);
        t.Add("LOCATION.CLIENT", 3041, vString);
        t.Add("LOCATION.PLACE", 3042, vString);
        t.Add("LOCATION.COUNTRY", 3043, vString);
        t.Add("LOCATION.PROJECT", 3044, vString);
        t.Add("LOCATION.DESCRIPTION", 3045, vString);
        t.Add("LOCATION.VERSION", 3046, vString);
        t.Add("LOCATION.STATE", 3047, vString);
        t.Add("LOCATION.BY", 3048, vString);

        t.Add("ENVIRONMENT.LAY", 4001, vString, asLayKeyword);
        t.Add("ENVIRONMENT.GROUNDTEMPERATURE", 4002, vReal, asReal, true);
        t.Add("ENVIRONMENT.GROUNDRESISTANCE", 4003, vReal, asReal, true);
        t.Add("ENVIRONMENT.DRYGROUNDRESISTANCE", 4004, vReal, asReal, true);
        t.Add("ENVIRONMENT.WETGROUNDRESISTANCE", 4005, vReal, asReal, true);
        t.Add("ENVIRONMENT.CRITICALISOTHERM", 4006, vReal, asReal, true);
        t.Add("ENVIRONMENT.MAXCABLESERVINGTEMPERATURE", 4007, vReal, asReal, true);
        t.Add("ENVIRONMENT.INTENSITY", 4008, vReal, asInteger, true);
        t.Add("ENVIRONMENT.AIRTEMPERATURE", 4009, vReal, asReal, true);
        t.Add("ENVIRONMENT.FREQUENCY", 4010, vReal, asReal, true);
        t.Add("ENVIRONMENT.EQUALLOADEDCIRCUITS", 4011, vBoolean, asBoolean, true);
        t.Add("ENVIRONMENT.HEATDIFFUSIVITY", 4012, vReal, asReal, true);
        t.Add("ENVIRONMENT.CABLESINTRENCH", 4021, vBoolean, asBoolean);
        t.Add("ENVIRONMENT.TRENCHFILLING", 4022, vString);
        t.Add("ENVIRONMENT.TRENCHFILLINGRESISTANCE", 4023, vReal, asReal, true);
        t.Add("ENVIRONMENT.TRENCHPERIMETER", 4024, vReal, asReal, true);

        t.Add("CIRCUIT.NR", 26001, vReal);
        t.Add("CIRCUIT.NAME", 26002, vString);
        t.Add("CIRCUIT.MAINSORT", 26003, vReal);
        t.Add("CIRCUIT.SORT", 26004, vString);
        t.Add("CIRCUIT.SPECIFICS", 26007, vString, asParticulars);
        t.Add("CIRCUIT.NOTE", 26010, vString);
        t.Add("CIRCUIT.X", 26011, vReal, asReal, true);
        t.Add("CIRCUIT.DEPTH", 26012, vReal, asReal, true);
        t.Add("CIRCUIT.CABLETYPENAME", 26013, vString, asCableType, true);
        t.Add("CIRCUIT.MAXCONDUCTORTEMPERATURE", 26014, vReal, asInteger, true);
        t.Add("CIRCUIT.CONFIGURATION", 26015, vString, asEnumKeyword);
        t.Add("CIRCUIT.AIRCONFIGURATION", 26016, vString, asEnumKeyword);
        t.Add("CIRCUIT.BONDING", 26017, vString, asEnumKeyword);
        t.Add("CIRCUIT.PHASESEQUENCE", 26018, vString, asEnumKeyword);
        t.Add("CIRCUIT.DISTANCE", 26019, vReal, asReal, true);
        t.Add("CIRCUIT.#HORIZONTAL", 26020, vReal, asInteger, true);
        t.Add("CIRCUIT.DISTANCEHORIZONTAL", 26021, vReal, asReal, true);
        t.Add("CIRCUIT.#VERTICAL", 26022, vReal, asInteger, true);
        t.Add("CIRCUIT.DISTANCEVERTICAL", 26023, vReal, asReal, true);
        t.Add("CIRCUIT.CABLEINDUCT", 26024, vBoolean, asBoolean, true);
        t.Add("CIRCUIT.CABLESINONEDUCT", 26025, vBoolean, asBoolean, true);
        t.Add("CIRCUIT.DUCTMATERIAL", 26026, vString);
        t.Add("CIRCUIT.DUCTINNER", 26027, vReal, asReal, true);
        t.Add("CIRCUIT.DUCTOUTER", 26028, vReal, asReal, true);
        t.Add("CIRCUIT.CURRENT", 26029, vReal, asReal, true);
        t.Add("CIRCUIT.CURRENTLOCK", 26030, vBoolean, asBoolean, true);
        t.Add("CIRCUIT.OWNT4", 26031, vReal, asReal, true);
        t.Add("CIRCUIT.HEATSOURCEASHEAT", 26032, vBoolean, asBoolean, true);
        t.Add("CIRCUIT.HEATSOURCEHEAT", 26033, vReal, asReal, true);
        t.Add("CIRCUIT.HEATSOURCETEMPERATURE", 26034, vReal, asReal, true);
        for (int k = 1; k <= 3; ++k) {
            t.Add("CIRCUIT.MINORLENGTH" + std::to_string(k), 26034 + k, vReal, asInteger, true);
        }
        t.Add("CIRCUIT.LIVE", 26041, vBoolean);
        t.Add("CIRCUIT.ALIVE", 26042, vBoolean);
        t.Add("CIRCUIT.SELECTED", 26043, vBoolean, asBoolean);
        t.Add("CIRCUIT.SHEETS", 26044, vString);
        t.Add("CIRCUIT.ACTIVE", 26045, vBoolean);
        t.Add("CIRCUIT.DELETED", 26046, vBoolean, asBoolean, true);
        t.Add("CIRCUIT.SELECTIONS", 26047, vString);
        const char *suffixes[] = {"", "1", "2"};
        for (int k = 0; k < 3; ++k) {
            t.Add(std::string("CIRCUIT.BOOL") + suffixes[k], 26051 + k, vBoolean, asBoolean);
        }
        for (int k = 0; k < 3; ++k) {
            t.Add(std::string("CIRCUIT.REAL") + suffixes[k], 26054 + k, vReal, asReal);
        }
        for (int k = 0; k < 3; ++k) {
            t.Add(std::string("CIRCUIT.STRING") + suffixes[k], 26057 + k, vString, asText);
        }
        for (int k = 0; k < 3; ++k) {
            t.Add(std::string("CIRCUIT.OBJECT") + suffixes[k], 26060 + k, vObject, asObject);
        }
        t.Add("CIRCUIT.RESULT", 26501, vString);
        t.Add("CIRCUIT.CURRENT_RUNTIME", 26502, vReal);
        t.Add("CIRCUIT.T_CONDUCTOR", 26511, vReal);
        t.Add("CIRCUIT.T_SCREEN", 26512, vReal);
        t.Add("CIRCUIT.T_ARM", 26513, vReal);
        t.Add("CIRCUIT.T_SERVING", 26514, vReal);
        t.Add("CIRCUIT.T_DUCT", 26515, vReal);

        t.Add("LOADBEHAVIOUR.NR", 60001, vReal);
        t.Add("LOADBEHAVIOUR.NAME", 60002, vString);
        t.Add("LOADBEHAVIOUR.MAINSORT", 60003, vReal);
        t.Add("LOADBEHAVIOUR.SORT", 60004, vString);
        t.Add("LOADBEHAVIOUR.CONSTANTP", 60011, vReal, asSmallInteger, true);
        t.Add("LOADBEHAVIOUR.CONSTANTQ", 60012, vReal, asSmallInteger, true);

        t.Add("LOADGROWTH.NR", 61001, vReal);
        t.Add("LOADGROWTH.NAME", 61002, vString);
        t.Add("LOADGROWTH.MAINSORT", 61003, vReal);
        t.Add("LOADGROWTH.SORT", 61004, vString);
        t.Add("LOADGROWTH.GROWTHSORT", 61011, vReal);
        t.Add("LOADGROWTH.SCALING", 61020, vReal, asReal, true);
        for (int k = 0; k <= 30; ++k) {
            t.Add("LOADGROWTH.SCALING" + std::to_string(k), 61020 + k, vReal, asReal, true);
        }
        t.Add("LOADGROWTH.GROWTH", 61061, vReal, asReal, true);
        for (int k = 1; k <= 30; ++k) {
            t.Add("LOADGROWTH.GROWTH" + std::to_string(k), 61060 + k, vReal, asReal, true);
        }

        t.Add("SELECTION.NAME", 62002, vString);
        t.Add("SELECTION.MAINSORT", 62003, vReal);
        t.Add("SELECTION.SORT", 62004, vString);
        t.Add("SELECTION.#OBJECTS", 62011, vReal);

        t.Add("SHEET.NR", 63001, vReal);
        t.Add("SHEET.NAME", 63002, vString);
        t.Add("SHEET.MAINSORT", 63003, vReal);
        t.Add("SHEET.SORT", 63004, vString);
        t.Add("SHEET.COMMENT", 63011, vString);
        t.Add("SHEET.COLOR", 63012, vReal);
        return t;
    }();
    return table;
}

std::string JoinList(const std::vector<std::string> &items)
{
    std::string s;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) {
            s += "; ";
        }
        s += items[i];
    }
    return s;
}

std::string FolderOfFile(const std::string &fileName)
{
    if (fileName.empty()) {
        return {};
    }
    return std::filesystem::path(fileName).parent_path().string();
}

// The object of the code's range: the given one when it is of the right class, else the one
// the name finds; null when there is none.
ModelObject *ObjectForCode(TNetwerk &netwerk, std::int32_t code, ModelObject *object,
                           std::string_view name)
{
    if (object != nullptr) {
        if (code >= 21001 && code <= 27999) {
            return dynamic_cast<TTak *>(object);
        }
        if (code >= 60001 && code <= 60999) {
            return dynamic_cast<TGedrag *>(object);
        }
        if (code >= 61001 && code <= 61999) {
            return dynamic_cast<TGroei *>(object);
        }
        if (code >= 62001 && code <= 62999) {
            return dynamic_cast<TSelectie *>(object);
        }
        if (code >= 63001 && code <= 63999) {
            return dynamic_cast<TSheet *>(object);
        }
        return nullptr;
    }
    if (code >= 26001 && code <= 27999) {
        return FindTakByName(netwerk, tsCircuit, name, smNietVerwijderd);
    }
    if (code >= 60001 && code <= 60999) {
        return FindGedragByName(netwerk, name);
    }
    if (code >= 61001 && code <= 61999) {
        return FindGroeiByName(netwerk, name);
    }
    if (code >= 62001 && code <= 62999) {
        return FindSelectieByName(netwerk, name);
    }
    if (code >= 63001 && code <= 63999) {
        return FindSheetByName(netwerk, name);
    }
    return nullptr;
}

// The attributes that need no object.
bool ReadRunAttribute(MacroContext &context, std::int32_t code, TTypedValue &result)
{
    const TNetwerk &n = *context.Netwerk;
    // A text macro comes with a location, maybe from someone else, and its labels may be
    // printed and sent back: it is not told where the user's files are.
    const TOptions *options = context.TextMacro ? nullptr : GlobalOptions.get();
    auto text = [&result](std::string s) {
        result = TTypedValue::Text(s);
        return true;
    };
    auto number = [&result](double x) {
        result = TTypedValue::Number(x);
        return true;
    };
    const TNetwerkEigenschappen *e = n.Eigenschappen.get();
    const TOmgeving *o = n.Omgeving.get();
    switch (code) {
    case 1001:
        return text(FormatShortDate(MacroNow()));
    case 1002:
        return text(FormatLongTime(MacroNow()));
    case 1003: {
        const double now = MacroNow();
        return number((now - std::floor(now)) * 86400.0);
    }
    case 2010:
        return text(AppVersionText);
    case 2011:
        return text(options ? options->TypeFile1 : std::string());
    case 2012:
        return text(options ? options->Dir_NetwerkFiles : std::string());
    case 2013:
        return text(options ? options->Dir_MacroFiles : std::string());
    case 2014:
        return text(options ? options->Dir_Temp : std::string());
    case 2015:
        return text(options ? options->Dir_Backup : std::string());
    case 3001:
        return text(n.FileNaam.empty() ? std::string()
                                       : std::filesystem::path(n.FileNaam).filename().string());
    case 3002: {
        const std::string folder = FolderOfFile(n.FileNaam);
        return text(folder.empty() || folder.back() == '/' ? folder : folder + "/");
    }
    case 3003:
        return text(FolderOfFile(n.FileNaam));
    case 3011:
        return text(ResultWord(context.ResultKind, n.Resultaten));
    case 3041:
        return text(e ? e->Klant : std::string());
    case 3042:
        return text(e ? e->Plaats : std::string());
    case 3043:
        return text(e ? e->Land : std::string());
    case 3044:
        return text(e ? e->Project : std::string());
    case 3045:
        return text(e ? e->Omschrijving : std::string());
    case 3046:
        return text(e ? e->Versie : std::string());
    case 3047:
        return text(e ? e->Status : std::string());
    case 3048:
        return text(e ? e->Door : std::string());
    default:
        break;
    }
    if (o == nullptr) {
        return false;
    }
    switch (code) {
    case 4001:
        return text(GetLayKeyword(o->Lay));
    case 4002:
        return number(o->ThetaAmb_Ondergronds);
    case 4003:
        return number(o->RhoGround);
    case 4004:
        return number(o->RhoDry);
    case 4005:
        return number(o->RhoWet);
    case 4006:
        return number(o->ThetaX_Gedeeltelijk);
    case 4007:
        return number(o->ThetaX_Voorkomen);
    case 4008:
        return number(o->HSol);
    case 4009:
        return number(o->ThetaAmb_Bovengronds);
    case 4010:
        return number(o->freq);
    case 4011:
        result = TTypedValue::Boolean(o->GelijkbelasteCircuits);
        return true;
    case 4012:
        return number(o->Warmtediffusiviteit);
    case 4021:
        result = TTypedValue::Boolean(o->Geul.CableInTrough);
        return true;
    case 4022:
        return text(GetTroughFillingKeyword(o->Geul.TroughFilling));
    case 4023:
        return number(o->Geul.RhoFilling);
    case 4024:
        return number(o->Geul.Perimeter);
    default:
        return false;
    }
}

bool ReadBranchAttribute(MacroContext &context, std::int32_t code, TTak &tak, TTypedValue &result,
                         std::int32_t &err)
{
    auto text = [&result](std::string s) {
        result = TTypedValue::Text(s);
        return true;
    };
    auto number = [&result](double x) {
        result = TTypedValue::Number(x);
        return true;
    };
    auto boolean = [&result](bool b) {
        result = TTypedValue::Boolean(b);
        return true;
    };
    switch (code) {
    case 26001:
        return number(tak.Nr);
    case 26002:
        return text(tak.Naam);
    case 26003:
        return number(2);
    case 26007:
        return text(JoinList(tak.Bijzonderheden));
    case 26010:
        return text(tak.Notitie);
    case 26041:
        return boolean(IsTakInMode(tak, context.Sheet, smAanwezigOpBlad));
    case 26042:
        return boolean(IsTakInMode(tak, context.Sheet, smZichtbaarOpBlad));
    case 26043:
        return boolean(tak.Selected);
    case 26044: {
        std::vector<std::string> names;
        for (const auto &p : tak.Presentaties) {
            if (p && !IsPresentatieDeleted(p.get()) && p->Sheet != nullptr) {
                names.push_back(p->Sheet->Naam);
            }
        }
        return text(JoinList(names));
    }
    case 26045:
        return boolean(IsTakInModeNoSheet(tak, smNietVerwijderd2));
    case 26046:
        return boolean(!IsTakInModeNoSheet(tak, smNietVerwijderd));
    case 26047: {
        std::vector<std::string> names;
        for (const auto &s : context.Netwerk->SelectieLijst) {
            if (s && !s->Deleted) {
                for (const TZelmarObject *z : s->ZelmarObjecten) {
                    if (z == &tak) {
                        names.push_back(s->Naam);
                        break;
                    }
                }
            }
        }
        return text(JoinList(names));
    }
    case 26051:
    case 26052:
    case 26053:
        return boolean(tak.MacroBool[code - 26051]);
    case 26054:
    case 26055:
    case 26056:
        return number(tak.MacroReal[code - 26054]);
    case 26057:
    case 26058:
    case 26059:
        return text(tak.MacroString[code - 26057]);
    case 26060:
    case 26061:
    case 26062:
        result = TTypedValue::Object(tak.MacroObject[code - 26060]);
        return true;
    case 26501:
        return text(ResultWord(context.ResultKind, tak.Resultaten));
    default:
        break;
    }

    auto *c = dynamic_cast<TCircuit *>(&tak);
    if (c == nullptr) {
        return false;
    }
    const bool computed =
        (c->Resultaten.contains(bTemp) || c->Resultaten.contains(bStroom)) && c->Results;
    if (code == 26502) {
        // The runtime current is the set current until a calculation finds another. After a
        // refused calculation the circuit has no computed current: the set current would pass
        // for one (a maximum that was never found), so it is not available until a calculation
        // succeeds.
        if (context.CalculationRefused && !computed) {
            err = meAttribuutNietBeschikbaar;
            return false;
        }
        return number(c->Current_runtime);
    }
    // The temperatures exist only after a calculation that succeeded for this circuit.
    if (code >= 26511 && code <= 26515) {
        if (!computed) {
            err = meAttribuutNietBeschikbaar;
            return false;
        }
        const TResults &r = *c->Results;
        switch (code) {
        case 26511:
            return number(r.T_Geleider[0]);
        case 26512:
            return number(r.T_Afscherming[0]);
        case 26513:
            return number(r.T_Armering[0]);
        case 26514:
            return number(r.T_Buitenmantel[0]);
        default:
            return number(r.T_Buis[0]);
        }
    }
    switch (code) {
    case 26004:
        return text(IsWarmtebron(*c) ? "HEATSOURCE" : IsMeetpunt(*c) ? "MEASUREPOINT" : "CIRCUIT");
    case 26011:
        return number(c->Xpos[0]);
    case 26012:
        return number(c->Depth[0]);
    case 26013:
        return text(c->Kabeltype ? c->Kabeltype->Naam : std::string());
    case 26014:
        return number(c->ThetaCondMax);
    case 26015:
        return text(GetCableConfigKeyword(c->CableConfig));
    case 26016:
        return text(GetConfigAirKeyword(c->ConfigAir));
    case 26017:
        return text(GetBondingKeyword(c->Bonding));
    case 26018:
        return text(GetPhaseSequenceKeyword(c->PhaseSequence));
    case 26019:
        return number(c->Distance);
    case 26020:
        return number(c->NhorizontalAir);
    case 26021:
        return number(c->ShorizontalAir);
    case 26022:
        return number(c->NverticalAir);
    case 26023:
        return number(c->SverticalAir);
    case 26024:
        return boolean(c->Buis.CableInDuct);
    case 26025:
        return boolean(c->Buis.CablesInOneDuct);
    case 26026:
        return text(GetDuctMatKeyword(c->Buis.DuctMat));
    case 26027:
        return number(c->Buis.DductInt);
    case 26028:
        return number(c->Buis.DductExt);
    case 26029:
        return number(c->Stroom);
    case 26030:
        return boolean(c->CurrentLock);
    case 26031:
        return number(c->T4_opdrukken);
    case 26032:
        return boolean(c->bWarmteBronWarmte);
    case 26033:
        return number(c->WarmteBronWarmte);
    case 26034:
        return number(c->WarmteBronTemp);
    case 26035:
    case 26036:
    case 26037:
        return number(c->MinorSectiesLengte[code - 26034]);
    default:
        return false;
    }
}

// The members that every object of a list has: NR (1; not for a selection, which has no
// number), NAME (2), MAINSORT (3, always -1) and SORT (4, the kind word).
bool ReadListMember(std::int32_t member, std::optional<std::int32_t> nr, const std::string &naam,
                    const char *kindWord, TTypedValue &result)
{
    switch (member) {
    case 1:
        if (!nr) {
            return false;
        }
        result = TTypedValue::Number(*nr);
        return true;
    case 2:
        result = TTypedValue::Text(naam);
        return true;
    case 3:
        result = TTypedValue::Number(-1);
        return true;
    case 4:
        result = TTypedValue::Text(kindWord);
        return true;
    default:
        return false;
    }
}

bool ReadListAttribute(std::int32_t code, ModelObject *object, TTypedValue &result)
{
    auto text = [&result](std::string s) {
        result = TTypedValue::Text(s);
        return true;
    };
    auto number = [&result](double x) {
        result = TTypedValue::Number(x);
        return true;
    };
    // The object is of the family of the code.
    const std::int32_t member = code % 1000;
    if (auto *g = dynamic_cast<TGedrag *>(object)) {
        switch (code) {
        case 60011:
            return number(g->ConstP);
        case 60012:
            return number(g->ConstQ);
        default:
            return ReadListMember(member, g->Nr, g->Naam, "LOADBEHAVIOUR", result);
        }
    }
    if (auto *g = dynamic_cast<TGroei *>(object)) {
        if (code >= 61020 && code <= 61050) {
            return number(g->Schaling[code - 61020]);
        }
        if (code >= 61061 && code <= 61090) {
            return number(g->Groei[code - 61060]);
        }
        if (code == 61011) {
            return number(g->GroeiSoort == bgLineair ? 1 : 0);
        }
        return ReadListMember(member, g->Nr, g->Naam, "LOADGROWTH", result);
    }
    if (auto *s = dynamic_cast<TSelectie *>(object)) {
        if (code == 62011) {
            return number(static_cast<double>(s->ZelmarObjecten.size()));
        }
        return ReadListMember(member, std::nullopt, s->Naam, "SELECTION", result);
    }
    if (auto *s = dynamic_cast<TSheet *>(object)) {
        switch (code) {
        case 63011:
            return text(JoinList(s->Commentaar));
        case 63012:
            return number(s->Kleur);
        default:
            return ReadListMember(member, s->Nr, s->Naam, "SHEET", result);
        }
    }
    return false;
}

} // namespace

const TMacroAttribute *FindMacroAttribute(std::int32_t code)
{
    const AttributeTable &t = Attributes();
    const auto it = t.byCode.find(code);
    return it == t.byCode.end() ? nullptr : &t.items[it->second];
}

void AttributeCode(std::string_view name, std::int32_t &code, std::int32_t &err)
{
    err = 0;
    code = 0;
    const AttributeTable &t = Attributes();
    const auto it = t.byName.find(UpperStr(name));
    if (it == t.byName.end()) {
        err = meOnbekendAttribuut;
        return;
    }
    code = t.items[it->second].Code;
}

void ObjectAttributeCode(std::string_view member, const ModelObject *object, std::int32_t &code,
                         std::int32_t &err)
{
    err = 0;
    code = 0;
    const char *prefix = nullptr;
    if (object == nullptr) {
        prefix = nullptr;
    } else if (dynamic_cast<const TMacroSystemMarker *>(object)) {
        prefix = "SYSTEM.";
    } else if (dynamic_cast<const TMacroOptionsMarker *>(object)) {
        prefix = "OPTIONS.";
    } else if (dynamic_cast<const TNetwerk *>(object)) {
        prefix = "LOCATION.";
    } else if (dynamic_cast<const TOmgeving *>(object)) {
        prefix = "ENVIRONMENT.";
    } else if (dynamic_cast<const TCircuit *>(object)) {
        prefix = "CIRCUIT.";
    } else if (dynamic_cast<const TGedrag *>(object)) {
        prefix = "LOADBEHAVIOUR.";
    } else if (dynamic_cast<const TGroei *>(object)) {
        prefix = "LOADGROWTH.";
    } else if (dynamic_cast<const TSelectie *>(object)) {
        prefix = "SELECTION.";
    } else if (dynamic_cast<const TSheet *>(object)) {
        prefix = "SHEET.";
    }
    if (prefix == nullptr) {
        err = meOnbekendAttribuut;
        return;
    }
    AttributeCode(std::string(prefix) + std::string(member), code, err);
}

void FindMacroObject(TNetwerk &netwerk, std::string_view kindWord, std::string_view name,
                     ModelObject *&object, std::int32_t &err)
{
    err = 0;
    object = nullptr;
    const std::string kind = UpperStr(kindWord);
    if (kind == "ENVIRONMENT") {
        object = netwerk.Omgeving.get();
    } else if (kind == "CIRCUIT") {
        object = FindTakByName(netwerk, tsCircuit, name, smNietVerwijderd);
    } else if (kind == "LOADBEHAVIOUR") {
        object = FindGedragByName(netwerk, name);
    } else if (kind == "LOADGROWTH") {
        object = FindGroeiByName(netwerk, name);
    } else if (kind == "SELECTION") {
        object = FindSelectieByName(netwerk, name);
    } else if (kind == "SHEET") {
        object = FindSheetByName(netwerk, name);
    }
    if (object == nullptr) {
        err = meObjectNietGevonden;
    }
}

void GetAttributeValue(MacroContext &context, std::int32_t code, ModelObject *object,
                       std::string_view name, TTypedValue &result, std::int32_t &err)
{
    err = meAttribuutObject;
    if (context.Netwerk == nullptr) {
        return;
    }
    // Every text an attribute gives was read, never written in the macro (a name or a
    // description in a colleague's location may begin with "=").
    if (code >= 1001 && code <= 4024) {
        TTypedValue value;
        if (ReadRunAttribute(context, code, value)) {
            value.ReadText = value.ValueType == vString;
            result = std::move(value);
            err = 0;
        }
        return;
    }
    ModelObject *target = ObjectForCode(*context.Netwerk, code, object, name);
    if (target == nullptr) {
        return;
    }
    TTypedValue value;
    bool read = false;
    if (auto *tak = dynamic_cast<TTak *>(target)) {
        read = ReadBranchAttribute(context, code, *tak, value, err);
    } else {
        read = ReadListAttribute(code, target, value);
    }
    if (read) {
        value.ReadText = value.ValueType == vString;
        result = std::move(value);
        err = 0;
    }
}

std::string ResultWord(TBerekening runKind, TBerekeningSet resultaten)
{
    if (runKind == bTemp && resultaten.contains(bTemp)) {
        return "TEMP";
    }
    if (runKind == bStroom && resultaten.contains(bStroom)) {
        return "CURRENT";
    }
    return "NO";
}

std::string FormatMacroDateTime(TDateTime dateTime)
{
    const double day = std::floor(dateTime);
    std::string s = FormatShortDate(day);
    if (dateTime != day) {
        s += ' ';
        s += FormatLongTime(dateTime);
    }
    return s;
}

namespace {

// "H:mm" or "H:mm:ss" with the time separator, hours 0 to 23.
bool TryParseTime(std::string_view text, double &fraction)
{
    const std::string t = Trim(text);
    const char sep = TimeSeparator();
    std::vector<std::string> parts{""};
    for (const char c : t) {
        if (c == sep) {
            parts.emplace_back();
        } else if (c >= '0' && c <= '9' && parts.back().size() < 2) {
            parts.back() += c;
        } else {
            return false;
        }
    }
    if (parts.size() < 2 || parts.size() > 3) {
        return false;
    }
    int values[3] = {0, 0, 0};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (parts[i].empty()) {
            return false;
        }
        values[i] = std::stoi(parts[i]);
    }
    if (values[0] > 23 || values[1] > 59 || values[2] > 59) {
        return false;
    }
    fraction = (values[0] * 3600 + values[1] * 60 + values[2]) / 86400.0;
    return true;
}

} // namespace

bool TryParseMacroDateTime(std::string_view text, TDateTime &value)
{
    const std::string t = Trim(text);
    TDateTime date = 0;
    double fraction = 0;
    if (TryStrToDateLocale(t, date)) {
        value = date;
        return true;
    }
    const std::size_t blank = t.rfind(' ');
    if (blank != std::string::npos && TryStrToDateLocale(t.substr(0, blank), date) &&
        TryParseTime(t.substr(blank + 1), fraction)) {
        value = date + fraction;
        return true;
    }
    if (TryParseTime(t, fraction)) {
        value = fraction;
        return true;
    }
    return false;
}

TDateTime MacroNow()
{
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
        1000;
    TDateTime date = 0;
    TryEncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, date);
    return date + (local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + millis / 1000.0) /
                      86400.0;
}

bool IsMacroDateInRange(double date)
{
    return std::isfinite(date) && date >= -693593.0 && date < 2958466.0;
}

} // namespace kelvo
