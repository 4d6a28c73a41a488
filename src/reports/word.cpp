/*
 * Builds a Word document in memory and packs it as a docx. Callers type text, line breaks and
 * pictures into one open paragraph, and closing it or starting a table moves it to the list of
 * finished blocks. Cell and table-option calls act on the table started last and do nothing once a
 * paragraph has been closed after it. Nothing is laid out while typing: page orientation, column
 * widths and section breaks are worked out from the finished blocks when the bytes are asked for.
 * Those bytes are a zip of XML parts plus the pictures, tied together by relationship ids that the
 * parts must number alike.
 */
#include "reports/word.h"

#include "base/pngsize.h"
#include "base/safefile.h"
#include "base/utf8.h"
#include "base/vertaal.h"
#include "reports/wordopmaak.h"
#include "workbook/textclean.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <variant>
#include <zip.h>

namespace kelvo {

namespace {

// An inch is 914400 EMU, the unit of drawings, and 1440 twips, the unit of page sizes: 914400 /
// 1440 = 635.
constexpr long long EmuPerTwip = 635;
// The height a picture leaves on its page for the line it stands on.
constexpr int AfbeeldingRegelRuimte = 300;

// One piece of a paragraph. Text and Style count for Tekst only, Picture for Afbeelding only; a
// Regeleinde uses none of them.
struct Run {
    enum class Soort : std::uint8_t { Tekst, Regeleinde, Afbeelding };
    Soort Kind = Soort::Tekst;
    std::string Text;
    std::int32_t Style = 0;
    std::size_t Picture = 0; // index of the picture
};

// A paragraph without runs counts as empty, and DocumentXml then lets it follow the page of the
// block before it.
struct Alinea {
    std::vector<Run> Runs;
};

// Style holds the same bits as a run's, but here underlining is kept, while typed text drops it.
struct Cel {
    std::string Text;
    std::int32_t Style = 0;
};

// Cellen holds Rows * Columns cells row by row, so the cell at zero-based r and c is at r *
// Columns + c. KopRijen counts heading rows from the top and stays within 0 .. Rows.
struct Tabel {
    std::int32_t Rows = 0;
    std::int32_t Columns = 0;
    std::int32_t KopRijen = 0;
    bool Lijnen = false;
    bool AutoFit = false;
    std::vector<Cel> Cellen;
};

// Png holds the whole file as given, Breedte and Hoogte its size in pixels, from which the
// proportions on the page follow.
struct Afbeelding {
    std::string Png;
    std::uint32_t Breedte = 0;
    std::uint32_t Hoogte = 0;
};

// Text as XML character data: valid UTF-8, control characters shown as U+FFFD (a tab as a
// blank), the markup characters escaped.
void AppendXmlText(std::string &out, std::string_view text)
{
    // The loop below goes byte by byte and copies the bytes of multi-byte characters unchanged, so
    // the text has to be valid UTF-8 before it starts.
    const std::string valid = ToValidUtf8(text);
    for (const char c : valid) {
        if (AppendMarkupEntity(out, c))
            continue;
        switch (c) {
        case '\t':
            out += ' ';
            break;
        default:
            // The cast matters where char is signed: the bytes of multi-byte characters, 0x80 and
            // up, would be negative there and be taken for control characters.
            if (static_cast<unsigned char>(c) < 0x20) {
                out += "\xEF\xBF\xBD";
            } else {
                out += c;
            }
            break;
        }
    }
}

// The run's style bits and, when not 0, its size in half points.
void AppendRunProperties(std::string &out, std::int32_t style, int halvePunten = 0)
{
    // With no style bit and no size the element is left out altogether, and the run takes the
    // defaults of StylesXml.
    const bool opmaak = (style & (WordVet | WordCursief | WordOnderstreept)) != 0;
    if (!opmaak && halvePunten == 0) {
        return;
    }
    out += "<w:rPr>";
    if ((style & WordVet) != 0) {
        out += "<w:b/>";
    }
    if ((style & WordCursief) != 0) {
        out += "<w:i/>";
    }
    // The format fixes the order of these elements: bold, italic, size, underline. That is why the
    // size stands between the style bits.
    if (halvePunten != 0) {
        const std::string sz = std::to_string(halvePunten);
        out += "<w:sz w:val=\"" + sz + "\"/><w:szCs w:val=\"" + sz + "\"/>";
    }
    if ((style & WordOnderstreept) != 0) {
        out += "<w:u w:val=\"single\"/>";
    }
    out += "</w:rPr>";
}

// Without the preserve attribute Word drops blanks at the start and end of the text, which would
// join words that were typed in separate runs.
void AppendText(std::string &out, std::string_view text)
{
    out += "<w:t xml:space=\"preserve\">";
    AppendXmlText(out, text);
    out += "</w:t>";
}

void AppendTextRun(std::string &out, const std::string &text, std::int32_t style,
                   int halvePunten = 0)
{
    out += "<w:r>";
    AppendRunProperties(out, style, halvePunten);
    AppendText(out, text);
    out += "</w:r>";
}

// A heading's text with a soft hyphen at each joint of its long compound words.
void AppendKopRun(std::string &out, const std::string &text, std::int32_t style, int halvePunten)
{
    // All pieces and hyphens go into one run, so the properties are written once and hold for the
    // whole heading.
    out += "<w:r>";
    AppendRunProperties(out, style, halvePunten);
    std::size_t from = 0;
    std::size_t word = 0;
    // Each word is looked up separately and its places count from the start of that word, hence
    // word + place. With "ab cdef" and a place 2 in "cdef", word is 3: "ab cd" is written, then
    // the hyphen, and from becomes 5. The places must come in ascending order, or the length word
    // + place - from would wrap around.
    while (word <= text.size()) {
        const std::size_t end = std::min(text.find(' ', word), text.size());
        for (const std::size_t place :
             WordAfbreekpunten(std::string_view(text).substr(word, end - word))) {
            AppendText(out, std::string_view(text).substr(from, word + place - from));
            out += "<w:softHyphen/>";
            from = word + place;
        }
        // Steps over the blank. After the last word end equals the text's size, so word passes it
        // and the loop stops; a word equal to the size, after a trailing blank, is still a valid
        // empty piece.
        word = end + 1;
    }
    // The rest after the last hyphen, or the whole text when no word has a joint.
    AppendText(out, std::string_view(text).substr(from));
    out += "</w:r>";
}

// The document's font (whose metrics the table layout measures with) and plain single-spaced
// paragraphs without space between them.
std::string StylesXml()
{
    // Font sizes in the XML count half points, so 11 points would be written as 22.
    const std::string punten = std::to_string(static_cast<int>(WordTekstPunten * 2));
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
           "<w:styles xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
           "<w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii=\"Calibri\" w:hAnsi=\"Calibri\" "
           "w:eastAsia=\"Calibri\" w:cs=\"Calibri\"/><w:sz w:val=\"" +
           punten + "\"/><w:szCs w:val=\"" + punten +
           "\"/></w:rPr></w:rPrDefault><w:pPrDefault><w:pPr><w:spacing w:after=\"0\" "
           "w:line=\"240\" w:lineRule=\"auto\"/></w:pPr></w:pPrDefault></w:docDefaults>"
           "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\">"
           "<w:name w:val=\"Normal\"/></w:style></w:styles>";
}

// The page of a section: A4 upright or across, margins of 2.5 cm. Upright pages of a document
// whose orientation was never set name none.
std::string SectionProperties(bool liggend, bool standGezet)
{
    // An across page needs its sides swapped as well as the orient attribute; the attribute alone
    // does not turn the page.
    const std::string w = std::to_string(liggend ? WordPaginaLang : WordPaginaKort);
    const std::string h = std::to_string(liggend ? WordPaginaKort : WordPaginaLang);
    std::string out = "<w:sectPr><w:pgSz w:w=\"" + w + "\" w:h=\"" + h + "\"";
    if (liggend) {
        out += " w:orient=\"landscape\"";
    } else if (standGezet) {
        out += " w:orient=\"portrait\"";
    }
    const std::string m = std::to_string(WordMarge);
    out += "/><w:pgMar w:top=\"" + m + "\" w:right=\"" + m + "\" w:bottom=\"" + m + "\" w:left=\"" +
           m + "\" w:header=\"709\" w:footer=\"709\" w:gutter=\"0\"/></w:sectPr>";
    return out;
}

} // namespace

// The content collected so far. Huidig is the paragraph being typed and is not in Blokken yet.
// HuidigeTabel points into Blokken, whose elements may move when a block is added, so every
// addition must be paired with clearing or resetting it.
struct WordDocument::Data {
    std::vector<std::variant<Alinea, Tabel>> Blokken;
    Alinea Huidig;
    std::int32_t Stand = 0; // 0 as made, 1 upright, 2 across
    Tabel *HuidigeTabel = nullptr;
    std::vector<Afbeelding> Afbeeldingen;

