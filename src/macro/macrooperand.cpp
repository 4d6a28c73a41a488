#include "macro/macrooperand.h"

#include "base/textview.h"
#include "base/utils.h"
#include "macro/macroerrors.h"
#include "model/data.h"
#include "model/naming.h"
#include "model/objref.h"

#include <array>

namespace kelvo {

namespace {

struct FunctionName {
    std::string_view name;
    std::int32_t set;
};

constexpr std::array<FunctionName, 82> FunctionNames{{
    {"FINDNEXT", 1},
    {"FINDNEXTDIR", 1},
    {"FINDFIRST", 2},
    {"FINDFIRSTDIR", 2},
    {"ABS", 3},
    {"ARCCOS", 3},
    {"ARCSIN", 3},
    {"ARCTAN", 3},
    {"CEIL", 3},
    {"COS", 3},
    {"EXP", 3},
    {"RAD", 3},
    {"GRAD", 3},
    {"FLOOR", 3},
    {"FRAC", 3},
    {"LN", 3},
    {"LOG10", 3},
    {"LOG2", 3},
    {"PIF", 3},
    {"ROUND", 3},
    {"SIGN", 3},
    {"SIN", 3},
    {"SQR", 3},
    {"SQRT", 3},
    {"TRUNC", 3},
    {"TAN", 3},
    {"NEG", 3},
    {"RANDOM", 3},
    {"WEEKDAY", 3},
    {"YEARDAY", 3},
    {"YEARWEEK", 3},
    {"DAY", 3},
    {"MONTH", 3},
    {"YEAR", 3},
    {"CHR", 4},
    {"REALTOSTR", 4},
    {"REALTODATE", 4},
    {"REALTODATETIME", 4},
    {"TFEOLN", 5},
    {"TFEOF", 5},
    {"MAX", 6},
    {"MIN", 6},
    {"MID", 6},
    {"DIF", 6},
    {"POWER", 6},
    {"DIV", 6},
    {"MOD", 6},
    {"SUM", 6},
    {"DIFFERENCE", 6},
    {"PRODUCT", 6},
    {"QUOTIENT", 6},
    {"CELL", 7},
    {"GT", 8},
    {"GE", 8},
    {"LT", 8},
    {"LE", 8},
    {"EQ", 8},
    {"NE", 8},
    {"RANGE", 9},
    {"UPPERCASE", 10},
    {"LOWERCASE", 10},
    {"TRIM", 10},
    {"LEFTSTR", 11},
    {"RIGHTSTR", 11},
    {"MIDSTR", 12},
    {"DATETOREAL", 13},
    {"DATETIMETOREAL", 13},
    {"STRTOREAL", 13},
    {"LENGTH", 14},
    {"ASC", 14},
    {"FILEEXISTS", 15},
    {"ISREAL", 15},
    {"POS", 16},
    {"SAMETEXT", 17},
    {"CONCAT2STR", 18},
    {"REPLACESTR", 19},
    {"CONCAT3STR", 19},
    {"CONCAT4STR", 20},
    {"NOT", 21},
    {"AND", 22},
    {"OR", 22},
    {"XOR", 22},
}};

struct KindWord {
    std::string_view word;
    std::int32_t code;
};

constexpr std::array<KindWord, 8> KindWords{{
    {"OBJECT", okwObject},
    {"ENVIRONMENT", okwEnvironment},
    {"BRANCH", okwBranch},
    {"CIRCUIT", okwCircuit},
    {"LOADBEHAVIOUR", okwLoadBehaviour},
    {"LOADGROWTH", okwLoadGrowth},
    {"SELECTION", okwSelection},
    {"SHEET", okwSheet},
}};

bool IsDigitChar(char c)
{
    return c >= '0' && c <= '9';
}

// Compares a text with an upper-case word, raising a to z of the text.
bool EqualsUpper(std::string_view text, std::string_view upperWord)
{
    if (text.size() != upperWord.size()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
        if (c != upperWord[i]) {
            return false;
        }
    }
    return true;
}

} // namespace

void FindOuterBrackets(std::string_view text, std::size_t &open, std::size_t &close)
{
    open = std::string_view::npos;
    close = std::string_view::npos;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\'') {
            quoted = !quoted;
        } else if (!quoted) {
            if (c == '(' && open == std::string_view::npos) {
                open = i;
            } else if (c == ')') {
                close = i;
            }
        }
    }
}

void SplitAtOuterCommas(std::string_view text, std::vector<std::string_view> &pieces)
{
    bool quoted = false;
    std::int64_t round = 0;
    std::int64_t square = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\'') {
            quoted = !quoted;
        } else if (!quoted) {
            switch (c) {
            case '(':
                ++round;
                break;
            case ')':
                --round;
                break;
            case '[':
                ++square;
                break;
            case ']':
                --square;
                break;
            case ',':
                if (round == 0 && square == 0) {
                    pieces.push_back(TrimView(text.substr(start, i - start)));
                    start = i + 1;
                }
                break;
            default:
                break;
            }
        }
    }
    if (!quoted && round == 0 && square == 0) {
        pieces.push_back(TrimView(text.substr(start)));
    }
}

