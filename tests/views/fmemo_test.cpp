// The text viewer: files in their encodings, the lines edited with their confirm menu, the check
// log shown as a tree and kept as it was, the question on closing after a change, saving, opening,
// printing with the margins, and the font size.

#include "base/printutil.h"
#include "poppler.h"
#include "screenshot.h"
#include "views/fmemo.h"
#include "viewtest.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <map>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>

namespace kelvo {
namespace {

using testutil::FakeViewPort;
using testutil::ScriptedMessagePort;
using testutil::WhenShown;

// Reads in binary mode so that line ends and byte order marks reach the comparison untouched. A
// file that cannot be opened gives an empty string, so a missing file shows up as a failed
// comparison.
std::string Bytes(const QString &file)
{
    std::ifstream in(file.toStdString(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Binary mode keeps "\n" and zero bytes as given, and an existing file is overwritten. The stream
// closes at the end of the function, so the content is complete on disk before the viewer opens
// it.
void Write(const QString &file, const std::string &bytes)
{
    std::ofstream out(file.toStdString(), std::ios::binary);
    out << bytes;
}

// The tests arrange an action with WhenShown before the call that opens the memo, because that
// call returns only after the window has closed; the checks on the open window therefore sit
// inside the action. The ports stand in for the user: messages records what is asked and gives the
// scripted answers, port supplies file names and records the requests. memo is declared last and
// so destroyed first, while the ports it points to still exist.
class MemoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        memo.SetPorts(&messages, nullptr);
        memo.SetViewPort(&port);
    }
    QString File(const QString &name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    ScriptedMessagePort messages;
    FakeViewPort port;
    TMemoForm memo;
};

TEST_F(MemoTest, ShowFileReadsEachEncodingAndShowsAnEmptyFileOnlyWhenAsked)
{
    struct Case {
        const char *name;
        // A std::string rather than a char pointer, because the UTF-16 case contains zero bytes.
        std::string bytes;
        QString text;
    };
    // The literals are split on purpose: a hex escape takes in every hex digit after it, so "\xBF"
    // directly followed by "caf" would be read as one long escape. The UTF-16 case gives its
    // length because the zeros would otherwise end the string: 2 bytes of byte order mark plus 4
    // characters of 2 bytes is 10. In the last case 0xE9 followed by a blank is not valid UTF-8,
    // so the bytes are read as Windows-1252, where 0x80 is the euro sign.
    const std::vector<Case> cases = {
        {"utf8.txt", "caf\xC3\xA9\nregel 2", QStringLiteral("café\nregel 2")},
        {"bom.txt",
         "\xEF\xBB\xBF"
         "caf\xC3\xA9",
         QStringLiteral("café")},
        {"utf16.txt",
         std::string("\xFF\xFE"
                     "c\0a\0f\0\xE9\0",
                     10),
         QStringLiteral("café")},
        {"ansi.txt", "caf\xE9 \x80", QStringLiteral("café €")},
    };
    for (const Case &c : cases) {
        Write(File(c.name), c.bytes);
        QString shown;
        // The text is copied while the window is open. If the window did not show, shown would
        // stay empty and the comparison below would fail.
        WhenShown(memo, [&] { shown = memo.TextArea()->toPlainText(); });
        EXPECT_TRUE(memo.ShowFile(QStringLiteral("Bestand"), File(c.name), false));
        EXPECT_EQ(shown, c.text) << c.name;
    }
    // An empty file: nothing shows, unless asked for.
    Write(File("leeg.txt"), "");
    bool shown = false;
    // One action serves both calls. The first returns true without opening the window, so the
    // action is still waiting when the second one does open it.
    WhenShown(memo, [&] { shown = true; });
    EXPECT_TRUE(memo.ShowFile(QStringLiteral("Leeg"), File("leeg.txt"), false));
    EXPECT_FALSE(shown);
    EXPECT_TRUE(memo.ShowFile(QStringLiteral("Leeg"), File("leeg.txt"), true));
    EXPECT_TRUE(shown);
    // A file that cannot be read does not show; the user and the caller hear of it.
    EXPECT_FALSE(memo.ShowFile(QStringLiteral("Weg"), File("bestaat-niet.txt"), true));
    EXPECT_TRUE(memo.TextArea()->toPlainText().isEmpty());
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, QStringLiteral("Bestand ") + File("bestaat-niet.txt") +
                                             QStringLiteral(" kan niet geopend worden."));
}

TEST_F(MemoTest, EditingTakesTheCallersCaptionForTheConfirmMenu)
{
    TStringList lines = {"Regel 1", "Regel 2"};
    WhenShown(memo, [&] {
        EXPECT_TRUE(memo.InEditMode());
        EXPECT_FALSE(memo.TextArea()->isReadOnly());
        EXPECT_EQ(memo.BevestigenMenu()->title(), QStringLiteral("Bewaren?"));
        EXPECT_TRUE(memo.BevestigenMenu()->menuAction()->isVisible());
        EXPECT_EQ(memo.ConfirmButton()->text(), QStringLiteral("OK"));
        EXPECT_EQ(memo.CancelButton()->text(), QStringLiteral("Annuleren"));
        EXPECT_TRUE(memo.ConfirmButton()->isVisible());
        testutil::SaveScreenshot(memo, QStringLiteral("tekstviewer_bewerken"));
        // appendPlainText starts a new paragraph, which comes back as a separate third entry of
        // the list.
        memo.TextArea()->appendPlainText(QStringLiteral("Regel 3"));
        memo.ConfirmButton()->click();
    });
    EXPECT_TRUE(
        memo.EditStringList(QStringLiteral("Commentaar"), QStringLiteral("Bewaren?"), lines));
    EXPECT_EQ(lines, (TStringList{"Regel 1", "Regel 2", "Regel 3"}));

    // Viewing: no confirm menu, no buttons, read-only.
    WhenShown(memo, [&] {
        // The same window was in edit mode a moment ago, so every call that shows it has to set
        // the mode, the menu and the buttons afresh.
        EXPECT_FALSE(memo.InEditMode());
        EXPECT_TRUE(memo.TextArea()->isReadOnly());
        EXPECT_FALSE(memo.BevestigenMenu()->menuAction()->isVisible());
        EXPECT_FALSE(memo.ConfirmButton()->isVisible());
        EXPECT_FALSE(memo.Action(QStringLiteral("Annuleren"))->isVisible());
        testutil::SaveScreenshot(memo, QStringLiteral("tekstviewer_tonen"));
    });
    memo.ShowStringList(QStringLiteral("Waarschuwingen"), lines);
    // An empty list still shows.
    bool shown = false;
    // Unlike ShowFile, which skips an empty file unless told otherwise, ShowStrings has no such
    // choice.
    WhenShown(memo, [&] { shown = true; });
    memo.ShowStrings(QStringLiteral("Leeg"), {});
    EXPECT_TRUE(shown);
}

TEST_F(MemoTest, ClosingAfterAChangeAsksAndCancelDoesNot)
{
    TStringList lines = {"a"};
    const TStringList original = lines;
    // Escape after a change: Annuleren keeps the window, Nee closes without the change.
    messages.answers = {mr::Cancel, mr::No};
    WhenShown(memo, [&] {
        memo.TextArea()->appendPlainText(QStringLiteral("b"));
        QTest::keyClick(memo.TextArea(), Qt::Key_Escape);
        EXPECT_TRUE(memo.isVisible());
        // After Cancel the window still holds the changed text, so this Escape asks again. That
        // makes the two messages counted below.
        QTest::keyClick(memo.TextArea(), Qt::Key_Escape);
        EXPECT_FALSE(memo.isVisible());
    });
    EXPECT_FALSE(
        memo.EditStringList(QStringLiteral("Commentaar"), QStringLiteral("Bewaren?"), lines));
    EXPECT_EQ(lines, original);
    ASSERT_EQ(messages.messages.size(), 2u);
    EXPECT_EQ(messages.messages[0].text, QStringLiteral("Wilt u de wijzigingen bewaren?"));
    EXPECT_EQ(messages.messages[0].buttons, mb::Yes | mb::No | mb::Cancel);

    // Ja keeps the change.
    messages.answers = {mr::Yes};
    WhenShown(memo, [&] {
        memo.TextArea()->appendPlainText(QStringLiteral("b"));
        // The menu action takes the same route as Escape, through the question. Yes then counts as
        // confirming: the call returns true and the list takes the new text.
        memo.Action(QStringLiteral("Afsluiten"))->trigger();
    });
    EXPECT_TRUE(
        memo.EditStringList(QStringLiteral("Commentaar"), QStringLiteral("Bewaren?"), lines));
    EXPECT_EQ(lines, (TStringList{"a", "b"}));

    // "Annuleren" after a change returns false without asking.
    messages.messages.clear();
    WhenShown(memo, [&] {
        memo.TextArea()->appendPlainText(QStringLiteral("c"));
        memo.CancelButton()->click();
    });
    EXPECT_FALSE(
        memo.EditStringList(QStringLiteral("Commentaar"), QStringLiteral("Bewaren?"), lines));
    EXPECT_TRUE(messages.messages.empty());
    // The "c" is dropped; the list still holds what the previous round stored.
    EXPECT_EQ(lines, (TStringList{"a", "b"}));
}

TEST_F(MemoTest, CheckLogIsShownAsATreeAndKeptAsItWas)
{
    const std::string log = R"(Checking={"a":{"b":["x","y"]}})";
    // Only the second entry becomes a tree. The third has a lower-case prefix and is passed over
    // as plain text without a message; the fourth has the right prefix but no JSON after it, so it
    // is reported and shown as it stands.
    TStringList lines = {"Eerste", log, R"(checking={"a":{}})", "Checking=geen json", "Laatste"};
    const TStringList original = lines;
    QString shown;
    WhenShown(memo, [&] {
        shown = memo.TextArea()->toPlainText();
        memo.ConfirmButton()->click();
    });
    EXPECT_TRUE(memo.EditStringList(QStringLiteral("Commentaar"), QStringLiteral("OK?"), lines));
    // One log line becomes five lines of text: the heading, the two keys indented by depth, and
    // the two array elements, with the array's length in brackets after its key.
    EXPECT_EQ(shown, QStringLiteral("Eerste\nCheck log\n -a\n   -b [2]\n      -x\n      -y\n"
                                    "checking={\"a\":{}}\nChecking=geen json\nLaatste"));
    // The unreadable line was reported and, like the tree nobody changed, kept as it was.
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text,
              QStringLiteral("Fout bij het weergeven van de checking datalog"));
    EXPECT_EQ(messages.messages[0].type, MsgDlgType::Error);
    // Confirming must not write the displayed tree back. As long as the tree is unchanged, the
    // original log line is returned in its place, so opening and confirming a comment loses no
    // data.
    EXPECT_EQ(lines, original);

    // A tree that was edited is stored as edited.
    WhenShown(memo, [&] {
        // Blocks count from zero: "Eerste" is 0, "Check log" 1, "-a" 2, "-b [2]" 3 and "-x" 4. The
        // cursor goes to the end of that block so that "z" is added to the element.
        QTextCursor cursor(memo.TextArea()->document()->findBlockByNumber(4));
        cursor.movePosition(QTextCursor::EndOfBlock);
        cursor.insertText(QStringLiteral("z"));
        memo.ConfirmButton()->click();
    });
    messages.messages.clear();
    EXPECT_TRUE(memo.EditStringList(QStringLiteral("Commentaar"), QStringLiteral("OK?"), lines));
    // Once edited, the tree cannot stand for the JSON line any more, so its lines are stored as
    // ordinary entries. Their indexes equal the block numbers because only one line precedes the
    // tree.
    EXPECT_EQ(lines[1], "Check log");
    EXPECT_EQ(lines[4], "      -xz");
}

TEST_F(MemoTest, SavingWritesUtf8OrUtf16AndSaysWhenItFails)
{
    TStringList lines = {"café", "€ 5"};
    port.SaveFile = File("uit.txt");
    WhenShown(memo, [&] { memo.SaveAs(); });
    memo.ShowStringList(QStringLiteral("Tekst"), lines);
    // UTF-8 is written without a byte order mark, and every line, the last one included, ends in a
    // single "\n".
    EXPECT_EQ(Bytes(File("uit.txt")), "caf\xC3\xA9\n\xE2\x82\xAC 5\n");
    EXPECT_EQ(port.Requests.back(),
              QStringLiteral("Opslaan|Tekstbestand (*.txt);Unicode-tekstbestand (*.txt)"));

    // The filter index counts from zero, so 1 picks the second filter of the request above, the
    // Unicode text file.
    port.SaveFilter = 1;
    port.SaveFile = File("unicode.txt");
    WhenShown(memo, [&] { memo.SaveAs(); });
    memo.ShowStringList(QStringLiteral("Tekst"), lines);
    // Little-endian UTF-16 with its mark: 2 bytes for the mark, 10 for "café" and the line end, 8
    // for the euro sign, the blank, the 5 and the line end, 20 in all. The literal is split before
    // the 5 because "\05" would be read as one octal escape.
    EXPECT_EQ(Bytes(File("unicode.txt")), std::string("\xFF\xFE"
                                                      "c\0a\0f\0\xE9\0\n\0\xAC\x20 \0"
                                                      "5\0\n\0",
                                                      20));

    // The folder is never created, so the file cannot be opened for writing. The message must name
    // the full path and the reason.
    port.SaveFile = dir.filePath(QStringLiteral("geen-map/uit.txt"));
    WhenShown(memo, [&] { memo.SaveAs(); });
    memo.ShowStringList(QStringLiteral("Tekst"), lines);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, QStringLiteral("Fout bij opslaan ") + port.SaveFile +
                                             QStringLiteral(".\nDe map bestaat niet"));
}

TEST_F(MemoTest, OpeningReplacesTheTextOrSaysTheFileCannotBeOpened)
{
    Write(File("in.txt"), "nieuw\n");
    port.OpenFile = File("in.txt");
    QString text;
    TStringList lines = {"oud"};
    WhenShown(memo, [&] {
        memo.OpenFile();
        text = memo.TextArea()->toPlainText();
        memo.ConfirmButton()->click();
    });
    EXPECT_TRUE(memo.EditStringList(QStringLiteral("Tekst"), QStringLiteral("OK"), lines));
    EXPECT_EQ(text, QStringLiteral("nieuw\n"));
    // The final line end shows as an empty last line in the window but does not become an empty
    // entry in the list.
    EXPECT_EQ(lines, TStringList{"nieuw"});
    EXPECT_EQ(port.Requests.back(), QStringLiteral("Openen|Tekstbestanden (*.txt)"));

    // No test step writes this file, so opening it fails while the window is up. The window
    // reports the file by its full path.
    port.OpenFile = File("weg.txt");
    WhenShown(memo, [&] { memo.OpenFile(); });
    memo.ShowStringList(QStringLiteral("Tekst"), lines);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, QStringLiteral("Bestand ") + port.OpenFile +
                                             QStringLiteral(" kan niet geopend worden."));
}

