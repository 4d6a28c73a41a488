#include "reports/word.h"

#include "base/pngsize.h"
#include "base/safefile.h"
#include "base/utf8.h"
#include "base/vertaal.h"
#include "workbook/textclean.h"

#include <algorithm>
#include <variant>
#include <zip.h>

namespace kelvo {

namespace {

// A4 in twentieths of a point, with margins of 2.5 cm.
constexpr int PaginaKort = 11906;
constexpr int PaginaLang = 16838;
constexpr int Marge = 1418;
constexpr long long EmuPerTwip = 635;

struct Run {
    enum class Soort : std::uint8_t { Tekst, Regeleinde, Afbeelding };
    Soort Kind = Soort::Tekst;
    std::string Text;
    std::int32_t Style = 0;
    std::size_t Picture = 0; // index of the picture
};

struct Alinea {
    std::vector<Run> Runs;
};

struct Cel {
    std::string Text;
    std::int32_t Style = 0;
};

struct Tabel {
    std::int32_t Rows = 0;
    std::int32_t Columns = 0;
    std::int32_t KopRijen = 0;
    bool Lijnen = false;
    bool AutoFit = false;
    std::vector<Cel> Cellen;
};

struct Afbeelding {
    std::string Png;
    std::uint32_t Breedte = 0;
    std::uint32_t Hoogte = 0;
};

// Text as XML character data: valid UTF-8, control characters shown as U+FFFD (a tab as a
// blank), the markup characters escaped.
void AppendXmlText(std::string &out, std::string_view text)
{
    const std::string valid = ToValidUtf8(text);
    for (const char c : valid) {
        if (AppendMarkupEntity(out, c))
            continue;
        switch (c) {
        case '\t':
            out += ' ';
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                out += "\xEF\xBF\xBD";
            } else {
                out += c;
            }
            break;
        }
    }
}

void AppendRunProperties(std::string &out, std::int32_t style)
{
    if ((style & (WordVet | WordCursief | WordOnderstreept)) == 0) {
        return;
    }
    out += "<w:rPr>";
    if ((style & WordVet) != 0) {
        out += "<w:b/>";
    }
    if ((style & WordCursief) != 0) {
        out += "<w:i/>";
    }
    if ((style & WordOnderstreept) != 0) {
        out += "<w:u w:val=\"single\"/>";
    }
    out += "</w:rPr>";
}

void AppendTextRun(std::string &out, const std::string &text, std::int32_t style)
{
    out += "<w:r>";
    AppendRunProperties(out, style);
    out += "<w:t xml:space=\"preserve\">";
    AppendXmlText(out, text);
    out += "</w:t></w:r>";
}

} // namespace

struct WordDocument::Data {
    std::vector<std::variant<Alinea, Tabel>> Blokken;
    Alinea Huidig;
    std::int32_t Stand = 0; // 0 as made, 1 upright, 2 across
    Tabel *HuidigeTabel = nullptr;
    std::vector<Afbeelding> Afbeeldingen;

    int TekstBreedte() const { return (Stand == 2 ? PaginaLang : PaginaKort) - 2 * Marge; }

