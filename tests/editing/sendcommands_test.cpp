// The window's commands that keep a copy of the location or send it away, hand it to the exports
// and the comparison, and list its raw fields: timed backups written without touching the
// window, mail and FTP copies named by the clock, the export files opened or told about, the
// comparison shown in one or three windows, and the field dump.

#include "base/fileutils.h"
#include "commandfakes.h"
#include "editing/locationcontroller.h"
#include "editing/truukje.h"
#include "editing/view.h"
#include "editing_testutil.h"
#include "locationfile/loadnetwerk.h"
#include "locationfile/savenetwerk.h"
#include "model/desktop.h"
#include "model/nieuw.h"
#include "model/opties.h"
#include "testfiles.h"
#include "zipread.h"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

using namespace editingtest;
using namespace locationtest;
using testutil::FileNames;
using testutil::ReadArchive;
using testutil::ReadFile;
using testutil::TempDir;

// 13 December 2024, 14:30:05.
std::tm Moment(int year = 2024, int month = 12, int day = 13, int hour = 14, int minute = 30,
               int second = 5)
{
    // std::tm counts years from 1900 and months from 0, so December 2024 is stored as year 124 and
    // month 11. The fields not set here stay zero.
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return t;
}

// Each fake notes its calls in one journal, the window's once it exists, so that the boxes and
// the calls are in the order they came.
class Journalled {
public:
    // Keeps a pointer and owns nothing: the journal has to outlive the last note written to it.
    explicit Journalled(Journal &journal) : journal_(&journal) {}
    // Moves later notes to another journal; lines already written stay in the old one.
    void JournalInto(Journal &journal) { journal_ = &journal; }

protected:
    void Note(const std::string &line) { journal_->push_back(line); }

private:
    Journal *journal_;
};

// Plays the mail program. It records the path of the attachment but not its content, so tests read
// the file from disk afterwards.
class FakeMail : public MailPort, public Journalled {
public:
    using Journalled::Journalled;
    bool Starts = true;
    std::string Attachment;
    // What the mail program wrote besides its last line, when it does not start.
    std::string Output;
    bool ComposeMail(const std::string &subject, const std::string &attachment, std::string &reason,
                     std::string &details) override
    {
        Note("mail " + subject);
        Attachment = attachment;
        // Reason and details are filled in just for a start that fails; the caller's strings are
        // left as they are otherwise.
        if (!Starts) {
            reason = "xdg-email: geen e-mailprogramma";
            details = Output;
        }
        return Starts;
    }
};

// Plays the server: Result chooses between success, a stop and a failure.
class FakeUpload : public UploadPort, public Journalled {
public:
    using Journalled::Journalled;
    UploadResult Result = UploadResult::Ok;
    std::string Uploaded; // the content of the local file
    UploadResult Upload(const TFtpTarget &target, const std::string &localFile,
                        const std::string &remoteName, std::string &reason) override
    {
        Note("upload " + target.Host + " " + remoteName);
        // Read during the call, so the test sees what was sent even if the local file were gone
        // afterwards.
        Uploaded = ReadFile(localFile);
        // A stopped upload gets no reason, which lets a test tell it apart from a failure that
        // must be reported.
        if (Result == UploadResult::Failed) {
            reason = "Verbinding geweigerd";
        }
        return Result;
    }
};

class FakeOpener : public FileOpenerPort, public Journalled {
public:
    using Journalled::Journalled;
    // Set to false, the call is still noted, but the window learns that the file could not be
    // opened.
    bool Opens = true;
    bool OpenFile(const std::string &fileName) override
    {
        Note("open " + fileName);
        return Opens;
    }
};

// Answers the dialogs without showing them. An empty Typed means Cancel in the FTP dialog, and
// ExportOk is the answer to the export settings.
class FakeSendDialogs : public SendDialogPort, public Journalled {
public:
    using Journalled::Journalled;
    // What the user types in the FTP dialog before OK; nothing: Cancel.
    std::optional<TFtpTarget> Typed;
    bool ExportOk = true;
    bool FtpForm(TFtpTarget &target) override
    {
        // Notes the host that the window filled in, before the typed values replace it. This makes
        // the remembered fields visible in the journal.
        Note("dialog FTP " + target.Host);
        if (!Typed) {
            // On Cancel the target is left as it came in.
            return false;
        }
        target = *Typed;
        return true;
    }
    bool ExportInstellingenForm(bool resultaten) override
    {
        Note(std::string("dialog Exportinstellingen ") + (resultaten ? "resultaten" : "locatie"));
        return ExportOk;
    }
};

// The result of a comparison. The tests put the three line lists in through FakeExports; writing
// the workbook just notes the caption and gives back a fixed name.
class FakeComparison : public LocationComparison, public Journalled {
public:
    using Journalled::Journalled;
    std::string WrittenAs = "/tmp/verschil.xlsx";
    void WriteDifferenceWorkbook(const std::string &caption, std::string &FileName,
                                 std::string &) override
    {
        Note("werkboek [" + caption + "]");
        FileName = WrittenAs;
    }
};

