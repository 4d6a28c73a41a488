/*
 * Takes fields one by one off the front of a text line and turns them into reals, integers and
 * truth values; it also reads whole lines from a stream and splits text at a chosen separator. The
 * view form of LeesVolgendeVeld does the cutting; the value readers call it, hand the field to a
 * Convert function and report a refusal through the caller's flag. The string forms run the view
 * forms through OnString, so both cut a line in the same way. A refused field is used up all the
 * same, and the next call goes on with the one after it.
 */
#include "locationfile/leesutil.h"

#include "base/numberformat.h"
#include "base/utils.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace kelvo {

namespace {

// A tab is the one extra separator next to the blank.
constexpr bool IsTab(char c)
{
    return c == '\t';
}

// The rest of a line that ended on a tab: a single blank, so that the next call still sees a
// (blank) field position.
constexpr std::string_view SingleBlank = " ";

template <typename Int> Int Clamp(std::int32_t v)
{
    // The comparison is made in 32 bits, before the cast, so 200 read as an 8-bit value gives 127
    // and does not wrap.
    if (v < std::numeric_limits<Int>::min()) {
        return std::numeric_limits<Int>::min();
    }
    if (v > std::numeric_limits<Int>::max()) {
        return std::numeric_limits<Int>::max();
    }
    return static_cast<Int>(v);
}

// Runs a view reader on a std::string line and stores the rest back into it.
template <typename F> auto OnString(std::string &line, F read)
{
    std::string_view rest = line;
    auto value = read(rest);
    // The rest is copied before the swap because it is a view into the line's own buffer. That
    // buffer is gone on return, so read has to hand back a value that owns its data.
    std::string kept(rest);
    line.swap(kept);
    return value;
}

} // namespace

std::string_view LeesVolgendeVeld(std::string_view &line)
{
    const char *p = line.data();
    const char *const end = p + line.size();
    while (p < end && *p == ' ') {
        ++p;
    }
    if (p >= end) {
        line = {};
        return {};
    }
    // The rest of the line after a separating tab at t.
    const auto afterTab = [end](const char *t) {
        // A tab at the very end still announces one more, empty field: "a" and a tab give "a" and
        // leave a blank, which the next call turns into an empty field and an empty line.
        return t + 1 >= end ? SingleBlank : std::string_view(t + 1, end - t - 1);
    };
    const char c = *p;
    if (IsTab(c)) {
        line = afterTab(p);
        return {};
    }
    std::string_view result;
    const char *cont = nullptr;
    if (c == '\'' || c == '[' || c == '"') {
        const char closing = c == '[' ? ']' : c;
        // Blanks and tabs between the pair belong to the field. When the opening character is the
        // last one, the search length is 0 and no pair is found.
        const auto *j = static_cast<const char *>(std::memchr(p + 1, closing, end - p - 1));
        if (j == nullptr) {
            // An apostrophe without its pair gives an empty field, the others the character.
            result = c == '\'' ? std::string_view() : std::string_view(p, 1);
            cont = p + 1;
        } else {
            // Apostrophes are dropped, brackets and double quotes kept.
            result =
                c == '\'' ? std::string_view(p + 1, j - p - 1) : std::string_view(p, j - p + 1);
            // The next field may follow the closing character without a separator: 'ab'cd gives
            // ab, then cd.
            cont = j + 1;
        }
    } else {
        const char *j = p;
        while (j < end && *j != ' ' && !IsTab(*j)) {
            ++j;
        }
        result = std::string_view(p, j - p);
        cont = j;
    }
    // Blanks before the separating tab go with it. Just one tab is used up below, so a second one
    // reaches the next call as an empty field.
    while (cont < end && *cont == ' ') {
        ++cont;
    }
    if (cont >= end) {
        line = {};
    } else if (IsTab(*cont)) {
        line = afterTab(cont);
    } else {
        line = std::string_view(cont, end - cont);
    }
    return result;
}

std::string LeesVolgendeVeld(std::string &line)
{
    // The field is copied into a std::string inside the call, before OnString lets go of the
    // buffer it points into.
    return OnString(line,
                    [](std::string_view &rest) { return std::string(LeesVolgendeVeld(rest)); });
}

bool ConvertLeesInteger(std::string_view s, std::int32_t &value)
{
    // The usual field: up to nine decimal digits, which cannot leave the range.
    if (!s.empty() && s.size() <= 9) {
        std::int32_t v = 0;
        std::size_t j = 0;
        while (j < s.size() && s[j] >= '0' && s[j] <= '9') {
            v = v * 10 + (s[j] - '0');
            ++j;
        }
        if (j == s.size()) {
            value = v;
            return true;
        }
    }
    // Leading blanks, signs, hexadecimal, longer numbers and malformed text come here. The value
    // is still untouched and stays so on each false return below.
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ') {
        ++i;
    }
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    bool hex = false;
    if (i < s.size() && (s[i] == '$' || s[i] == 'x' || s[i] == 'X')) {
        hex = true;
        ++i;
    } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }
    if (i >= s.size()) {
        return false;
    }
    if (hex) {
        // Leading zeros count towards the eight digits, so "$000000001" is refused.
        if (s.size() - i > 8) {
            return false;
        }
        std::uint32_t bits = 0;
        for (; i < s.size(); ++i) {
            const int d = HexDigitValue(s[i]);
            if (d < 0) {
                return false;
            }
            bits = (bits << 4) | static_cast<std::uint32_t>(d);
        }
        // The negation wraps in 32 bits: "-$1" becomes FFFFFFFF, which is -1.
        if (negative) {
            bits = 0u - bits;
        }
        value = static_cast<std::int32_t>(bits);
        return true;
    }
    // The negative side reaches one further: "-2147483648" is accepted, "2147483648" is not.
    // Testing after each digit ends the loop long before the 64-bit magnitude could overflow.
    const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
    std::int64_t magnitude = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') {
            return false;
        }
        magnitude = magnitude * 10 + (s[i] - '0');
        if (magnitude > limit) {
            return false;
        }
    }
    value = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
    return true;
}