TEST_F(MemoTest, PrintingFillsThePagesTheMarginsLeave)
{
    // Lines that fit the page: one printed line each.
    TStringList lines;
    // The longest of these lines has 69 characters. If one of them were continued on a second
    // line, the page count would no longer follow from the number of lines.
    for (int i = 1; i <= 200; ++i)
        lines.push_back("Regel " + std::to_string(i) + std::string(60, 'x'));
    memo.SetMarges(2.5, 3.0, 2.0, 2.0);
    port.PdfFile = File("tekst.pdf");
    // Worked out in the action, while the window shows the text in the font that is printed, and
    // compared after the call has returned and the PDF is complete.
    int expected = 0;
    WhenShown(memo, [&] {
        memo.Action(QStringLiteral("Afdrukken"))->trigger();
        // What the pagination predicts for this printer and font.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        // The margins are measured from the edge of the sheet, so the prediction needs the full
        // page, not the area inside the printer's own margins.
        printer.setFullPage(true);
        const QRect page = printer.pageLayout().fullRectPixels(printer.resolution());
        QFont font = memo.TextArea()->font();
        // QFontInfo gives the family actually in use, which can differ from the one asked for. The
        // metrics below are taken on the printer because the line height depends on its
        // resolution.
        font.setFamily(QFontInfo(font).family());
        const TextPrintLayout layout = MakeTextPrintLayout(
            page.width(), page.height(), printer.logicalDpiX(), printer.logicalDpiY(), 2.5, 3.0,
            2.0, 2.0, QFontMetrics(font, &printer).height());
        expected = layout.Pages(200);
    });
    memo.ShowStringList(QStringLiteral("Tekst"), lines);
    // Guards the comparison below: with a single page it would say nothing about page breaks.
    EXPECT_GT(expected, 1);
    EXPECT_EQ(testutil::PdfPages(testutil::PdfInfo(port.PdfFile)), expected);
    EXPECT_TRUE(messages.messages.empty());

    // Margins that leave fewer than two lines: a message, no empty job.
    memo.SetMarges(14.7, 14.7, 2.0, 2.0);
    // A new name, so that the PDF of the first job cannot be mistaken for output of this one. On
    // an A4 sheet of 29.7 cm, two margins of 14.7 cm leave 0.3 cm, too little for two lines.
    port.PdfFile = File("leeg.pdf");
    WhenShown(memo, [&] { memo.Action(QStringLiteral("Afdrukken"))->trigger(); });
    memo.ShowStringList(QStringLiteral("Tekst"), lines);
    EXPECT_FALSE(QFile::exists(port.PdfFile));
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text,
              QStringLiteral("De marges zijn te groot voor deze pagina."));
}