// Plays the exports and the comparison. Its own journal pointer exists beside the private one of
// the base class, because each comparison it creates must be given the same journal.
class FakeExports : public ExportPort, public Journalled {
public:
    explicit FakeExports(Journal &journal) : Journalled(journal), log_(&journal) {}
    // Hides the function of the base class, which is not virtual. It has to be called on a
    // FakeExports itself: through a Journalled pointer log_ would keep pointing to the old
    // journal.
    void JournalInto(Journal &journal)
    {
        Journalled::JournalInto(journal);
        log_ = &journal;
    }
    Journal &Log() { return *log_; }
    std::string Folder;
    // What the export writes: the file, or nothing with a reason.
    std::string Written = "/tmp/export.xlsx";
    TStringList LinesA, LinesDiff, LinesB;
    const TSheet *Sheet = nullptr;

    std::string ExportFolder() override { return Folder; }
    void ExportNetwerk(const TNetwerk &, const TSheet *sheet, std::string &FileName,
                       std::string &reason) override
    {
        Note("export locatie");
        Sheet = sheet;
        FileName = Written;
        // An empty Written stands for a failed export: no file name, but a reason.
        reason = Written.empty() ? "Schijf vol" : "";
    }
    void ExportResults(const TNetwerk &, std::string &FileName, std::string &reason) override
    {
        Note("export resultaten");
        FileName = Written;
        reason = Written.empty() ? "Schijf vol" : "";
    }
    std::unique_ptr<LocationComparison> Compare(TNetwerk &, TNetwerk &, std::string &) override
    {
        Note("vergelijk");
        // The comparison takes the journal in use at this moment, and the caller becomes its
        // owner.
        auto comparison = std::make_unique<FakeComparison>(Log());
        comparison->LinesA = LinesA;
        comparison->LinesDiff = LinesDiff;
        comparison->LinesB = LinesB;
        return comparison;
    }

private:
    Journal *log_;
};

// A window whose keep and send ports are fakes, the clock at 13 December 2024, 14:30:05.
struct SendHarness {
    // Receives notes until a window has its own journal. It is declared before the fakes, which
    // take its address when they are constructed.
    Journal Log;
    FakeMail Mail{Log};
    FakeUpload Upload{Log};
    FakeOpener Opener{Log};
    FakeSendDialogs Dialogs{Log};
    FakeExports Exports{Log};
    // Shared by the windows that one SendHarness makes, which is how they find out about each
    // other's backup names.
    TimedBackupNames Backups;
    // Read again at each call of the clock, so a test can change the time after the window has
    // been made.
    std::tm Now = Moment();

    // Makes a window on these fakes. The context holds their addresses and the clock holds this,
    // so the SendHarness must stay in place and live longer than the windows made from it.
    std::unique_ptr<CommandHarness> Make(const std::function<void(LocationContext &)> &more = {})
    {
        auto harness = std::make_unique<CommandHarness>(nullptr, [&](LocationContext &context) {
            context.Send.Mail = &Mail;
            context.Send.Upload = &Upload;
            context.Send.Opener = &Opener;
            context.Send.Dialogs = &Dialogs;
            context.Send.Exports = &Exports;
            context.Send.Backups = &Backups;
            context.Send.Clock = [this] { return Now; };
            // Runs after the fakes have been filled in, so a test can still replace any of them or
            // add operations.
            if (more) {
                more(context);
            }
        });
        // The journal of the window exists just after its construction, so the fakes are moved to
        // it here. With several windows they write to the journal of the one made last, and once
        // that window is gone they must not be called until Make has run again.
        for (Journalled *fake :
             std::initializer_list<Journalled *>{&Mail, &Upload, &Opener, &Dialogs}) {
            fake->JournalInto(harness->Log);
        }
        // Kept out of the loop above, since a Journalled pointer would reach the base function and
        // leave the second pointer behind.
        Exports.JournalInto(harness->Log);
        return harness;
    }
};

// Gives each test two empty folders, one for backups and one for copies to send, and a window
// called "Locatie 3". TimedBackupFiles and FtpTarget are global, so they are cleared both before
// and after a test.
class SendCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CreateDefaultOptions();
        InitViews();
        RecentViewNaam.clear();
        TimedBackupFiles.clear();
        FtpTarget = TFtpTarget{};
        GlobalOptions->Dir_Backup = backups.Path().string();
        // The slash at the end belongs to the folder: the tests expect the name of a copy directly
        // behind it.
        send.Exports.Folder = copies.Path().string() + "/";
        h = send.Make();
        Window().SetCaption("Locatie 3");
        h->Take();
    }
    void TearDown() override
    {
        h.reset();
        TimedBackupFiles.clear();
        FtpTarget = TFtpTarget{};
        FreeViews();
        FreeOptions();
    }

    LocationController &Window() { return h->W(); }
    // The boxes, dialogs and calls of the ports, in the order they came.
    Journal Take() { return h->Take(); }
    // A change the timed backup has not written yet.
    void Edit(LocationController &w) { w.NetwerkChanged(ncInvoer); }

    TempDir backups;
    TempDir copies;
    // Declared before the window, so that it is destroyed after the window that points into it.
    SendHarness send;
    std::unique_ptr<CommandHarness> h;
};

// ---- timed backup ------------------------------------------------------------------------

