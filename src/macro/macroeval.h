#pragma once

// The expression evaluator. A parameter that stands for a value is one operand (a literal, a
// variable, an attribute, an object, a function call whose arguments are expressions again),
// optionally followed by a format suffix ":width" or ":width:decimals" that turns the value
// into aligned text. There are no infix operators: arithmetic, comparison and logic are
// functions of the library.

#include "macro/macrovalue.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo {

struct MacroContext;
struct ModelObject;

// Function calls nest at most this deep in one expression; deeper nesting gives error 101, and so
// does a line whose brackets nest deeper than this, at once. Every level works on a part of the
// line without copying it. In a text macro each evaluation first asks the run's budget whether
// time is left: 240 when it is over.
inline constexpr std::int32_t MaxEvaluationDepth = 256;

// Evaluates the text (trimmed) into result: err 0, or the code of the first failure (result may
// then hold a partly set value). Nothing of the model changes.
void EvaluateMacroExpression(MacroContext &context, std::string_view text, TTypedValue &result,
                             std::int32_t &err);

// KIND(name) and KIND(name).MEMBER: namePart is the text without the bracketed part ("CIRCUIT",
// "CIRCUIT.CURRENT"), index the name: a quoted text without its apostrophes, or the text held by
// a variable. err 101 (brackets), 102 (neither a quoted text nor a variable), 71, 91.
void SplitIndexedName(MacroContext &context, std::string_view text, std::string &namePart,
                      std::string &index, std::int32_t &err);
// NAME(arguments): the trimmed name and the trimmed argument texts split at commas outside
// quotes and brackets; err 101 when the brackets are missing or misplaced.
void SplitFunctionCall(std::string_view text, std::string &name, std::vector<std::string> &args,
                       std::int32_t &err);
// The same with the argument texts as parts of the text (no copies).
void SplitFunctionCall(std::string_view text, std::string &name,
                       std::vector<std::string_view> &args, std::int32_t &err);
// The text before and after the first ".".
void SplitAtFirstDot(std::string_view text, std::string &left, std::string &right);
// KIND(name).MEMBER: the code of the attribute and the name (index) as SplitIndexedName gives it;
// false with err set (the errors of SplitIndexedName and AttributeCode) when either fails.
bool ResolveIndexedAttribute(MacroContext &context, std::string_view text, std::int32_t &code,
                             std::string &index, std::int32_t &err);
// VARIABLE.MEMBER: the object the variable holds and the code of the member's attribute; false
// with err set when the variable is missing or holds no object, or the member names no attribute
// of that object.
bool ResolveDottedName(MacroContext &context, std::string_view text, ModelObject *&object,
                       std::int32_t &code, std::int32_t &err);
// Takes a format suffix off the text: true when one was found, with width and digits (-1 when
// not given); err 91 (not a real), 201 (negative, more than two suffix numbers, more than 255
// decimals) or 104 (a width beyond the longest text), or the errors of evaluating them.
bool ParseFormatSuffix(MacroContext &context, std::string_view &text, std::int32_t &width,
                       std::int32_t &digits, std::int32_t &err);
// Applies a format suffix to a value (nothing happens when both are -1).
void FormatTypedValue(TTypedValue &value, std::int32_t width, std::int32_t digits);

} // namespace kelvo