// The lines of a printed PDF page as pdftotext finds them: the words of each, left to right,
// the lines top to bottom.
std::vector<QStringList> PrintedLines(const QString &pdf, int page)
{
    // Keyed by the rounded top edge, so words of one line whose tops differ by a fraction share a
    // row: 71.8 and 72.3 both give 72. The map keeps its keys sorted, which gives the order from
    // top to bottom.
    std::map<int, std::vector<testutil::PdfWord>> rows;
    for (const testutil::PdfWord &word : testutil::PdfWords(pdf, page))
        rows[qRound(word.Box.top())].push_back(word);
    std::vector<QStringList> lines;
    // Bound by reference so that the sort works on the words in the map themselves. The order in
    // which pdftotext reports them is not relied on.
    for (auto &[top, words] : rows) {
        std::sort(words.begin(), words.end(),
                  [](const auto &a, const auto &b) { return a.Box.left() < b.Box.left(); });
        QStringList line;
        for (const auto &word : words)
            line << word.Text;
        lines.push_back(line);
    }
    return lines;
}

// A report whose rows are wider than the page, as the text report and the comparison are: every
// character is printed, the rest of a row in the lines below it after the continuation sign;
// the rows that fit stay one line each, as before.
TEST_F(MemoTest, PrintingContinuesALineWiderThanThePage)
{
    TStringList lines;
    lines.push_back("Verschillen");
    // A row of a text report of 298 characters: 27 values of 11 characters.
    std::string row;
    // Each value has a fixed width of 11 characters with its blank: "K01=0103.5 " is the first.
    // With the closing zero that is 12 bytes, which fits the buffer of 16. No two values are
    // equal, so a lost or swapped one is noticed.
    for (int i = 1; i <= 27; ++i) {
        char value[16];
        std::snprintf(value, sizeof value, "K%02d=%06.1f ", i, 100.0 + i * 3.5);
        row += value;
    }
    row.pop_back();
    lines.push_back(row);
    lines.push_back("Circuit A3 (3): Aantal horizontaal: 0 vs. 1; Aantal verticaal: 0 vs. 1; "
                    "In buis: Nee vs. Ja; Buisdiameter buiten: 0 vs. 160; Buisdiameter binnen: "
                    "0 vs. 147.6; Stroom: 500 vs. 450; ");
    lines.push_back("Einde");
    port.PdfFile = File("breed.pdf");
    WhenShown(memo, [&] { memo.Action(QStringLiteral("Afdrukken"))->trigger(); });
    memo.ShowStringList(QStringLiteral("Tekst"), lines);
    EXPECT_TRUE(messages.messages.empty());
    (void)testutil::RenderPdfPage(
        port.PdfFile, 1, 80, testutil::ScreenshotDir() + QStringLiteral("/tekst_breed_pagina"));
    // Only the first page is read, so all the lines, continuations included, have to fit on it.
    const std::vector<QStringList> printed = PrintedLines(port.PdfFile, 1);
    ASSERT_FALSE(printed.empty()) << "no PDF written, or pdftotext (poppler-utils) did not run";
    // Every word of every row, in order, the continuation signs left out.
    QStringList words;
    // The continuation sign is added by the printing and is not part of the text, so it has to go
    // before the words are compared.
    for (const QStringList &line : printed)
        for (const QString &word : line)
            if (word != QStringLiteral("\u00BB"))
                words << word;
    // Empty parts are skipped because pdftotext returns words without blanks, and the third row
    // ends in one. Comparing the flat word lists also proves that no word was cut at a line break:
    // a cut word would appear as two.
    QStringList expected;
    for (const std::string &line : lines)
        expected << QString::fromStdString(line).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    EXPECT_EQ(words, expected);
    // The long rows took more than one line each, every continuation marked; the short ones one.
    EXPECT_GT(printed.size(), lines.size() + 2);
    // Four rows must give at least seven printed lines. The two short rows take one each, here the
    // first and the last, which leaves at least five for the two long ones.
    EXPECT_EQ(printed.front(), QStringList{"Verschillen"});
    EXPECT_EQ(printed.back(), QStringList{"Einde"});
    for (std::size_t i = 2; i + 1 < printed.size(); ++i) {
        if (printed[i].front() != QStringLiteral("Circuit")) {
            EXPECT_EQ(printed[i].front(), QStringLiteral("\u00BB")) << i;
        }
    }
}