TEST_F(SendCommandsTest, TheBackupIsNamedAfterTheFileOrTheCaptionAndChangesNothingElse)
{
    // The file name counts when there is one, otherwise the caption. One ".kln" at the end is
    // taken off, so "Net.kln.kln" gives "~Net.kln.~kln", and a name without the extension is used
    // whole.
    const struct {
        const char *FileNaam;
        const char *Caption;
        const char *Backup;
    } cases[] = {
        {"", "Locatie 3", "~Locatie 3.~kln"},
        {"/data/net/Net.kln", "Net.kln", "~Net.~kln"},
        {"/data/net/Net.kln.kln", "Net.kln.kln", "~Net.kln.~kln"},
        {"/data/oud", "oud", "~oud.~kln"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Backup);
        h = send.Make();
        LocationController &w = Window();
        w.SetCaption(c.Caption);
        w.Netwerk->FileNaam = c.FileNaam;
        Edit(w);
        ASSERT_TRUE(w.Modified);
        w.BackupTimerTimer();
        const std::string path = (backups.Path() / c.Backup).string();
        EXPECT_EQ(w.BackupFileNaam(), path);
        TNetwerk read;
        TStringList messages, warnings;
        // Reading the backup back proves that it is a complete location; 0 is the result for
        // success.
        EXPECT_EQ(LoadNetwerk(read, path, messages, warnings), 0) << path;
        // Two flags are at work: the backup is up to date, while the user's own file still has to
        // be saved and Modified therefore stays set.
        EXPECT_FALSE(w.BackupModified);
        // The window is as it was: file name, unsaved changes and caption.
        EXPECT_TRUE(w.Modified);
        EXPECT_EQ(w.Netwerk->FileNaam, c.FileNaam);
        EXPECT_EQ(w.Caption(), c.Caption);
        EXPECT_EQ(std::count(TimedBackupFiles.begin(), TimedBackupFiles.end(), path), 1);
    }
    // The list outlives the windows: three of the four have been replaced by now, yet their
    // backups are still listed for removal at the end of the run.
    EXPECT_EQ(TimedBackupFiles.size(), 4u);
}

TEST_F(SendCommandsTest, TwoTicksWithoutAnEditWriteOnce)
{
    LocationController &w = Window();
    Edit(w);
    w.BackupTimerTimer();
    const std::string path = w.BackupFileNaam();
    ASSERT_TRUE(std::filesystem::exists(path));
    // With the file out of the way, a second write would be visible as a file that has come back.
    std::filesystem::remove(path);
    w.BackupTimerTimer();
    EXPECT_FALSE(std::filesystem::exists(path));
    // The next edit is written again, to the same file, listed once.
    Edit(w);
    w.BackupTimerTimer();
    EXPECT_TRUE(std::filesystem::exists(path));
    // Writing twice to the same path must not list it twice.
    EXPECT_EQ(TimedBackupFiles, TStringList{path});
    // Nothing changed, nothing said.
    EXPECT_TRUE(Take().empty());
}

TEST_F(SendCommandsTest, AFailedBackupIsToldOnceAndTriedAgainOnEveryTick)
{
    // A folder that cannot be made: its parent is a file.
    const std::string blocker = backups.File("bestand");
    testutil::WriteFile(blocker, "x");
    // A folder cannot be created below a regular file, so this fails for any user, including one
    // to whom permissions do not apply.
    GlobalOptions->Dir_Backup = blocker + "/reserve";
    LocationController &w = Window();
    Edit(w);
    w.BackupTimerTimer();
    w.BackupTimerTimer();
    Journal j = Take();
    ASSERT_EQ(j.size(), 1u) << testing::PrintToString(j);
    // Only the start is compared, since the text after the colon is the reason the system gives.
    EXPECT_EQ(j[0].rfind("warning [OK] Reservekopie niet opgeslagen: " + blocker +
                             "/reserve/~Locatie 3.~kln: ",
                         0),
              0u)
        << j[0];
    // The flag stays set after a failure, which is what makes the next tick try again.
    EXPECT_TRUE(w.BackupModified);

    // Once the folder can be made the next tick writes, and a later failure is told again.
    std::filesystem::remove(blocker);
    // No edit is needed in between: the pending change is written as soon as the folder can be
    // made, and the tick makes that folder itself.
    w.BackupTimerTimer();
    EXPECT_FALSE(w.BackupModified);
    EXPECT_TRUE(std::filesystem::exists(blocker + "/reserve/~Locatie 3.~kln"));
    std::filesystem::remove_all(blocker);
    testutil::WriteFile(blocker, "x");
    Edit(w);
    w.BackupTimerTimer();
    // The successful write in between ended the silence after the first message. Without it this
    // failure would go unreported.
    EXPECT_EQ(Take().size(), 1u);
}

TEST_F(SendCommandsTest, ALocationReadFromAnOlderFormatIsBackedUpInTheCurrentOne)
{
    LocationController &w = Window();
    // Pretends that the location came from an older file, so that the backup could wrongly follow
    // that version.
    w.Netwerk->SavedVersie = 3;
    Edit(w);
    w.BackupTimerTimer();
    EXPECT_FALSE(w.BackupModified);
    // Searching backwards from position 0 can match at the start only, so this checks how the file
    // begins.
    EXPECT_EQ(ReadFile(w.BackupFileNaam()).rfind("K2.4", 0), 0u);
}