    // A picture as large as the text area of its page allows, keeping its proportions.
    void AppendPicture(std::string &out, std::size_t index, bool liggend) const
    {
        const Afbeelding &a = Afbeeldingen[index];
        const double breedte = WordTekstBreedte(liggend);
        const double hoogte = WordTekstHoogte(liggend) - AfbeeldingRegelRuimte;
        // The smaller of the two ratios makes both sides fit, and it also enlarges small pictures.
        // In an area of 9000 by 13000 twips, 800 by 400 pixels gives min(11.25, 32.5) = 11.25, so
        // 9000 by 4500 twips, or 5715000 by 2857500 EMU. A side of 0 gives scale 0 instead of a
        // division by zero.
        const double schaal = a.Breedte == 0 || a.Hoogte == 0
                                  ? 0.0
                                  : std::min(breedte / a.Breedte, hoogte / a.Hoogte);
        const auto cx = static_cast<long long>(std::floor(a.Breedte * schaal * EmuPerTwip));
        const auto cy = static_cast<long long>(std::floor(a.Hoogte * schaal * EmuPerTwip));
        // Numbered from 1. The same number names the relationship in DocumentRels and the media
        // file in Bytes, so all three have to change together.
        const std::string id = std::to_string(index + 1);
        const std::string ext =
            "cx=\"" + std::to_string(cx) + "\" cy=\"" + std::to_string(cy) + "\"";
        out += "<w:r><w:drawing><wp:inline distT=\"0\" distB=\"0\" distL=\"0\" distR=\"0\">"
               "<wp:extent " +
               ext + "/><wp:docPr id=\"" + id + "\" name=\"Afbeelding " + id +
               "\"/><wp:cNvGraphicFramePr><a:graphicFrameLocks noChangeAspect=\"1\"/>"
               "</wp:cNvGraphicFramePr><a:graphic><a:graphicData "
               "uri=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"><pic:pic>"
               "<pic:nvPicPr><pic:cNvPr id=\"" +
               id + "\" name=\"image" + id +
               ".png\"/><pic:cNvPicPr/></pic:nvPicPr><pic:blipFill><a:blip r:embed=\"rIdImage" +
               id +
               "\"/><a:stretch><a:fillRect/></a:stretch></pic:blipFill><pic:spPr><a:xfrm>"
               "<a:off x=\"0\" y=\"0\"/><a:ext " +
               ext +
               "/></a:xfrm><a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom></pic:spPr>"
               "</pic:pic></a:graphicData></a:graphic></wp:inline></w:drawing></w:r>";
    }

