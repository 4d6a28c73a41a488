#include "macro/macrovalue.h"

#include "base/localesettings.h"
#include "base/numberformat.h"
#include "base/utils.h"
#include "macro/macroerrors.h"
#include "macro/macrooperand.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace kelvo {

namespace {

char FoldAscii(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string BoolText(bool b)
{
    return b ? "TRUE" : "FALSE";
}

// A value that fits: a finite real. Anything else is an overflow of the operation.
bool StoreReal(double &target, double result, std::int32_t &err)
{
    if (!std::isfinite(result)) {
        err = meOperatieVariabele;
        return false;
    }
    target = result;
    return true;
}

// Applies the operation to a variable of its own type; err set on failure, the variable then
// unchanged.
void Apply(TVariabele &variable, std::int32_t op, const TTypedValue &value, std::int32_t &err)
{
    TTypedValue &v = variable.Value;
    switch (v.ValueType) {
    case vBoolean:
        if (!CheckValueType(value, vBoolean, err)) {
            return;
        }
        switch (op) {
        case opSet:
            v.Bool = value.Bool;
            return;
        case opAdd:
            v.Bool = v.Bool || value.Bool;
            return;
        case opMultiply:
            v.Bool = v.Bool && value.Bool;
            return;
        default:
            err = meOperatieVariabele;
            return;
        }
    case vReal: {
        double x = 0.0;
        if (value.ValueType == vReal) {
            x = value.Real;
        } else if (value.ValueType == vString) {
            bool failed = false;
            x = StrToRealChecked(value.Txt, failed);
            if (failed) {
                err = meWaardesoort;
                return;
            }
        } else {
            err = meWaardesoort;
            return;
        }
        switch (op) {
        case opSet:
            StoreReal(v.Real, x, err);
            return;
        case opAdd:
            StoreReal(v.Real, v.Real + x, err);
            return;
        case opMultiply:
            StoreReal(v.Real, v.Real * x, err);
            return;
        case opSubtract:
            StoreReal(v.Real, v.Real - x, err);
            return;
        case opDivide:
            if (x == 0.0) {
                err = meDelenDoorNul;
                return;
            }
            StoreReal(v.Real, v.Real / x, err);
            return;
        default:
            err = meOperatieVariabele;
            return;
        }
    }
    case vString:
        if (op == opSet || op == opAdd) {
            const std::string text = value.ValueType == vString ? value.Txt : MacroValueText(value);
            if (op == opAdd && IsMacroTextTooLong(v.Txt + text)) {
                err = meWaardeBuitenBereik;
                return;
            }
            // An object turns into its description: read text too.
            const bool read = value.ReadText || value.ValueType == vObject;
            if (op == opSet) {
                v.Txt = text;
                v.ReadText = read;
            } else {
                v.Txt += text;
                v.ReadText = v.ReadText || read;
            }
            return;
        }
        if (op == opSubtract && value.ValueType == vString) {
            if (EndsWithStr(v.Txt, value.Txt)) {
                v.Txt.resize(v.Txt.size() - value.Txt.size());
            }
            return;
        }
        err = meOperatieVariabele;
        return;
    case vObject:
        if (!CheckValueType(value, vObject, err)) {
            return;
        }
        if (op == opSet) {
            v.xObject = value.xObject;
            return;
        }
        err = meOperatieVariabele;
        return;
    }
}

// The decimal order of magnitude of an unsigned number text (digits, optional fraction,
// optional exponent): x lies below 10 to that power and at or above a tenth of it. "1E3" gives
// 4, "0.01" -1; 0 for a zero mantissa.
long long DecimalOrder(std::string_view s)
{
    long long intDigits = 0;
    long long index = 0;
    long long firstSignificant = -1;
    bool fraction = false;
    std::size_t i = 0;
    for (; i < s.size() && s[i] != 'e' && s[i] != 'E'; ++i) {
        if (s[i] == '.') {
            fraction = true;
            continue;
        }
        if (!fraction) {
            ++intDigits;
        }
        if (firstSignificant < 0 && s[i] != '0') {
            firstSignificant = index;
        }
        ++index;
    }
    if (firstSignificant < 0) {
        return 0;
    }
    long long exponent = 0;
    if (i < s.size()) {
        ++i;
        bool negative = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
            negative = s[i] == '-';
            ++i;
        }
        for (; i < s.size(); ++i) {
            if (exponent < 1000000000LL) {
                exponent = exponent * 10 + (s[i] - '0');
            }
        }
        if (negative) {
            exponent = -exponent;
        }
    }
    return intDigits - firstSignificant + exponent;
}

} // namespace

