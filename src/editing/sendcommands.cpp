// The location window's commands that keep a copy of the location or send it away, and those
// that hand it to the exports and the comparison: the timed backup, mail and FTP, the workbook
// exports, the comparison with another open location and the field dump. None of them touches
// the location's own file name, its unsaved-changes flag or the window's caption, and none reads
// the location while a calculation owns it.

#include "base/fileutils.h"
#include "base/safefile.h"
#include "base/utils.h"
#include "base/vertaal.h"
#include "base/zipfile.h"
#include "editing/busycursor.h"
#include "editing/locationcontroller.h"
#include "editing/truukje.h"
#include "locationfile/savenetwerk.h"
#include "model/opties.h"

#include <algorithm>
#include <filesystem>
#include <sys/stat.h>

namespace kelvo {

namespace {

// Mail attachments above this size go zipped.
constexpr std::int64_t MaxUnzippedAttachment = 1000000;

// Makes the folder (and its parents) when missing, readable by this user only when it is new;
// false with the reason when it cannot be made.
bool MakeFolder(const std::string &folder, std::string &reason)
{
    std::error_code ec;
    if (std::filesystem::is_directory(folder, ec)) {
        return true;
    }
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        reason = ec.message();
        return false;
    }
    ::chmod(folder.c_str(), 0700);
    return true;
}

} // namespace

