#pragma once

// Object attributes of the macro language: every attribute name (FAMILY.MEMBER, compared after
// upper-casing), its code (family number x 1000 + member), the type it reads, how it may be
// assigned, and the reading of an attribute into a typed value. Macros name objects of the
// location by a kind word and a name: CIRCUIT('K1'), LOADGROWTH('Geen').

#include "macro/macrovalue.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace kelvo {

struct MacroContext;

// How an attribute takes the five operations; acNone: it cannot be assigned.
enum class TAttributeSetter : std::uint8_t {
    asNone,
    asBoolean,
    asInteger,
    asSmallInteger,
    asReal,
    asText,
    asObject,
    asEnumKeyword,
    asLayKeyword,
    asParticulars,
    asCableType,
};
using enum TAttributeSetter;

struct TMacroAttribute {
    std::string Naam; // upper case, with its family prefix
    std::int32_t Code = 0;
    TValueType Type = vReal;
    TAttributeSetter Setter = asNone;
    // A successful change of it changes the input of the calculation.
    bool CalculationInput = false;
};

// Families and the first code of their ranges.
inline constexpr std::int32_t afSystem = 1;
inline constexpr std::int32_t afOptions = 2;
inline constexpr std::int32_t afLocation = 3;
inline constexpr std::int32_t afEnvironment = 4;
inline constexpr std::int32_t afCircuit = 26;
inline constexpr std::int32_t afLoadBehaviour = 60;
inline constexpr std::int32_t afLoadGrowth = 61;
inline constexpr std::int32_t afSelection = 62;
inline constexpr std::int32_t afSheet = 63;

// The attribute of a code; null when no attribute has it.
const TMacroAttribute *FindMacroAttribute(std::int32_t code);

// code: the code of the name (upper-cased first); 0 and err 41 when no attribute has it.
void AttributeCode(std::string_view name, std::int32_t &code, std::int32_t &err);
// The code of a member relative to an object: the family follows from the object's class
// (system and options markers, location, environment, circuit, load behaviour, growth,
// selection, sheet); 0 and err 41 for any other object (null included) or unknown member.
void ObjectAttributeCode(std::string_view member, const ModelObject *object, std::int32_t &code,
                         std::int32_t &err);
// The object named by a kind word and a name (compared with case) in the location: ENVIRONMENT
// the environment, CIRCUIT the first circuit that is not deleted, LOADBEHAVIOUR, LOADGROWTH
// (built-in ones included), SELECTION, SHEET; null and err 45 for anything else.
void FindMacroObject(TNetwerk &netwerk, std::string_view kindWord, std::string_view name,
                     ModelObject *&object, std::int32_t &err);
// Reads one attribute of the object, or, when object is null, of the object named by name, into
// result: err 0, or 81 (no such object, or no value for the code) or 82 (a result attribute of
// a circuit without results); on failure the result keeps what it held. The attributes of the
// system, the options, the location and its environment read those of the run whatever object
// is given.
void GetAttributeValue(MacroContext &context, std::int32_t code, ModelObject *object,
                       std::string_view name, TTypedValue &result, std::int32_t &err);

// "TEMP", "CURRENT" or "NO": the results present of the run's result kind.
std::string ResultWord(TBerekening runKind, TBerekeningSet resultaten);

// The date and time in the user's regional settings (FormatShortDate, FormatLongTime), the time
// left out when it is exactly midnight.
std::string FormatMacroDateTime(TDateTime dateTime);
// Reads a date, a date followed by a time, or a time alone in the regional formats.
bool TryParseMacroDateTime(std::string_view text, TDateTime &value);
// The current local date and time.
TDateTime MacroNow();
// A day number that names a date from the year 1 to 9999.
bool IsMacroDateInRange(double date);

} // namespace kelvo