// A table of the text report twice as wide as the page: every value printed once, on the page
// of its heading, below it and ending where its heading ends (both stand right-aligned in their
// column); the rows' names head every block.
TEST_F(MemoTest, PrintingAWideTableKeepsEveryValueUnderItsHeading)
{
    // The first column is 7 characters wide in all the lines and each later one takes 10, so
    // headings, units, dashes and values stay aligned. With 18 columns a line is 187 characters
    // long.
    std::string names = "Naam   ";
    std::string units = "       ";
    std::string dashes = "------ ";
    std::vector<std::string> rows{"K1     ", "Kring2 "};
    // A cell of nine characters, right-aligned, and the blank after it.
    const auto cell = [](const std::string &text) {
        // The text must not exceed nine characters: the subtraction is unsigned and would wrap to
        // a huge count. The longest used here, such as "18,2", has four.
        return std::string(9 - text.size(), ' ') + text + " ";
    };
    for (int c = 1; c <= 18; ++c) {
        names += cell("T" + std::to_string(c));
        units += cell(c % 2 == 0 ? "K" : "A");
        dashes += "--------- ";
        // A value consists of its column and row number, "12,2" for column 12 of Kring2, so each
        // occurs once in the table and can be traced to its heading.
        for (std::size_t r = 0; r < rows.size(); ++r) {
            rows[r] += cell(std::to_string(c) + "," + std::to_string(r + 1));
        }
    }
    // The shape of a report table: title, a full rule, headings, units and a line with one group
    // of dashes per column. The rule is one shorter than that line because the latter ends in a
    // blank.
    TStringList lines{"Rapport", "CIRCUITS", std::string(dashes.size() - 1, '-'),
                      names,     units,      dashes};
    lines.insert(lines.end(), rows.begin(), rows.end());
    lines.push_back(std::string(dashes.size() - 1, '-'));
    lines.push_back("");
    lines.push_back("Einde");
    port.PdfFile = File("tabel.pdf");
    WhenShown(memo, [&] { memo.Action(QStringLiteral("Afdrukken"))->trigger(); });
    memo.ShowStringList(QStringLiteral("Tekst"), lines);
    EXPECT_TRUE(messages.messages.empty());
    (void)testutil::RenderPdfPage(port.PdfFile, 1, 80,
                                  testutil::ScreenshotDir() + QStringLiteral("/tekst_brede_tabel"));
    // All the blocks of the table are expected on page 1, since no other page is searched.
    const std::vector<testutil::PdfWord> words = testutil::PdfWords(port.PdfFile, 1);
    ASSERT_FALSE(words.empty()) << "no PDF written, or pdftotext (poppler-utils) did not run";
    const auto find = [&](const QString &text) {
        std::vector<testutil::PdfWord> found;
        for (const auto &w : words)
            if (w.Text == text)
                found.push_back(w);
        return found;
    };
    for (int c = 1; c <= 18; ++c) {
        const QString heading = QStringLiteral("T%1").arg(c);
        const auto h = find(heading);
        // Exactly one means neither lost nor repeated in another block. It is an ASSERT because
        // h[0] is used below and must exist.
        ASSERT_EQ(h.size(), 1u) << heading.toStdString();
        for (int r = 1; r <= 2; ++r) {
            const auto v = find(QStringLiteral("%1,%2").arg(c).arg(r));
            ASSERT_EQ(v.size(), 1u) << c << "," << r;
            // Vertical positions grow downwards, so a top beyond the heading's bottom edge means
            // the value stands under it.
            EXPECT_GT(v[0].Box.top(), h[0].Box.bottom()) << c << "," << r;
            // The right edges are compared because the cells are right-aligned: "T1" and "1,1"
            // differ in width and so in their left edges. A value that landed in a neighbouring
            // column would be off by the width of a whole cell.
            EXPECT_NEAR(v[0].Box.right(), h[0].Box.right(), 1.0) << c << "," << r;
        }
    }
    // Each block names its rows.
    EXPECT_GE(find(QStringLiteral("Naam")).size(), 2u);
    // "Kring2" must appear as often as "Naam": a block that repeated the heading but not the names
    // of its rows would break the equality.
    EXPECT_EQ(find(QStringLiteral("Naam")).size(), find(QStringLiteral("Kring2")).size());
}

