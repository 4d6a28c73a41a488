#include "base/rtf.h"

#include "base/utf8.h"
#include "base/utils.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace kelvo {

namespace {

// Deeper groups than this still balance their braces but take their parent's format.
constexpr std::size_t MaxGroupDepth = 200;
constexpr std::size_t MaxColours = 1000;
constexpr int MaxWordLength = 32;
constexpr int MaxParameterDigits = 10;

struct Colour {
    int Red = 0;
    int Green = 0;
    int Blue = 0;
    bool Auto = true;
};

// The character format of a run, as far as it is shown.
struct Format {
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    int HalfPoints = 0; // 0: the widget's own size
    int Foreground = 0; // index into the colour table; 0 or out of range: automatic
    int Background = 0;
    bool operator==(const Format &) const = default;
};

// The paragraph format, in twips (a twentieth of a point).
struct ParagraphFormat {
    int SpaceBefore = 0;
    int SpaceAfter = 0;
    int LeftIndent = 0;
    int FirstIndent = 0; // of the first line, relative to the left indent
    char Align = 'l';    // l, c, r or j
    bool operator==(const ParagraphFormat &) const = default;
};

struct GroupState {
    Format Char;
    ParagraphFormat Para;
    int Font = 0;           // \fN: the font of the text, by its number in the font table
    bool FontTable = false; // inside \fonttbl
    int UnicodeSkip = 1;
    bool Skip = false;        // a destination whose text is not shown
    bool ColourTable = false; // inside \colortbl
};

struct Run {
    Format Char;
    std::string Text;
};
struct Paragraph {
    ParagraphFormat Para;
    std::vector<Run> Runs;
    bool empty() const { return Runs.empty(); }
};

// Windows-1252; the five bytes the code page leaves undefined become U+FFFD here, where the
// location files keep them as the control characters of the same number.
char32_t FromCodePage(unsigned char byte)
{
    const char32_t c = Windows1252Char(byte);
    return c >= 0x80 && c < 0xA0 ? char32_t{0xFFFD} : c;
}

// A code point no text may hold (a surrogate, anything above U+10FFFF) becomes U+FFFD.
void AppendShownChar(std::string &out, char32_t c)
{
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        c = 0xFFFD;
    AppendUtf8(out, c);
}

bool IsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Groups whose text is never shown.
bool IsSkippedDestination(std::string_view word)
{
    static constexpr std::string_view Skipped[] = {"stylesheet",
                                                   "info",
                                                   "pict",
                                                   "object",
                                                   "header",
                                                   "headerl",
                                                   "headerr",
                                                   "headerf",
                                                   "footer",
                                                   "footerl",
                                                   "footerr",
                                                   "footerf",
                                                   "footnote",
                                                   "annotation",
                                                   "xe",
                                                   "tc",
                                                   "themedata",
                                                   "listtable",
                                                   "rsidtbl",
                                                   "generator",
                                                   "fldinst",
                                                   "datastore",
                                                   "latentstyles",
                                                   "filetbl",
                                                   "revtbl",
                                                   "listoverridetable",
                                                   "colorschememapping",
                                                   "bkmkstart",
                                                   "bkmkend",
                                                   "shppict",
                                                   "nonshppict",
                                                   "template",
                                                   "private",
                                                   "mmathPr",
                                                   "operator",
                                                   "author",
                                                   "userprops",
                                                   "pgdsctbl",
                                                   "xmlnstbl"};
    for (std::string_view s : Skipped)
        if (word == s)
            return true;
    return false;
}

class Reader {
public:
    explicit Reader(std::string_view rtf) : m_in(rtf) { m_paragraphs.emplace_back(); }

    void Read()
    {
        m_stack.push_back(GroupState{});
        while (m_pos < m_in.size()) {
            const char c = m_in[m_pos];
            if (c == '{') {
                ++m_pos;
                OpenGroup();
            } else if (c == '}') {
                ++m_pos;
                CloseGroup();
            } else if (c == '\\') {
                ++m_pos;
                ControlSequence();
            } else if (c == '\r' || c == '\n') {
                ++m_pos;
            } else {
                ++m_pos;
                if (State().ColourTable) {
                    if (c == ';')
                        EndColour();
                    continue;
                }
                if (m_skipCount > 0) {
                    --m_skipCount;
                    continue;
                }
                Text(CodePageChar(static_cast<unsigned char>(c)));
            }
        }
        FlushSurrogate();
    }

    // A byte of the document's code page in the current font: bullets of a symbol font become
    // the bullet characters they show.
    char32_t CodePageChar(unsigned char byte) const
    {
        const int font = m_stack.back().Font;
        if (std::find(m_symbolFonts.begin(), m_symbolFonts.end(), font) != m_symbolFonts.end()) {
            if (byte == 0xB7)
                return 0x2022;
            if (byte == 0xA7)
                return 0x25AA;
        }
        return FromCodePage(byte);
    }