    void AppendPicture(std::string &out, std::size_t index) const
    {
        const Afbeelding &a = Afbeeldingen[index];
        const long long cx = TekstBreedte() * EmuPerTwip;
        const long long cy = a.Breedte == 0 ? 0 : cx * a.Hoogte / a.Breedte;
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

    void AppendParagraph(std::string &out, const Alinea &alinea) const
    {
        out += "<w:p>";
        for (const Run &run : alinea.Runs) {
            switch (run.Kind) {
            case Run::Soort::Tekst:
                AppendTextRun(out, run.Text, run.Style);
                break;
            case Run::Soort::Regeleinde:
                out += "<w:r><w:br/></w:r>";
                break;
            case Run::Soort::Afbeelding:
                AppendPicture(out, run.Picture);
                break;
            }
        }
        out += "</w:p>";
    }

    void AppendTable(std::string &out, const Tabel &t) const
    {
        out += "<w:tbl><w:tblPr>";
        out += t.AutoFit ? "<w:tblW w:w=\"0\" w:type=\"auto\"/>"
                         : "<w:tblW w:w=\"5000\" w:type=\"pct\"/>";
        if (t.Lijnen) {
            out += "<w:tblBorders>";
            for (const char *side : {"top", "left", "bottom", "right", "insideH", "insideV"}) {
                out += std::string("<w:") + side +
                       " w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"000000\"/>";
            }
            out += "</w:tblBorders>";
        }
        out += t.AutoFit ? "<w:tblLayout w:type=\"autofit\"/>" : "<w:tblLayout w:type=\"fixed\"/>";
        out += "</w:tblPr><w:tblGrid>";
        const int kolom = t.Columns > 0 ? TekstBreedte() / t.Columns : TekstBreedte();
        for (std::int32_t c = 0; c < t.Columns; ++c) {
            out += "<w:gridCol w:w=\"" + std::to_string(kolom) + "\"/>";
        }
        out += "</w:tblGrid>";
        for (std::int32_t r = 0; r < t.Rows; ++r) {
            out += "<w:tr>";
            if (r < t.KopRijen) {
                out += "<w:trPr><w:tblHeader/></w:trPr>";
            }
            for (std::int32_t c = 0; c < t.Columns; ++c) {
                const Cel &cel = t.Cellen[static_cast<std::size_t>(r * t.Columns + c)];
                out += "<w:tc><w:tcPr>";
                out += t.AutoFit ? "<w:tcW w:w=\"0\" w:type=\"auto\"/>"
                                 : "<w:tcW w:w=\"" + std::to_string(kolom) + "\" w:type=\"dxa\"/>";
                out += "</w:tcPr><w:p>";
                if (!cel.Text.empty()) {
                    AppendTextRun(out, cel.Text, cel.Style);
                }
                out += "</w:p></w:tc>";
            }
            out += "</w:tr>";
        }
        out += "</w:tbl>";
    }

    std::string DocumentXml() const
    {
        std::string out =
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
            "<w:document "
            "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
            "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
            "xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\" "
            "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
            "xmlns:pic=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"><w:body>";
        for (const auto &blok : Blokken) {
            if (const auto *alinea = std::get_if<Alinea>(&blok)) {
                AppendParagraph(out, *alinea);
            } else {
                AppendTable(out, std::get<Tabel>(blok));
            }
        }
        // A document ends in a paragraph (also after a table).
        AppendParagraph(out, Huidig);
        out += "<w:sectPr>";
        if (Stand == 2) {
            out += "<w:pgSz w:w=\"" + std::to_string(PaginaLang) + "\" w:h=\"" +
                   std::to_string(PaginaKort) + "\" w:orient=\"landscape\"/>";
        } else if (Stand == 1) {
            out += "<w:pgSz w:w=\"" + std::to_string(PaginaKort) + "\" w:h=\"" +
                   std::to_string(PaginaLang) + "\" w:orient=\"portrait\"/>";
        } else {
            out += "<w:pgSz w:w=\"" + std::to_string(PaginaKort) + "\" w:h=\"" +
                   std::to_string(PaginaLang) + "\"/>";
        }
        const std::string m = std::to_string(Marge);
        out += "<w:pgMar w:top=\"" + m + "\" w:right=\"" + m + "\" w:bottom=\"" + m +
               "\" w:left=\"" + m + "\" w:header=\"709\" w:footer=\"709\" w:gutter=\"0\"/>";
        out += "</w:sectPr></w:body></w:document>";
        return out;
    }

    std::string DocumentRels() const
    {
        std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                          "<Relationships "
                          "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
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
WordDocument::~WordDocument() = default;

void WordDocument::WordTekst(const std::string &Text)
{
    WordTekstOpgemaakt(Text, 0);
}

void WordDocument::WordTekstOpgemaakt(const std::string &Text, std::int32_t Style)
{
    if (!Text.empty()) {
        d->Huidig.Runs.push_back(Run{Run::Soort::Tekst, Text, Style & (WordVet | WordCursief), 0});
    }
}

void WordDocument::WordRegel(const std::string &Text)
{
    WordRegelOpgemaakt(Text, 0);
}

void WordDocument::WordRegelOpgemaakt(const std::string &Text, std::int32_t Style)
{
    WordTekstOpgemaakt(Text, Style);
    d->Huidig.Runs.push_back(Run{Run::Soort::Regeleinde, {}, 0, 0});
}

void WordDocument::WordAlinea()
{
    d->Blokken.emplace_back(std::move(d->Huidig));
    d->Huidig = Alinea{};
    d->HuidigeTabel = nullptr;
}

void WordDocument::WordTabel(std::int32_t Rows, std::int32_t Columns)
{
    d->HuidigeTabel = nullptr;
    if (Rows > WordMaxTabelRijen) {
        WordRegelOpgemaakt("Table too big!", WordVet);
        return;
    }
    if (Rows < 1 || Columns < 1) {
        return;
    }
    if (!d->Huidig.Runs.empty()) {
        d->Blokken.emplace_back(std::move(d->Huidig));
        d->Huidig = Alinea{};
    }
    Tabel t;
    t.Rows = Rows;
    t.Columns = Columns;
    t.Cellen.resize(static_cast<std::size_t>(Rows) * static_cast<std::size_t>(Columns));
    d->Blokken.emplace_back(std::move(t));
    d->HuidigeTabel = &std::get<Tabel>(d->Blokken.back());
}

void WordDocument::WordKopRijen(std::int32_t N)
{
    if (d->HuidigeTabel != nullptr) {
        d->HuidigeTabel->KopRijen = std::clamp(N, 0, d->HuidigeTabel->Rows);
    }
}

void WordDocument::WordTabelAutoFit()
{
    if (d->HuidigeTabel != nullptr) {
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
    if (Orientation == 1 || Orientation == 2) {
        d->Stand = Orientation;
    }
}

bool WordDocument::WordAfbeelding(const std::string &Png)
{
    const auto size = ReadPngSize(Png);
    if (!size) {
        return false;
    }
    Afbeelding a{Png, size->Width, size->Height};
    d->Afbeeldingen.push_back(std::move(a));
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
        "vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/></Types>";
    const std::string rels =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
        "officeDocument\" Target=\"word/document.xml\"/></Relationships>";
    std::vector<std::pair<std::string, std::string>> parts{
        {"[Content_Types].xml", contentTypes},
        {"_rels/.rels", rels},
        {"word/document.xml", d->DocumentXml()},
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
        zip_source_free(buffer);
        throw std::runtime_error(fout);
    }
    zip_source_keep(buffer);
    bool ok = true;
    for (const auto &[name, content] : parts) {
        zip_source_t *src = zip_source_buffer(out, content.data(), content.size(), 0);
        const zip_int64_t index =
            src != nullptr ? zip_file_add(out, name.c_str(), src, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            if (src != nullptr) {
                zip_source_free(src);
            }
            ok = false;
            break;
        }
        zip_set_file_compression(out, static_cast<zip_uint64_t>(index),
                                 name.ends_with(".png") ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
    }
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
        return ReplaceFileSafely(FileName, Bytes(), ReplaceFileOptions{}, Reason);
    } catch (const std::bad_alloc &) {
        Reason = vertaal("word", "Onvoldoende geheugen");
    } catch (const std::exception &e) {
        Reason = e.what();
    }
    return false;
}

} // namespace kelvo