TTypedValue TTypedValue::Boolean(bool b)
{
    TTypedValue v;
    v.ValueType = vBoolean;
    v.Bool = b;
    return v;
}

TTypedValue TTypedValue::Number(double x)
{
    TTypedValue v;
    v.ValueType = vReal;
    v.Real = x;
    return v;
}

TTypedValue TTypedValue::Text(std::string_view s)
{
    TTypedValue v;
    v.ValueType = vString;
    v.Txt = s;
    return v;
}

TTypedValue TTypedValue::Object(ModelObject *o)
{
    TTypedValue v;
    v.ValueType = vObject;
    v.xObject = o;
    return v;
}

TMacroOptionsMarker *MacroOptionsMarker()
{
    static TMacroOptionsMarker marker;
    return &marker;
}

TMacroSystemMarker *MacroSystemMarker()
{
    static TMacroSystemMarker marker;
    return &marker;
}

std::size_t MacroVariables::FoldHash::operator()(std::string_view s) const
{
    std::size_t h = 1469598103934665603ULL;
    for (const char c : s) {
        h = (h ^ static_cast<unsigned char>(FoldAscii(c))) * 1099511628211ULL;
    }
    return h;
}

bool MacroVariables::FoldEqual::operator()(std::string_view a, std::string_view b) const
{
    return SameTextAscii(a, b);
}

void MacroVariables::Clear()
{
    m_items.clear();
    m_index.clear();
}

TVariabele *MacroVariables::Find(std::string_view name)
{
    const auto it = m_index.find(name);
    return it == m_index.end() ? nullptr : &m_items[it->second];
}

const TVariabele *MacroVariables::Find(std::string_view name) const
{
    const auto it = m_index.find(name);
    return it == m_index.end() ? nullptr : &m_items[it->second];
}

TVariabele &MacroVariables::Add(std::string_view name, TValueType type)
{
    TVariabele v;
    v.Naam = name;
    v.Value.ValueType = type;
    m_index.emplace(std::string(name), m_items.size());
    m_items.push_back(std::move(v));
    return m_items.back();
}

void GetMacroVariable(const MacroVariables &variables, std::string_view name, TTypedValue &value,
                      std::int32_t &err)
{
    if (const TVariabele *v = variables.Find(name)) {
        value = v->Value;
    } else {
        err = meOnbekendeVariabele;
    }
}

void SetMacroVariable(MacroVariables &variables, std::string_view name, std::int32_t op,
                      const TTypedValue &value, std::int32_t &err)
{
    err = 0;
    TVariabele *v = variables.Find(name);
    if (v == nullptr) {
        v = &variables.Add(name, value.ValueType);
    }
    Apply(*v, op, value, err);
}

bool CheckValueType(const TTypedValue &value, TValueType type, std::int32_t &err)
{
    if (value.ValueType == type) {
        return true;
    }
    err = meWaardesoort;
    return false;
}

bool CheckValueTypeIn(const TTypedValue &value, std::initializer_list<TValueType> types,
                      std::int32_t &err)
{
    for (const TValueType t : types) {
        if (value.ValueType == t) {
            return true;
        }
    }
    err = meWaardesoort;
    return false;
}

bool CheckSameValueType(const TTypedValue &a, const TTypedValue &b, std::int32_t &err)
{
    if (a.ValueType == b.ValueType) {
        return true;
    }
    err = meWaardesoort;
    return false;
}