    std::string Html() const
    {
        std::vector<const Paragraph *> shown = Shown();
        std::string out = "<html><body>";
        for (const Paragraph *p : shown) {
            out += "<p style=\"" + ParagraphStyle(p->Para) + "\">";
            for (const Run &run : p->Runs) {
                const std::string style = Style(run.Char);
                if (!style.empty())
                    out += "<span style=\"" + style + "\">";
                for (char ch : run.Text) {
                    if (AppendMarkupEntity(out, ch))
                        continue;
                    switch (ch) {
                    case '\n':
                        out += "<br />";
                        break;
                    default:
                        out += ch;
                    }
                }
                if (!style.empty())
                    out += "</span>";
            }
            out += "</p>";
        }
        out += "</body></html>";
        return out;
    }

    std::string Plain() const
    {
        std::string out;
        bool first = true;
        for (const Paragraph *p : Shown()) {
            if (!first)
                out += '\n';
            first = false;
            for (const Run &run : p->Runs)
                out += run.Text;
        }
        return out;
    }

private:
    GroupState &State() { return m_stack.back(); }

    // The paragraphs to show: a last empty paragraph (the document's closing \par) is left out.
    std::vector<const Paragraph *> Shown() const
    {
        std::vector<const Paragraph *> shown;
        for (const Paragraph &p : m_paragraphs)
            shown.push_back(&p);
        if (!shown.empty() && shown.back()->empty())
            shown.pop_back();
        return shown;
    }

    // Twips in pixels of a 96 dots per inch screen (the rich-text widgets take pixels).
    static long Pixels(int twips) { return std::lround(twips / 15.0); }

    static std::string ParagraphStyle(const ParagraphFormat &f)
    {
        char style[200];
        std::snprintf(style, sizeof style,
                      "margin-top:%ldpx; margin-bottom:%ldpx; margin-left:%ldpx; ",
                      Pixels(f.SpaceBefore), Pixels(f.SpaceAfter), Pixels(f.LeftIndent));
        std::string text = style;
        switch (f.Align) {
        case 'c':
            text += "text-align:center; ";
            break;
        case 'r':
            text += "text-align:right; ";
            break;
        case 'j':
            text += "text-align:justify; ";
            break;
        default:
            break;
        }
        if (f.FirstIndent != 0)
            text += "text-indent:" + std::to_string(Pixels(f.FirstIndent)) + "px; ";
        return text + "white-space:pre-wrap;";
    }

    std::string Style(const Format &f) const
    {
        std::string style;
        if (f.Bold)
            style += "font-weight:bold; ";
        if (f.Italic)
            style += "font-style:italic; ";
        if (f.Underline)
            style += "text-decoration:underline; ";
        if (f.HalfPoints > 0) {
            char size[32];
            std::snprintf(size, sizeof size, "font-size:%gpt; ", f.HalfPoints / 2.0);
            style += size;
        }
        if (const Colour *c = ColourAt(f.Foreground))
            style += "color:" + Hex(*c) + "; ";
        if (const Colour *c = ColourAt(f.Background))
            style += "background-color:" + Hex(*c) + "; ";
        if (!style.empty())
            style.resize(style.size() - 2);
        return style;
    }

    const Colour *ColourAt(int index) const
    {
        if (index <= 0 || index >= static_cast<int>(m_colours.size()) || m_colours[index].Auto)
            return nullptr;
        return &m_colours[index];
    }

    static std::string Hex(const Colour &c)
    {
        char text[8];
        std::snprintf(text, sizeof text, "#%02x%02x%02x", c.Red & 0xFF, c.Green & 0xFF,
                      c.Blue & 0xFF);
        return text;
    }

    void OpenGroup()
    {
        FlushSurrogate();
        m_skipCount = 0;
        if (m_stack.size() >= MaxGroupDepth) {
            ++m_overflow;
            return;
        }
        m_stack.push_back(m_stack.back());
        // "{\*\word" marks a destination a reader may skip when it does not know it.
        if (m_in.substr(m_pos, 2) == "\\*")
            State().Skip = true;
    }

    void CloseGroup()
    {
        FlushSurrogate();
        m_skipCount = 0;
        if (m_overflow > 0) {
            --m_overflow;
            return;
        }
        if (m_stack.size() > 1)
            m_stack.pop_back();
    }

