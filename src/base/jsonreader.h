#pragma once

// A small JSON reader for the texts the program shows: objects keep their members in the order
// of the text, and every value keeps its text. Input comes from files, so the reader never
// throws, and nesting deeper than MaxJsonDepth is refused.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo {

inline constexpr std::int32_t MaxJsonDepth = 200;

struct JsonMember;

struct JsonValue {
    enum class Kind : std::uint8_t { Null, Boolean, Number, String, Array, Object };
    Kind Type = Kind::Null;
    // A string's characters (escapes decoded, UTF-8); the literal of a number, true, false or
    // null; the text of an array or object as it stood.
    std::string Text;
    std::vector<JsonValue> Elements;  // of an array
    std::vector<JsonMember> Members; // of an object, in order
};

// A member of an object. A type of its own rather than a pair: a vector may hold a type that is
// still incomplete where the vector is declared, a pair of one may not be formed there.
struct JsonMember {
    std::string Name;
    JsonValue Value;
};

// Reads one JSON value (blanks around it allowed); false for anything else.
bool ParseJson(std::string_view text, JsonValue &value);

} // namespace kelvo