void SplitAtOuterCommas(std::string_view text, std::vector<std::string> &pieces)
{
    std::vector<std::string_view> views;
    SplitAtOuterCommas(text, views);
    pieces.insert(pieces.end(), views.begin(), views.end());
}

bool IsMacroNumberText(std::string_view s)
{
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        ++i;
    }
    std::size_t digits = 0;
    while (i < s.size() && IsDigitChar(s[i])) {
        ++i;
        ++digits;
    }
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && IsDigitChar(s[i])) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0) {
        return false;
    }
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
            ++i;
        }
        std::size_t expDigits = 0;
        while (i < s.size() && IsDigitChar(s[i])) {
            ++i;
            ++expDigits;
        }
        if (expDigits == 0) {
            return false;
        }
    }
    return i == s.size();
}

void ClassifyOperand(std::string_view text, std::uint8_t &kind, std::int32_t &error)
{
    // Letters count in either case; the text is not copied, as an operand may be the rest of a
    // long line.
    error = 0;
    if (EqualsUpper(text, "TRUE") || EqualsUpper(text, "FALSE")) {
        kind = okBoolean;
        return;
    }
    if (EqualsUpper(text, "NIL")) {
        kind = okNil;
        return;
    }
    if (!text.empty() && text[0] != 'E' && text[0] != 'e' && IsMacroNumberText(text)) {
        kind = okNumber;
        return;
    }
    if (text.size() >= 2 && text.front() == '\'' && text.back() == '\'') {
        kind = okText;
        return;
    }
    const std::size_t p = text.find('(');
    const std::size_t c = text.rfind(')');
    const std::size_t d = text.rfind(").");
    if (p == std::string_view::npos) {
        if (text.find('.') != std::string_view::npos) {
            kind = okDottedName;
            return;
        }
        kind = okVariable;
        for (const char ch : text) {
            if (!(IsDigitChar(ch) || (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') ||
                  ch == '_')) {
                error = meParametersoort;
                break;
            }
        }
        return;
    }
    const std::string_view head = TrimView(text.substr(0, p));
    if (IsObjectKindName(head)) {
        if (d != std::string_view::npos && d > p) {
            kind = okObjectAttribute;
        } else {
            kind = okObject;
            if (c == std::string_view::npos || c <= p) {
                error = meParametersoort;
            }
        }
        return;
    }
    if (IsFunctionName(head)) {
        kind = okFunction;
        return;
    }
    kind = okVariable;
    error = meParametersoort;
}

bool IsOperandOfKind(std::string_view text, std::uint8_t kind)
{
    std::uint8_t actual = 0;
    std::int32_t error = 0;
    ClassifyOperand(text, actual, error);
    return error == 0 && actual == kind;
}

void ObjectKindCode(std::string_view word, std::int32_t &code, std::int32_t &error)
{
    for (const KindWord &k : KindWords) {
        if (EqualsUpper(word, k.word)) {
            code = k.code;
            error = 0;
            return;
        }
    }
    code = 0;
    error = meOnbekendObjectsoort;
}

bool IsObjectKindName(std::string_view word)
{
    std::int32_t code = 0;
    std::int32_t error = 0;
    ObjectKindCode(word, code, error);
    return error == 0;
}

std::int32_t FunctionNameSet(std::string_view name)
{
    const std::string_view t = TrimView(name);
    if (t.empty() || t.size() > 16) {
        return 0;
    }
    for (const FunctionName &f : FunctionNames) {
        if (EqualsUpper(t, f.name)) {
            return f.set;
        }
    }
    return 0;
}

bool IsFunctionName(std::string_view name)
{
    return FunctionNameSet(name) != 0;
}

bool IsInFunctionNameSet(std::string_view name, std::int32_t set)
{
    return set != 0 && FunctionNameSet(name) == set;
}

std::int32_t FunctionNameCount()
{
    return static_cast<std::int32_t>(FunctionNames.size());
}

std::string_view FunctionNameAt(std::int32_t index, std::int32_t &set)
{
    const FunctionName &f = FunctionNames.at(static_cast<std::size_t>(index));
    set = f.set;
    return f.name;
}

std::string MacroObjectText(const ModelObject *object)
{
    if (object == nullptr) {
        return {};
    }
    if (const TZelmarObject *z = AsZelmarObject(object)) {
        return DescribeObject(z, 4);
    }
    if (const auto *g = dynamic_cast<const TGedrag *>(object)) {
        return DescribeGedrag(*g);
    }
    if (const auto *g = dynamic_cast<const TGroei *>(object)) {
        return DescribeGroei(*g);
    }
    if (const auto *s = dynamic_cast<const TSelectie *>(object)) {
        return DescribeSelectie(s);
    }
    if (const auto *s = dynamic_cast<const TSheet *>(object)) {
        return DescribeSheet(*s);
    }
    if (const auto *n = dynamic_cast<const TNetwerk *>(object)) {
        return n->FileNaam;
    }
    if (dynamic_cast<const TOmgeving *>(object) != nullptr) {
        return GetOmgevingNoun();
    }
    return {};
}

} // namespace kelvo