    // A paragraph; `eigenschappen` are its paragraph properties (empty: none).
    void AppendParagraph(std::string &out, const Alinea &alinea, bool liggend,
                         const std::string &eigenschappen) const
    {
        out += "<w:p>";
        if (!eigenschappen.empty()) {
            out += "<w:pPr>" + eigenschappen + "</w:pPr>";
        }
        // The runs are written in the order they were typed, so text, breaks and pictures can
        // share one paragraph.
        for (const Run &run : alinea.Runs) {
            switch (run.Kind) {
            case Run::Soort::Tekst:
                AppendTextRun(out, run.Text, run.Style);
                break;
            case Run::Soort::Regeleinde:
                out += "<w:r><w:br/></w:r>";
                break;
            case Run::Soort::Afbeelding:
                AppendPicture(out, run.Picture, liggend);
                break;
            }
        }
        out += "</w:p>";
    }

    // The cells of a table column by column, as the layout measures them.
    static std::vector<std::vector<WordTabelCel>> Kolommen(const Tabel &t)
    {
        // Turns the row-by-row cells into one list per column. Each list gets an entry for every
        // row, empty cells included, with flags for bold and for a heading row.
        std::vector<std::vector<WordTabelCel>> kolommen(static_cast<std::size_t>(t.Columns));
        for (std::int32_t r = 0; r < t.Rows; ++r) {
            for (std::int32_t c = 0; c < t.Columns; ++c) {
                const Cel &cel = t.Cellen[static_cast<std::size_t>(r * t.Columns + c)];
                kolommen[static_cast<std::size_t>(c)].push_back(
                    {cel.Text, (cel.Style & WordVet) != 0, r < t.KopRijen});
            }
        }
        return kolommen;
    }