    void ControlSequence()
    {
        if (m_pos >= m_in.size())
            return;
        const char c = m_in[m_pos];
        if (!IsLetter(c)) {
            ++m_pos;
            ControlSymbol(c);
            return;
        }
        std::size_t start = m_pos;
        while (m_pos < m_in.size() && IsLetter(m_in[m_pos]) &&
               m_pos - start < static_cast<std::size_t>(MaxWordLength))
            ++m_pos;
        const std::string_view word = m_in.substr(start, m_pos - start);
        // A word longer than the limit: the rest of its letters are passed over.
        while (m_pos < m_in.size() && IsLetter(m_in[m_pos]))
            ++m_pos;
        bool hasParameter = false;
        long long parameter = 0;
        bool negative = false;
        if (m_pos < m_in.size() && m_in[m_pos] == '-' && m_pos + 1 < m_in.size() &&
            IsDigit(m_in[m_pos + 1])) {
            negative = true;
            ++m_pos;
        }
        int digits = 0;
        while (m_pos < m_in.size() && IsDigit(m_in[m_pos])) {
            if (digits < MaxParameterDigits)
                parameter = parameter * 10 + (m_in[m_pos] - '0');
            ++digits;
            ++m_pos;
            hasParameter = true;
        }
        if (negative)
            parameter = -parameter;
        if (m_pos < m_in.size() && m_in[m_pos] == ' ')
            ++m_pos;
        ControlWord(word, hasParameter, parameter);
    }

    void ControlSymbol(char c)
    {
        switch (c) {
        case '\\':
        case '{':
        case '}':
            SkippableText(static_cast<unsigned char>(c));
            break;
        case '~':
            SkippableText(0x00A0);
            break;
        case '_':
            SkippableText(0x2011);
            break;
        case '-':
            break; // an optional hyphen
        case '*':
            State().Skip = true;
            break;
        case '\'': {
            int value = -1;
            if (m_pos + 1 < m_in.size()) {
                const int high = HexDigitValue(m_in[m_pos]);
                const int low = HexDigitValue(m_in[m_pos + 1]);
                if (high >= 0 && low >= 0) {
                    value = high * 16 + low;
                    m_pos += 2;
                }
            }
            if (value >= 0)
                SkippableText(CodePageChar(static_cast<unsigned char>(value)));
            else if (m_pos < m_in.size() && HexDigitValue(m_in[m_pos]) >= 0)
                ++m_pos; // half a character: left out
            break;
        }
        case '\r':
        case '\n':
            NewParagraph();
            break;
        default:
            break;
        }
    }

    void ControlWord(std::string_view word, bool hasParameter, long long parameter)
    {
        GroupState &s = State();
        const bool on = !hasParameter || parameter != 0;
        auto clampInt = [](long long v, long long lo, long long hi) {
            return static_cast<int>(v < lo ? lo : (v > hi ? hi : v));
        };
        if (s.ColourTable) {
            if (word == "red")
                m_colour.Red = clampInt(parameter, 0, 255);
            else if (word == "green")
                m_colour.Green = clampInt(parameter, 0, 255);
            else if (word == "blue")
                m_colour.Blue = clampInt(parameter, 0, 255);
            else
                return;
            m_colour.Auto = false;
            return;
        }
        if (s.FontTable) {
            // The fonts whose characters are symbols (bullets of lists).
            if (word == "f")
                m_tableFont = clampInt(parameter, 0, 100000);
            else if (word == "fcharset" && parameter == 2)
                m_symbolFonts.push_back(m_tableFont);
            return;
        }
        if (word == "fonttbl") {
            s.FontTable = true;
            s.Skip = true;
            return;
        }
        if (word == "f") {
            s.Font = clampInt(parameter, 0, 100000);
            return;
        }
        if (word == "colortbl") {
            s.ColourTable = true;
            s.Skip = true;
            m_colours.clear();
            m_colour = Colour{};
            return;
        }
        if (IsSkippedDestination(word)) {
            s.Skip = true;
            return;
        }
        if (word == "bin") {
            // Binary data of that many bytes follows.
            const long long n = hasParameter && parameter > 0 ? parameter : 0;
            m_pos += static_cast<std::size_t>(
                std::min<long long>(n, static_cast<long long>(m_in.size() - m_pos)));
            return;
        }
        if (word == "u") {
            if (!hasParameter)
                return;
            long long value = parameter;
            if (value < 0)
                value += 65536;
            UnicodeText(static_cast<char32_t>(value & 0xFFFF));
            m_skipCount = s.UnicodeSkip;
            return;
        }
        if (m_skipCount > 0) {
            // A control word counts as one character of the replacement after \u.
            --m_skipCount;
            return;
        }
        if (word == "par") {
            NewParagraph();
        } else if (word == "line") {
            Text(U'\n');
        } else if (word == "tab") {
            Text(U'\t');
        } else if (word == "plain") {
            s.Char = Format{};
        } else if (word == "pard") {
            s.Para = ParagraphFormat{};
        } else if (word == "sb") {
            s.Para.SpaceBefore = clampInt(parameter, 0, 20000);
        } else if (word == "sa") {
            s.Para.SpaceAfter = clampInt(parameter, 0, 20000);
        } else if (word == "li") {
            s.Para.LeftIndent = clampInt(parameter, 0, 20000);
        } else if (word == "fi") {
            s.Para.FirstIndent = clampInt(parameter, -20000, 20000);
        } else if (word == "ql") {
            s.Para.Align = 'l';
        } else if (word == "qc") {
            s.Para.Align = 'c';
        } else if (word == "qr") {
            s.Para.Align = 'r';
        } else if (word == "qj") {
            s.Para.Align = 'j';
        } else if (word == "b") {
            s.Char.Bold = on;
        } else if (word == "i") {
            s.Char.Italic = on;
        } else if (word == "ul" || word == "uld" || word == "uldb" || word == "ulw" ||
                   word == "uldash" || word == "ulth" || word == "ulwave") {
            s.Char.Underline = on;
        } else if (word == "ulnone") {
            s.Char.Underline = false;
        } else if (word == "fs") {
            s.Char.HalfPoints = hasParameter ? clampInt(parameter, 0, 2000) : 24;
        } else if (word == "cf") {
            s.Char.Foreground = clampInt(parameter, 0, MaxColours);
        } else if (word == "cb" || word == "highlight" || word == "chcbpat") {
            s.Char.Background = clampInt(parameter, 0, MaxColours);
        } else if (word == "uc") {
            s.UnicodeSkip = clampInt(parameter, 0, 10);
        } else if (word == "emdash") {
            Text(0x2014);
        } else if (word == "endash") {
            Text(0x2013);
        } else if (word == "bullet") {
            Text(0x2022);
        } else if (word == "lquote") {
            Text(0x2018);
        } else if (word == "rquote") {
            Text(0x2019);
        } else if (word == "ldblquote") {
            Text(0x201C);
        } else if (word == "rdblquote") {
            Text(0x201D);
        } else if (word == "emspace" || word == "enspace" || word == "qmspace") {
            Text(U' ');
        }
    }

