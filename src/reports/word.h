#pragma once

// A word-processor document built in memory and saved as a .docx file (WordprocessingML): text
// typed at the end of the document, plain or bold, italic and underlined, manual line breaks and
// paragraph breaks, tables with heading rows that repeat on every page, single borders and
// columns fitted to their contents, A4 pages upright or across, and inline PNG pictures as large
// as their page allows. One object is one document; nothing is shared between documents.
//
// A table fitted to its contents gets column widths measured from its texts in the document's
// font (reports/wordopmaak.h): its headings break only between words and at the joints of long
// compound words, its other cells keep their words whole. A document whose orientation was not
// set puts a table that is too wide for an upright page, with its title, on pages across of its
// own; a table too wide for its page gets a smaller font, and a table of an upright document
// that would still break words goes across as well.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kelvo {

// Style bits of the formatted texts.
inline constexpr std::int32_t WordVet = 1;
inline constexpr std::int32_t WordCursief = 2;
inline constexpr std::int32_t WordOnderstreept = 4;

// Most rows of a table; a larger one is refused.
inline constexpr std::int32_t WordMaxTabelRijen = 1000;

class WordDocument {
public:
    // A new, empty document (A4, upright).
    WordDocument();
    ~WordDocument();
    WordDocument(const WordDocument &) = delete;
    WordDocument &operator=(const WordDocument &) = delete;

    // Types the text at the end of the document, plain.
    void WordTekst(const std::string &Text);
    // Types the text bold (bit 0) and italic (bit 1); what follows is plain again.
    void WordTekstOpgemaakt(const std::string &Text, std::int32_t Style);
    // The text followed by a manual line break.
    void WordRegel(const std::string &Text);
    void WordRegelOpgemaakt(const std::string &Text, std::int32_t Style);
    // A paragraph break.
    void WordAlinea();
    // A table of Rows by Columns at the end of the document; it becomes the current table. Over
    // WordMaxTabelRijen rows no table is made: "Table too big!" is typed in bold with a line
    // break, and the table operations that follow change nothing until the next table.
    void WordTabel(std::int32_t Rows, std::int32_t Columns);
    // Rows 1 to N of the current table repeat at the top of every page.
    void WordKopRijen(std::int32_t N);
    // The columns of the current table fit their contents (measured when the document is
    // written).
    void WordTabelAutoFit();
    // Single borders around and between the cells of the current table.
    void WordTabelLijnen();
    // The text of a cell of the current table (rows and columns from 1); outside it nothing.
    void WordCel(std::int32_t Row, std::int32_t Column, const std::string &Text);
    // The same, bold (bit 0), italic (bit 1) and underlined (bit 2).
    void WordKopCel(std::int32_t Row, std::int32_t Column, const std::string &Text,
                    std::int32_t Style);
    // What is typed next goes to the end of the document (after the last table).
    void WordNaarEinde();
    // 1 upright, 2 across; any other value leaves the page as it is.
    void WordPaginaStand(std::int32_t Orientation);
    // A PNG picture at the end of the document, as large as the width and the height of the
    // text area of its page allow, keeping its proportions; false, and nothing added, when the
    // bytes are no PNG picture.
    bool WordAfbeelding(const std::string &Png);

    // The .docx file's bytes.
    std::string Bytes() const;
    // Saves the document under the name (through a temporary file and a rename); false with a
    // translated reason when that failed.
    bool SaveAs(const std::string &FileName, std::string &Reason) const;

private:
    struct Data;
    std::unique_ptr<Data> d;
};

} // namespace kelvo
