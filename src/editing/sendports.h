#pragma once

// The ports of the commands that keep a copy of a location or send it away: the mail program,
// the FTP upload, opening a written file with its program, the FTP and export settings dialogs,
// and the workbook exports and comparison of the reports library. The program implements them
// with processes, a worker thread, widgets and the reports library; tests with scripted fakes.

#include "model/data.h"
#include "model/desktop.h"

#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace kelvo {

// The desktop's mail program.
class MailPort {
public:
    virtual ~MailPort() = default;
    // A new message with the subject and the file attached, shown for the user to send; false
    // with the reason (one line) when the mail program could not be started or reported a
    // failure. details then holds all that the mail program wrote when it wrote more.
    virtual bool ComposeMail(const std::string &subject, const std::string &attachment,
                             std::string &reason, std::string &details) = 0;
};

enum class UploadResult { Ok, Failed, Stopped };

// Uploads a file to the FTP server of the target (progress shown, the user may stop it).
class UploadPort {
public:
    virtual ~UploadPort() = default;
    // remoteName: the name on the server, its path included. On failure reason says why.
    virtual UploadResult Upload(const TFtpTarget &target, const std::string &localFile,
                                const std::string &remoteName, std::string &reason) = 0;
};

// Opens a written file with the desktop's program for its type.
class FileOpenerPort {
public:
    virtual ~FileOpenerPort() = default;
    // False when the desktop could not open it.
    virtual bool OpenFile(const std::string &fileName) = 0;
};

// The modal dialogs of these commands.
class SendDialogPort {
public:
    virtual ~SendDialogPort() = default;
    // The FTP dialog ("FTP") filled from the target; true on OK, the target then holds the four
    // texts as they stand in the dialog. Cancel leaves the target as it was.
    virtual bool FtpForm(TFtpTarget &target) = 0;
    // The export settings dialog ("Exportinstellingen") over the export settings; for the result
    // export its "Sortering" and "Gegevens" groups are hidden. True on OK, the settings then
    // written; Cancel changes nothing.
    virtual bool ExportInstellingenForm(bool resultaten) = 0;
};

// The comparison of two locations: the lines of its three lists, kept with the objects they
// describe until the object goes.
class LocationComparison {
public:
    virtual ~LocationComparison() = default;
    TStringList LinesA;    // objects of this location that the other lacks
    TStringList LinesDiff; // attribute differences
    TStringList LinesB;    // objects of the other location that this one lacks
    // The difference workbook, named with the caption when it is not empty; FileName is the file
    // written, empty when saving failed (reason then says why).
    virtual void WriteDifferenceWorkbook(const std::string &caption, std::string &FileName,
                                         std::string &reason) = 0;
};

// The workbook exports and the comparison.
class ExportPort {
public:
    virtual ~ExportPort() = default;
    // The folder of export files and of the copies for mail and FTP, ending in "/".
    virtual std::string ExportFolder() = 0;
    // Why a file written there lies in another folder than the one asked for (a sentence), or
    // empty.
    virtual std::string FolderNote(const std::string &file) { return {}; }
    // FileName: the workbook written, empty when saving failed (reason then says why).
    virtual void ExportNetwerk(const TNetwerk &netwerk, const TSheet *sheet, std::string &FileName,
                               std::string &reason) = 0;
    virtual void ExportResults(const TNetwerk &netwerk, std::string &FileName,
                               std::string &reason) = 0;
    // Compares a with b (both only read, apart from their objects' CopyObject); null with the
    // reason when the comparison failed.
    virtual std::unique_ptr<LocationComparison> Compare(TNetwerk &a, TNetwerk &b,
                                                        std::string &reason) = 0;
};

// Which timed backup file each open window writes, so that two windows never write the same
// file. Shared by all windows of the program; one window holds at most one name.
class TimedBackupNames {
public:
    // The path of the backup `name` in the folder for the owner: folder + name while no other
    // window holds it and `taken` does not refuse it, else the name with " (2)", " (3)" ...
    // before its extension. Names compare exactly (two names that differ in case are two
    // files). The owner gives up the name it held before.
    std::string Claim(const void *owner, const std::string &folder, const std::string &name,
                      const std::function<bool(const std::string &path)> &taken = {});
    // The owner holds no name any more.
    void Release(const void *owner);

private:
    std::map<std::string, const void *> held_;
};

// What a location window's keep and send commands use; a command whose port is missing does
// nothing.
struct SendPorts {
    MailPort *Mail = nullptr;
    UploadPort *Upload = nullptr;
    FileOpenerPort *Opener = nullptr;
    SendDialogPort *Dialogs = nullptr;
    ExportPort *Exports = nullptr;
    // Null: this window's backups are not checked against other windows'.
    TimedBackupNames *Backups = nullptr;
    // The local date and time now; empty: the system clock.
    std::function<std::tm()> Clock;
};

// The name of the copy of a location for mail and FTP: the file-name part of the window's
// caption without one trailing extension ".kln" (exact), a blank, the whole days since 1 January
// 2000, "_", the whole seconds since midnight, ".kln".
std::string MakeSendName(const std::string &caption, const std::tm &moment);

// The name of a timed backup: "~" + the name with its extension replaced by ".~kln" (appended
// when it has none).
std::string TimedBackupName(const std::string &name);

// The folder of the timed backups, ending in "/": the option Dir_Backup, else the program's
// data folder + "backup/"; empty when there is none.
std::string TimedBackupFolder();

} // namespace kelvo