bool ConvertLeesReal(std::string_view field, double &value)
{
    // TryStrToReal reads "," and the current decimal separator as ".", and nothing but a
    // complete number.
    return TryStrToReal(field, value);
}

bool ConvertLeesBoolean(std::string_view field, bool &value)
{
    // The digits the files are written with, then the words.
    if (field == "1" || field == "0") {
        value = field == "1";
        return true;
    }
    for (const std::string_view word : {"TRUE", "WAAR", "WAHR"}) {
        if (SameTextAscii(field, word)) {
            value = true;
            return true;
        }
    }
    for (const std::string_view word : {"FALSE", "ONWAAR", "UNWAHR"}) {
        if (SameTextAscii(field, word)) {
            value = false;
            return true;
        }
    }
    return false;
}

double LeesReal(std::string_view &line, bool &error)
{
    const std::string_view field = LeesVolgendeVeld(line);
    double v = 0.0;
    // The field still points into the caller's text, although the line has already moved past it.
    if (field.empty() || !ConvertLeesReal(field, v)) {
        error = true;
        return 0.0;
    }
    return v;
}

double LeesReal(std::string &line, bool &error)
{
    return OnString(line, [&](std::string_view &rest) { return LeesReal(rest, error); });
}

std::int32_t LeesInteger(std::string_view &line, bool &error)
{
    const std::string_view field = LeesVolgendeVeld(line);
    std::int32_t v = 0;
    if (field.empty() || !ConvertLeesInteger(field, v)) {
        error = true;
        return 0;
    }
    return v;
}

std::int32_t LeesInteger(std::string &line, bool &error)
{
    return OnString(line, [&](std::string_view &rest) { return LeesInteger(rest, error); });
}

std::int16_t LeesSmallInt(std::string_view &line, bool &error)
{
    // A refused field arrives here as 0, which lies within the range, so the flag alone tells it
    // from a 0 in the text.
    return Clamp<std::int16_t>(LeesInteger(line, error));
}

std::int16_t LeesSmallInt(std::string &line, bool &error)
{
    return Clamp<std::int16_t>(LeesInteger(line, error));
}

std::int8_t LeesShortInt(std::string_view &line, bool &error)
{
    return Clamp<std::int8_t>(LeesInteger(line, error));
}

std::int8_t LeesShortInt(std::string &line, bool &error)
{
    return Clamp<std::int8_t>(LeesInteger(line, error));
}

bool LeesBoolean(std::string_view &line, bool &error)
{
    const std::string_view field = LeesVolgendeVeld(line);
    bool v = false;
    if (field.empty() || !ConvertLeesBoolean(field, v)) {
        error = true;
        return false;
    }
    return v;
}

bool LeesBoolean(std::string &line, bool &error)
{
    return OnString(line, [&](std::string_view &rest) { return LeesBoolean(rest, error); });
}

bool IsBlankLine(std::string_view line)
{
    // Bytes from 128 up rank above the blank as unsigned char; as a signed char they would be
    // negative and pass for blank.
    return std::all_of(line.begin(), line.end(),
                       [](char c) { return static_cast<unsigned char>(c) <= ' '; });
}

bool LeesRegel(std::istream &file, std::string &line)
{
    std::string raw;
    while (file) {
        raw.clear();
        // Tells an empty line from the end of the stream: a line end alone counts as something
        // read, and so does a last line that has no line end.
        bool gotAny = false;
        int ch = 0;
        while ((ch = file.get()) != std::char_traits<char>::eof()) {
            gotAny = true;
            if (ch == '\n') {
                break;
            }
            if (ch == '\r') {
                if (file.peek() == '\n') {
                    file.get();
                }
                break;
            }
            raw.push_back(static_cast<char>(ch));
        }
        if (!gotAny) {
            return false;
        }
        // The Trim test comes first, so raw[0] is looked at only when raw holds a character. On
        // false the caller's line keeps its earlier content.
        if (!Trim(raw).empty() && raw[0] != '*') {
            line = std::move(raw);
            return true;
        }
    }
    return false;
}

std::string TakeDelimitedField(std::string &line, char separator, char quote)
{
    // With ";" and double quotes, "a;b";c gives a;b and leaves c: the first ";" is inside the
    // quotes, the second ends the field, and the pair is then removed.
    bool inside = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quote != '\0' && c == quote) {
            inside = !inside;
        } else if (c == separator && !inside) {
            std::string field = line.substr(0, i);
            line.erase(0, i + 1);
            if (quote != '\0' && field.size() > 1 && field.front() == quote &&
                field.back() == quote) {
                field = field.substr(1, field.size() - 2);
            }
            return field;
        }
    }
    // Also reached when a quote is never closed, since each separator after it counts as inside.
    std::string field;
    field.swap(line);
    return field;
}

} // namespace kelvo
