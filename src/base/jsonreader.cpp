/*
 * Parses a JSON text into a tree of JsonValue by recursive descent. Value looks at the next
 * character and hands over to the method for that kind, which moves the shared position past what
 * it accepts; Object and Array call Value again for their contents. A false result is passed
 * straight up without restoring the position, and ParseJson then discards the partial tree.
 */
#include "base/jsonreader.h"

#include "base/utf8.h"

namespace kelvo {

namespace {

class Reader {
public:
    explicit Reader(std::string_view text) : m_text(text) {}

    bool Document(JsonValue &value)
    {
        Blanks();
        if (!Value(value, 0)) {
            return false;
        }
        Blanks();
        // Anything but blanks after the value makes the text invalid, so "1 2" fails, as does
        // "truex" after its literal was taken.
        return m_pos == m_text.size();
    }

private:
    void Blanks()
    {
        while (m_pos < m_text.size() && (m_text[m_pos] == ' ' || m_text[m_pos] == '\t' ||
                                         m_text[m_pos] == '\n' || m_text[m_pos] == '\r')) {
            ++m_pos;
        }
    }

    bool Take(char c)
    {
        if (m_pos < m_text.size() && m_text[m_pos] == c) {
            ++m_pos;
            return true;
        }
        return false;
    }

    // substr shortens itself at the end of the text, so a cut-off "tru" simply compares unequal.
    bool Literal(std::string_view word)
    {
        if (m_text.substr(m_pos, word.size()) != word) {
            return false;
        }
        m_pos += word.size();
        return true;
    }

    bool Value(JsonValue &value, std::int32_t depth)
    {
        // The outermost value has depth 0 and each nesting adds one. The limit bounds the
        // recursion, and with it the stack a deeply nested text can use.
        if (depth > MaxJsonDepth || m_pos >= m_text.size()) {
            return false;
        }
        const std::size_t start = m_pos;
        const char c = m_text[m_pos];
        bool ok = false;
        if (c == '{') {
            value.Type = JsonValue::Kind::Object;
            ok = Object(value, depth);
        } else if (c == '[') {
            value.Type = JsonValue::Kind::Array;
            ok = Array(value, depth);
        } else if (c == '"') {
            value.Type = JsonValue::Kind::String;
            // Returns early so that Text keeps the decoded string; the assignment at the end would
            // overwrite it with the source text, quotes and escapes included.
            return String(value.Text);
        } else if (c == 't' || c == 'f') {
            value.Type = JsonValue::Kind::Boolean;
            ok = Literal(c == 't' ? "true" : "false");
        } else if (c == 'n') {
            value.Type = JsonValue::Kind::Null;
            ok = Literal("null");
        } else {
            // Any other character lands here too and fails in Number, which requires a digit.
            value.Type = JsonValue::Kind::Number;
            ok = Number();
        }
        if (ok) {
            // Text gets the exact source of the value: "1.50" stays "1.50", and an array keeps its
            // inner blanks. Containers thus hold their contents both as text and as parsed members
            // or elements.
            value.Text = std::string(m_text.substr(start, m_pos - start));
        }
        return ok;
    }

    bool Object(JsonValue &value, std::int32_t depth)
    {
        ++m_pos; // {
        Blanks();
        if (Take('}')) {
            return true;
        }
        for (;;) {
            Blanks();
            std::string name;
            // A name is required after every comma, so the trailing comma in {"a":1,} fails here.
            if (m_pos >= m_text.size() || m_text[m_pos] != '"' || !String(name)) {
                return false;
            }
            Blanks();
            if (!Take(':')) {
                return false;
            }
            Blanks();
            JsonValue member;
            if (!Value(member, depth + 1)) {
                return false;
            }
            // Names are not compared, so a repeated name is stored again, in the order of the
            // text.
            value.Members.push_back(JsonMember{std::move(name), std::move(member)});
            Blanks();
            if (Take('}')) {
                return true;
            }
            if (!Take(',')) {
                return false;
            }
        }
    }