    void EndColour()
    {
        if (m_colours.size() < MaxColours)
            m_colours.push_back(m_colour);
        m_colour = Colour{};
    }

    void NewParagraph()
    {
        FlushSurrogate();
        if (State().Skip)
            return;
        m_paragraphs.back().Para = State().Para;
        m_paragraphs.emplace_back();
    }

    // Text that the replacement count after \u may swallow.
    void SkippableText(char32_t c)
    {
        if (m_skipCount > 0) {
            --m_skipCount;
            return;
        }
        Text(c);
    }

    void UnicodeText(char32_t c)
    {
        if (c >= 0xD800 && c <= 0xDBFF) {
            FlushSurrogate();
            m_highSurrogate = c;
            return;
        }
        if (c >= 0xDC00 && c <= 0xDFFF && m_highSurrogate != 0) {
            const char32_t full = 0x10000 + ((m_highSurrogate - 0xD800) << 10) + (c - 0xDC00);
            m_highSurrogate = 0;
            Append(full);
            return;
        }
        Text(c);
    }

    void FlushSurrogate()
    {
        if (m_highSurrogate != 0) {
            m_highSurrogate = 0;
            Append(0xFFFD);
        }
    }

    void Text(char32_t c)
    {
        FlushSurrogate();
        Append(c);
    }

    void Append(char32_t c)
    {
        const GroupState &s = m_stack.back();
        if (s.Skip)
            return;
        Paragraph &p = m_paragraphs.back();
        p.Para = s.Para;
        if (p.Runs.empty() || !(p.Runs.back().Char == s.Char))
            p.Runs.push_back(Run{s.Char, {}});
        AppendShownChar(p.Runs.back().Text, c);
    }

    std::string_view m_in;
    std::size_t m_pos = 0;
    std::vector<GroupState> m_stack;
    std::size_t m_overflow = 0;
    std::vector<Paragraph> m_paragraphs;
    std::vector<Colour> m_colours;
    std::vector<int> m_symbolFonts;
    int m_tableFont = 0;
    Colour m_colour;
    int m_skipCount = 0;
    char32_t m_highSurrogate = 0;
};

} // namespace

std::string RtfToHtml(std::string_view rtf)
{
    Reader reader(rtf);
    reader.Read();
    return reader.Html();
}

std::string RtfToPlainText(std::string_view rtf)
{
    Reader reader(rtf);
    reader.Read();
    return reader.Plain();
}

} // namespace kelvo
