#pragma once

// The lines of a location's text, taken one after another as a reader asks for them. No list of
// the lines is made: a file with millions of (blank) lines costs no memory beyond its own text.

#include <cstddef>
#include <span>
#include <string_view>

namespace kelvo {

class LineCursor {
public:
    // The lines of a text, each ended by CR LF, LF or CR (as NextRawLine finds them).
    explicit LineCursor(std::string_view text) : m_text(text) {}
    // The lines of a list, each as it stands.
    explicit LineCursor(std::span<const std::string_view> lines) : m_lines(lines), m_list(true) {}

    // The very next line, whatever it holds; false at the end.
    bool Raw(std::string_view &line);
    // The next line that counts: not empty, not blank (nothing but characters up to the blank)
    // and not beginning with "*"; false at the end.
    bool Counting(std::string_view &line);
    // The number (from 1) of the line returned last; 0 before the first.
    std::size_t Number() const { return m_number; }

    // A place in the lines, to come back to.
    struct Place {
        std::size_t Pos = 0;
        std::size_t Number = 0;
    };
    Place Here() const { return {m_pos, m_number}; }
    void Back(Place place)
    {
        m_pos = place.Pos;
        m_number = place.Number;
    }

private:
    // Passes over the empty lines that follow, counting them, without looking at each as a line.
    void SkipEmpty();

    std::string_view m_text;
    std::span<const std::string_view> m_lines;
    bool m_list = false;
    // The byte of the text, or the index of the list, where the next line starts.
    std::size_t m_pos = 0;
    std::size_t m_number = 0;
};

} // namespace kelvo