TEST_F(SendCommandsTest, WindowsOfTheSameNameWriteBackupsOfTheirOwn)
{
    // Both windows come from the same SendHarness as the first and so share its list of backup
    // names.
    auto other = send.Make();
    auto third = send.Make();
    const auto open = [](LocationController &w, const std::string &file) {
        w.Netwerk->FileNaam = file;
        w.SetCaption(ExtractFileNameOrUrl(file));
        w.NetwerkChanged(ncInvoer);
        w.BackupTimerTimer();
        return w.BackupFileNaam();
    };
    const std::string first = open(Window(), "/a/net.kln");
    const std::string second = open(other->W(), "/b/net.kln");
    // Names that differ in case are two files here.
    const std::string upper = open(third->W(), "/c/Net.kln");
    EXPECT_EQ(first, (backups.Path() / "~net.~kln").string());
    // The number goes before the extension. The first window keeps the plain name because it wrote
    // first.
    EXPECT_EQ(second, (backups.Path() / "~net (2).~kln").string());
    EXPECT_EQ(upper, (backups.Path() / "~Net.~kln").string());
    // The names are in byte order: capitals come before small letters, and the space in "~net (2)"
    // before the point in "~net.".
    EXPECT_EQ(FileNames(backups.Path()),
              (std::vector<std::string>{"~Net.~kln", "~net (2).~kln", "~net.~kln"}));

    // A window that closes gives its name up; the end of the run removes every backup.
    h.reset();
    auto fourth = send.Make();
    // The file of the closed window still exists, yet its name is used again, because it was
    // written in this run. A file from an earlier run is treated differently, as the next test
    // shows.
    EXPECT_EQ(open(fourth->W(), "/d/net.kln"), first);
    DeleteTimedBackupFiles();
    EXPECT_TRUE(FileNames(backups.Path()).empty());
}

TEST_F(SendCommandsTest, ABackupLeftByAnEarlierRunIsNeitherWrittenOverNorRemoved)
{
    const std::string leftBehind = backups.File("~Locatie 3.~kln");
    testutil::WriteFile(leftBehind, "het werk van voor de crash");
    LocationController &w = Window();
    Edit(w);
    w.BackupTimerTimer();
    // The file is not in the list of this run, so it may be the only copy of lost work. The window
    // moves on to the next number.
    EXPECT_EQ(w.BackupFileNaam(), backups.File("~Locatie 3 (2).~kln"));
    EXPECT_FALSE(w.BackupModified);
    EXPECT_EQ(ReadFile(leftBehind), "het werk van voor de crash");
    // The window's own backup is written again at its next change; the end of the run removes
    // only that one.
    Edit(w);
    w.BackupTimerTimer();
    // Now the file with (2) exists too, but it is the window's own, so the name does not move on
    // to (3).
    EXPECT_EQ(w.BackupFileNaam(), backups.File("~Locatie 3 (2).~kln"));
    DeleteTimedBackupFiles();
    EXPECT_EQ(FileNames(backups.Path()), std::vector<std::string>{"~Locatie 3.~kln"});
}

TEST_F(SendCommandsTest, WithoutABackupFolderTheDataFolderIsUsed)
{
    TempDir data;
    const char *old = std::getenv("XDG_DATA_HOME");
    // Copied before setenv, which may make the pointer from getenv useless. After that the pointer
    // itself just tells whether the variable was set.
    const std::string kept = old != nullptr ? old : "";
    ::setenv("XDG_DATA_HOME", data.Path().c_str(), 1);
    GlobalOptions->Dir_Backup.clear();
    LocationController &w = Window();
    Edit(w);
    w.BackupTimerTimer();
    EXPECT_EQ(w.BackupFileNaam(), (data.Path() / "kelvo/backup/~Locatie 3.~kln").string());
    EXPECT_TRUE(std::filesystem::exists(w.BackupFileNaam()));
    // A variable that was not set must be removed again, which is not the same as making it empty.
    // The checks above are EXPECTs, which do not leave the test, so this is reached even when they
    // fail.
    if (old != nullptr) {
        ::setenv("XDG_DATA_HOME", kept.c_str(), 1);
    } else {
        ::unsetenv("XDG_DATA_HOME");
    }
}

TEST_F(SendCommandsTest, TheBackupWaitsWhileACalculationOwnsTheLocation)
{
    // The callback needs the window, which does not exist until Make returns, so the pointer is
    // captured by reference and filled in afterwards.
    LocationController *window = nullptr;
    // Starts as true, so the test also fails if the calculation never calls the callback.
    bool writtenDuringRun = true;
    h = send.Make([&](LocationContext &context) {
        context.Operations.CalculateTemperatures = [&](SolverContext &, TNetwerk &, TSheet *,
                                                       std::uint8_t, TCalculationOptions,
                                                       TStringList &, TStringList &, bool) {
            window->BackupTimerTimer();
            // The name is empty until the first backup has been written, so it shows whether the
            // tick in the middle of the run did anything.
            writtenDuringRun = window->BackupFileNaam() != "";
            return true;
        };
    });
    window = &Window();
    window->Netwerk->Omgeving->Lay = lBurriedNoDrying;
    Edit(*window);
    window->MTemperatuurBerekening(true, 0);
    EXPECT_FALSE(writtenDuringRun);
    // The tick during the run is postponed and not lost: the change is still marked, and the next
    // tick writes it.
    EXPECT_TRUE(window->BackupModified);
    window->BackupTimerTimer();
    EXPECT_FALSE(window->BackupModified);
}

// ---- mail --------------------------------------------------------------------------------

