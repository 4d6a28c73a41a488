/*
 * Reads XML as a stream and hands out one Start, End, Text or Eof event for each call of Next,
 * holding only a window of the source in m_buffer. Next looks at the bytes at m_pos, has Ensure,
 * FindFrom or More bring in the rest of the construct, lets ParseStartTag split a start tag, and
 * steps m_pos past it. Reading may move the buffer, so offsets are kept relative to m_pos, and
 * attribute views hold only until the next call of Next. m_stack and m_depth record the open
 * elements, against which end tags are checked. Malformed input ends in a WorkbookError that names
 * the part.
 */
#include "workbook/xmlpull.h"

#include "base/utf8.h"
#include "base/vertaal.h"
#include "workbook/workbook.h"

#include <cstring>

namespace kelvo {

namespace {

// How much is read from the source at a time.
constexpr std::size_t kChunk = 64 * 1024;
// Elements open at once; workbook parts nest a few levels deep.
constexpr std::size_t kMaxDepth = 256;

std::string T(std::string_view text)
{
    return vertaal("model", text);
}

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The '=' is included so that in a="1" the name stops right before it; '/' and '>' can never be
// part of a name.
bool EndsName(char c)
{
    return IsSpace(c) || c == '/' || c == '>' || c == '=';
}

std::string_view LocalPart(std::string_view name)
{
    const std::size_t colon = name.rfind(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

} // namespace

// Nothing is read yet; the source is first called from Next.
XmlPullReader::XmlPullReader(Source source, std::string part, std::size_t maxToken)
    : m_source(std::move(source)), m_part(std::move(part)), m_maxToken(maxToken)
{
}

// This always throws, and the parsing code relies on it by going straight on after a failed check
// without a return.
void XmlPullReader::Fail(std::string_view what) const
{
    throw WorkbookError(vertaal("model", "Ongeldige XML in") + " " + m_part + " (" + T(what) + ")");
}

std::string_view XmlPullReader::LocalName() const
{
    return LocalPart(m_name);
}

// Returns a pointer so that a missing attribute (nullptr) differs from an empty value. Name and
// LocalName differ in length exactly when there is a prefix: "r:id" has 4 characters, "id" has 2.
// The loop stops at m_attrCount because slots beyond it are left over from earlier tags.
const std::string_view *XmlPullReader::Attr(std::string_view localName, bool prefixed) const
{
    for (std::size_t i = 0; i < m_attrCount; ++i) {
        const Attribute &a = m_attrViews[i];
        if (a.LocalName == localName && (!prefixed || a.Name.size() != a.LocalName.size()))
            return &a.Value;
    }
    return nullptr;
}

// Adds up to one chunk to the buffer and returns false at the end of the source. Pointers and
// views into the buffer must be taken again after a call; offsets from m_pos stay right.
bool XmlPullReader::More()
{
    // Once the source has returned 0 it is not called again.
    if (m_atEnd)
        return false;
    if (m_pos > 0) {
        m_buffer.erase(0, m_pos);
        m_pos = 0;
    }
    // After the erase only the unfinished token is left, so this test limits its size and keeps
    // the buffer within m_maxToken plus one chunk.
    if (m_buffer.size() > m_maxToken)
        Fail(VERTAAL_NOOP("model", "een element of tekst is te groot"));
    const std::size_t old = m_buffer.size();
    m_buffer.resize(old + kChunk);
    // The source may deliver less than was asked for; the second resize cuts off the unused room.
    // Only 0 means the end.
    const std::size_t got = m_source(m_buffer.data() + old, kChunk);
    m_buffer.resize(old + got);
    if (got == 0)
        m_atEnd = true;
    return got != 0;
}

// False is not an error in itself: it says that fewer bytes are left. Callers that ignore the
// result must look at how much the buffer really holds.
bool XmlPullReader::Ensure(std::size_t bytes)
{
    while (m_buffer.size() - m_pos < bytes)
        if (!More())
            return false;
    return true;
}

// Both from and the result count from m_pos, so they remain right when More drops the bytes before
// it. Reaching the end of the source without a match throws.
std::size_t XmlPullReader::FindFrom(std::size_t from, std::string_view seq)
{
    for (;;) {
        const std::string_view window(m_buffer.data() + m_pos, m_buffer.size() - m_pos);
        const std::size_t at = window.find(seq, from);
        if (at != std::string_view::npos)
            return at;
        // Keep looking from where a partial match may begin.
        const std::size_t scanned = window.size();
        // With "-->" and 100 bytes scanned, the search goes on at 98, so a match whose first two
        // characters end this window is still found.
        from = scanned >= seq.size() ? scanned - seq.size() + 1 : 0;
        if (!More())
            Fail(VERTAAL_NOOP("model", "onverwacht einde"));
    }
}

// Resolves references and evens out line ends. In an attribute, tabs and line ends become spaces;
// in text, tabs and line feeds stay. The result replaces what out held, so raw must not point into
// out.
void XmlPullReader::DecodeInto(std::string &out, std::string_view raw, bool attribute) const
{
    out.clear();
    out.reserve(raw.size());
    std::size_t i = 0;
    while (i < raw.size()) {
        // Copy the plain stretch in one go.
        std::size_t j = i;
        while (j < raw.size() && raw[j] != '&' && raw[j] != '\r' &&
               !(attribute && (raw[j] == '\n' || raw[j] == '\t')))
            ++j;
        out.append(raw.data() + i, j - i);
        i = j;
        if (i >= raw.size())
            break;
        const char c = raw[i];
        if (c == '\r') {
            // CR LF and a lone CR are one line end.
            out += attribute ? ' ' : '\n';
            // Skipping both characters of a CR LF makes "a\r\nb" into one line feed in text and
            // one space in an attribute, not two.
            i += (i + 1 < raw.size() && raw[i + 1] == '\n') ? 2 : 1;
            continue;
        }
        if (c != '&') {
            out += ' '; // a tab or line end in an attribute
            ++i;
            continue;
        }
        const std::size_t semi = raw.find(';', i + 1);
        // The distance counts from '&', so at most 11 characters fit before the semicolon.
        // "&#x10FFFF;" needs 8, and a loose '&' fails here instead of taking in the text behind
        // it.
        if (semi == std::string_view::npos || semi - i > 12)
            Fail(VERTAAL_NOOP("model", "ongeldige verwijzing"));
        const std::string_view ref = raw.substr(i + 1, semi - i - 1);
        if (ref == "lt") {
            out += '<';
        } else if (ref == "gt") {
            out += '>';
        } else if (ref == "amp") {
            out += '&';
        } else if (ref == "quot") {
            out += '"';
        } else if (ref == "apos") {
            out += '\'';
        } else if (ref.size() >= 2 && ref[0] == '#') {
            // Only a small x marks hexadecimal, as XML has it. With "#X41" the X is taken for a
            // decimal digit and turned down below.
            const bool hex = ref[1] == 'x';
            const std::string_view digits = ref.substr(hex ? 2 : 1);
            if (digits.empty())
                Fail(VERTAAL_NOOP("model", "ongeldige verwijzing"));
            std::uint32_t cp = 0;
            for (char d : digits) {
                int v = -1;
                if (d >= '0' && d <= '9')
                    v = d - '0';
                else if (hex && d >= 'a' && d <= 'f')
                    v = d - 'a' + 10;
                else if (hex && d >= 'A' && d <= 'F')
                    v = d - 'A' + 10;
                if (v < 0)
                    Fail(VERTAAL_NOOP("model", "ongeldige verwijzing"));
                // For "&#xE9;" this gives 14, then 14 * 16 + 9 = 233, which is U+00E9. Testing the
                // limit after each digit keeps cp small enough that the next multiplication cannot
                // overflow.
                cp = cp * (hex ? 16 : 10) + static_cast<std::uint32_t>(v);
                if (cp > 0x10FFFF)
                    Fail(VERTAAL_NOOP("model", "ongeldige verwijzing"));
            }
            // Zero and the surrogate range are not characters that a reference may name.
            if (cp == 0 || (cp >= 0xD800 && cp <= 0xDFFF))
                Fail(VERTAAL_NOOP("model", "ongeldige verwijzing"));
            AppendUtf8(out, cp);
        } else {
            // Only the five built-in names are known. Next refuses document type declarations, so
            // a document cannot define others.
            Fail(VERTAAL_NOOP("model", "onbekende verwijzing"));
        }
        i = semi + 1;
    }
}

// Next must have the whole tag in the buffer, with m_pos still at its '<'. Nothing is read from
// the source here, so the views that are stored stay good.
void XmlPullReader::ParseStartTag(std::size_t end)
{
    // The tag lies in [m_pos + 1, m_pos + end): after '<', before '>'.
    std::string_view tag(m_buffer.data() + m_pos + 1, end - 1);
    // A '/' right before '>' is an empty element. It is taken off here, and m_pendingEnd makes the
    // following call of Next return the End event.
    if (!tag.empty() && tag.back() == '/') {
        m_pendingEnd = true;
        tag.remove_suffix(1);
    }
    std::size_t i = 0;
    while (i < tag.size() && !EndsName(tag[i]))
        ++i;
    if (i == 0)
        Fail(VERTAAL_NOOP("model", "element zonder naam"));
    m_name = tag.substr(0, i);
    m_attrCount = 0;
    for (;;) {
        while (i < tag.size() && IsSpace(tag[i]))
            ++i;
        if (i >= tag.size())
            break;
        const std::size_t nameStart = i;
        while (i < tag.size() && !EndsName(tag[i]))
            ++i;
        // Catches a '/' or '=' where a name should begin, as in <a / b="1">.
        if (i == nameStart)
            Fail(VERTAAL_NOOP("model", "ongeldig attribuut"));
        const std::string_view name = tag.substr(nameStart, i - nameStart);
        while (i < tag.size() && IsSpace(tag[i]))
            ++i;
        if (i >= tag.size() || tag[i] != '=')
            Fail(VERTAAL_NOOP("model", "attribuut zonder waarde"));
        ++i;
        while (i < tag.size() && IsSpace(tag[i]))
            ++i;
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\''))
            Fail(VERTAAL_NOOP("model", "attribuut zonder aanhalingstekens"));
        const char quote = tag[i++];
        const std::size_t close = tag.find(quote, i);
        if (close == std::string_view::npos)
            Fail(VERTAAL_NOOP("model", "attribuut niet afgesloten"));
        // The three lists grow together and are never cut back, so later tags use the same slots
        // again. m_attrCount alone says how many are in use.
        if (m_attrCount == m_attrViews.size()) {
            m_attrValues.emplace_back();
            m_attrViews.emplace_back();
            m_attrDecoded.push_back(false);
        }
        const std::string_view raw = tag.substr(i, close - i);
        // A value without any of these characters needs no decoding, and its view points straight
        // into the buffer without a copy.
        const bool decode = raw.find_first_of("&\r\n\t") != std::string_view::npos;
        if (decode)
            DecodeInto(m_attrValues[m_attrCount], raw, true);
        m_attrDecoded[m_attrCount] = decode;
        m_attrViews[m_attrCount] = Attribute{name, LocalPart(name), raw};
        ++m_attrCount;
        i = close + 1;
        // Something must separate two attributes: a="1"b="2" is refused, while a value at the very
        // end of the tag is fine.
        if (i < tag.size() && !IsSpace(tag[i]))
            Fail(VERTAAL_NOOP("model", "attributen niet gescheiden"));
    }
    // The decoded values are in place only now that no storage moves any more.
    for (std::size_t k = 0; k < m_attrCount; ++k)
        if (m_attrDecoded[k])
            m_attrViews[k].Value = m_attrValues[k];
}

// Skips comments, processing instructions and characters outside the root, and returns at the
// first construct that makes an event. Text around a comment or CDATA section comes as separate
// Text events: "a<!-- -->b" gives "a" and then "b", so a caller that wants all the text has to
// join them.
XmlPullReader::Event XmlPullReader::Next()
{
    // Second half of <c/>: Start was returned by the previous call, and this one closes the
    // element without reading anything.
    if (m_pendingEnd) {
        m_pendingEnd = false;
        --m_depth;
        return Event::End;
    }
    if (!m_started) {
        m_started = true;
        // The result may be false for a very short document; starts_with then simply does not
        // match. A UTF-8 byte order mark is stepped over, while the two UTF-16 marks are refused.
        Ensure(3);
        const std::string_view head(m_buffer.data() + m_pos, m_buffer.size() - m_pos);
        if (head.starts_with("\xEF\xBB\xBF"))
            m_pos += 3;
        else if (head.starts_with("\xFF\xFE") || head.starts_with("\xFE\xFF"))
            Fail(VERTAAL_NOOP("model", "niet ondersteunde tekenset"));
    }
    for (;;) {
        // The source may only run out with each element closed and a root seen. After that,
        // further calls keep returning Eof.
        if (!Ensure(1)) {
            if (m_depth > 0)
                Fail(VERTAAL_NOOP("model", "onverwacht einde"));
            if (!m_rootSeen)
                Fail(VERTAAL_NOOP("model", "geen element"));
            return Event::Eof;
        }
        if (m_buffer[m_pos] != '<') {
            // Characters up to the next tag (or the end of the document).
            std::size_t end = 0;
            // The pointer is taken again in each round because More may move the buffer. The
            // offset end stays valid, and searching from it means no byte is looked at twice.
            for (;;) {
                const char *start = m_buffer.data() + m_pos;
                const std::size_t size = m_buffer.size() - m_pos;
                const void *lt = std::memchr(start + end, '<', size - end);
                if (lt != nullptr) {
                    end = static_cast<std::size_t>(static_cast<const char *>(lt) - start);
                    break;
                }
                end = size;
                if (!More())
                    break;
            }
            const std::string_view raw(m_buffer.data() + m_pos, end);
            if (m_depth == 0) {
                m_pos += end; // characters outside the root are of no interest
                continue;
            }
            DecodeInto(m_text, raw, false);
            m_pos += end;
            return Event::Text;
        }
        Ensure(2);
        // A lone '<' at the end of the source gives '\0' here and goes on to the start tag scan,
        // which fails on the missing '>'.
        const char second = m_buffer.size() - m_pos >= 2 ? m_buffer[m_pos + 1] : '\0';
        if (second == '?') {
            m_pos += FindFrom(2, "?>") + 2;
            continue;
        }
        if (second == '!') {
            // Nine is the length of "<![CDATA[", the longest opening compared below.
            Ensure(9);
            const std::string_view head(m_buffer.data() + m_pos, m_buffer.size() - m_pos);
            if (head.starts_with("<!--")) {
                m_pos += FindFrom(4, "-->") + 3;
                continue;
            }
            if (head.starts_with("<![CDATA[")) {
                const std::size_t end = FindFrom(9, "]]>");
                if (m_depth == 0)
                    Fail(VERTAAL_NOOP("model", "tekst buiten het element"));
                // CDATA is copied without DecodeInto, so "&amp;" stays as written. For
                // <![CDATA[ab]]> end is 11, which gives 11 - 9 = 2 characters and a step of 14.
                m_text.assign(m_buffer.data() + m_pos + 9, end - 9);
                m_pos += end + 3;
                return Event::Text;
            }
            // Whatever else starts with "<!" ends here, a DOCTYPE included, so no entities can be
            // declared.
            Fail(VERTAAL_NOOP("model", "documenttypedeclaraties zijn niet toegestaan"));
        }
        if (second == '/') {
            const std::size_t end = FindFrom(2, ">");
            std::string_view name(m_buffer.data() + m_pos + 2, end - 2);
            while (!name.empty() && IsSpace(name.back()))
                name.remove_suffix(1);
            // The full name is compared, prefix included, so </x:row> does not close <row>.
            // Testing the depth first keeps m_depth - 1 from wrapping below zero.
            if (m_depth == 0 || m_stack[m_depth - 1] != name)
                Fail(VERTAAL_NOOP("model", "eindtag past niet"));
            m_name = name;
            --m_depth;
            m_pos += end + 1;
            return Event::End;
        }
        // A start tag: find its '>' outside quoted attribute values.
        std::size_t end = 1;
        // quote and end live outside the loop, so a tag cut off by the end of a chunk is scanned
        // further where it stopped. In <f a="x>y"> the first '>' is passed over because quote is
        // still set.
        char quote = '\0';
        for (;;) {
            const std::size_t size = m_buffer.size() - m_pos;
            const char *p = m_buffer.data() + m_pos;
            while (end < size) {
                const char c = p[end];
                if (quote != '\0') {
                    if (c == quote)
                        quote = '\0';
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '>') {
                    break;
                } else if (c == '<') {
                    Fail(VERTAAL_NOOP("model", "onverwachte '<'"));
                }
                ++end;
            }
            if (end < size)
                break;
            if (!More())
                Fail(VERTAAL_NOOP("model", "onverwacht einde"));
        }
        // Has to come before m_pos moves, as it finds the tag from m_pos. The bytes stay in the
        // buffer until the next More, which keeps the attribute views usable after returning.
        ParseStartTag(end);
        m_pos += end + 1;
        // Tested before the element is added, so at most kMaxDepth elements are open; an empty
        // element counts too.
        if (m_depth >= kMaxDepth)
            Fail(VERTAAL_NOOP("model", "te diep genest"));
        if (m_depth == 0) {
            if (m_rootSeen)
                Fail(VERTAAL_NOOP("model", "meer dan een hoofdelement"));
            m_rootSeen = true;
        }
        // The stack only grows at a depth not reached before; otherwise the old entry is
        // overwritten. The name is copied because its bytes may have left the buffer by the time
        // the end tag comes.
        if (m_depth == m_stack.size())
            m_stack.emplace_back();
        m_stack[m_depth].assign(m_name);
        ++m_depth;
        return Event::Start;
    }
}

} // namespace kelvo
