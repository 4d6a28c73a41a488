/*
 * Runs the window's commands for opening, saving, closing and printing a location and checks what
 * the user would see. Location files are really written to a temporary folder, while the lock, the
 * message boxes, the dialogs and the printer are fakes whose answers are queued beforehand. The
 * fakes write to one journal in the order of the calls; Take hands it over and empties it, so a
 * test takes it once before the step it is about and once after. The fixtures build on each other:
 * a window with default options, then one with an opened and changed file for saving, and one with
 * a location of four sheets for printing.
 */
#include "base/localesettings.h"
#include "base/textlines.h"
#include "commandfakes.h"
#include "editing/locationcontroller.h"
#include "editing/view.h"
#include "editing_testutil.h"
#include "locationfile/savenetwerk.h"
#include "model/desktop.h"
#include "model/nieuw.h"
#include "model/opties.h"
#include "testfiles.h"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

using namespace editingtest;
using namespace locationtest;
using testutil::ReadFile;
using testutil::TempDir;
using testutil::WriteFile;

// A location of one sheet with two circuits side by side (or on top of each other).
std::unique_ptr<TNetwerk> TwoCircuits(bool overlapping)
{
    auto n = NieuwNetwerk();
    n->Omgeving->Lay = lBurriedNoDrying;
    n->Omgeving->ThetaAmb_Ondergronds = 15;
    n->Omgeving->RhoGround = 1.0;
    TSheet *s = AddSheet(*n, "Doorsnede");
    // The braces are evaluated from left to right, so K1 comes before K2 in the list. With cables
    // of 100 wide, 800 apart keeps them clear of each other and 0 puts them on one spot.
    for (TCircuit *k :
         {AddCircuit(*n, "K1", 0, 1000, s), AddCircuit(*n, "K2", overlapping ? 0 : 800, 1000, s)}) {
        k->Kabeltype->A_cond = 240;
    }
    return n;
}

class FileCommandsTest : public ::testing::Test {
protected:
    // Options and views are global. They are made before the harness and freed after it, so the
    // window has them for its whole life, and a test may change an option without touching the
    // next test.
    void SetUp() override
    {
        CreateDefaultOptions();
        InitViews();
        RecentViewNaam.clear();
        h = std::make_unique<CommandHarness>();
        h->W().SetCaption("Locatie 2");
        h->W().SetViewSize(800, 600);
        // Drops what the preparation itself wrote, so that a test sees its own entries alone.
        h->Take();
    }
    void TearDown() override
    {
        // The window goes first, while the options and views it was made with are still there.
        h.reset();
        KabeltypeLibrary.clear();
        FreeViews();
        FreeOptions();
    }

    // Writes the location to a file of the temporary folder and answers its name.
    std::string Write(const TNetwerk &n, const std::string &name)
    {
        // Writes past the controller, so neither the journal nor the lock notices. The check is an
        // EXPECT because an ASSERT cannot be used in a function that returns a value.
        const std::string file = dir.File(name);
        EXPECT_TRUE(SaveNetwerk(n, file, 0, false));
        return file;
    }
    // The file, known to the fake lock as writable.
    std::string Known(const std::string &file)
    {
        // The value tells whether the file is read-only. A file that is not entered here is
        // unknown to the fake, and locking it fails.
        h->Lock.Files[file] = false;
        return file;
    }

    LocationController &W() { return h->W(); }
    TempDir dir;
    std::unique_ptr<CommandHarness> h;
};

// ---- opening -----------------------------------------------------------------------------

TEST_F(FileCommandsTest, ReadFileSetsCaptionAndRecentListThenRunsTheChecksInOrder)
{
    // Each check gets its cause: circuits on one spot, a comment, a user list without the
    // harness's user, and a library type that differs.
    auto n = TwoCircuits(true);
    n->Commentaar = {"Let op"};
    n->Eigenschappen->Gebruikers = {"Jan", "Marie"};
    const std::string file = Known(Write(*n, "noord.kln"));
    auto library = std::make_unique<TKabeltype>();
    library->Naam = "XLPE K1";
    // AddCircuit gives the type of this name a D_ext of 100, so K1 differs. The type of K2 is not
    // in the library, hence the 1 in the message.
    library->D_ext = 99;
    KabeltypeLibrary.push_back(std::move(library));
    GlobalOptions->ToonCommentaar = true;

    EXPECT_TRUE(W().MOpenNetwerk(file, true));

    const Journal j = h->Take();
    // Stops the test on another count, as the lines below index the journal.
    ASSERT_EQ(j.size(), 5u) << testing::PrintToString(j);
    EXPECT_EQ(j[0], "recent " + file);
    // No answer is queued for this box, and opening goes on all the same.
    EXPECT_EQ(j[1], "memo Commentaar / Bewaren?");
    // Searching backwards from position 0 can match only there, so this asks whether the text
    // starts with these words.
    EXPECT_EQ(j[2].rfind("warning [OK] Circuit K1", 0), 0u) << j[2];
    EXPECT_NE(j[2].find(" overlapt met Circuit K2"), std::string::npos) << j[2];
    EXPECT_EQ(j[3], "warning [OK] De typegegevens van 1 (onderdelen van) objecten verschillen "
                    "van die uit het typebestand.\nOm te updaten: Alles selecteren en Bewerken, "
                    "Speciaal, Typen updaten.");
    EXPECT_EQ(j[4], "warning [OK] U bent niet geautoriseerd om dit netwerkbestand op te slaan.");
    EXPECT_EQ(W().Caption(), "noord.kln");
    EXPECT_EQ(W().Netwerk->FileNaam, file);
    // The user is not on the list, so the location may not be saved to this file; see the values
    // at LockRow.
    EXPECT_EQ(W().NFProtection, -1);
    EXPECT_FALSE(W().OpeningNetwork);
    EXPECT_FALSE(W().Modified);
    ASSERT_NE(W().ActiveSheet, nullptr);
    EXPECT_EQ(W().ActiveSheet->Naam, "Doorsnede");
    // The save command is not offered to this user.
    EXPECT_FALSE(h->Main.Enabled("FileSaveActn"));
    EXPECT_TRUE(h->Main.Enabled("FileSaveAsActn"));
}