TEST(MakeSendName, DaysSince2000AndSecondsSinceMidnight)
{
    // The name loses one extension at the end, the one set here. It is global, so the test sets it
    // and does not depend on what ran before.
    AppExtension = ".kln";
    const std::tm moment = Moment();
    // From 1 January 2000 to 1 January 2024 is 24 x 365 + 6 = 8766 days, and 13 December is 347
    // days further: 9113. The time gives 14 x 3600 + 30 x 60 + 5 = 52205 seconds.
    EXPECT_EQ(MakeSendName("Kabeltracé.kln", moment), "Kabeltracé 9113_52205.kln");
    EXPECT_EQ(MakeSendName("Net.kln.kln", moment), "Net.kln 9113_52205.kln");
    EXPECT_EQ(MakeSendName("Locatie 2", moment), "Locatie 2 9113_52205.kln");
    // The extension is compared with its case, so ".KLN" counts as part of the name and stays.
    EXPECT_EQ(MakeSendName("NET.KLN", moment), "NET.KLN 9113_52205.kln");
    // The folder is dropped, and the second day of 2000 counts as 1.
    EXPECT_EQ(MakeSendName("/pad/naar/A.kln", Moment(2000, 1, 2, 0, 0, 2)), "A 1_2.kln");
    // The first day counts as 0, and the last second of a day is 86399.
    EXPECT_EQ(MakeSendName("A", Moment(2000, 1, 1, 23, 59, 59)), "A 0_86399.kln");
}

// Pads the location's comment so that it is saved in exactly `size` bytes.
void PadToSize(TNetwerk &netwerk, const std::string &probe, std::int64_t size)
{
    // Starts from an empty comment. The size asked for must be at least what the location takes up
    // that way, since the length cannot go below zero.
    netwerk.Commentaar = {""};
    // The size is measured again after each adjustment, so a difference that does not follow the
    // comment one to one is corrected in the next round.
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(SaveNetwerk(netwerk, probe, 0, false));
        const auto saved = static_cast<std::int64_t>(std::filesystem::file_size(probe));
        if (saved == size) {
            return;
        }
        // The comment grows by what is lacking: a file of 4000 bytes that must be 1000000 gets
        // 996000 characters more. A file that is too large gives a negative difference and a
        // shorter comment.
        netwerk.Commentaar[0].resize(
            static_cast<std::size_t>(static_cast<std::int64_t>(netwerk.Commentaar[0].size()) +
                                     size - saved),
            'x');
    }
    // FAIL and ASSERT leave this function but not the test that called it, so the caller still
    // checks the size of the copy itself.
    FAIL() << "the location is not saved in " << size << " bytes";
}

TEST_F(SendCommandsTest, UpToAMillionBytesGoAsTheyAreAboveThatZipped)
{
    // The two sizes lie on either side of the limit: exactly 1000000 bytes is still sent as it is,
    // and one byte more is zipped.
    for (const std::int64_t size : {std::int64_t{1000000}, std::int64_t{1000001}}) {
        SCOPED_TRACE(size);
        LocationController &w = Window();
        PadToSize(*w.Netwerk, backups.File("probe.kln"), size);
        w.MMailNetwerk();
        const std::string copy = copies.File("Locatie 3 9113_52205.kln");
        // The subject keeps the name of the location file, even when the attachment is the zip.
        EXPECT_EQ(Take(), Journal{"mail Locatie 3 9113_52205.kln"});
        ASSERT_EQ(static_cast<std::int64_t>(std::filesystem::file_size(copy)), size);
        if (size == 1000000) {
            EXPECT_EQ(send.Mail.Attachment, copy);
        } else {
            const std::string zip = copies.File("Locatie 3 9113_52205.zip");
            // The zip takes the place of the extension and does not come behind it. The unzipped
            // copy remains next to it.
            EXPECT_EQ(send.Mail.Attachment, zip);
            const auto entries = ReadArchive(zip);
            ASSERT_EQ(entries.size(), 1u);
            EXPECT_EQ(entries[0].Name, "Locatie 3 9113_52205.kln");
            EXPECT_TRUE(entries[0].Deflated);
            // Compared inside EXPECT_TRUE because EXPECT_EQ would print both contents of a million
            // bytes on a difference.
            EXPECT_TRUE(entries[0].Content == ReadFile(copy));
        }
        EXPECT_FALSE(w.Modified);
        EXPECT_EQ(w.Caption(), "Locatie 3");
        EXPECT_TRUE(w.Netwerk->FileNaam.empty());
    }
}

TEST_F(SendCommandsTest, AFailedSaveEndsTheMailAndTheUpload)
{
    // This folder does not exist, and saving a copy does not create it, so the save fails.
    send.Exports.Folder = copies.File("weg") + "/";
    send.Dialogs.Typed = TFtpTarget{"ftp.example.com", "piet", "geheim", ""};
    const std::string copy = copies.File("weg") + "/Locatie 3 9113_52205.kln";
    Window().MMailNetwerk();
    Journal j = Take();
    // A single line means that the mail program was not called after the failed save.
    ASSERT_EQ(j.size(), 1u) << testing::PrintToString(j);
    EXPECT_EQ(j[0].rfind("error [Cancel] Fout bij opslaan " + copy + ".", 0), 0u) << j[0];
    Window().MFTPNetwerk();
    j = Take();
    ASSERT_EQ(j.size(), 2u) << testing::PrintToString(j);
    // The host is empty because the target was reset for this test. The dialog comes before the
    // save, and the upload does not follow.
    EXPECT_EQ(j[0], "dialog FTP ");
    EXPECT_EQ(j[1].rfind("error [Cancel] Fout bij opslaan " + copy + ".", 0), 0u) << j[1];
}

