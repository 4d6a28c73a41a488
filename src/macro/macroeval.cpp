/*
 * Turns the text of one macro operand into a typed value. EvaluateMacroExpression takes a format
 * suffix off the end, has the rest classified, works out the value in the branch for that kind and
 * then lays the suffix over it. Function arguments and suffix numbers go through the same
 * evaluator again; the levels share the nesting count, the variables and the time budget of the
 * context. Errors travel in err, which some helpers write on failure alone, so it has to be 0 when
 * they are called.
 */
#include "macro/macroeval.h"

#include "base/numberformat.h"
#include "base/textview.h"
#include "base/utils.h"
#include "macro/macroattributes.h"
#include "macro/macrocontext.h"
#include "macro/macroerrors.h"
#include "macro/macrofunctions.h"
#include "macro/macrooperand.h"

#include <algorithm>
#include <cmath>

namespace kelvo {

namespace {

// Counts the nesting of evaluations of one context while it lives.
class DepthGuard {
public:
    // The count goes up here and down in the destructor, so each early return of
    // EvaluateMacroExpression restores it. Copying is barred because a copy would count down a
    // second time for one count up.
    explicit DepthGuard(MacroContext &context) : m_context(context) { ++m_context.EvaluationDepth; }
    ~DepthGuard() { --m_context.EvaluationDepth; }
    DepthGuard(const DepthGuard &) = delete;
    DepthGuard &operator=(const DepthGuard &) = delete;

private:
    MacroContext &m_context;
};

// A format number: a real that is not negative, rounded; the limit bounds it.
bool EvaluateFormatNumber(MacroContext &context, std::string_view piece, double limit,
                          std::int32_t limitError, std::int32_t &number, std::int32_t &err)
{
    TTypedValue v;
    EvaluateMacroExpression(context, TrimView(piece), v, err);
    if (err != 0) {
        return false;
    }
    if (!CheckValueType(v, vReal, err)) {
        return false;
    }
    if (v.Real < 0.0) {
        err = meFormat;
        return false;
    }
    const double rounded = RoundHalfEven(v.Real);
    // A NaN fails this negated comparison as well, so it never reaches the cast. With a limit of
    // 255, 255.5 rounds to 256 and is refused.
    if (!(rounded <= limit)) {
        err = limitError;
        return false;
    }
    number = static_cast<std::int32_t>(rounded);
    return true;
}

// How deep the round brackets outside apostrophe quotes nest, in one pass over the text.
std::int32_t BracketDepth(std::string_view text)
{
    // For F(G(1),'(') the result is 2, as the third opening bracket is quoted. A doubled
    // apostrophe inside a literal flips quoted twice and so changes nothing.
    std::int32_t depth = 0;
    std::int32_t deepest = 0;
    bool quoted = false;
    for (const char c : text) {
        if (c == '\'') {
            quoted = !quoted;
        } else if (!quoted && c == '(') {
            deepest = std::max(deepest, ++depth);
        } else if (!quoted && c == ')') {
            --depth;
        }
    }
    return deepest;
}

// The order matters: digits fills up on the right, then width on the left, counting the spaces
// already added. The text ab with width 6 and digits 4 gets two spaces behind it and two in front.
std::string PadText(std::string text, std::int32_t width, std::int32_t digits)
{
    if (digits >= 0) {
        text = PadRightSpaces(text, digits);
    }
    if (width >= 0) {
        text = PadLeftSpaces(text, width);
    }
    return text;
}

} // namespace

// A.B.C gives A and B.C. The text must not be a view into left or right, since these are
// overwritten while it is still read.
void SplitAtFirstDot(std::string_view text, std::string &left, std::string &right)
{
    const std::size_t dot = text.find('.');
    if (dot == std::string_view::npos) {
        left = text;
        right.clear();
    } else {
        left = text.substr(0, dot);
        right = text.substr(dot + 1);
    }
}

// err must be 0 on entry: SplitIndexedName leaves it alone when a quoted name succeeds, and the
// test after it would take an old code for a failure.
bool ResolveIndexedAttribute(MacroContext &context, std::string_view text, std::int32_t &code,
                             std::string &index, std::int32_t &err)
{
    std::string namePart;
    SplitIndexedName(context, text, namePart, index, err);
    if (err != 0) {
        return false;
    }
    AttributeCode(namePart, code, err);
    return err == 0;
}

bool ResolveDottedName(MacroContext &context, std::string_view text, ModelObject *&object,
                       std::int32_t &code, std::int32_t &err)
{
    std::string variable;
    std::string member;
    SplitAtFirstDot(text, variable, member);
    TTypedValue holder;
    GetMacroVariable(context.Variables, variable, holder, err);
    if (err != 0 || !CheckValueType(holder, vObject, err)) {
        return false;
    }
    ObjectAttributeCode(member, holder.xObject, code, err);
    if (err != 0) {
        return false;
    }
    object = holder.xObject;
    return true;
}

void SplitIndexedName(MacroContext &context, std::string_view text, std::string &namePart,
                      std::string &index, std::int32_t &err)
{
    std::size_t open = 0;
    std::size_t close = 0;
    FindOuterBrackets(text, open, close);
    if (open == std::string_view::npos || close == std::string_view::npos || close < open) {
        err = meAttribuutHaakjes;
        return;
    }
    // Joining what stands before and after the brackets turns KIND('x').MEMBER into KIND.MEMBER;
    // the part before is trimmed, the part after is kept as written.
    namePart = Trim(text.substr(0, open)) + std::string(text.substr(close + 1));
    const std::string inside = Trim(text.substr(open + 1, close - open - 1));
    std::uint8_t kind = 0;
    // Classification has its own error variable, because an operand that cannot be classified is
    // to be reported as 102 and not by the classifier's own code.
    std::int32_t classifyError = 0;
    ClassifyOperand(inside, kind, classifyError);
    if (classifyError == 0 && kind == okText) {
        index = inside.substr(1, inside.size() - 2);
        return;
    }
    if (classifyError == 0 && kind == okVariable) {
        TTypedValue v;
        GetMacroVariable(context.Variables, inside, v, err);
        if (err != 0) {
            return;
        }
        if (CheckValueType(v, vString, err)) {
            index = v.Txt;
        }
        return;
    }
    err = meNaamsoort;
}

// The views in args point into text, so the caller has to keep that text alive while it uses them.
// NAME() gives no arguments, rather than one empty one.
void SplitFunctionCall(std::string_view text, std::string &name,
                       std::vector<std::string_view> &args, std::int32_t &err)
{
    args.clear();
    std::size_t open = 0;
    std::size_t close = 0;
    FindOuterBrackets(text, open, close);
    if (open == std::string_view::npos || close == std::string_view::npos || close < open) {
        err = meAttribuutHaakjes;
        return;
    }
    name = TrimView(text.substr(0, open));
    const std::string_view inside = TrimView(text.substr(open + 1, close - open - 1));
    if (inside.empty()) {
        return;
    }
    SplitAtOuterCommas(inside, args);
}

void SplitFunctionCall(std::string_view text, std::string &name, std::vector<std::string> &args,
                       std::int32_t &err)
{
    std::vector<std::string_view> views;
    SplitFunctionCall(text, name, views, err);
    args.assign(views.begin(), views.end());
}

// The text is shortened at the end, once the numbers have been evaluated, so with an error it is
// still whole. A true result may come with err set: look at err before using the numbers.
bool ParseFormatSuffix(MacroContext &context, std::string_view &text, std::int32_t &width,
                       std::int32_t &digits, std::int32_t &err)
{
    err = 0;
    width = -1;
    digits = -1;
    if (text.empty() || text.front() == '\'' || text.back() == '\'') {
        return false;
    }
    std::vector<std::string_view> pieces; // from the last to the first
    std::size_t end = text.size();
    std::size_t cut = std::string::npos;
    bool quoted = false;
    // Goes from the end to the front, so for x:8:2 pieces becomes 2 and 8 and cut ends on the
    // first colon, leaving x. Colons between apostrophes, as in KIND('a:b').MEMBER, belong to the
    // name and are passed over.
    for (std::size_t i = text.size(); i-- > 0;) {
        const char c = text[i];
        if (c == '\'') {
            quoted = !quoted;
        } else if (c == ':' && !quoted) {
            pieces.push_back(text.substr(i + 1, end - i - 1));
            end = i;
            cut = i;
        }
    }
    if (pieces.empty()) {
        return false;
    }
    if (pieces.size() > 2) {
        err = meFormat;
        return true;
    }
    if (pieces.size() == 1) {
        if (!EvaluateFormatNumber(context, pieces[0], static_cast<double>(MaxMacroTextLength),
                                  meWaardeBuitenBereik, width, err)) {
            return true;
        }
    } else {
        // With two numbers pieces[1] is the width, as the list runs backwards; it is evaluated
        // first, so its error wins when both are bad.
        if (!EvaluateFormatNumber(context, pieces[1], static_cast<double>(MaxMacroTextLength),
                                  meWaardeBuitenBereik, width, err) ||
            !EvaluateFormatNumber(context, pieces[0], 255.0, meFormat, digits, err)) {
            return true;
        }
    }
    text = text.substr(0, cut);
    return true;
}

void FormatTypedValue(TTypedValue &value, std::int32_t width, std::int32_t digits)
{
    if (width < 0 && digits < 0) {
        return;
    }
    switch (value.ValueType) {
    case vBoolean:
    case vObject: {
        const bool object = value.ValueType == vObject;
        // ReadText is set after the assignment because that replaces the whole value; the
        // description of an object counts as read text, the text of a boolean does not.
        value = TTypedValue::Text(PadText(MacroValueText(value), width, digits));
        value.ReadText = object;
        return;
    }
    case vString:
        // Txt is changed in place, which keeps the ReadText mark of the value.
        value.Txt = PadText(std::move(value.Txt), width, digits);
        return;
    case vReal:
        break;
    }
    const double x = value.Real;
    if (width <= 0 && digits < 0) {
        return;
    }
    if (width <= 0) {
        const double rounded = RoundToDecimals(x, digits);
        const std::string fixed = FloatToFixedStr(x, digits);
        // The value stays a number where its plain text already equals the formatted one: 2.5 with
        // one decimal. With two decimals 2.50 differs from 2.5, so the result turns into a text to
        // keep the zero.
        if (FloatToCompactStr(rounded) == fixed) {
            value.Real = rounded;
        } else {
            value = TTypedValue::Text(fixed);
        }
        return;
    }
    if (digits < 0) {
        const std::string text = FloatToWidthCompactStr(x, width);
        if (FloatToCompactStr(x) != text) {
            value = TTypedValue::Text(text);
        }
        return;
    }
    const double rounded = RoundToDecimals(x, digits);
    const std::string text = FloatToWidthFixedStr(x, width, digits);
    if (FloatToCompactStr(rounded) == text) {
        value.Real = rounded;
    } else {
        value = TTypedValue::Text(text);
    }
}

void EvaluateMacroExpression(MacroContext &context, std::string_view text, TTypedValue &result,
                             std::int32_t &err)
{
    err = 0;
    // A text macro stops inside a line too once its time is over.
    if (context.Budget != nullptr && !context.Budget->TimeLeft()) {
        err = meTijdOp;
        return;
    }
    DepthGuard depth(context);
    // The outermost evaluation has depth 1. Function arguments and suffix numbers add a level, and
    // the guard already stands, so this return counts down as well.
    if (context.EvaluationDepth > MaxEvaluationDepth) {
        err = meAttribuutHaakjes;
        return;
    }
    // Brackets that nest deeper than any evaluation may go end the line in one pass, before a
    // single level is taken apart.
    if (context.EvaluationDepth == 1 && BracketDepth(text) > MaxEvaluationDepth) {
        err = meAttribuutHaakjes;
        return;
    }
    std::string_view t = text;
    std::int32_t width = -1;
    std::int32_t digits = -1;
    const bool suffix = ParseFormatSuffix(context, t, width, digits, err);
    if (err != 0) {
        return;
    }
    std::uint8_t kind = 0;
    ClassifyOperand(t, kind, err);
    if (err != 0) {
        return;
    }
    switch (kind) {
    case okBoolean:
        result = TTypedValue::Boolean(MacroTextToBoolean(t, err));
        break;
    case okNumber: {
        const double x = MacroTextToReal(t, err);
        if (err == 0) {
            result = TTypedValue::Number(x);
        }
        break;
    }
    case okText: {
        // A literal longer than any text may be is refused before it is copied.
        const std::string_view inner = t.substr(1, t.size() - 2);
        if (IsMacroTextTooLong(inner)) {
            err = meWaardeBuitenBereik;
            return;
        }
        result = TTypedValue::Text(inner);
        break;
    }
    case okObjectAttribute: {
        std::int32_t code = 0;
        std::string index;
        if (!ResolveIndexedAttribute(context, t, code, index, err)) {
            return;
        }
        // No object is passed here: the name in index tells which one is meant. The dotted form
        // below does it the other way round, with the object and an empty name.
        GetAttributeValue(context, code, nullptr, index, result, err);
        break;
    }
    case okObject: {
        std::string namePart;
        std::string index;
        SplitIndexedName(context, t, namePart, index, err);
        if (err != 0) {
            return;
        }
        ModelObject *object = nullptr;
        if (context.Netwerk == nullptr) {
            err = meObjectNietGevonden;
            return;
        }
        FindMacroObject(*context.Netwerk, namePart, index, object, err);
        if (err == 0) {
            result = TTypedValue::Object(object);
        }
        break;
    }
    case okDottedName: {
        ModelObject *object = nullptr;
        std::int32_t code = 0;
        if (!ResolveDottedName(context, t, object, code, err)) {
            return;
        }
        GetAttributeValue(context, code, object, "", result, err);
        break;
    }
    case okVariable:
        GetMacroVariable(context.Variables, t, result, err);
        break;
    case okFunction: {
        std::string name;
        std::vector<std::string_view> argTexts;
        SplitFunctionCall(t, name, argTexts, err);
        if (err != 0) {
            return;
        }
        std::vector<TTypedValue> args(argTexts.size());
        for (std::size_t i = 0; i < argTexts.size(); ++i) {
            EvaluateMacroExpression(context, argTexts[i], args[i], err);
            if (err != 0) {
                return;
            }
        }
        CallMacroFunction(context, result, name, args, err);
        // A text made from read text (or an object's description) is read text too.
        if (result.ValueType == vString) {
            for (const TTypedValue &a : args) {
                result.ReadText = result.ReadText || a.ReadText || a.ValueType == vObject;
            }
        }
        break;
    }
    case okNil:
        result = TTypedValue::Object(nullptr);
        break;
    default:
        err = meParametersoort;
        break;
    }
    if (suffix && err == 0) {
        FormatTypedValue(result, width, digits);
    }
}

} // namespace kelvo
