#pragma once

// The page and table layout of the word-processor document: A4 pages upright or across, the
// widths of a table's columns measured from its texts in the document's font (the metrics of the
// default workbook font, whose font the document names), the orientation and font size a table
// needs, and the places where the long compound words of table headings may break.
//
// Lengths are in twentieths of a point (twips), as the document format writes them.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo {

// A4 and its margins of 2.5 cm.
inline constexpr int WordPaginaKort = 11906;
inline constexpr int WordPaginaLang = 16838;
inline constexpr int WordMarge = 1418;
// The space between a cell's border and its text, left and right.
inline constexpr int WordCelMarge = 57;
// The font size of the running text and the largest and smallest of a table, in points.
inline constexpr double WordTekstPunten = 11.0;
inline constexpr double WordTabelPunten = 10.0;
inline constexpr double WordTabelMinPunten = 7.0;

// The width and height of the text area of a page.
int WordTekstBreedte(bool liggend);
int WordTekstHoogte(bool liggend);

// The width of a text (its widest line) in the document's font at the size.
int WordTekstMaat(std::string_view text, double punten, bool vet);

// The places (byte offsets) inside a word of a heading where it may break with a hyphen: the
// joints of a long compound word (at least 12 letters) made wholly of the parts the headings of
// the reports are built from ("geleider|temperatuur", "aard|scherm|verbinding",
// "armerings|configuratie"). No place lies within the first or last three letters, and a word
// that is no such compound has none.
std::vector<std::size_t> WordAfbreekpunten(std::string_view word);

// One cell of a table as the layout sees it.
struct WordTabelCel {
    std::string Text;
    bool Vet = false;
    // A heading: it may break between its words and at the joints of its compound words. Other
    // cells keep their words whole, and the whole text on one line while the table fits so.
    bool Kop = false;
};

// What a table needs: its page, its font size and the width of each column (the cell margins
// included).
struct WordTabelMaten {
    bool Liggend = false;
    double Punten = WordTabelPunten;
    std::vector<int> Kolommen;
    // False when even the smallest font on the page allowed leaves a word wider than its column
    // (the word processor then breaks it).
    bool Past = true;
};

// Fits the columns of a table (Cellen[column][row]) to its texts. Stand is the orientation the
// user chose: 1 upright, 2 across, any other value none. Without a choice the table stays upright
// when it fits, else goes across. When it does not fit its page, the font shrinks in half points
// to WordTabelMinPunten; when it still does not fit, the texts of the other cells may break
// between their words too. A table asked upright that even so would break words goes across. Each column is at least as wide as its widest word (a heading's
// widest part) and at most as wide as its widest text on one line. The room left goes first
// towards whole heading words, then towards whole lines, each time to the columns that lack
// least first, so that as few texts as possible break.
WordTabelMaten MeetWordTabel(const std::vector<std::vector<WordTabelCel>> &Cellen, int Stand);

} // namespace kelvo