    // A table fitted to its contents has the widths and font size of its layout; any other
    // shares the width of the text in equal columns.
    void AppendTable(std::string &out, const Tabel &t, bool liggend,
                     const std::optional<WordTabelMaten> &maten) const
    {
        std::vector<int> widths;
        int halvePunten = 0;
        // Layout sizes may be half points: 9.5 points becomes 19. A table without a layout keeps
        // 0, which leaves out the size so that the document's default holds.
        if (maten) {
            widths = maten->Kolommen;
            halvePunten = static_cast<int>(std::lround(maten->Punten * 2));
        } else {
            // Whole-number division: 9000 twips over 7 columns gives 1285 each, 8995 together, so
            // the table may end a few twips short of the margin.
            widths.assign(static_cast<std::size_t>(t.Columns),
                          WordTekstBreedte(liggend) / std::max(t.Columns, 1));
        }
        long long totaal = 0;
        for (const int w : widths) {
            totaal += w;
        }
        out += "<w:tbl><w:tblPr><w:tblW w:w=\"" + std::to_string(totaal) + "\" w:type=\"dxa\"/>";
        if (t.Lijnen) {
            out += "<w:tblBorders>";
            for (const char *side : {"top", "left", "bottom", "right", "insideH", "insideV"}) {
                out += std::string("<w:") + side +
                       " w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"000000\"/>";
            }
            out += "</w:tblBorders>";
        }
        const std::string marge = std::to_string(WordCelMarge);
        // Fixed layout makes Word keep the widths given here instead of fitting the columns again.
        // The format wants borders, layout and cell margins in this order.
        out += "<w:tblLayout w:type=\"fixed\"/><w:tblCellMar><w:left w:w=\"" + marge +
               "\" w:type=\"dxa\"/><w:right w:w=\"" + marge +
               "\" w:type=\"dxa\"/></w:tblCellMar></w:tblPr><w:tblGrid>";
        for (const int w : widths) {
            out += "<w:gridCol w:w=\"" + std::to_string(w) + "\"/>";
        }
        out += "</w:tblGrid>";
        // Sets the size of the paragraph mark too. An empty cell has no run, so without this its
        // row would get the height of the document's default font.
        const std::string alineaMaat = halvePunten == 0 ? std::string()
                                                        : "<w:pPr><w:rPr><w:sz w:val=\"" +
                                                              std::to_string(halvePunten) +
                                                              "\"/></w:rPr></w:pPr>";
        for (std::int32_t r = 0; r < t.Rows; ++r) {
            // A row is never split over two pages; the heading rows repeat on every page.
            out += "<w:tr><w:trPr><w:cantSplit/>";
            // Word repeats heading rows only when they run on from the first row, which counting
            // KopRijen from the top ensures.
            if (r < t.KopRijen) {
                out += "<w:tblHeader/>";
            }
            out += "</w:trPr>";
            for (std::int32_t c = 0; c < t.Columns; ++c) {
                const Cel &cel = t.Cellen[static_cast<std::size_t>(r * t.Columns + c)];
                out += "<w:tc><w:tcPr><w:tcW w:w=\"" +
                       std::to_string(widths[static_cast<std::size_t>(c)]) +
                       "\" w:type=\"dxa\"/></w:tcPr><w:p>" + alineaMaat;
                if (!cel.Text.empty()) {
                    // Soft hyphens go only into the heading rows of a fitted table, the same rows
                    // that Kolommen marks as headings for the measuring.
                    if (maten && r < t.KopRijen) {
                        AppendKopRun(out, cel.Text, cel.Style, halvePunten);
                    } else {
                        AppendTextRun(out, cel.Text, cel.Style, halvePunten);
                    }
                }
                // The format requires a paragraph in each cell, so an empty cell still gets one,
                // without a run.
                out += "</w:p></w:tc>";
            }
            out += "</w:tr>";
        }
        out += "</w:tbl>";
    }

