#pragma once

// Operands of the macro language: what kind of thing a parameter text is (a literal, a
// variable, an attribute, an object, a function call), the object kind words, the function
// names in their fixed name sets, and the display text of an object in macro output.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo {

struct ModelObject;

// Operand kinds of ClassifyOperand.
inline constexpr std::uint8_t okBoolean = 0;         // TRUE or FALSE
inline constexpr std::uint8_t okNumber = 1;          // 12.5
inline constexpr std::uint8_t okText = 2;            // 'abc'
inline constexpr std::uint8_t okObjectAttribute = 3; // CIRCUIT('K1').CURRENT
inline constexpr std::uint8_t okObject = 4;          // CIRCUIT('K1')
inline constexpr std::uint8_t okDottedName = 5;      // LOCATION.FILENAME
inline constexpr std::uint8_t okVariable = 6;        // COUNT_1
inline constexpr std::uint8_t okFunction = 7;        // MAX(A, 3)
inline constexpr std::uint8_t okNil = 8;             // NIL

// Object kind codes.
inline constexpr std::int32_t okwObject = 1;
inline constexpr std::int32_t okwEnvironment = 10;
inline constexpr std::int32_t okwBranch = 20;
inline constexpr std::int32_t okwCircuit = 26;
inline constexpr std::int32_t okwLoadBehaviour = 60;
inline constexpr std::int32_t okwLoadGrowth = 61;
inline constexpr std::int32_t okwSelection = 62;
inline constexpr std::int32_t okwSheet = 63;

// The kind of a parameter text as the parser gives it (trimmed). error is 0, or 31 for a text
// that is no valid operand; the kind is set in both cases.
void ClassifyOperand(std::string_view text, std::uint8_t &kind, std::int32_t &error);
// True when the text is a valid operand of that kind.
bool IsOperandOfKind(std::string_view text, std::uint8_t kind);

// The first "(" and the last ")" outside apostrophe quotes; npos for one that is not there.
void FindOuterBrackets(std::string_view text, std::size_t &open, std::size_t &close);

// Appends the pieces of the text between the commas outside apostrophe quotes and round and
// square brackets, each trimmed; the last piece counts only when the quotes and brackets are
// closed at its end (so an empty text gives one empty piece).
void SplitAtOuterCommas(std::string_view text, std::vector<std::string> &pieces);
// The same pieces as parts of the text, without copies.
void SplitAtOuterCommas(std::string_view text, std::vector<std::string_view> &pieces);

// True when the text is a number with "." as the only decimal separator: an optional sign,
// digits with an optional fraction (at least one digit) and an optional exponent, nothing
// else. Whether the value fits a real is not asked here.
bool IsMacroNumberText(std::string_view text);

// The code of an object kind word (upper-cased, not trimmed); 0 and error 42 for any other word.
void ObjectKindCode(std::string_view word, std::int32_t &code, std::int32_t &error);
bool IsObjectKindName(std::string_view word);

// The function name set (1 to 22) of a name, trimmed and upper-cased; 0 when it names no
// function.
std::int32_t FunctionNameSet(std::string_view name);
bool IsFunctionName(std::string_view name);
// True when the name belongs to that set.
bool IsInFunctionNameSet(std::string_view name, std::int32_t set);
// The number of function names (82).
std::int32_t FunctionNameCount();
// The name at index 0 .. FunctionNameCount() - 1, with its set.
std::string_view FunctionNameAt(std::int32_t index, std::int32_t &set);

// The display text of an object in macro output: a placeable object its capitalised noun and
// name, a load behaviour, growth, selection or sheet its description, a location its file name,
// the environment its noun; anything else (null included) the empty text.
std::string MacroObjectText(const ModelObject *object);

} // namespace kelvo