double MacroTextToReal(std::string_view text, std::int32_t &err)
{
    if (!IsMacroNumberText(text)) {
        err = meConversie;
        return 0.0;
    }
    // from_chars takes no leading '+'.
    std::string_view s = text;
    bool negative = false;
    if (s.front() == '+' || s.front() == '-') {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    double v = 0.0;
    const auto res = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
    if (res.ec == std::errc::result_out_of_range) {
        // A value too small for a real is 0; one too large is no number.
        if (DecimalOrder(s) <= 0) {
            return 0.0;
        }
        err = meConversie;
        return 0.0;
    }
    if (res.ec != std::errc() || res.ptr != s.data() + s.size() || !std::isfinite(v)) {
        err = meConversie;
        return 0.0;
    }
    return negative ? -v : v;
}

bool MacroTextToBoolean(std::string_view text, std::int32_t &err)
{
    err = 0;
    const std::string upper = UpperStr(text);
    if (upper == "TRUE") {
        return true;
    }
    if (upper != "FALSE") {
        err = meConversie;
    }
    return false;
}

void ParseCompareOperator(std::string_view text, std::int32_t &op, std::int32_t &err)
{
    err = 0;
    const std::string t = Trim(text);
    static constexpr std::string_view signs[] = {"=", "<>", "<", ">", "<=", ">="};
    for (std::int32_t i = 0; i < 6; ++i) {
        if (t == signs[i]) {
            op = i;
            return;
        }
    }
    err = meVergelijkingsteken;
}

std::string MacroRealToText(double x)
{
    if (std::isnan(x)) {
        return "NAN";
    }
    if (std::isinf(x)) {
        return x > 0 ? "INF" : "-INF";
    }
    if (x == 0.0) {
        return "0";
    }
    // 15 significant digits: d.dddddddddddddde[+-]x
    char buffer[40];
    const auto res =
        std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::scientific, 14);
    const std::string_view s(buffer, static_cast<std::size_t>(res.ptr - buffer));
    const bool negative = s.front() == '-';
    const std::size_t ePos = s.find('e');
    std::string digits;
    for (std::size_t i = negative ? 1 : 0; i < ePos; ++i) {
        if (s[i] != '.') {
            digits += s[i];
        }
    }
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
    }
    const int exponent = std::atoi(std::string(s.substr(ePos + 1)).c_str());
    const char sep = DecimalSeparator();

    std::string out = negative ? "-" : "";
    if (exponent >= -5 && exponent < 15) {
        if (exponent < 0) {
            out += '0';
            out += sep;
            out.append(static_cast<std::size_t>(-exponent - 1), '0');
            out += digits;
        } else {
            const auto intDigits = static_cast<std::size_t>(exponent) + 1;
            if (digits.size() <= intDigits) {
                out += digits;
                out.append(intDigits - digits.size(), '0');
            } else {
                out += digits.substr(0, intDigits);
                out += sep;
                out += digits.substr(intDigits);
            }
        }
        return out;
    }
    out += digits[0];
    if (digits.size() > 1) {
        out += sep;
        out += digits.substr(1);
    }
    out += 'E';
    out += std::to_string(exponent);
    return out;
}

std::size_t MacroTextLength(std::string_view text)
{
    std::size_t n = 0;
    for (const char c : text) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++n;
        }
    }
    return n;
}

bool IsMacroTextTooLong(std::string_view text)
{
    return text.size() > MaxMacroTextLength && MacroTextLength(text) > MaxMacroTextLength;
}

std::string MacroValueText(const TTypedValue &value)
{
    switch (value.ValueType) {
    case vBoolean:
        return BoolText(value.Bool);
    case vReal:
        return MacroRealToText(value.Real);
    case vString:
        return value.Txt;
    case vObject:
        return MacroObjectText(value.xObject);
    }
    return {};
}

} // namespace kelvo