    std::string DocumentXml() const
    {
        // The page each block stands on. A table fitted to its contents gets the page its
        // layout needs, with the paragraph of text just before it (its title) and the empty
        // paragraphs after it; everything else stands on the document's page. Where the page
        // changes, a section ends: in the properties of the paragraph before the change, or in
        // an empty paragraph after a table.
        const bool liggendDocument = Stand == 2;
        const std::size_t n = Blokken.size();
        std::vector<std::optional<WordTabelMaten>> maten(n);
        // One entry more than there are blocks: the last is for Huidig, the paragraph still open
        // at the end.
        std::vector<bool> liggend(n + 1, liggendDocument);
        std::vector<bool> titel(n, false);
        const auto leeg = [](const Alinea &a) { return a.Runs.empty(); };
        // Text here means at least one run and no picture, so a paragraph holding just a line
        // break counts too.
        const auto tekst = [](const Alinea &a) {
            return !a.Runs.empty() &&
                   std::none_of(a.Runs.begin(), a.Runs.end(),
                                [](const Run &run) { return run.Kind == Run::Soort::Afbeelding; });
        };
        for (std::size_t i = 0; i < n; ++i) {
            const auto *t = std::get_if<Tabel>(&Blokken[i]);
            if (t == nullptr) {
                continue;
            }
            if (t->AutoFit) {
                // Stand goes along to the measuring, whose answer decides this table's page,
                // whatever the rest of the document uses.
                maten[i] = MeetWordTabel(Kolommen(*t), Stand);
                liggend[i] = maten[i]->Liggend;
            }
            // The title follows the page of its table, fitted or not, and is marked to stay with
            // it. An empty paragraph in between breaks this link, since only the block directly
            // before is looked at.
            if (i > 0) {
                const auto *voor = std::get_if<Alinea>(&Blokken[i - 1]);
                if (voor != nullptr && tekst(*voor)) {
                    titel[i - 1] = true;
                    liggend[i - 1] = liggend[i];
                }
            }
        }
        // Runs after the tables have set their pages, and forwards, so that a row of empty
        // paragraphs passes the page on one by one. Titles are not empty and keep theirs. In an
        // upright document, text, title, wide table, empty paragraph and text give upright,
        // across, across, across, upright.
        for (std::size_t i = 1; i <= n; ++i) {
            const Alinea *a = i < n ? std::get_if<Alinea>(&Blokken[i]) : &Huidig;
            if (a != nullptr && leeg(*a)) {
                liggend[i] = liggend[i - 1];
            }
        }

        std::string out =
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
            "<w:document "
            "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
            "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
            "xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\" "
            "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
            "xmlns:pic=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"><w:body>";
        const bool gezet = Stand != 0;
        for (std::size_t i = 0; i < n; ++i) {
            // A section's properties describe the pages before its end, so they carry the page of
            // block i, not of the next one. In the example above sections end at the first text
            // and at the empty paragraph.
            const bool einde = liggend[i + 1] != liggend[i];
            if (const auto *alinea = std::get_if<Alinea>(&Blokken[i])) {
                // Keeps the title on the page where its table starts. It must come before the
                // section properties within the paragraph properties.
                std::string eigenschappen = titel[i] ? "<w:keepNext/>" : "";
                if (einde) {
                    eigenschappen += SectionProperties(liggend[i], gezet);
                }
                AppendParagraph(out, *alinea, liggend[i], eigenschappen);
            } else {
                AppendTable(out, std::get<Tabel>(Blokken[i]), liggend[i], maten[i]);
                if (einde) {
                    // A table cannot carry section properties, so an extra empty paragraph ends
                    // the section on the table's own page.
                    AppendParagraph(out, Alinea{}, liggend[i],
                                    SectionProperties(liggend[i], gezet));
                }
            }
        }
        // A document ends in a paragraph (also after a table).
        AppendParagraph(out, Huidig, liggend[n], {});
        // The last section is described at the end of the body itself, not in a paragraph.
        out += SectionProperties(liggend[n], gezet) + "</w:body></w:document>";
        return out;
    }