TEST(TextPrintLayoutTest, MarginsInPixelsAndPages)
{
    // A4 at 600 dpi: 4961 x 7016 pixels; 2 cm is 472 pixels.
    const TextPrintLayout l = MakeTextPrintLayout(4961, 7016, 600, 600, 2, 2, 2, 2, 100);
    // 2 / 2.54 * 600 is 472.4, which becomes 472.
    EXPECT_EQ(l.Top, 472);
    EXPECT_EQ(l.BottomLimit, 7016 - 472);
    EXPECT_EQ(l.Left, 472);
    EXPECT_EQ(l.RightLimit, 4961 - 472);
    // A tenth of the font height is added as line spacing: 100 becomes 110.
    EXPECT_EQ(l.LineHeight, 110);
    EXPECT_EQ(l.LinesPerPage(), (7016 - 944) / 110);
    EXPECT_EQ(l.Pages(0), 1);
    EXPECT_EQ(l.Pages(55), 1);
    EXPECT_EQ(l.Pages(56), 2);
    // Two lines need more than twice the line height between the margins.
    EXPECT_FALSE(MakeTextPrintLayout(1000, 220, 100, 100, 0, 0, 0, 0, 100).Printable());
    // With a font height of 100 a line takes 110, so 220 pixels are exactly two lines and still
    // refused; one pixel more is accepted.
    EXPECT_TRUE(MakeTextPrintLayout(1000, 221, 100, 100, 0, 0, 0, 0, 100).Printable());
    // Here the width is the limit: two margins of 2 cm take about 157 pixels at 100 dpi and the
    // page has only 100, although its height would hold many lines.
    EXPECT_FALSE(MakeTextPrintLayout(100, 7016, 100, 100, 2, 2, 2, 2, 10).Printable());
}

