#pragma once

// Typed values and the variables of a macro run. Every operand and expression yields one
// TTypedValue and every macro variable holds one; a variable's type is fixed by the first value
// that defines it. The five operations of the arithmetic statements (SET, ADD, MULTIPLY,
// SUBTRACT, DIVIDE) are defined here for variables. Errors are codes of the macro error table
// through an error variable; nothing here raises.

#include "model/data.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kelvo {

enum class TValueType : std::uint8_t { vBoolean, vReal, vString, vObject };
using enum TValueType;

// One value; only the field named by ValueType is meaningful. An object value refers to an
// object of the model (or to one of the two markers below) without owning it; null is the
// value NIL.
struct TTypedValue {
    TValueType ValueType = vBoolean;
    bool Bool = false;
    double Real = 0.0;
    std::string Txt;
    ModelObject *xObject = nullptr;
    // A text that was read (from the location, a file or the program) or built from such a
    // text, rather than written in the macro: written into a workbook as text whatever its
    // first character, never as a formula.
    bool ReadText = false;

    static TTypedValue Boolean(bool b);
    static TTypedValue Number(double x);
    static TTypedValue Text(std::string_view s);
    static TTypedValue Object(ModelObject *o);
};

// The object that the predefined variable "Options" holds: it stands for the options of the
// program. It has no fields; the attributes read the options themselves.
struct TMacroOptionsMarker : ModelObject {};
// The object that the predefined variable "System" holds.
struct TMacroSystemMarker : ModelObject {};
// The one marker of each kind; they never change.
TMacroOptionsMarker *MacroOptionsMarker();
TMacroSystemMarker *MacroSystemMarker();

// Operation codes of the arithmetic statements.
inline constexpr std::int32_t opSet = 0;
inline constexpr std::int32_t opAdd = 1;
inline constexpr std::int32_t opMultiply = 2;
inline constexpr std::int32_t opSubtract = 3;
inline constexpr std::int32_t opDivide = 4;

struct TVariabele {
    std::string Naam;
    TTypedValue Value;
};

// The variables of one run. Names are compared without regard to case (a to z); a name occurs
// at most once; variables are kept in the order in which they were defined.
class MacroVariables {
public:
    void Clear();
    std::size_t Size() const { return m_items.size(); }
    const TVariabele &operator[](std::size_t i) const { return m_items[i]; }

    // The variable of that name; null when there is none.
    TVariabele *Find(std::string_view name);
    const TVariabele *Find(std::string_view name) const;
    // Appends a variable; the name must not be present yet.
    TVariabele &Add(std::string_view name, TValueType type);

private:
    struct FoldHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const;
    };
    struct FoldEqual {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const;
    };
    std::vector<TVariabele> m_items;
    std::unordered_map<std::string, std::size_t, FoldHash, FoldEqual> m_index;
};

// Copies the variable's value into value; err becomes 71 when there is none (value untouched).
// err is not cleared on success.
void GetMacroVariable(const MacroVariables &variables, std::string_view name, TTypedValue &value,
                      std::int32_t &err);
// Defines or changes a variable: err 0, or 91 (value not accepted), 92 (operation not allowed,
// or a result that is no finite real), 93 (division by zero) or 104 (a text grown beyond
// MaxMacroTextLength characters); on failure an existing variable
// keeps its value, a new one keeps its fresh content.
void SetMacroVariable(MacroVariables &variables, std::string_view name, std::int32_t op,
                      const TTypedValue &value, std::int32_t &err);

// Type checks; on a mismatch false and err 91, otherwise err untouched.
bool CheckValueType(const TTypedValue &value, TValueType type, std::int32_t &err);
bool CheckValueTypeIn(const TTypedValue &value, std::initializer_list<TValueType> types,
                      std::int32_t &err);
bool CheckSameValueType(const TTypedValue &a, const TTypedValue &b, std::int32_t &err);

// A number with "." as the only decimal separator, an optional sign and exponent; err 51 (and
// 0) for any other text or a value beyond the range of a real. err is left alone on success.
double MacroTextToReal(std::string_view text, std::int32_t &err);
// "TRUE" true, "FALSE" false after upper-casing; any other text false and err 51. err is set to
// 0 first.
bool MacroTextToBoolean(std::string_view text, std::int32_t &err);
// The trimmed text "=" 0, "<>" 1, "<" 2, ">" 3, "<=" 4, ">=" 5; any other text leaves op and
// sets err 61. err is set to 0 first.
void ParseCompareOperator(std::string_view text, std::int32_t &op, std::int32_t &err);

// No text that a macro builds may grow beyond this many characters.
inline constexpr std::size_t MaxMacroTextLength = 10'000'000;
// The character count of a text: lengths and positions of macro texts count characters, not
// bytes.
std::size_t MacroTextLength(std::string_view text);
// True when the text is longer than any macro text may be.
bool IsMacroTextTooLong(std::string_view text);

// The text of a real: at most 15 significant digits in the shortest form, the current decimal
// separator, no thousands separator; fixed notation for 0 and for 0.00001 <= |x| < 1E15, else
// the exponent forms "1E15", "1.5E-6".
std::string MacroRealToText(double x);
// The text of a value: "TRUE" or "FALSE", the real's text, the text itself, or the object's
// display text.
std::string MacroValueText(const TTypedValue &value);

} // namespace kelvo