// The box says the mail program's last line; what it wrote besides goes behind the box's
// details button, and a box without such output has none.
TEST_F(SendCommandsTest, AMailProgramThatDoesNotStartIsToldAndTheCopyStays)
{
    send.Mail.Starts = false;
    const std::string copy = copies.File("Locatie 3 9113_52205.kln");
    const std::string said = "error [Cancel] Het e-mailprogramma kan niet worden gestart.\nDe "
                             "kopie is opgeslagen als " +
                             copy + ".\nxdg-email: geen e-mailprogramma";
    const std::string output = "/usr/bin/xdg-email: 786: firefox: not found\n"
                               "xdg-email: geen e-mailprogramma";
    // The same window runs twice, first without and then with extra output, so details left over
    // from an earlier box would be noticed as well.
    for (const std::string &details : {std::string(), output}) {
        send.Mail.Output = details;
        Window().MMailNetwerk();
        const Journal j = Take();
        const Journal expected =
            details.empty() ? Journal{"mail Locatie 3 9113_52205.kln", said}
                            : Journal{"mail Locatie 3 9113_52205.kln", said, "details " + details};
        EXPECT_EQ(j, expected);
        // The box tells the user where the copy is, so it must not be cleaned up after the
        // failure.
        EXPECT_TRUE(std::filesystem::exists(copy));
    }
}

// ---- FTP ---------------------------------------------------------------------------------

TEST_F(SendCommandsTest, FtpCancelDoesNothing)
{
    // The remembered target fills the dialog. Typed is left empty, so the fake answers with
    // Cancel.
    FtpTarget = TFtpTarget{"ftp.example.com", "piet", "geheim", "upload/"};
    Window().MFTPNetwerk();
    EXPECT_EQ(Take(), Journal{"dialog FTP ftp.example.com"});
    EXPECT_EQ(FtpTarget.Path, "upload/");
    // The copy is not made until the dialog has been accepted, so a Cancel leaves no file behind.
    EXPECT_TRUE(FileNames(copies.Path()).empty());
}

TEST_F(SendCommandsTest, FtpStoresThePathBeforeTheNameAndKeepsTheFieldsWhenItFails)
{
    send.Now = Moment(2000, 1, 2, 0, 0, 2);
    Window().SetCaption("A.kln");
    // The path is put before the name as typed, without a slash being added: "upload" gives
    // "uploadA 1_2.kln". A path of spaces counts as none. A stopped upload gives no message, a
    // failed one does.
    const struct {
        const char *Path;
        const char *Remote;
        UploadResult Result;
        const char *Message;
    } cases[] = {
        {"upload", "uploadA 1_2.kln", UploadResult::Ok, nullptr},
        {"/srv/net/", "/srv/net/A 1_2.kln", UploadResult::Stopped, nullptr},
        {"  ", "A 1_2.kln", UploadResult::Failed,
         "error [Cancel] Uploaden mislukt: Verbinding geweigerd"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Path);
        send.Dialogs.Typed = TFtpTarget{"ftps://ftp.example.com", "piet", "geheim", c.Path};
        send.Upload.Result = c.Result;
        // Built before the command runs, because the dialog shows the host remembered from the
        // previous round: empty in the first, the typed one after that.
        Journal expected{"dialog FTP " + FtpTarget.Host,
                         "upload ftps://ftp.example.com " + std::string(c.Remote)};
        if (c.Message != nullptr) {
            expected.push_back(c.Message);
        }
        Window().MFTPNetwerk();
        EXPECT_EQ(Take(), expected);
        EXPECT_EQ(FtpTarget.Host, "ftps://ftp.example.com");
        EXPECT_EQ(FtpTarget.UserName, "piet");
        EXPECT_EQ(FtpTarget.Password, "geheim");
        // The field is remembered as typed, including the spaces that were ignored for the remote
        // name.
        EXPECT_EQ(FtpTarget.Path, c.Path);
        EXPECT_EQ(send.Upload.Uploaded.rfind("K2.4", 0), 0u);
    }
}

// ---- exports -----------------------------------------------------------------------------

TEST_F(SendCommandsTest, AnExportIsOpenedOrItsFileTold)
{
    // The four cases are Cancel, a file that opens, a file that does not open, and an export that
    // wrote nothing. The file name is told to the user in the third case only, as opening it
    // already shows the file in the second.
    const struct {
        bool DialogOk;
        const char *Written;
        bool Opens;
        Journal Expected;
    } cases[] = {
        {false, "/tmp/e.xlsx", true, {"dialog Exportinstellingen locatie"}},
        {true,
         "/tmp/e.xlsx",
         true,
         {"dialog Exportinstellingen locatie", "export locatie", "open /tmp/e.xlsx"}},
        {true,
         "/tmp/e.xlsx",
         false,
         {"dialog Exportinstellingen locatie", "export locatie", "open /tmp/e.xlsx",
          "information [OK|OpenFolder] Het exportbestand is opgeslagen als /tmp/e.xlsx."}},
        {true,
         "",
         true,
         {"dialog Exportinstellingen locatie", "export locatie",
          "error [OK] Het exportbestand is niet opgeslagen.\nSchijf vol"}},
    };
    for (const auto &c : cases) {
        send.Dialogs.ExportOk = c.DialogOk;
        send.Exports.Written = c.Written;
        send.Opener.Opens = c.Opens;
        Window().MExporteerNetwerk();
        EXPECT_EQ(Take(), c.Expected);
    }
}

