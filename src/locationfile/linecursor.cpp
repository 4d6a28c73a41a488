/*
 * Hands out lines from either a text or a list, keeping one position and one line number for both.
 * Lines passed over are counted too, so the number stays that of the line in the source.
 */
#include "locationfile/linecursor.h"

#include "locationfile/leesutil.h"
#include "locationfile/locationstart.h"

namespace kelvo {

bool LineCursor::Raw(std::string_view &line)
{
    if (m_list) {
        if (m_pos >= m_lines.size()) {
            return false;
        }
        line = m_lines[m_pos++];
    } else if (!NextRawLine(m_text, m_pos, line)) {
        return false;
    }
    ++m_number;
    return true;
}

void LineCursor::SkipEmpty()
{
    if (m_list) {
        while (m_pos < m_lines.size() && m_lines[m_pos].empty()) {
            ++m_pos;
            ++m_number;
        }
        return;
    }
    // The position is at the start of a line here, so a line end found there means an empty line.
    // CR LF moves two bytes but counts as one line, to keep the numbering in step with Raw.
    const std::size_t size = m_text.size();
    while (m_pos < size) {
        const char c = m_text[m_pos];
        if (c == '\n') {
            ++m_pos;
        } else if (c == '\r') {
            m_pos += m_pos + 1 < size && m_text[m_pos + 1] == '\n' ? 2 : 1;
        } else {
            return;
        }
        ++m_number;
    }
}

bool LineCursor::Counting(std::string_view &line)
{
    while (true) {
        SkipEmpty();
        std::string_view raw;
        if (!Raw(raw)) {
            return false;
        }
        if (!raw.empty() && raw[0] != '*' && !IsBlankLine(raw)) {
            line = raw;
            return true;
        }
    }
}

} // namespace kelvo