TEST_F(MemoTest, FontGrowsWithoutLimitAndShrinksToFive)
{
    QFont font = memo.TextArea()->font();
    font.setPointSizeF(6);
    memo.TextArea()->setFont(font);
    // Each step is one point: 6 goes to 5, the next call stays at 5, and three steps up from there
    // give 8.
    memo.Kleiner();
    EXPECT_EQ(memo.TextArea()->font().pointSizeF(), 5.0);
    memo.Kleiner();
    EXPECT_EQ(memo.TextArea()->font().pointSizeF(), 5.0);
    for (int i = 0; i < 3; ++i)
        memo.Groter();
    EXPECT_EQ(memo.TextArea()->font().pointSizeF(), 8.0);
}

TEST_F(MemoTest, EnglishMenus)
{
    // The memo was constructed with the fixture, before this object, so the menu and button texts
    // have to be set again when the window is opened, not just once on construction.
    testutil::English english;
    TStringList lines = {"Line"};
    WhenShown(memo, [&] {
        EXPECT_EQ(memo.MenuBar()->actions()[0]->text(), QStringLiteral("&File"));
        EXPECT_EQ(memo.ConfirmButton()->text(), QStringLiteral("OK"));
        EXPECT_EQ(memo.CancelButton()->text(), QStringLiteral("Cancel"));
        testutil::SaveScreenshot(memo, QStringLiteral("tekstviewer_bewerken_engels"));
    });
    memo.EditStringList(QStringLiteral("Comment"), QStringLiteral("Save?"), lines);
}

} // namespace
} // namespace kelvo