TEST_F(SendCommandsTest, TheResultExportWritesOnlyTemperaturesOrCurrents)
{
    LocationController &w = Window();
    // The settings dialog comes up in all four cases. What is on show decides afterwards whether
    // anything is written, so for bMacro and bGeen the journal ends with the dialog.
    for (const TBerekening shown : {bTemp, bStroom, bMacro, bGeen}) {
        w.ActiveResultaat = shown;
        w.MResultatenExporteren();
        const bool written = shown == bTemp || shown == bStroom;
        Journal expected{"dialog Exportinstellingen resultaten"};
        if (written) {
            expected.insert(expected.end(), {"export resultaten", "open /tmp/export.xlsx"});
        }
        EXPECT_EQ(Take(), expected) << static_cast<int>(shown);
    }
    send.Dialogs.ExportOk = false;
    w.ActiveResultaat = bTemp;
    w.MResultatenExporteren();
    EXPECT_EQ(Take(), Journal{"dialog Exportinstellingen resultaten"});
}

// ---- comparison --------------------------------------------------------------------------

TStringList Lines(const std::string &prefix, int n)
{
    // Numbers the lines from 1, so the position in a window can be checked against the text.
    TStringList lines;
    for (int i = 1; i <= n; ++i) {
        lines.push_back(prefix + " " + std::to_string(i));
    }
    return lines;
}

TEST_F(SendCommandsTest, IdenticalLocationsSayOnlyThat)
{
    // The fake does not look at the locations: its three lists are empty, and that is what counts
    // as identical.
    auto other = NieuwNetwerk();
    Window().MToolsVergelijkNetwerk(*other, "Locatie 4");
    EXPECT_EQ(Take(), (Journal{"vergelijk", "information [Close] Geen verschillen."}));
}

TEST_F(SendCommandsTest, UpTo49LinesGoIntoOneWindow)
{
    auto other = NieuwNetwerk();
    // 20 + 29 = 49 lines, the most that are shown without asking first.
    send.Exports.LinesA = Lines("Circuit", 20);
    send.Exports.LinesB = Lines("Tekst", 29);
    // Answers the question about the workbook, so the journal must end there, without "werkboek"
    // or "open".
    h->Messages.Answers = {mr::No};
    Window().MToolsVergelijkNetwerk(*other, "/pad/Kabeltracé.kln");
    const Journal j = Take();
    EXPECT_EQ(j, (Journal{"vergelijk", "memo Locatievergelijking",
                          "question [Yes|No] Wilt u de resultaten in Excel zien?"}));
    ASSERT_EQ(h->WindowDialogs.Shown.size(), 1u);
    const TStringList &shown = h->WindowDialogs.Shown[0];
    // Each list takes two lines of header, its own lines and an empty one: 23 for the first and 32
    // for the second, 55 together. The empty list of differences gets no header at all.
    ASSERT_EQ(shown.size(), 2u + 20u + 1u + 2u + 29u + 1u);
    EXPECT_EQ(shown[0], "Objecten in Locatie 3, maar niet in Kabeltracé.kln");
    // As long as the header in characters ("é" is one).
    EXPECT_EQ(shown[1], std::string(50, '-'));
    EXPECT_EQ(shown[2], "Circuit 1");
    EXPECT_EQ(shown[22], "");
    EXPECT_EQ(shown[23], "Objecten in Kabeltracé.kln, maar niet in Locatie 3");
    EXPECT_EQ(shown[24], std::string(50, '-'));
    EXPECT_EQ(shown.back(), "");
}

TEST_F(SendCommandsTest, FiftyLinesAskFirstAndShowEachListOnItsOwn)
{
    auto other = NieuwNetwerk();
    // 30 + 20 = 50 lines, the first total at which the question comes before the details. The
    // question names the empty third list too, with 0.
    send.Exports.LinesA = Lines("Circuit", 30);
    send.Exports.LinesDiff = Lines("Verschil", 20);
    const std::string question =
        "question [Yes|No] 30 Objecten in Locatie 1, maar niet in Locatie 2.\n20 Objecten met "
        "attribuutverschillen.\n0 Objecten in Locatie 2, maar niet in Locatie 1.\n\nWilt u de "
        "details zien?";
    const std::string excel = "question [Yes|No] Wilt u de resultaten in Excel zien?";
    Window().SetCaption("Locatie 1");

    // No: nothing shown; then the workbook, without a caption for two captions.
    h->Messages.Answers = {mr::No, mr::Yes};
    Window().MToolsVergelijkNetwerk(*other, "Locatie 2");
    EXPECT_EQ(Take(),
              (Journal{"vergelijk", question, excel, "werkboek []", "open /tmp/verschil.xlsx"}));
    EXPECT_TRUE(h->WindowDialogs.Shown.empty());

    // Yes: a window per list that has lines, under its header with its number.
    h->Messages.Answers = {mr::Yes, mr::Yes};
    Window().MToolsVergelijkNetwerk(*other, "Locatie 1");
    Journal j = Take();
    EXPECT_EQ(j[1], "question [Yes|No] 30 Objecten in Locatie 1, maar niet in Locatie 1.\n20 "
                    "Objecten met attribuutverschillen.\n0 Objecten in Locatie 1, maar niet in "
                    "Locatie 1.\n\nWilt u de details zien?");
    // Two windows and not three, since the third list has no lines.
    EXPECT_EQ(std::count(j.begin(), j.end(), "memo Locatievergelijking"), 2);
    // The same caption on both: it names the workbook.
    EXPECT_EQ(std::count(j.begin(), j.end(), "werkboek [Locatie 1]"), 1);
    ASSERT_EQ(h->WindowDialogs.Shown.size(), 2u);
    EXPECT_EQ(h->WindowDialogs.Shown[0][0], "30 Objecten in Locatie 1, maar niet in Locatie 1");
    // This header has plain letters only, so its size in bytes is also its number of characters.
    EXPECT_EQ(h->WindowDialogs.Shown[0][1], std::string(h->WindowDialogs.Shown[0][0].size(), '-'));
    // Two lines of header and 30 objects. In a window of its own a list is not followed by an
    // empty line.
    EXPECT_EQ(h->WindowDialogs.Shown[0].size(), 32u);
    EXPECT_EQ(h->WindowDialogs.Shown[1][0], "20 Objecten met attribuutverschillen");
}