    std::string DocumentRels() const
    {
        std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                          "<Relationships "
                          "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                          "<Relationship Id=\"rIdStyles\" "
                          "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                          "relationships/styles\" Target=\"styles.xml\"/>";
        // One relationship per picture, with the id AppendPicture refers to and the path under
        // which Bytes stores it.
        for (std::size_t i = 0; i < Afbeeldingen.size(); ++i) {
            const std::string id = std::to_string(i + 1);
            out += "<Relationship Id=\"rIdImage" + id +
                   "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                   "relationships/image\" Target=\"media/image" +
                   id + ".png\"/>";
        }
        out += "</Relationships>";
        return out;
    }
};

WordDocument::WordDocument() : d(std::make_unique<Data>()) {}
// Defined here because destroying the data needs its complete type.
WordDocument::~WordDocument() = default;

void WordDocument::WordTekst(const std::string &Text)
{
    WordTekstOpgemaakt(Text, 0);
}

void WordDocument::WordTekstOpgemaakt(const std::string &Text, std::int32_t Style)
{
    // Empty text adds no run, so a paragraph that received nothing else still counts as empty in
    // DocumentXml.
    if (!Text.empty()) {
        d->Huidig.Runs.push_back(Run{Run::Soort::Tekst, Text, Style & (WordVet | WordCursief), 0});
    }
}

void WordDocument::WordRegel(const std::string &Text)
{
    WordRegelOpgemaakt(Text, 0);
}

// Ends the line but not the paragraph: later text goes on in the same paragraph, on a new line.
void WordDocument::WordRegelOpgemaakt(const std::string &Text, std::int32_t Style)
{
    WordTekstOpgemaakt(Text, Style);
    d->Huidig.Runs.push_back(Run{Run::Soort::Regeleinde, {}, 0, 0});
}

void WordDocument::WordAlinea()
{
    // An empty paragraph is added too, which is how callers make blank lines. Huidig is assigned
    // afresh because a moved-from value is not sure to be empty.
    d->Blokken.emplace_back(std::move(d->Huidig));
    d->Huidig = Alinea{};
    d->HuidigeTabel = nullptr;
}

void WordDocument::WordTabel(std::int32_t Rows, std::int32_t Columns)
{
    // Cleared first, so that when no table is made below, the cell calls that follow are ignored
    // instead of overwriting the previous table.
    d->HuidigeTabel = nullptr;
    if (Rows > WordMaxTabelRijen) {
        WordRegelOpgemaakt("Table too big!", WordVet);
        return;
    }
    if (Rows < 1 || Columns < 1) {
        return;
    }
    // Text still open becomes its own paragraph before the table, and so may serve as its title.
    // When nothing is open no empty paragraph is added, which would separate an already closed
    // title from the table.
    if (!d->Huidig.Runs.empty()) {
        d->Blokken.emplace_back(std::move(d->Huidig));
        d->Huidig = Alinea{};
    }
    Tabel t;
    t.Rows = Rows;
    t.Columns = Columns;
    t.Cellen.resize(static_cast<std::size_t>(Rows) * static_cast<std::size_t>(Columns));
    d->Blokken.emplace_back(std::move(t));
    // Taken after the block is in the list, as adding it may have moved the blocks.
    d->HuidigeTabel = &std::get<Tabel>(d->Blokken.back());
}

void WordDocument::WordKopRijen(std::int32_t N)
{
    if (d->HuidigeTabel != nullptr) {
        // Held within the table: 5 heading rows asked for a table of 3 give 3, a negative number
        // gives 0.
        d->HuidigeTabel->KopRijen = std::clamp(N, 0, d->HuidigeTabel->Rows);
    }
}

void WordDocument::WordTabelAutoFit()
{
    if (d->HuidigeTabel != nullptr) {
        // Only marks the table. The measuring waits until DocumentXml, when all cells are filled
        // in.
        d->HuidigeTabel->AutoFit = true;
    }
}

void WordDocument::WordTabelLijnen()
{
    if (d->HuidigeTabel != nullptr) {
        d->HuidigeTabel->Lijnen = true;
    }
}

void WordDocument::WordCel(std::int32_t Row, std::int32_t Column, const std::string &Text)
{
    WordKopCel(Row, Column, Text, 0);
}

void WordDocument::WordKopCel(std::int32_t Row, std::int32_t Column, const std::string &Text,
                              std::int32_t Style)
{
    // Rows and columns count from 1 here. A place outside the table, or a call without a current
    // table, is ignored. In a table of 4 columns, row 2, column 3 is cell 1 * 4 + 2 = 6. Writing a
    // cell again replaces its text and style.
    Tabel *t = d->HuidigeTabel;
    if (t == nullptr || Row < 1 || Row > t->Rows || Column < 1 || Column > t->Columns) {
        return;
    }
    Cel &cel = t->Cellen[static_cast<std::size_t>((Row - 1) * t->Columns + (Column - 1))];
    cel.Text = Text;
    cel.Style = Style;
}

void WordDocument::WordNaarEinde()
{
    // Typing always goes to the end of the document.
}

void WordDocument::WordPaginaStand(std::int32_t Orientation)
{
    // Holds for the whole document, also for what was typed before, since it is read only when the
    // XML is made. Other values leave the setting as it was.
    if (Orientation == 1 || Orientation == 2) {
        d->Stand = Orientation;
    }
}

bool WordDocument::WordAfbeelding(const std::string &Png)
{
    // Data whose size cannot be read is refused before anything is stored, so a false result
    // leaves the document unchanged.
    const auto size = ReadPngSize(Png);
    if (!size) {
        return false;
    }
    Afbeelding a{Png, size->Width, size->Height};
    d->Afbeeldingen.push_back(std::move(a));
    // The picture joins the open paragraph like text. Its index stays valid because pictures are
    // only ever added at the end.
    d->Huidig.Runs.push_back(Run{Run::Soort::Afbeelding, {}, 0, d->Afbeeldingen.size() - 1});
    return true;
}

std::string WordDocument::Bytes() const
{
    const std::string contentTypes =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" "
        "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
        "<Default Extension=\"png\" ContentType=\"image/png\"/>"
        "<Override PartName=\"/word/document.xml\" "
        "ContentType=\"application/"
        "vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
        "<Override PartName=\"/word/styles.xml\" "
        "ContentType=\"application/"
        "vnd.openxmlformats-officedocument.wordprocessingml.styles+xml\"/></Types>";
    const std::string rels =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
        "officeDocument\" Target=\"word/document.xml\"/></Relationships>";
    // The archive below reads straight from these strings and does so only when it is closed, so
    // the list must be complete before the first part is added and live until after zip_close.
    std::vector<std::pair<std::string, std::string>> parts{
        {"[Content_Types].xml", contentTypes},
        {"_rels/.rels", rels},
        {"word/document.xml", d->DocumentXml()},
        {"word/styles.xml", StylesXml()},
        {"word/_rels/document.xml.rels", d->DocumentRels()}};
    for (std::size_t i = 0; i < d->Afbeeldingen.size(); ++i) {
        parts.emplace_back("word/media/image" + std::to_string(i + 1) + ".png",
                           d->Afbeeldingen[i].Png);
    }

    const std::string fout = vertaal("word", "Fout bij het schrijven van het document");
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t *buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (buffer == nullptr) {
        throw std::runtime_error(fout);
    }
    zip_t *out = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    if (out == nullptr) {
        // The archive takes over the buffer only when opening succeeds; after a failure it is
        // still ours to free.
        zip_source_free(buffer);
        throw std::runtime_error(fout);
    }
    // Closing the archive gives up its hold on the buffer. This second hold keeps the written
    // bytes readable afterwards.
    zip_source_keep(buffer);
    bool ok = true;
    for (const auto &[name, content] : parts) {
        zip_source_t *src = zip_source_buffer(out, content.data(), content.size(), 0);
        const zip_int64_t index =
            src != nullptr ? zip_file_add(out, name.c_str(), src, ZIP_FL_ENC_UTF_8) : -1;
        // A part that was added belongs to the archive; one that was refused has to be freed here.
        if (index < 0) {
            if (src != nullptr) {
                zip_source_free(src);
            }
            ok = false;
            break;
        }
        // PNG data is already compressed, so deflating it again would cost time and gain next to
        // nothing.
        zip_set_file_compression(out, static_cast<zip_uint64_t>(index),
                                 name.ends_with(".png") ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
    }
    // After a failed part the archive is not closed at all. A failed zip_close leaves it open, so
    // in both cases it is discarded, and then our own hold on the buffer is released.
    if (!ok || zip_close(out) != 0) {
        zip_discard(out);
        zip_source_free(buffer);
        throw std::runtime_error(fout);
    }
    std::string content;
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_source_stat(buffer, &st) == 0 && zip_source_open(buffer) == 0) {
        content.resize(static_cast<std::size_t>(st.size));
        const zip_int64_t got = zip_source_read(buffer, content.data(), content.size());
        zip_source_close(buffer);
        // A short read would give a damaged file, so it is treated like a failed one: the content
        // is emptied and the check below throws.
        if (got < 0 || static_cast<std::uint64_t>(got) != st.size) {
            content.clear();
        }
    }
    zip_source_free(buffer);
    if (content.empty()) {
        throw std::runtime_error(fout);
    }
    return content;
}

bool WordDocument::SaveAs(const std::string &FileName, std::string &Reason) const
{
    try {
        // Bytes is finished before the replacing starts, so a failure while building the document
        // leaves an existing file untouched.
        return ReplaceFileSafely(FileName, Bytes(), ReplaceFileOptions{}, Reason);
    } catch (const std::bad_alloc &) {
        // Caught before the general case, which would also match it, to give a translated reason
        // instead of the library's own text.
        Reason = vertaal("word", "Onvoldoende geheugen");
    } catch (const std::exception &e) {
        Reason = e.what();
    }
    return false;
}

} // namespace kelvo
