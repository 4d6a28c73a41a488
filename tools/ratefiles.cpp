#include "ratefiles.h"

#include "base/vertaal.h"
#include "driver_util.h"
#include "locationfile/locationstart.h"
#include "locationfile/savenetwerk.h"

#include <sys/stat.h>
#include <unistd.h>

namespace kelvo::ratefiles {

namespace {

// Standard input ("-") as a file the command reads: what the shell opened on it (a file
// redirected with "< a.json"), by its identity, so that no output writes over it; a pipe or a
// terminal clashes with nothing.
CommandFile StandardInputFile(const std::string &role)
{
    // Closed, it is no file and no name either.
    FileIdentity identity{.Exists = true, .Regular = false};
    if (struct stat st{}; ::fstat(STDIN_FILENO, &st) == 0) {
        identity.Regular = S_ISREG(st.st_mode);
        identity.Device = st.st_dev;
        identity.Inode = st.st_ino;
    }
    return {role, std::string(rateoptions::StandardInput), {}, identity};
}

} // namespace

std::vector<CommandFile> Outputs(const rateoptions::Arguments &args)
{
    std::vector<CommandFile> files;
    if (!args.output.empty() && args.output != rateoptions::StandardOutput) {
        files.push_back({"-o", args.output, {}});
    } else if (driver::StandardOutputAppendsToFile()) {
        files.push_back({VERTAAL_NOOP("kelvo-rate", "de standaarduitvoer"), "/dev/stdout", {}});
    }
    if (!args.save.empty()) {
        files.push_back({"--save", args.save, std::string(BackupExtension)});
    }
    for (const auto &[role, name] :
         {std::pair{"--heatmap", &args.heatmap},
          std::pair{"--difference-workbook", &args.differenceWorkbook}}) {
        if (!name->empty()) {
            files.push_back({role, *name, {}});
        }
    }
    return files;
}

std::vector<CommandFile> Inputs(const rateoptions::Arguments &args,
                                const std::vector<ratebatch::Entry> &entries,
                                const std::vector<std::string> &typeFiles)
{
    std::vector<CommandFile> files;
    files.reserve(entries.size() + 4);
    // The backup a save of a location keeps is its only earlier copy: no output writes there.
    const std::string backup(BackupExtension);
    for (const ratebatch::Entry &entry : entries) {
        if (entry.File == rateoptions::StandardInput) {
            files.push_back(StandardInputFile(VERTAAL_NOOP("kelvo-rate", "de locatie")));
        } else if (!entry.File.empty()) {
            files.push_back({VERTAAL_NOOP("kelvo-rate", "de locatie"), entry.File, backup});
        }
    }
    if (args.compare == rateoptions::StandardInput) {
        files.push_back(StandardInputFile("--compare"));
    } else if (!args.compare.empty()) {
        files.push_back({"--compare", args.compare, backup});
    }
    for (const std::string &file : typeFiles) {
        if (!file.empty()) {
            files.push_back({"--types", file, {}});
        }
    }
    if (!args.profile.empty()) {
        files.push_back({"--daily-cycle", args.profile, {}});
    }
    return files;
}

bool CheckFiles(const std::vector<CommandFile> &outputs, const std::vector<CommandFile> &inputs,
                std::string &problem)
{
    FileClashRules rules;
    rules.IsProtected = HoldsLocation;
    rules.ProtectedWriters = {"--save"};
    const FileClash clash = FindFileClash(outputs, inputs, rules);
    if (clash.What == FileClash::Kind::None) {
        return true;
    }
    // The role of a file as the message says it: an option as it is written, a role in words
    // translated.
    const auto shownRole = [](const std::string &role) {
        return role.starts_with('-') ? role : vertaal("kelvo-rate", role);
    };
    const auto shownName = [](const std::string &name) { return driver::ShownText(name); };
    problem = FileClashMessage(
        clash, outputs, inputs, shownRole, shownName,
        vertaal("kelvo-rate", "een locatie; alleen --save schrijft over een locatie"));
    return false;
}

} // namespace kelvo::ratefiles