    bool Array(JsonValue &value, std::int32_t depth)
    {
        ++m_pos; // [
        Blanks();
        if (Take(']')) {
            return true;
        }
        for (;;) {
            Blanks();
            JsonValue element;
            // After a comma another element must follow: in "[1,]" the "]" reaches Value, which
            // rejects it.
            if (!Value(element, depth + 1)) {
                return false;
            }
            value.Elements.push_back(std::move(element));
            Blanks();
            if (Take(']')) {
                return true;
            }
            if (!Take(',')) {
                return false;
            }
        }
    }

    bool Hex4(char32_t &unit)
    {
        if (m_pos + 4 > m_text.size()) {
            return false;
        }
        unit = 0;
        for (int i = 0; i < 4; ++i) {
            const char h = m_text[m_pos++];
            // Each digit moves the earlier ones up by four bits: "00e9" runs through 0, 0, 0xE and
            // ends at 0xE9.
            unit <<= 4;
            if (h >= '0' && h <= '9') {
                unit |= static_cast<char32_t>(h - '0');
            } else if (h >= 'a' && h <= 'f') {
                unit |= static_cast<char32_t>(h - 'a' + 10);
            } else if (h >= 'A' && h <= 'F') {
                unit |= static_cast<char32_t>(h - 'A' + 10);
            } else {
                return false;
            }
        }
        return true;
    }

    // Expects the position on the opening quote and appends to out, so callers pass an empty
    // string. Bytes from 0x80 up are copied unchanged.
    bool String(std::string &out)
    {
        ++m_pos; // "
        while (m_pos < m_text.size()) {
            const char c = m_text[m_pos++];
            if (c == '"') {
                return true;
            }
            if (static_cast<unsigned char>(c) < 0x20) {
                return false;
            }
            if (c != '\\') {
                out += c;
                continue;
            }
            if (m_pos >= m_text.size()) {
                return false;
            }
            const char e = m_text[m_pos++];
            switch (e) {
            case '"':
            case '\\':
            case '/':
                out += e;
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'u': {
                char32_t unit = 0;
                if (!Hex4(unit)) {
                    return false;
                }
                // A character above U+FFFF is written as two escapes, a high and a low surrogate,
                // which are joined here.
                if (unit >= 0xD800 && unit <= 0xDBFF && m_text.substr(m_pos, 2) == "\\u") {
                    const std::size_t keep = m_pos;
                    m_pos += 2;
                    char32_t low = 0;
                    if (Hex4(low) && low >= 0xDC00 && low <= 0xDFFF) {
                        unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                    } else {
                        m_pos = keep;
                    }
                }
                // A surrogate still alone at this point has no valid UTF-8 form, so the
                // replacement character takes its place.
                if (unit >= 0xD800 && unit <= 0xDFFF) {
                    unit = 0xFFFD;
                }
                AppendUtf8(out, unit);
                break;
            }
            default:
                return false;
            }
        }
        // The text ended before the closing quote.
        return false;
    }

    bool Digits()
    {
        const std::size_t start = m_pos;
        while (m_pos < m_text.size() && m_text[m_pos] >= '0' && m_text[m_pos] <= '9') {
            ++m_pos;
        }
        return m_pos > start;
    }

    // Checks only the form and converts nothing, so neither range nor precision is lost; Value
    // stores the digits as text.
    bool Number()
    {
        Take('-');
        // A leading zero stands alone: of "012" only the "0" is taken, and the caller then fails
        // on the "1".
        if (Take('0')) {
            // no further integer digits
        } else if (!Digits()) {
            return false;
        }
        // A point needs at least one digit after it, so "1." fails; the exponent below has the
        // same rule after its optional sign.
        if (Take('.') && !Digits()) {
            return false;
        }
        if (Take('e') || Take('E')) {
            if (!Take('+')) {
                Take('-');
            }
            if (!Digits()) {
                return false;
            }
        }
        return true;
    }

    // Only a view: the text must outlive the Reader. The tree holds copies and does not depend on
    // it.
    std::string_view m_text;
    std::size_t m_pos = 0;
};

} // namespace

bool ParseJson(std::string_view text, JsonValue &value)
{
    value = JsonValue{};
    Reader reader(text);
    const bool ok = reader.Document(value);
    if (!ok) {
        // Callers get either the complete tree or an empty value, never the part read before the
        // error. Empty text also ends here.
        value = JsonValue{};
    }
    return ok;
}

} // namespace kelvo