std::tm LocationController::Now() const
{
    if (context_.Send.Clock) {
        return context_.Send.Clock();
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    return local;
}

// ---- timed backup ------------------------------------------------------------------------

void LocationController::BackupTimerTimer()
{
    // A calculation owns the location: the backup waits for the next tick.
    if (!BackupModified || calculating_ || !Netwerk) {
        return;
    }
    BusyCursor busy(context_.Ui);
    const std::string name = TimedBackupName(
        Netwerk->FileNaam.empty() ? caption_ : ExtractFileNameOrUrl(Netwerk->FileNaam));
    const std::string folder = TimedBackupFolder();
    std::string reason;
    std::string path = folder + name;
    bool saved = false;
    if (folder.empty()) {
        reason = vertaal("LocationWindow", "Er is geen map voor reservekopieën.");
    } else if (MakeFolder(folder, reason)) {
        const auto listed = [](const std::string &file) {
            return std::find(TimedBackupFiles.begin(), TimedBackupFiles.end(), file) !=
                   TimedBackupFiles.end();
        };
        // A backup that an earlier run left behind (after a crash) is the user's to open: it
        // is never written over, and never removed at the end of this run.
        const auto leftBehind = [&listed](const std::string &file) {
            std::error_code ec;
            return std::filesystem::exists(file, ec) && !listed(file);
        };
        TimedBackupNames own;
        TimedBackupNames &names = context_.Send.Backups != nullptr ? *context_.Send.Backups : own;
        path = names.Claim(this, folder, name, leftBehind);
        backupFileNaam_ = path;
        // Always the current format: a location read from an older file is backed up too.
        saved = SaveNetwerk(*Netwerk, path, FormatK24, false, reason);
        // Listed once (names compare exactly), for removal at the end of the run.
        if (saved && !listed(path)) {
            TimedBackupFiles.push_back(path);
        }
    }
    busy.End();
    if (saved) {
        BackupModified = false;
        backupWarned_ = false;
        return;
    }
    // Told once; the next ticks try again quietly until a backup succeeds.
    if (!backupWarned_) {
        backupWarned_ = true;
        Tell(MessageKind::Warning, vertaal("LocationWindow", "Reservekopie niet opgeslagen:") +
                                       " " + path + ": " + reason);
    }
}

// ---- mail and FTP ------------------------------------------------------------------------

std::string LocationController::SaveSendCopy(const std::string &name, BusyCursor &busy)
{
    const std::string file = context_.Send.Exports->ExportFolder() + name;
    std::string reason;
    if (SaveNetwerk(*Netwerk, file, FormatK24, false, reason)) {
        return file;
    }
    busy.End();
    Tell(MessageKind::Error,
         WithReason(vertaal("LocationWindow", "Fout bij opslaan") + " " + file + ".", reason));
    return {};
}

void LocationController::MMailNetwerk()
{
    const SendPorts &send = context_.Send;
    if (calculating_ || !Netwerk || send.Mail == nullptr || send.Exports == nullptr) {
        return;
    }
    BusyCursor busy(context_.Ui);
    const std::string name = MakeSendName(caption_, Now());
    const std::string file = SaveSendCopy(name, busy);
    if (file.empty()) {
        return;
    }
    std::string attachment = file;
    std::string reason;
    std::string details;
    if (FileSizeOf(file) > MaxUnzippedAttachment) {
        attachment = ReplaceExtension(file, ".zip");
        if (!ZipSingleFile(file, attachment, reason)) {
            busy.End();
            Tell(MessageKind::Error,
                 WithReason(vertaal("LocationWindow", "Fout bij opslaan") + " " + attachment + ".",
                            reason));
            return;
        }
    }
    busy.End();
    // The copy (and the archive) stay in the folder: the mail program reads them later.
    // The mail program's last line says why; all it wrote waits behind the details button.
    if (!send.Mail->ComposeMail(name, attachment, reason, details)) {
        Tell(MessageKind::Error,
             vertaal("LocationWindow", "Het e-mailprogramma kan niet worden gestart.") + "\n" +
                 vertaal("LocationWindow", "De kopie is opgeslagen als") + " " + attachment + "." +
                 (reason.empty() ? std::string() : "\n" + reason),
             details);
    }
}

void LocationController::MFTPNetwerk()
{
    const SendPorts &send = context_.Send;
    if (calculating_ || !Netwerk || send.Upload == nullptr || send.Dialogs == nullptr ||
        send.Exports == nullptr) {
        return;
    }
    TFtpTarget target = FtpTarget;
    if (!send.Dialogs->FtpForm(target)) {
        return;
    }
    BusyCursor busy(context_.Ui);
    // Kept for the rest of the run (and in the desktop file), whatever the upload does.
    FtpTarget = target;
    const std::string name = MakeSendName(caption_, Now());
    // The path is put before the name as it is: it ends in "/" itself when it is a folder.
    const std::string remote = IsBlank(target.Path) ? name : target.Path + name;
    const std::string file = SaveSendCopy(name, busy);
    if (file.empty()) {
        return;
    }
    std::string reason;
    const UploadResult result = send.Upload->Upload(target, file, remote, reason);
    busy.End();
    if (result == UploadResult::Failed) {
        Tell(MessageKind::Error, vertaal("LocationWindow", "Uploaden mislukt:") + " " + reason);
    }
}

// ---- exports -----------------------------------------------------------------------------

void LocationController::OpenExportFile(const std::string &FileName, const std::string &reason)
{
    if (FileName.empty()) {
        Ask(WithReason(vertaal("LocationWindow", "Het exportbestand is niet opgeslagen."), reason),
            MsgDlgType::Error, mb::OK);
        return;
    }
    FileOpenerPort *opener = context_.Send.Opener;
    if (context_.Messages == nullptr) {
        if (opener != nullptr) {
            opener->OpenFile(FileName);
        }
        return;
    }
    std::function<bool(const std::string &)> open;
    if (opener != nullptr) {
        open = [opener](const std::string &file) { return opener->OpenFile(file); };
    }
    // A file that went to the home folder in place of a missing temporary folder is always
    // told, with why.
    const std::string note =
        context_.Send.Exports != nullptr ? context_.Send.Exports->FolderNote(FileName) : "";
    OpenSavedFile(*context_.Messages, open, FileName,
                  vertaal("LocationWindow", "Het exportbestand is opgeslagen als"), 0, note);
}

void LocationController::MExporteerNetwerk()
{
    const SendPorts &send = context_.Send;
    if (calculating_ || !Netwerk || send.Dialogs == nullptr || send.Exports == nullptr) {
        return;
    }
    if (!send.Dialogs->ExportInstellingenForm(false)) {
        return;
    }
    BusyCursor busy(context_.Ui);
    std::string FileName;
    std::string reason;
    send.Exports->ExportNetwerk(*Netwerk, ActiveSheet, FileName, reason);
    busy.End();
    OpenExportFile(FileName, reason);
}

void LocationController::MResultatenExporteren()
{
    const SendPorts &send = context_.Send;
    if (calculating_ || !Netwerk || send.Dialogs == nullptr || send.Exports == nullptr) {
        return;
    }
    // "*": nothing was written, and nothing is said (macro results have no export).
    std::string FileName = "*";
    std::string reason;
    if (send.Dialogs->ExportInstellingenForm(true) &&
        (ActiveResultaat == bTemp || ActiveResultaat == bStroom)) {
        BusyCursor busy(context_.Ui);
        send.Exports->ExportResults(*Netwerk, FileName, reason);
    }
    if (FileName != "*") {
        OpenExportFile(FileName, reason);
    }
}

// ---- comparison --------------------------------------------------------------------------

void LocationController::MToolsVergelijkNetwerk(TNetwerk &OtherNetwerk,
                                                const std::string &OtherCaption)
{
    ExportPort *exports = context_.Send.Exports;
    if (calculating_ || !Netwerk || exports == nullptr) {
        return;
    }
    BusyCursor busy(context_.Ui);
    DrawNetwork();
    std::string reason;
    std::unique_ptr<LocationComparison> comparison =
        exports->Compare(*Netwerk, OtherNetwerk, reason);
    busy.End();
    if (!comparison) {
        Tell(MessageKind::Error, reason);
        AbleNetworkActionsAndStatusBar(false);
        return;
    }

    const std::string a = ExtractFileNameOrUrl(caption_);
    const std::string b = ExtractFileNameOrUrl(OtherCaption);
    const std::string inANotB = vertaal("LocationWindow", "Objecten in") + " " + a + ", " +
                                vertaal("LocationWindow", "maar niet in") + " " + b;
    const std::string inBNotA = vertaal("LocationWindow", "Objecten in") + " " + b + ", " +
                                vertaal("LocationWindow", "maar niet in") + " " + a;
    const std::string differ = vertaal("LocationWindow", "Objecten met attribuutverschillen");
    struct Part {
        TStringList *Lines;
        const std::string &Header;
    };
    const Part parts[] = {{&comparison->LinesA, inANotB},
                          {&comparison->LinesDiff, differ},
                          {&comparison->LinesB, inBNotA}};
    const auto count = [](const Part &part) { return std::to_string(part.Lines->size()); };
    const std::size_t total =
        comparison->LinesA.size() + comparison->LinesDiff.size() + comparison->LinesB.size();
    const std::string title = vertaal("LocationWindow", "Locatievergelijking");
    // The header over a list, and a line of dashes as long as it in characters.
    const auto headed = [](TStringList &lines, const std::string &header) {
        lines.push_back(header);
        lines.push_back(StringOfDashes(CharLength(header)));
    };

    if (total == 0) {
        Ask(vertaal("LocationWindow", "Geen verschillen") + ".", MsgDlgType::Information,
            mb::Close);
    } else if (total > 49) {
        const std::string question = count(parts[0]) + " " + inANotB + ".\n" + count(parts[1]) +
                                     " " + differ + ".\n" + count(parts[2]) + " " + inBNotA +
                                     ".\n\n" + vertaal("LocationWindow", "Wilt u de details zien") +
                                     "?";
        if (Ask(question, MsgDlgType::Confirmation, mb::Yes | mb::No) == mr::Yes &&
            context_.WindowDialogs != nullptr) {
            for (const Part &part : parts) {
                if (part.Lines->empty()) {
                    continue;
                }
                TStringList shown;
                headed(shown, count(part) + " " + part.Header);
                shown.insert(shown.end(), part.Lines->begin(), part.Lines->end());
                context_.WindowDialogs->ShowStringList(title, shown);
            }
        }
    } else if (context_.WindowDialogs != nullptr) {
        TStringList shown;
        for (const Part &part : parts) {
            if (part.Lines->empty()) {
                continue;
            }
            headed(shown, part.Header);
            shown.insert(shown.end(), part.Lines->begin(), part.Lines->end());
            shown.emplace_back();
        }
        context_.WindowDialogs->ShowStringList(title, shown);
    }

    if (total > 0 && Ask(vertaal("LocationWindow", "Wilt u de resultaten in Excel zien?"),
                         MsgDlgType::Confirmation, mb::Yes | mb::No) == mr::Yes) {
        std::string FileName;
        BusyCursor writing(context_.Ui);
        // Two windows of the same caption name the workbook after it; else it has no caption.
        comparison->WriteDifferenceWorkbook(caption_ == OtherCaption ? caption_ : std::string(),
                                            FileName, reason);
        writing.End();
        OpenExportFile(FileName, reason);
    }
    AbleNetworkActionsAndStatusBar(false);
}

// ---- field dump --------------------------------------------------------------------------

void LocationController::MTruukje()
{
    // A listing only: no undo step, so the redo list stays as it was.
    if (calculating_ || !Netwerk) {
        return;
    }
    BusyCursor busy(context_.Ui);
    TStringList list;
    DumpLocationFields(*Netwerk, ActiveSheet, list);
    DrawNetwork();
    busy.End();
    if (!list.empty() && context_.WindowDialogs != nullptr) {
        context_.WindowDialogs->ShowStringList(vertaal("LocationWindow", "Truukje"), list);
    }
    AbleNetworkActionsAndStatusBar(false);
}

} // namespace kelvo