// Many circuits on one spot: one box with the first 30 pairs in list order and the number of
// the others, not a box per 30 pairs.
TEST_F(FileCommandsTest, ManyOverlapsShowTheFirstOnesAndHowManyMore)
{
    // The number in the last line is written with a thousands separator, so the test fixes the
    // locale rather than depend on the machine.
    ScopedLocaleSettings comma{WithDecimalSeparator(',')};
    auto n = NieuwNetwerk();
    n->Omgeving->Lay = lBurriedNoDrying;
    TSheet *s = AddSheet(*n, "Doorsnede");
    const int circuits = 50; // 1,225 pairs
    for (int i = 1; i <= circuits; ++i) {
        AddCircuit(*n, "K" + std::to_string(i), 0, 1000, s)->Kabeltype->A_cond = 240;
    }
    const std::string file = Known(Write(*n, "stapel.kln"));

    EXPECT_TRUE(W().MOpenNetwerk(file, true));

    const Journal j = h->Take();
    // One entry for the recent list and one box; the box holds 30 pairs and the closing line.
    ASSERT_EQ(j.size(), 2u) << testing::PrintToString(j);
    const std::vector<std::string_view> lines = SplitTextLines(j[1]);
    ASSERT_EQ(lines.size(), 31u) << j[1];
    EXPECT_EQ(lines[0].rfind("warning [OK] Circuit K1 ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find(" overlapt met Circuit K2 "), std::string::npos) << lines[0];
    // K1 with K2 to K31 are the first 30 pairs in list order.
    EXPECT_EQ(lines[29].rfind("Circuit K1 ", 0), 0u) << lines[29];
    // Pair 1 is K1 with K2, so pair 30 is K1 with K31.
    EXPECT_NE(lines[29].find(" overlapt met Circuit K31 "), std::string::npos) << lines[29];
    // 50 circuits give 50 x 49 / 2 = 1,225 pairs; less the 30 shown that leaves 1,195, with a
    // point in this locale.
    EXPECT_EQ(lines[30], "… en nog 1.195 overlappingen");
}

// The same causes as in the first test, but with the second argument false no box appears. The
// user list is still looked at, as the protection of -1 shows.
TEST_F(FileCommandsTest, WithoutMessagesTheChecksAreQuietButStillDecide)
{
    auto n = TwoCircuits(true);
    n->Commentaar = {"Let op"};
    n->Eigenschappen->Gebruikers = {"Jan"};
    const std::string file = Known(Write(*n, "stil.kln"));
    GlobalOptions->ToonCommentaar = true;
    EXPECT_TRUE(W().MOpenNetwerk(file, false));
    EXPECT_EQ(h->Take(), Journal{"recent " + file});
    EXPECT_EQ(W().NFProtection, -1);
}

TEST_F(FileCommandsTest, UserListIsComparedWithoutCaseAndAnEmptyNameIsNeverOnIt)
{
    auto n = TwoCircuits(false);
    // The harness's user is the second name in other capitals, so the location opens without
    // restriction.
    n->Eigenschappen->Gebruikers = {"Jan", "PIET"};
    const std::string file = Known(Write(*n, "lijst.kln"));
    EXPECT_TRUE(W().MOpenNetwerk(file, true));
    EXPECT_EQ(W().NFProtection, 0);

    // An empty line in the list must not let in a user whose name is empty.
    n->Eigenschappen->Gebruikers = {"Jan", ""};
    const std::string leeg = Known(Write(*n, "leeg.kln"));
    // A second window needs its own user and its own lock entries; the options and views of the
    // fixture serve both.
    CommandHarness other;
    other.User = "";
    other.Lock.Files[leeg] = false;
    EXPECT_TRUE(other.W().MOpenNetwerk(leeg, true));
    EXPECT_EQ(other.W().NFProtection, -1);
}

// A file that reads with one object left out: the second sheet has the first one's number.
std::string FileWithAFaultyObject(const TempDir &dir)
{
    auto n = TwoCircuits(false);
    AddSheet(*n, "Tweede");
    // Writing does not object to the double number; the fault appears on reading. Both circuits
    // are on the first sheet, so they survive when the second is left out.
    n->SheetLijst[1]->Nr = n->SheetLijst[0]->Nr;
    const std::string file = dir.File("fout.kln");
    EXPECT_TRUE(SaveNetwerk(*n, file, 0, false));
    return file;
}

TEST_F(FileCommandsTest, FaultyObjectsConfirmedKeepTheLocationButNotTheRecentList)
{
    const std::string file = Known(FileWithAFaultyObject(dir));
    // Confirms the box with the errors; an answer of false there gives up opening, as a test below
    // does.
    h->WindowDialogs.EditAnswers = {true};

    EXPECT_TRUE(W().MOpenNetwerk(file, true));

    const Journal j = h->Take();
    ASSERT_EQ(j.size(), 2u) << testing::PrintToString(j);
    EXPECT_EQ(j[0], "memo Fouten in " + file + " / Doorgaan?");
    EXPECT_EQ(j[1], "warning [OK] De foutieve objecten zijn niet ingelezen.");
    // The box did get a list of errors to show, not just a heading.
    EXPECT_FALSE(h->WindowDialogs.Shown.back().empty());
    // A location read in part is open under its file name but is not put among the recent files.
    EXPECT_TRUE(h->Main.Recent.empty());
    EXPECT_EQ(W().Caption(), "fout.kln");
    EXPECT_EQ(W().Netwerk->FileNaam, file);
    EXPECT_EQ(W().Netwerk->TakLijst.size(), 2u);
}

// A file read in part replaces the whole file on a plain save: the first save asks first, and
// Enter (No) leaves the file as it is. Once saved, later saves ask no more.
TEST_F(FileCommandsTest, TheFirstSaveOfALocationReadInPartAsksFirst)
{
    const std::string file = Known(FileWithAFaultyObject(dir));
    // Kept to tell a file left alone from one that was written.
    const std::string before = ReadFile(file);
    h->WindowDialogs.EditAnswers = {true};
    ASSERT_TRUE(W().MOpenNetwerk(file, true));
    h->Take();

    // The question defaults to No, so a stray Enter costs nothing.
    h->Messages.Answers = {mr::No};
    W().MBewaarNetwerk();
    EXPECT_EQ(h->Take(), (Journal{"question [Yes|No|DefaultNo] Het bestand is maar gedeeltelijk "
                                  "gelezen. Vervangen?"}));
    EXPECT_EQ(ReadFile(file), before);
    EXPECT_FALSE(W().NetwerkBewaard);

    h->Messages.Answers = {mr::Yes};
    W().MBewaarNetwerk();
    EXPECT_TRUE(W().NetwerkBewaard);
    EXPECT_NE(ReadFile(file), before);
    // Empties the journal after the successful save, so the next check proves that the question
    // does not come back.
    h->Take();
    W().MBewaarNetwerk();
    EXPECT_EQ(h->Take(), Journal{"recent " + file});

    // A file read whole asks nothing.
    CommandHarness whole;
    const std::string heel = dir.File("heel.kln");
    ASSERT_TRUE(SaveNetwerk(*TwoCircuits(false), heel, 0, false));
    // The new harness has a fake lock of its own, which must be told of the file as well.
    whole.Lock.Files[heel] = false;
    ASSERT_TRUE(whole.W().MOpenNetwerk(heel, true));
    whole.Take();
    whole.W().MBewaarNetwerk();
    EXPECT_EQ(whole.Take(), Journal{"recent " + heel});
}

TEST_F(FileCommandsTest, NotReadOrCancelledLeavesOneEmptyDefaultSheet)
{
    const std::string fout = Known(FileWithAFaultyObject(dir));
    const std::string onzin = dir.File("onzin.kln");
    WriteFile(onzin, "Dit is geen locatie\n");
    // Two ways to fail with one outcome: the faulty file is cancelled at its error list, the other
    // is confirmed but holds no location at all. Each gets a fresh window, so nothing of the first
    // attempt remains.
    for (const std::string &file : {fout, onzin}) {
        CommandHarness w;
        w.W().SetCaption("Locatie 3");
        // False for the faulty file, true for the unreadable one.
        w.WindowDialogs.EditAnswers = {file == onzin};
        EXPECT_FALSE(w.W().MOpenNetwerk(file, true)) << file;
        const TNetwerk &n = *w.W().Netwerk;
        ASSERT_EQ(n.SheetLijst.size(), 1u);
        EXPECT_EQ(n.SheetLijst[0]->Naam, "Blad 1");
        EXPECT_TRUE(n.TakLijst.empty());
        EXPECT_TRUE(n.FileNaam.empty());
        EXPECT_EQ(w.W().ActiveSheet, n.SheetLijst[0].get());
        // The caption from before the attempt stays, as no file was opened.
        EXPECT_EQ(w.W().Caption(), "Locatie 3");
        EXPECT_TRUE(w.Main.Recent.empty());
        EXPECT_EQ(w.Log.size(), 1u) << testing::PrintToString(w.Log); // only the error list
    }
}

// The lock after opening, by the file's state, the answer to the question and the option.
struct LockRow {
    const char *name;
    bool readOnly;
    // Makes the fake refuse to take the read-only state away.
    bool failClear;
    int answer; // 0: no question expected
    // The value of GlobalOptions->NFProtection: whether the window locks the files it opens.
    bool option;
    // NFProtection after opening: 1 when the window holds the lock, 0 when it holds none, -1 when
    // the location may not be saved to its own file.
    std::int32_t protection;
    bool readOnlyAfter;
};

// Found by GoogleTest to print the row when a test fails; without it the message would show raw
// bytes.
void PrintTo(const LockRow &row, std::ostream *os)
{
    *os << row.name;
}

class LockAfterOpening : public FileCommandsTest, public ::testing::WithParamInterface<LockRow> {};

TEST_P(LockAfterOpening, FollowsTheFileAndTheAnswer)
{
    const LockRow row = GetParam();
    // Not through Known, as the row decides the state of the file.
    const std::string file = Write(*TwoCircuits(false), "slot.kln");
    h->Lock.Files[file] = row.readOnly;
    h->Lock.FailClear = row.failClear;
    GlobalOptions->NFProtection = row.option;
    // With 0 nothing is queued, and the check on asked below proves that no question came.
    if (row.answer != 0) {
        h->Messages.Answers = {row.answer};
    }

    EXPECT_TRUE(W().MOpenNetwerk(file, true));

    EXPECT_EQ(W().NFProtection, row.protection);
    EXPECT_EQ(h->Lock.Files[file], row.readOnlyAfter);
    // Circuits side by side and no user list raise no other message, so any text here is the
    // question about the lock.
    const bool asked = !h->Messages.Texts.empty();
    EXPECT_EQ(asked, row.answer != 0);
    if (asked) {
        EXPECT_EQ(h->Messages.Texts[0],
                  file + " heeft de status 'alleen lezen'.\nHet bestand is in gebruik of niet "
                         "goed afgesloten.\nWilt u het bestand als 'alleen lezen' openen?");
    }
}

// A writable file is locked if the option is on. A read-only one that cannot be cleared opens
// without a question and without a lock. Otherwise the user chooses: Yes leaves the file as it is
// and gives -1; No clears it, after which the option decides between locking it again (1) and
// leaving it writable (0). The row names become test names, so they must be unique and without
// spaces.
INSTANTIATE_TEST_SUITE_P(
    All, LockAfterOpening,
    ::testing::Values(LockRow{"WritableWithOption", false, false, 0, true, 1, true},
                      LockRow{"WritableWithoutOption", false, false, 0, false, 0, false},
                      LockRow{"ReadOnlyNotOurs", true, true, 0, true, 0, true},
                      LockRow{"ReadOnlyYes", true, false, mr::Yes, true, -1, true},
                      LockRow{"ReadOnlyNoTakesTheLockOver", true, false, mr::No, true, 1, true},
                      LockRow{"ReadOnlyNoClears", true, false, mr::No, false, 0, false}),
    [](const auto &info) { return std::string(info.param.name); });

// Without a file name a plain save turns into save as, so the copy cannot overwrite the source's
// file by accident.
TEST_F(FileCommandsTest, ShowingAnotherLocationCopiesItWithoutAFileName)
{
    auto source = TwoCircuits(false);
    source->FileNaam = "/ergens/bron.kln";
    W().MShowNetwerk(*source, "Locatie 4");
    EXPECT_EQ(W().Netwerk->TakLijst.size(), 2u);
    EXPECT_TRUE(W().Netwerk->FileNaam.empty());
    EXPECT_EQ(W().Caption(), "Locatie 4");
    EXPECT_EQ(W().ActiveSheet, W().Netwerk->SheetLijst[0].get());
    EXPECT_FALSE(W().Modified);
    // The source keeps its circuits: they are copied, not moved.
    EXPECT_EQ(source->TakLijst.size(), 2u);
}

// ---- saving ------------------------------------------------------------------------------

class SaveTest : public FileCommandsTest {
protected:
    // Leaves a location that is open from its file, changed in memory and without a lock. Tests
    // that need the lock set the option, NFProtection and the fake's entry themselves.
    void SetUp() override
    {
        FileCommandsTest::SetUp();
        file = Known(Write(*TwoCircuits(false), "zuid.kln"));
        ASSERT_TRUE(W().MOpenNetwerk(file, true));
        // The tests look for this word in the file to see whether the change was written. Setting
        // the name tells the window nothing, hence the call of NetwerkChanged.
        W().Netwerk->TakLijst[0]->Naam = "Gewijzigd";
        W().NetwerkChanged(ncInvoer);
        h->Take();
    }
    std::string file;
};

TEST_F(SaveTest, SaveWritesTheFileAndKeepsTheLockWithTheOption)
{
    // These three together stand for a window that holds the lock: the option, its own record of
    // it and the read-only file.
    GlobalOptions->NFProtection = true;
    W().NFProtection = 1;
    h->Lock.Files[file] = true;

    W().MBewaarNetwerk();

    // The lock must be off before the file can be written and is put back straight after it; the
    // recent list follows last.
    EXPECT_EQ(h->Take(), (Journal{"lock clear " + file, "lock set " + file, "recent " + file}));
    EXPECT_NE(ReadFile(file).find("Gewijzigd"), std::string::npos);
    EXPECT_TRUE(W().NetwerkBewaard);
    EXPECT_FALSE(W().Modified);
    EXPECT_EQ(W().NFProtection, 1);
}

TEST_F(SaveTest, AReadOnlyFileIsNeverWritten)
{
    // NFProtection is still 0, so the window cannot take the read-only state for its own.
    h->Lock.Files[file] = true; // somebody else's lock
    const std::string before = ReadFile(file);
    W().MBewaarNetwerk();
    // No "lock clear" in the journal: the window does not even try to take away a lock it does not
    // hold.
    EXPECT_EQ(h->Take(), Journal{"error [Cancel] " + file + " is beschermd tegen overschrijven."});
    EXPECT_EQ(ReadFile(file), before);
    EXPECT_FALSE(W().NetwerkBewaard);
    EXPECT_TRUE(W().Modified);
}

// A name of 255 bytes leaves no room for the backup's name: the location is saved, and the user
// is told once that the backup was not brought up to date.
TEST_F(SaveTest, ABackupThatCannotBeMadeIsSaid)
{
    // 251 letters and the four of ".kln" make 255.
    const std::string longName = dir.File(std::string(251, 'z') + ".kln");
    ASSERT_TRUE(SaveNetwerk(*W().Netwerk, longName, 0, false));
    W().Netwerk->FileNaam = Known(longName);
    W().MBewaarNetwerk();
    // The warning comes after the recent list: a missing backup does not turn the save into a
    // failed one.
    EXPECT_EQ(h->Take(),
              (Journal{"recent " + longName,
                       "warning [OK] Reservekopie niet bijgewerkt: De naam is te lang"}));
    EXPECT_TRUE(W().NetwerkBewaard);
    EXPECT_NE(ReadFile(longName).find("Gewijzigd"), std::string::npos);
}

TEST_F(SaveTest, AFailedSaveKeepsNameModifiedAndSetsTheLockAgain)
{
    GlobalOptions->NFProtection = true;
    W().NFProtection = 1;
    h->Lock.Files[file] = true;
    // The folder is gone: the file cannot be written.
    const std::string gone = dir.File("weg/zuid.kln");
    W().Netwerk->FileNaam = gone;
    // The fake must know this name too, or clearing and setting the lock would fail for another
    // reason than the one tested.
    h->Lock.Files[gone] = true;

    W().MBewaarNetwerk();

    // With the system's reason.
    EXPECT_EQ(h->Take(),
              (Journal{"lock clear " + gone, "lock set " + gone,
                       "error [Cancel] Fout bij opslaan " + gone + ".\nDe map bestaat niet"}));
    EXPECT_EQ(W().NFProtection, 1);
    EXPECT_TRUE(h->Lock.Files[gone]);
    EXPECT_EQ(W().Netwerk->FileNaam, gone);
    EXPECT_TRUE(W().Modified);
    EXPECT_FALSE(W().NetwerkBewaard);
}

// Saving over the window's own locked file when the file's mode cannot be changed.
TEST_F(SaveTest, ALockThatCannotBeChangedIsKeptAndTheFileLeftAlone)
{
    // The first row fails before writing: nothing is written and the lock stays. The second fails
    // after it: the file is saved, but stays writable, so NFProtection must drop to 0.
    struct Row {
        const char *name;
        bool failClear;
        bool failSet;
        bool written;
        std::int32_t protection;
        bool readOnlyAfter;
    };
    for (const Row &row : {Row{"clear fails", true, false, false, 1, true},
                           Row{"set again fails", false, true, true, 0, false}}) {
        GlobalOptions->NFProtection = true;
        // The passes share one window, so the lock, the changed state and the messages are put
        // back at the start of each.
        W().NFProtection = 1;
        W().NetwerkChanged(ncInvoer);
        h->Lock.Files[file] = true;
        h->Lock.FailClear = row.failClear;
        h->Lock.FailSet = row.failSet;
        h->Messages.Texts.clear();
        const std::string before = ReadFile(file);

        W().MBewaarNetwerk();

        EXPECT_EQ(W().NetwerkBewaard, row.written) << row.name;
        EXPECT_EQ(ReadFile(file) != before, row.written) << row.name;
        EXPECT_EQ(W().NFProtection, row.protection) << row.name;
        EXPECT_EQ(h->Lock.Files[file], row.readOnlyAfter) << row.name;
        EXPECT_EQ(W().Modified, !row.written) << row.name;
        // Not getting the lock back gives no message; it shows in NFProtection alone.
        EXPECT_EQ(h->Messages.Texts, row.written
                                         ? TStringList{}
                                         : TStringList{file + " is beschermd tegen overschrijven."})
            << row.name;
        // Makes the location differ from the file again, so that a write in the next pass shows in
        // the contents.
        W().Netwerk->TakLijst[0]->Naam += "!";
    }
}

TEST_F(SaveTest, HistoryIsAskedBeforeSaving)
{
    // Makes the window show the properties before it saves; only the first entry of the journal
    // matters here.
    W().Netwerk->Eigenschappen->HistorieVragen = true;
    W().MBewaarNetwerk();
    const Journal j = h->Take();
    ASSERT_FALSE(j.empty());
    EXPECT_EQ(j[0], "dialog Eigenschappen 1");
    EXPECT_TRUE(W().NetwerkBewaard);
}

TEST_F(SaveTest, SaveAsOffersOneFilterInTheFilesFolder)
{
    // With no SaveAnswer set the fake dialog counts as cancelled, so what remains to check is how
    // it was set up.
    W().MBewaarAlsNetwerk(); // cancelled
    ASSERT_EQ(h->WindowDialogs.SaveSetups.size(), 1u);
    const SaveDialogSetup &s = h->WindowDialogs.SaveSetups[0];
    EXPECT_EQ(s.Title, "Locatie opslaan ");
    EXPECT_EQ(s.Filters, TStringList{"Kelvo 2.4-locatiebestand (*.kln)"});
    EXPECT_EQ(s.FilterIndex, 1);
    EXPECT_EQ(s.DefaultExtension, "kln");
    // Folder and name are both proposed from the file the location has now.
    EXPECT_EQ(s.InitialFolder, dir.Path().string());
    EXPECT_EQ(s.FileName, "zuid.kln");
    EXPECT_EQ(W().Netwerk->FileNaam, file);
    EXPECT_TRUE(W().Modified);
}

// A location without a file takes its caption as the name, "Locatie 2" giving "Locatie 2.kln", and
// the folder from the options.
TEST_F(FileCommandsTest, SaveAsOfANewLocationProposesTheCaptionInTheLocationsFolder)
{
    GlobalOptions->Dir_NetwerkFiles = dir.Path().string();
    W().InitNieuwNetwerk();
    W().MBewaarNetwerk(); // no file name yet: save as
    ASSERT_EQ(h->WindowDialogs.SaveSetups.size(), 1u);
    EXPECT_EQ(h->WindowDialogs.SaveSetups[0].FileName, "Locatie 2.kln");
    EXPECT_EQ(h->WindowDialogs.SaveSetups[0].InitialFolder, dir.Path().string());

    const std::string nieuw = dir.File("nieuw.kln");
    h->WindowDialogs.SaveAnswer = SaveDialogResult{nieuw, 1};
    // Switched on just before the save, so the window tries to lock a file the fake does not know.
    GlobalOptions->NFProtection = true;
    W().MBewaarAlsNetwerk();
    EXPECT_EQ(W().Netwerk->FileNaam, nieuw);
    EXPECT_EQ(W().Netwerk->SavedVersie, 0);
    EXPECT_EQ(W().Caption(), "nieuw.kln");
    EXPECT_TRUE(W().NetwerkBewaard);
    EXPECT_EQ(h->Main.Recent.back(), nieuw);
    EXPECT_FALSE(ReadFile(nieuw).empty());
    // The fake lock knows no file it was not told of: the lock could not be taken.
    EXPECT_EQ(W().NFProtection, 0);
}

TEST_F(SaveTest, SaveAsMovesTheLockToTheNewFile)
{
    GlobalOptions->NFProtection = true;
    W().NFProtection = 1;
    h->Lock.Files[file] = true;
    // Entered as writable, though it does not exist yet, so that the fake can lock it after the
    // save.
    const std::string nieuw = Known(dir.File("kopie.kln"));
    h->WindowDialogs.SaveAnswer = SaveDialogResult{nieuw, 1};

    W().MBewaarAlsNetwerk();

    // The old file is released, as the window no longer works on it.
    EXPECT_FALSE(h->Lock.Files[file]);
    EXPECT_TRUE(h->Lock.Files[nieuw]);
    EXPECT_EQ(W().NFProtection, 1);
    EXPECT_EQ(W().Netwerk->FileNaam, nieuw);
}

// Two refusals in a row, a file that is read-only and a folder that does not exist. The checks at
// the end hold after both: a save as that fails must not leave the window under the new name.
TEST_F(SaveTest, SaveAsOntoAReadOnlyFileOrAFailedSaveKeepsEverything)
{
    const std::string ander = dir.File("ander.kln");
    WriteFile(ander, "van een ander");
    h->Lock.Files[ander] = true;
    h->WindowDialogs.SaveAnswer = SaveDialogResult{ander, 1};
    W().MBewaarAlsNetwerk();
    EXPECT_EQ(h->Messages.Texts.back(), ander + " is beschermd tegen overschrijven.");
    EXPECT_EQ(ReadFile(ander), "van een ander");

    const std::string gone = dir.File("weg/x.kln");
    h->WindowDialogs.SaveAnswer = SaveDialogResult{gone, 1};
    W().MBewaarAlsNetwerk();
    EXPECT_EQ(h->Messages.Texts.back(), "Fout bij opslaan " + gone + ".\nDe map bestaat niet");
    EXPECT_EQ(W().Netwerk->FileNaam, file);
    EXPECT_EQ(W().Caption(), "zuid.kln");
    EXPECT_TRUE(W().Modified);
    EXPECT_FALSE(W().NetwerkBewaard);
}

TEST_F(FileCommandsTest, AnUnauthorisedUserCannotSaveAsOntoTheOpenedFile)
{
    auto n = TwoCircuits(false);
    n->Eigenschappen->Gebruikers = {"Jan"};
    const std::string file = Known(Write(*n, "beschermd.kln"));
    // Without messages, so that the refusals are the only texts to come.
    ASSERT_TRUE(W().MOpenNetwerk(file, false));
    ASSERT_EQ(W().NFProtection, -1);
    W().NetwerkChanged(ncInvoer);
    const std::string before = ReadFile(file);

    // Save goes to save as; the same file (also under a second name) is refused.
    const std::string link = dir.File("tweede-naam.kln");
    // A hard link is the same file under another path, so comparing names is not enough to
    // recognise it.
    std::filesystem::create_hard_link(file, link);
    for (const std::string &target : {file, link}) {
        h->WindowDialogs.SaveAnswer = SaveDialogResult{target, 1};
        // Emptied for each target, as exactly one message is expected per attempt.
        h->Messages.Texts.clear();
        W().MBewaarNetwerk();
        ASSERT_EQ(h->Messages.Texts.size(), 1u) << target;
        EXPECT_EQ(h->Messages.Texts[0],
                  "U bent niet geautoriseerd om dit netwerkbestand op te slaan.");
        EXPECT_EQ(ReadFile(file), before);
        EXPECT_FALSE(W().NetwerkBewaard);
    }

    // Another file is fine.
    const std::string eigen = dir.File("eigen.kln");
    h->WindowDialogs.SaveAnswer = SaveDialogResult{eigen, 1};
    W().MBewaarAlsNetwerk();
    EXPECT_TRUE(W().NetwerkBewaard);
    // The restriction goes with the opened file: under a name of the user's own -1 becomes 0, and
    // no lock is taken with the option off.
    EXPECT_EQ(W().NFProtection, 0);
}

// The target is read-only, as in the refused save as above, but the lock is the window's own. It
// is therefore treated as a plain save, and the lock is back afterwards.
TEST_F(SaveTest, SaveAsOntoTheWindowsOwnLockedFileSavesIt)
{
    GlobalOptions->NFProtection = true;
    W().NFProtection = 1;
    h->Lock.Files[file] = true;
    h->WindowDialogs.SaveAnswer = SaveDialogResult{file, 1};
    W().MBewaarAlsNetwerk();
    EXPECT_TRUE(W().NetwerkBewaard);
    EXPECT_NE(ReadFile(file).find("Gewijzigd"), std::string::npos);
    EXPECT_TRUE(h->Lock.Files[file]);
    EXPECT_EQ(W().NFProtection, 1);
}

// ---- closing -----------------------------------------------------------------------------

TEST_F(SaveTest, CloseQuestionNamesTheFileAndFollowsTheAnswer)
{
    const std::string question = "Wilt u de wijzigingen in zuid.kln opslaan?";
    // Cancel keeps the window open; No lets it close and leaves the location changed, which the
    // next questions rely on.
    h->Messages.Answers = {mr::Cancel};
    EXPECT_FALSE(W().FormCloseQuery());
    EXPECT_EQ(h->Take(), Journal{"question [Yes|No|Cancel] " + question});
    h->Messages.Answers = {mr::No};
    EXPECT_TRUE(W().FormCloseQuery());

    // Yes with a save that fails keeps the window open.
    const std::string gone = dir.File("weg/zuid.kln");
    W().Netwerk->FileNaam = gone;
    // Two answers: Yes to the question and Cancel to the error box of the failed save.
    h->Messages.Answers = {mr::Yes, mr::Cancel};
    EXPECT_FALSE(W().FormCloseQuery());
    W().Netwerk->FileNaam = file;
    h->Messages.Answers = {mr::Yes};
    EXPECT_TRUE(W().FormCloseQuery());
    EXPECT_FALSE(W().Modified);
    // The location has just been saved, so closing again must ask nothing.
    h->Messages.Texts.clear();
    EXPECT_TRUE(W().FormCloseQuery());
    EXPECT_TRUE(h->Messages.Texts.empty());
}

TEST_F(FileCommandsTest, CloseQuestionOfAnUnsavedLocationNamesTheCaptionAndSavesAs)
{
    W().InitNieuwNetwerk();
    W().NetwerkChanged(ncInvoer);
    h->Messages.Answers = {mr::Yes};
    // Yes alone is not enough: giving up the save dialog keeps the window open, or the changes
    // would be lost.
    EXPECT_FALSE(W().FormCloseQuery()); // the save dialog was cancelled
    EXPECT_EQ(h->Messages.Texts[0], "Wilt u de wijzigingen in Locatie 2 opslaan?");
    EXPECT_EQ(h->WindowDialogs.SaveSetups.size(), 1u);

    const std::string nieuw = dir.File("Locatie 2.kln");
    h->WindowDialogs.SaveAnswer = SaveDialogResult{nieuw, 1};
    h->Messages.Answers = {mr::Yes};
    EXPECT_TRUE(W().FormCloseQuery());
    EXPECT_FALSE(ReadFile(nieuw).empty());
}

TEST_F(FileCommandsTest, CloseQuestionDecidesFromTheClosingWindowsOwnState)
{
    // At shut-down the window is not the active one; the main window's actions show another
    // location. An unauthorised location is only offered save as.
    auto n = TwoCircuits(false);
    n->Eigenschappen->Gebruikers = {"Jan"};
    const std::string file = Known(Write(*n, "anders.kln"));
    ASSERT_TRUE(W().MOpenNetwerk(file, false));
    W().NetwerkChanged(ncInvoer);
    h->Main.Active = false;
    h->Messages.Answers = {mr::No};
    EXPECT_TRUE(W().FormCloseQuery());
    // The question ends in "opslaan als?" because this user cannot save to the file itself,
    // whatever the main window shows for its active location.
    EXPECT_EQ(h->Messages.Texts[0], "Wilt u de wijzigingen in anders.kln opslaan als?");

    // Neither save command shown: closed without a question.
    h->Main.Frame.FileSaveActnVisible = false;
    h->Main.Frame.FileSaveAsActnVisible = false;
    h->Messages.Texts.clear();
    // The answer No saved nothing, so the location is still changed; the silence comes from the
    // hidden commands alone.
    EXPECT_TRUE(W().FormCloseQuery());
    EXPECT_TRUE(h->Messages.Texts.empty());
}

TEST_F(SaveTest, ClosingReleasesTheLockAndFreesEverything)
{
    // Marks the read-only state as the window's own lock, which it must release on the way out.
    W().NFProtection = 1;
    h->Lock.Files[file] = true;
    W().FormClose();
    EXPECT_EQ(h->Main.Disabled, 1);
    h->Main.Active = false;
    // Disabled stays at 1: a window that is not active leaves the main window's actions alone, as
    // they belong to another location.
    W().FormClose();
    EXPECT_EQ(h->Main.Disabled, 1);
    h->Take();

    // The lock is released here, not in FormClose; left behind, it would make the next opening ask
    // about a file in use.
    W().FormDestroy();
    EXPECT_EQ(h->Take(), Journal{"lock clear " + file});
    EXPECT_FALSE(h->Lock.Files[file]);
    EXPECT_EQ(W().Netwerk, nullptr);
    EXPECT_TRUE(W().UndoSessions.empty());
    EXPECT_TRUE(W().RedoSessions.empty());
    EXPECT_TRUE(W().Tabs().empty());
    EXPECT_EQ(W().ActiveSheet, nullptr);
}

// ---- printing ----------------------------------------------------------------------------

class PrintTest : public FileCommandsTest {
protected:
    // Replaces the window's location directly, without a file, so the caption stays "Locatie 2"
    // and serves as the title of the printed document.
    void SetUp() override
    {
        FileCommandsTest::SetUp();
        auto n = NieuwNetwerk();
        n->Omgeving->Lay = lBurriedNoDrying;
        // Sheet 1 deleted; sheet 2 wide, sheet 3 tall, sheet 4 wide.
        for (const char *naam : {"Weg", "Breed", "Hoog", "Breed 2"}) {
            AddSheet(*n, naam);
        }
        // A deleted sheet stays in the list but gets no tab and no page, so numbers and indexes
        // part here: "Breed" is list index 1, tab 0 and page 1.
        n->SheetLijst[0]->Deleted = true;
        // Two texts 6000 apart sideways make the sheet wide; on "Hoog" they are 2900 apart in
        // height.
        AddTekst(*n, "links", -3000, -100, n->SheetLijst[1].get());
        AddTekst(*n, "rechts", 3000, -100, n->SheetLijst[1].get());
        AddTekst(*n, "boven", 0, -3000, n->SheetLijst[2].get());
        AddTekst(*n, "onder", 0, -100, n->SheetLijst[2].get());
        AddTekst(*n, "links", -3000, -100, n->SheetLijst[3].get());
        AddTekst(*n, "rechts", 3000, -100, n->SheetLijst[3].get());
        W().Netwerk = std::move(n);
        // The tabs must be filled again after the location is replaced, before one can be
        // selected.
        W().FillSheetTabs();
        W().SelectTab(1); // "Hoog"
        h->Take();
    }
    FakePrinter &P() { return h->Print.Shared; }
};

TEST_F(PrintTest, PagesTwoToThreeAreTheSecondAndThirdLiveSheets)
{
    // The fourth argument prints the whole sheet rather than the selection, the fifth starts
    // without the box for extra comment.
    W().MPlotNetwerk(P(), 2, 3, true, true);
    // Both sheets go into one document with a page break between them. Automatic orientation is
    // off, so the wide "Breed 2" is printed upright too.
    EXPECT_EQ(h->Take(), (Journal{"printer begin Locatie 2",
                                  "printer plot Hoog 0 edit staand all colour", "printer page",
                                  "printer plot Breed 2 0 edit staand all colour", "printer end"}));
}

TEST_F(PrintTest, AutoOrientationTurnsEachSheetAndRestoresThePrinter)
{
    GlobalOptions->Plot_AutoOrientatie = true;
    W().MPlotNetwerk(P(), 1, 3, true, true);
    // Each turn comes before its document begins, so the sheets become three documents. The last
    // entry puts the printer back as it was.
    EXPECT_EQ(h->Take(), (Journal{"printer orientation liggend", "printer begin Locatie 2",
                                  "printer plot Breed 0 edit liggend all colour", "printer end",
                                  "printer orientation staand", "printer begin Locatie 2",
                                  "printer plot Hoog 0 edit staand all colour", "printer end",
                                  "printer orientation liggend", "printer begin Locatie 2",
                                  "printer plot Breed 2 0 edit liggend all colour", "printer end",
                                  "printer orientation staand"}));
    EXPECT_EQ(P().Current, poPortrait);
}

TEST_F(PrintTest, AutoOrientationToAFileTurnsPagesInOneDocument)
{
    GlobalOptions->Plot_AutoOrientatie = true;
    P().FileOutput = true;
    // Starts from landscape, so that the last check proves the old orientation returns and not
    // simply portrait.
    P().Current = poLandscape;
    W().MPlotNetwerk(P(), 1, 3, true, true);
    // With output to a file the pages turn inside the document, so the user gets one file and not
    // three.
    EXPECT_EQ(P().PageOrientations, (std::vector<std::string>{"liggend", "staand", "liggend"}));
    const Journal j = h->Take();
    EXPECT_EQ(std::count(j.begin(), j.end(), "printer begin Locatie 2"), 1);
    EXPECT_EQ(P().Current, poLandscape);
}

TEST_F(PrintTest, BothPagesZeroPrintsTheActiveSheetOnlySelectedWithoutHeleBlad)
{
    // Two colours count as black, which the plot entry reports at its end.
    P().Colours = 2;
    W().MPlotNetwerk(P(), 0, 0, false, true);
    EXPECT_EQ(h->Take(),
              (Journal{"printer begin Locatie 2", "printer plot Hoog 0 edit staand selected black",
                       "printer end"}));
}

TEST_F(PrintTest, ExtraCommentIsOfferedWhenTheTitleBlockShowsItAndCancelEndsTheCommand)
{
    // Width and content are set for the same cell, as one without the other does not call for the
    // box.
    GlobalOptions->Plot_Footer_Item_Breedte[3] = 20;
    GlobalOptions->Plot_Footer_Item_Inhoud[3] = 9;
    // No answer is queued, so both boxes are cancelled, and nothing is printed or shown.
    W().MPlotNetwerk(P(), 0, 0, true, false);
    W().MPlotPreview(P(), true);
    EXPECT_EQ(h->Take(),
              (Journal{"memo Extra commentaar / Doorgaan?", "memo Extra commentaar / Doorgaan?"}));

    // Quick start skips it; a cell of width 0 does not count.
    W().MPlotNetwerk(P(), 0, 0, true, true);
    GlobalOptions->Plot_Footer_Item_Breedte[3] = 0;
    W().MPlotNetwerk(P(), 0, 0, true, false);
    const Journal j = h->Take();
    EXPECT_EQ(std::count(j.begin(), j.end(), "memo Extra commentaar / Doorgaan?"), 0);
    // Both commands ran to the end, so the missing box did not come from a command that stopped
    // early.
    EXPECT_EQ(std::count(j.begin(), j.end(), "printer end"), 2);

    // Confirmed: printed.
    GlobalOptions->Plot_Footer_Item_Breedte[3] = 20;
    h->WindowDialogs.EditAnswers = {true};
    W().MPlotNetwerk(P(), 0, 0, true, false);
    EXPECT_EQ(h->Take().back(), "printer end");
}

TEST_F(PrintTest, PreviewPrintsOnlyWhenAskedAndRestoresTheOrientation)
{
    GlobalOptions->Plot_AutoOrientatie = true;
    W().SelectTab(0); // "Breed"
    h->Take();
    // The first preview is closed without printing, the second prints from it. In both the printer
    // is turned for the sheet and turned back afterwards.
    W().MPlotPreview(P(), true);
    h->Print.PreviewPrints = true;
    W().MPlotPreview(P(), true);
    EXPECT_EQ(h->Take(), (Journal{"printer orientation liggend", "preview Breed liggend",
                                  "printer orientation staand", "printer orientation liggend",
                                  "preview Breed liggend", "printer begin Locatie 2",
                                  "printer plot Breed 0 edit liggend all colour", "printer end",
                                  "printer orientation staand"}));
}

TEST_F(PrintTest, PreviewLaysTheSheetOutOnThePrinterOfTheCommand)
{
    // The main window's print dialog hands its own printer, not the shared one, in landscape.
    FakePrinter chosen(h->Log, "gekozen");
    chosen.Current = poLandscape;
    h->Print.PreviewPrints = true;
    W().MPlotPreview(chosen, true);
    EXPECT_EQ(h->Take(), (Journal{"preview Hoog liggend", "gekozen begin Locatie 2",
                                  "gekozen plot Hoog 0 edit liggend all colour", "gekozen end"}));
    // The shared printer was left alone.
    EXPECT_EQ(P().Current, poPortrait);
}

TEST_F(PrintTest, PrintScreenTakesTheOrientationOfTheView)
{
    GlobalOptions->Plot_AutoOrientatie = true;
    // A view of 2000 by 1000 is wider than high, so it prints in landscape although "Hoog" itself
    // is a tall sheet.
    W().ActiveSheet->NetwerkSheet.ShownViewPort = {0, 0, 2000, 1000};
    W().NetwerkMode = nmResult;
    W().MPrintScreen(P(), false);
    EXPECT_EQ(h->Take(), (Journal{"printer orientation liggend", "printer begin Locatie 2",
                                  "printer screen Hoog result selected liggend", "printer end",
                                  "printer orientation staand"}));
}

TEST_F(PrintTest, AFailingPrinterIsReported)
{
    // The document cannot even begin, so there is one message for the command and not one per
    // page.
    P().FailBegin = true;
    W().MPlotNetwerk(P(), 1, 3, true, true);
    EXPECT_EQ(h->Messages.Texts, TStringList{"Afdrukken is mislukt."});
}

} // namespace
} // namespace kelvo
