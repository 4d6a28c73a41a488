/*
 * Exercises the editing cycle that DefinitionEditor runs over the global ReportList and ViewList.
 * Show prepares fresh working copies, edits change those copies or set marks, Confirm takes the
 * changes over, and Hide without Confirm drops them. The tests therefore compare two sides: the
 * stored definition and its EditReport or EditView. Others carry confirmed changes through the ini
 * files, or check the reordering of selected items and the attributes per kind of report object.
 */
#include "settings/definitioneditor.h"
#include "settings/definitionfiles.h"
#include "settings_testutil.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace kelvo {
namespace {

using testutil::ReadFile;
using Ints = std::vector<std::int32_t>;

class DefinitionEditorTest : public testutil::SettingsTest {
protected:
    // The list owns the report. The returned pointer survives growth of the list, which holds
    // smart pointers, but not the removal of its entry.
    static TReport *AddReport(const std::string &naam, Ints circuit = {}, bool readOnly = false)
    {
        auto report = NewReport();
        report->Naam = naam;
        report->Circuit = std::move(circuit);
        report->ReadOnly = readOnly;
        ReportList.push_back(std::move(report));
        return ReportList.back().get();
    }
    // Reads the working copies, so a rename is visible here before Confirm.
    static std::vector<std::string> Names(const std::vector<TReport *> &reports)
    {
        std::vector<std::string> names;
        for (TReport *r : reports)
            names.push_back(r->EditReport->Naam);
        return names;
    }
    // Reads the stored names and puts (x) behind those marked Deleted, since a confirmed delete
    // leaves the entry in the list.
    static std::vector<std::string> ListNames()
    {
        std::vector<std::string> names;
        for (const auto &r : ReportList)
            names.push_back(r->Naam + (r->Deleted ? "(x)" : ""));
        return names;
    }
    DefinitionEditor<TReport> editor;
};

TEST_F(DefinitionEditorTest, ShowingListsTheDefinitionsNotDeletedOnFreshWorkingCopies)
{
    AddReport("Een", {101})->Nieuw = true;
    AddReport("Weg")->Deleted = true;
    // Carries leftovers of an earlier session. Show must clear the mark and refill the working
    // copy from the stored report, so Circuit becomes 102, 105 again instead of 1.
    TReport *twee = AddReport("Twee", {102, 105});
    twee->Verwijderd = true;
    twee->EditReport->Naam = "oude werkkopie";
    twee->EditReport->Circuit = {1};

    const std::vector<TReport *> shown = editor.Show();
    EXPECT_EQ(Names(shown), (std::vector<std::string>{"Een", "Twee"}));
    EXPECT_EQ(twee->EditReport->Circuit, (Ints{102, 105}));
    for (const auto &r : ReportList)
        EXPECT_FALSE(r->Nieuw || r->Verwijderd) << r->Naam;
}

TEST_F(DefinitionEditorTest, NewAndCopiedDefinitionsGetNamesNotTaken)
{
    TReport *vast = AddReport("Vast", {141}, true);
    vast->ReportFileNaam = "/org/kelvoReports.ini";
    // Differs from the default name only in case, which already counts as taken, so the first Add
    // gets number 2. The second gets 3 because names of unconfirmed working copies count too.
    AddReport("nieuw RAPPORT");
    editor.Show();

    TReport *a = editor.Add();
    TReport *b = editor.Add();
    EXPECT_EQ(a->EditReport->Naam, "Nieuw rapport 2");
    EXPECT_EQ(b->EditReport->Naam, "Nieuw rapport 3");
    EXPECT_TRUE(a->Nieuw && b->Nieuw);

    TReport *kopie = editor.Copy(*vast);
    EXPECT_EQ(kopie->EditReport->Naam, "Kopie van Vast");
    // A copy takes over the contents but not the tie to the original's file: it is editable and
    // has no file name yet.
    EXPECT_FALSE(kopie->EditReport->ReadOnly);
    EXPECT_TRUE(kopie->EditReport->ReportFileNaam.empty());
    EXPECT_EQ(kopie->EditReport->Circuit, (Ints{141}));
    EXPECT_EQ(editor.Copy(*vast)->EditReport->Naam, "Kopie van Vast 2");
    EXPECT_TRUE(vast->EditReport->ReadOnly) << "the original stays read-only";
}

TEST_F(DefinitionEditorTest, NamesTheFileCannotKeepAreRefusedAndTheOldNameKept)
{
    AddReport("Kabels");
    TReport *r = AddReport("Oud");
    TReport *weg = AddReport("Weg");
    editor.Show();
    // Deleted before the renames, so that its name is free for the case "weg" below.
    editor.Delete(*weg);

    struct Case {
        const char *naam;
        const char *reasonPart; // empty: accepted
        const char *result;
    };
    // The cases run in order on one report, so each result is the starting name of the next; a new
    // row must fit the name left by the row before it. The equals sign is refused inside a name
    // too, as the file stores name=value, while ; and [ are refused in front but accepted further
    // on, as in a;b[c].
    const Case cases[] = {
        {"", "leeg", "Oud"},
        {"   \t", "leeg", "Oud"},
        {"a=b", "\"=\"", "Oud"},
        {";opmerking", "\";\"", "Oud"},
        {"[Views]", "\"[\"", "Oud"},
        {"twee\nregels", "regeleinden", "Oud"},
        {"KABELS", "al in gebruik", "Oud"},
        {"  Nieuwe naam  ", "", "Nieuwe naam"},
        {"NIEUWE NAAM", "", "NIEUWE NAAM"}, // its own name in other case
        {"weg", "", "weg"},                 // the name of a definition deleted in the editor
        {"a;b[c]", "", "a;b[c]"},
    };
    for (const Case &c : cases) {
        const std::string reason = editor.Rename(*r, c.naam);
        // An accepted name gives an empty reason. A refusal is matched on a fragment, which leaves
        // the rest of the message free to change.
        if (*c.reasonPart == '\0')
            EXPECT_EQ(reason, "") << c.naam;
        else
            EXPECT_NE(reason.find(c.reasonPart), std::string::npos) << c.naam << ": " << reason;
        EXPECT_EQ(r->EditReport->Naam, c.result) << c.naam;
    }
    EXPECT_EQ(r->Naam, "Oud") << "only the working copy is renamed";
}

TEST_F(DefinitionEditorTest, OkMarksDeletedOnesAndTakesTheWorkingCopies)
{
    AddReport("Een", {101});
    TReport *twee = AddReport("Twee", {102});
    editor.Show();
    editor.Delete(*twee);
    ReportList[0]->EditReport->Circuit = {141, 143};
    TReport *nieuw = editor.Add();
    nieuw->EditReport->Tekst = {103};
    // Confirm has to come before Hide, because Hide on its own cancels the session.
    editor.Confirm();
    editor.Hide();

    EXPECT_EQ(ListNames(), (std::vector<std::string>{"Een", "Twee(x)", "Nieuw rapport"}));
    EXPECT_EQ(ReportList[0]->Circuit, (Ints{141, 143}));
    EXPECT_EQ(ReportList[2]->Tekst, (Ints{103}));
    EXPECT_FALSE(ReportList[2]->Nieuw);
    // Twee is still in ReportList with its Deleted mark, but FindReport and Show both pass over
    // it.
    EXPECT_EQ(FindReport("Twee"), nullptr);
    EXPECT_EQ(Names(editor.Show()), (std::vector<std::string>{"Een", "Nieuw rapport"}));
}

TEST_F(DefinitionEditorTest, CancelLeavesTheListAsItWas)
{
    AddReport("Een", {101});
    TReport *twee = AddReport("Twee", {102});
    editor.Show();
    editor.Add();
    editor.Add();
    editor.Delete(*twee);
    // Edits on a definition already marked for deletion are dropped as well. The pointer stays
    // usable after Hide, since cancelling removes the two added reports and keeps the original
    // entries.
    twee->EditReport->Circuit = {999};
    editor.Rename(*twee, "Anders");
    editor.Hide(); // no Confirm: cancelled

    EXPECT_EQ(ListNames(), (std::vector<std::string>{"Een", "Twee"}));
    EXPECT_EQ(twee->Circuit, (Ints{102}));
    const std::vector<TReport *> shown = editor.Show();
    EXPECT_EQ(Names(shown), (std::vector<std::string>{"Een", "Twee"}));
    EXPECT_EQ(twee->EditReport->Circuit, (Ints{102}));
}

TEST_F(DefinitionEditorTest, ViewsFollowTheSameProtocol)
{
    auto view = NewView();
    view->Naam = "Org";
    view->ReadOnly = true;
    view->ViewFileNaam = "/org/kelvoViews.ini";
    view->EditTakType = true;
    ViewList.push_back(std::move(view));
    DefinitionEditor<TView> views;
    views.Show();
    TView *kopie = views.Copy(*ViewList[0]);
    EXPECT_EQ(kopie->EditView->Naam, "Kopie van Org");
    EXPECT_TRUE(kopie->EditView->EditTakType);
    EXPECT_FALSE(kopie->EditView->ReadOnly);
    EXPECT_TRUE(kopie->EditView->ViewFileNaam.empty());
    EXPECT_EQ(views.Add()->EditView->Naam, "Nieuwe view");
    // Being read-only does not prevent the delete mark. The view stays first in the list, followed
    // by the copy and the new view in the order they were made.
    views.Delete(*ViewList[0]);
    views.Confirm();
    views.Hide();
    ASSERT_EQ(ViewList.size(), 3u);
    EXPECT_TRUE(ViewList[0]->Deleted);
    EXPECT_EQ(ViewList[1]->Naam, "Kopie van Org");
    EXPECT_EQ(ViewList[2]->Naam, "Nieuwe view");
}

// Written, read back into empty lists: the same definitions, each once, under their new names.
TEST_F(DefinitionEditorTest, RoundTripThroughTheFiles)
{
    MakeUserFolder();
    const std::string file = folders.UserMap + "kelvoReports.ini";
    // The section [Anders] holds no reports and must come through the write with its contents.
    Put(file, "[Reports]\nOud=CI:101 \nWeg=CI:102 \nBlijft=TX:103 \n[Anders]\nx=1\n");
    LoadReports(folders);
    ASSERT_EQ(ReportList.size(), 3u);

    editor.Show();
    EXPECT_EQ(editor.Rename(*ReportList[0], "Hernoemd"), "");
    editor.Delete(*ReportList[1]);
    TReport *kopie = editor.Copy(*ReportList[2]);
    TReport *nieuw = editor.Add();
    // The repeated 141 shows that both order and duplicates survive the file.
    nieuw->EditReport->Circuit = {141, 143, 141};
    editor.Confirm();
    editor.Hide();
    (void)kopie;
    TStringList messages;
    ASSERT_TRUE(WriteReportsFiles(folders, messages));

    // The renamed report keeps its place, the deleted one is gone and the added ones close the
    // section. The input has LF line ends, the output CRLF and a blank line after each section.
    EXPECT_EQ(ReadFile(file), "[Reports]\r\nHernoemd=CI:101 \r\nBlijft=TX:103 \r\n"
                              "Kopie van Blijft=TX:103 \r\nNieuw rapport=CI:141,143,141 \r\n\r\n"
                              "[Anders]\r\nx=1\r\n\r\n");
    // Emptied first, so that the names below can come from the file alone.
    ClearReportList();
    LoadReports(folders);
    EXPECT_EQ(ListNames(), (std::vector<std::string>{"Hernoemd", "Blijft", "Kopie van Blijft",
                                                     "Nieuw rapport"}));
    EXPECT_EQ(ReportList[3]->Circuit, (Ints{141, 143, 141}));
}

TEST_F(DefinitionEditorTest, AWriteProtectedFileIsUnchangedAfterOk)
{
    const std::string file = folders.ProgramMap + "kelvoReports.ini";
    const std::string text = "; organisatie\n[Reports]\nOrg=CI:101 \n";
    // Written before the mode is set to 0444. The steps after that run as another user, because
    // root could write the file whatever its mode.
    Put(file, text);
    ::chmod(file.c_str(), 0444);
    EXPECT_TRUE(testutil::AsOtherUser([&] {
        ReadReportsFile(file);
        if (ReportList.size() != 1 || !ReportList[0]->ReadOnly)
            return false;
        editor.Show();
        editor.Copy(*ReportList[0]);
        editor.Confirm();
        editor.Hide();
        // The copy goes to the user's own file, which this user may not be able to make; the
        // protected file is never among the files tried.
        TStringList messages;
        WriteReportsFiles(folders, messages);
        return ReportList.size() == 2 &&
               std::find(messages.begin(), messages.end(), file) == messages.end();
    }));
    // Compared as exact text, so even a rewrite with the same definitions would show: the writer
    // ends lines with CRLF, this text with LF.
    EXPECT_EQ(ReadFile(file), text);
}

TEST(MoveSelectedItemsTest, SelectedItemsNeverPassEachOther)
{
    struct Case {
        const char *items; // capitals are selected
        bool up;
        const char *expected;
    };
    // A selected item moves one place at most, and stays put at the edge or behind a selected item
    // that is stuck there. In ABcD going up, A and B stay and D changes places with c, giving
    // ABDc.
    const Case cases[] = {
        {"aBCd", true, "BCad"},   {"aBCd", false, "adBC"}, {"ABc", true, "ABc"},
        {"abC", false, "abC"},    {"AbCd", true, "ACbd"},  {"aBcD", false, "acBD"},
        {"ABcD", true, "ABDc"},   {"", true, ""},          {"a", false, "a"},
        {"aBcDe", true, "BaDce"},
    };
    for (const Case &c : cases) {
        const std::string items = c.items;
        std::vector<bool> selected;
        for (char ch : items)
            selected.push_back(ch >= 'A' && ch <= 'Z');
        std::string result;
        // The result lists old indices by new position: aBCd going up gives 1, 2, 0, 3, which
        // reads BCad.
        for (int old : MoveSelectedItems(selected, c.up))
            result += items[old];
        EXPECT_EQ(result, c.expected) << c.items << (c.up ? " up" : " down");
    }
}

TEST_F(DefinitionEditorTest, ReportObjectKindsAndTheirAttributes)
{
    EXPECT_EQ(ReportObjectKindCaption(12), "Circuit");
    EXPECT_EQ(ReportObjectKindCaption(61), "Tekst");
    EXPECT_EQ(ReportObjectKindCaption(0), "");
    auto report = NewReport();
    for (const ReportObjectKind &kind : ReportObjectKinds)
        EXPECT_EQ(ReportKindNumbers(*report, kind.Code), &(*report.*kind.Numbers));
    EXPECT_EQ(ReportKindNumbers(*report, 12), &report->Circuit);
    EXPECT_EQ(ReportKindNumbers(*report, 42), &report->Patroon);
    EXPECT_EQ(ReportKindNumbers(*report, 99), nullptr);

    TAttribuutNodes nodes;
    // Kind 62 has no attributes, so the call returns false and leaves the tree empty.
    EXPECT_FALSE(FillReportKindAttributes(62, nodes));
    EXPECT_TRUE(nodes.Roots.empty());
    ASSERT_TRUE(FillReportKindAttributes(12, nodes));
    const TAttribuutNode *kabeltype = FindAttribuutNode(nodes, 0);
    ASSERT_NE(kabeltype, nullptr);
    const TAttribuutNode *naam = FindAttribuutNode(nodes, 102);
    // Node 0 is the Kabeltype branch and expands to 45 entries. Choosing it twice expands it
    // twice, so 1 + 45 + 45 = 91, and in the order chosen the expansions start at indices 1 and
    // 46, both with 141.
    const auto entries = ExpandChosenNodes({naam, kabeltype, kabeltype});
    ASSERT_EQ(entries.size(), 91u);
    EXPECT_EQ(ChosenAttribuutText(*entries[0]), "Naam");
    EXPECT_EQ(ChosenAttribuutText(*FindAttribuutNode(nodes, 143)), "Kabeltype.Unom [V]");
    EXPECT_EQ(entries[1]->Data->Roepnummer, 141);
    EXPECT_EQ(entries[46]->Data->Roepnummer, 141);
}

} // namespace
} // namespace kelvo
