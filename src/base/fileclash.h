#pragma once

// The files one command reads and writes, checked against each other before anything is written:
// no output is one of the command's inputs, another of its outputs, or the backup another output
// keeps, under any name (a second path, a symbolic link, a hard link, a folder reached by a link,
// a name of a file still to be made, a symbolic link that points to a file still to be made), no
// output is the running program's own file, and no output writes over a file that is protected (a
// location) unless its role may. The command-line tools and the window's save share it.
//
// Every name is looked at once: an existing file by its device and inode, a name of a file still
// to be made by the path it will be written under: a link that points nowhere yet followed to its
// target's name (as the save follows it), made absolute with the links of its folders resolved.
// Names of devices, pipes and the like (/dev/null, a terminal, a pipe behind /dev/stdout) never
// clash: writing to them destroys no file.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace kelvo {

// What stat() says of a name (its links followed), as far as the check needs it.
struct FileIdentity {
    bool Exists = false;
    bool Regular = false;
    dev_t Device = 0;
    ino_t Inode = 0;
};

// One stat() of the name.
FileIdentity IdentityOf(const std::string &name);

// A file of the command and the option (or role) that names it, for the message.
struct CommandFile {
    std::string Role; // "-o", "--save", "--types", "de locatie", ...
    std::string Name;
    // For an output: when not empty, its earlier content (when it exists) is kept under its
    // name with this extension (".~kln"), and that backup is an output too. For an input: the
    // backup a save of it keeps under its name with this extension is no output's either, so
    // that no command writes over the only earlier copy of a file it reads.
    std::string BackupExtension;
    // For an input: what the caller learnt of the name already (listing the locations of a
    // folder), so that it is not looked at again.
    std::optional<FileIdentity> Known = std::nullopt;
};

struct FileClash {
    enum class Kind {
        None,
        OutputIsInput,       // Output would write over the input Other
        BackupIsInput,       // the backup of Output would write over the input Other
        TwoOutputs,          // Output and the output Other are one file
        OutputIsBackup,      // Output is the backup the output Other keeps
        OutputIsInputBackup, // Output is the backup a save of the input Other keeps
        ProtectedOverwrite,  // Output would write over a protected file (Other: none)
        OutputIsProgram,     // Output would write over the running program (Other: none)
    };
    Kind What = Kind::None;
    std::size_t Output = 0; // index into the outputs
    std::size_t Other = 0;  // index into the inputs or the outputs, as What says
};

struct FileClashRules {
    // True for a file no output may write over unless its role is among ProtectedWriters.
    std::function<bool(const std::string &)> IsProtected;
    std::vector<std::string> ProtectedWriters;
};

// The first clash of the outputs (in order, each against the running program's own file, the
// inputs, the outputs after it and their backups, then the protection); Kind::None when there is
// none.
FileClash FindFileClash(const std::vector<CommandFile> &outputs,
                        const std::vector<CommandFile> &inputs, const FileClashRules &rules = {});

// The message of a clash, both files named: "<what>: <role> <name> en <role> <name>.", or for a
// protected file "<role> <name>: <protectedText>.", for the program's own file "<role> <name>:
// <what>.". shownRole turns a role into words (an
// option as it stands), shownName a name into text that is safe to show.
std::string FileClashMessage(const FileClash &clash, const std::vector<CommandFile> &outputs,
                             const std::vector<CommandFile> &inputs,
                             const std::function<std::string(const std::string &)> &shownRole,
                             const std::function<std::string(const std::string &)> &shownName,
                             const std::string &protectedText);

// Files this process read that no save of it may write over (a profile the daily-cycle window
// imported), each with the words that name it in a message ("het profiel"). A name noted twice
// is kept once.
void NoteFileRead(const std::string &role, const std::string &name);
std::vector<CommandFile> FilesRead();

} // namespace kelvo