// ---- field dump --------------------------------------------------------------------------

TEST(Truukje, TheEnvironmentThenEveryCircuitInListOrder)
{
    CreateDefaultOptions();
    auto n = NieuwNetwerk();
    TStringList lines;
    // Without a sheet and without circuits just the part about the environment remains: 22 lines,
    // of which the last is empty.
    DumpLocationFields(*n, nullptr, lines);
    EXPECT_EQ(lines.size(), 22u);
    EXPECT_EQ(lines.back(), "");

    n->Omgeving->Lay = lBurriedNoDrying;
    n->Omgeving->Geul.CableInTrough = true;
    TSheet *sheet = AddSheet(*n, "Blad 1");
    AddVerbinding(*n, "L1", sheet); // a line is no circuit
    TCircuit *k1 = AddCircuit(*n, "K1", 0, 1000, sheet);
    k1->Stroom = 100;
    k1->Buis.CableInDuct = true;
    k1->Buis.DductExt = 160.5;
    k1->Depth = {1000, 1000.5, 1001, 1002};
    k1->Wtot = {1.25, 2, 3};
    TCircuit *unplaced = AddCircuit(*n, "K2", 400, 1000, nullptr); // on no sheet
    unplaced->Stroom = 7;
    TCircuit *source = AddCircuit(*n, "W1", 800, 1000, sheet);
    source->Kabeltype->n_cond = 0;
    source->bWarmteBronWarmte = true;

    lines.clear();
    DumpLocationFields(*n, sheet, lines);
    // Three blocks of 36 lines: K1, K2 and W1. The line L1 is left out, but K2 counts although it
    // is on no sheet, so the sheet passed does not filter the circuits.
    ASSERT_EQ(lines.size(), 22u + 3u * 36u);
    EXPECT_EQ(lines[1], "0");  // Lay by its position
    // A true value is written as -1 and a false one as 0.
    EXPECT_EQ(lines[9], "-1"); // CableInTrough
    // The circuit counts from 0 and the line from 1: block(0, 1) is lines[22], and block(2, 32) is
    // lines[22 + 72 + 31], or lines[125].
    const auto block = [&](int circuit, int line) {
        return lines[static_cast<std::size_t>(22 + 36 * circuit + line - 1)];
    };
    EXPECT_EQ(block(0, 1), "100");
    EXPECT_EQ(block(0, 2), "XLPE K1");
    EXPECT_EQ(block(0, 7), "-1");
    EXPECT_EQ(block(0, 8), "0");
    EXPECT_EQ(block(0, 10), "160.5");
    // The values of a list share one line with " , " between them, and whole numbers get no
    // decimals.
    EXPECT_EQ(block(0, 20), "1000 , 1000.5 , 1001 , 1002");
    EXPECT_EQ(block(0, 24), "1.25 , 2 , 3");
    EXPECT_EQ(block(0, 36), "");
    EXPECT_EQ(block(1, 1), "7");
    EXPECT_EQ(block(2, 32), "-1");
    FreeOptions();
}

TEST_F(SendCommandsTest, TruukjeShowsTheFieldsAndKeepsTheRedoList)
{
    LocationController &w = Window();
    h->WindowDialogs.EditAnswers = {true};
    h->WindowDialogs.EditChange = [](TStringList &lines) { lines = {"Nieuw commentaar"}; };
    w.MEditCommentaar();
    // Undoing the edit leaves one session in the redo list, which a new undo step would wipe out.
    w.MEditUndo(0);
    ASSERT_EQ(w.RedoSessions.size(), 1u);
    h->Take();
    w.MTruukje();
    EXPECT_EQ(Take(), Journal{"memo Truukje"});
    ASSERT_EQ(h->WindowDialogs.Shown.size(), 2u);
    // The first window shown was the comment editor. This one has 22 lines because the window's
    // location has no circuits.
    EXPECT_EQ(h->WindowDialogs.Shown[1].size(), 22u);
    // Showing the fields starts no undo session, so the undone edit can still be redone.
    EXPECT_EQ(w.RedoSessions.size(), 1u);
    EXPECT_TRUE(w.UndoSessions.empty());
}

} // namespace
} // namespace kelvo
