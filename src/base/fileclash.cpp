#include "base/fileclash.h"

#include "base/inplaceoutput.h"
#include "base/safefile.h"
#include "base/vertaal.h"

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <system_error>
#include <unordered_map>
#include <unordered_set>

namespace kelvo {

namespace {

namespace fs = std::filesystem;

// The path made absolute, its existing part with links resolved; the name as given when that
// cannot be done.
std::string NormalPath(const std::string &name)
{
    std::error_code ec;
    const fs::path absolute = fs::absolute(name, ec);
    if (ec) {
        return name;
    }
    const fs::path normal = fs::weakly_canonical(absolute, ec);
    return ec ? absolute.lexically_normal().string() : normal.string();
}

// What a name reaches, looked at once.
struct FileKey : FileIdentity {
    std::string Path; // of a name that does not exist (yet)
};

// The path a name of a file still to be made is written under: a symbolic link that points
// nowhere yet is followed as the save follows it (to the name its target will have, link after
// link), then made absolute as NormalPath does.
std::string PathToBeMade(const std::string &name)
{
    std::string resolved;
    return NormalPath(ResolveFileLinks(name, resolved) ? resolved : name);
}

FileKey KeyOf(const std::string &name)
{
    FileKey key{IdentityOf(name), {}};
    if (!key.Exists) {
        key.Path = PathToBeMade(name);
    }
    return key;
}

// True when the key stands for a file that writing can destroy: an existing regular file, or a
// name of a file still to be made.
bool CanClash(const FileKey &key)
{
    return !key.Exists || key.Regular;
}

bool SameFile(const FileKey &a, const FileKey &b)
{
    if (!CanClash(a) || !CanClash(b) || a.Exists != b.Exists) {
        return false;
    }
    return a.Exists ? a.Device == b.Device && a.Inode == b.Inode : a.Path == b.Path;
}

struct DeviceInode {
    dev_t Device;
    ino_t Inode;
    bool operator==(const DeviceInode &) const = default;
};

struct DeviceInodeHash {
    std::size_t operator()(const DeviceInode &k) const noexcept
    {
        return std::hash<unsigned long long>{}(static_cast<unsigned long long>(k.Inode)) ^
               (std::hash<unsigned long long>{}(static_cast<unsigned long long>(k.Device)) << 1);
    }
};

// The inputs, each looked at once: existing files by device and inode; the paths of those that
// do not exist are made only when an output that does not exist asks for them.
class InputIndex {
public:
    explicit InputIndex(const std::vector<CommandFile> &inputs) : m_inputs(inputs)
    {
        m_existing.reserve(inputs.size());
        for (std::size_t i = 0; i < inputs.size(); ++i) {
            const FileIdentity id = inputs[i].Known ? *inputs[i].Known : IdentityOf(inputs[i].Name);
            if (!id.Exists) {
                m_missing.push_back(i);
            } else if (id.Regular) {
                m_existing.emplace(DeviceInode{id.Device, id.Inode}, i);
            }
        }
    }

    // The input the key reaches, if any.
    std::optional<std::size_t> Find(const FileKey &key)
    {
        if (!CanClash(key)) {
            return std::nullopt;
        }
        if (key.Exists) {
            const auto found = m_existing.find(DeviceInode{key.Device, key.Inode});
            return found == m_existing.end() ? std::nullopt : std::optional(found->second);
        }
        if (!m_pathsMade) {
            for (const std::size_t i : m_missing) {
                m_missingPaths.emplace(PathToBeMade(m_inputs[i].Name), i);
            }
            m_pathsMade = true;
        }
        const auto found = m_missingPaths.find(key.Path);
        return found == m_missingPaths.end() ? std::nullopt : std::optional(found->second);
    }

private:
    const std::vector<CommandFile> &m_inputs;
    std::unordered_map<DeviceInode, std::size_t, DeviceInodeHash> m_existing;
    std::vector<std::size_t> m_missing;
    std::unordered_map<std::string, std::size_t> m_missingPaths;
    bool m_pathsMade = false;
};

// An output looked at once: what it reaches, whether it is written through an open descriptor
// of the process, and the backup it keeps.
struct OutputKey {
    FileKey File;
    bool Stream = false; // written through an open descriptor (inplaceoutput.h)
    std::optional<FileKey> Backup;
};

OutputKey OutputKeyOf(const CommandFile &output)
{
    OutputKey key;
    key.File = KeyOf(output.Name);
    key.Stream = FindInPlaceOutput(output.Name).What == InPlaceOutput::Kind::Descriptor;
    // A backup is kept only of a file that is there.
    if (!output.BackupExtension.empty() && !key.Stream && key.File.Exists && key.File.Regular) {
        std::string file;
        if (ResolveFileLinks(output.Name, file)) {
            const std::string backup = ReplaceExtension(file, output.BackupExtension);
            if (backup != file) {
                key.Backup = KeyOf(backup);
            }
        }
    }
    return key;
}

// The backups a save of each input keeps (CommandFile::BackupExtension), made only when an
// output's name has such an extension: a batch of many locations looks at no backup otherwise.
class InputBackups {
public:
    explicit InputBackups(const std::vector<CommandFile> &inputs) : m_inputs(inputs) {}

    // The input whose backup the output is, if any.
    std::optional<std::size_t> Find(const CommandFile &output, const FileKey &key)
    {
        if (!CanClash(key) || !HasBackupExtension(output.Name)) {
            return std::nullopt;
        }
        if (!m_made) {
            for (std::size_t i = 0; i < m_inputs.size(); ++i) {
                const std::string &extension = m_inputs[i].BackupExtension;
                std::string file;
                if (extension.empty() || !ResolveFileLinks(m_inputs[i].Name, file)) {
                    continue;
                }
                if (const std::string backup = ReplaceExtension(file, extension); backup != file) {
                    m_backups.emplace_back(KeyOf(backup), i);
                }
            }
            m_made = true;
        }
        for (const auto &[backup, input] : m_backups) {
            if (SameFile(key, backup)) {
                return input;
            }
        }
        return std::nullopt;
    }

private:
    // True when the name, or the file its links lead to, ends in an input's backup extension.
    bool HasBackupExtension(const std::string &name) const
    {
        std::string resolved;
        if (!ResolveFileLinks(name, resolved)) {
            resolved = name;
        }
        // The two extensions taken once: a batch has an input per location.
        const std::string given = fs::path(name).extension().string();
        const std::string reached = fs::path(resolved).extension().string();
        return std::any_of(m_inputs.begin(), m_inputs.end(), [&](const CommandFile &input) {
            const std::string &extension = input.BackupExtension;
            return !extension.empty() && (given == extension || reached == extension);
        });
    }

    const std::vector<CommandFile> &m_inputs;
    std::vector<std::pair<FileKey, std::size_t>> m_backups;
    bool m_made = false;
};

} // namespace

namespace {

std::mutex &FilesReadMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::vector<CommandFile> &FilesReadList()
{
    static std::vector<CommandFile> files;
    return files;
}

} // namespace

void NoteFileRead(const std::string &role, const std::string &name)
{
    const std::string absolute = NormalPath(name);
    const std::lock_guard lock(FilesReadMutex());
    std::vector<CommandFile> &files = FilesReadList();
    if (std::none_of(files.begin(), files.end(),
                     [&](const CommandFile &f) { return f.Name == absolute; })) {
        files.push_back({role, absolute, {}});
    }
}

std::vector<CommandFile> FilesRead()
{
    const std::lock_guard lock(FilesReadMutex());
    return FilesReadList();
}

FileIdentity IdentityOf(const std::string &name)
{
    FileIdentity id;
    struct stat st {};
    if (::stat(name.c_str(), &st) == 0) {
        id.Exists = true;
        id.Regular = S_ISREG(st.st_mode);
        id.Device = st.st_dev;
        id.Inode = st.st_ino;
    }
    return id;
}

FileClash FindFileClash(const std::vector<CommandFile> &outputs,
                        const std::vector<CommandFile> &inputs, const FileClashRules &rules)
{
    using Kind = FileClash::Kind;
    if (outputs.empty()) {
        return {};
    }
    std::vector<OutputKey> keys;
    keys.reserve(outputs.size());
    for (const CommandFile &output : outputs) {
        keys.push_back(OutputKeyOf(output));
    }
    InputIndex index(inputs);
    InputBackups inputBackups(inputs);
    // The file the running program was started from: written over, the program would change
    // under its own feet (where a redirection is refused as "text file busy").
    const FileIdentity program = IdentityOf("/proc/self/exe");
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        const OutputKey &key = keys[i];
        if (program.Exists && key.File.Exists && key.File.Device == program.Device &&
            key.File.Inode == program.Inode) {
            return {Kind::OutputIsProgram, i, 0};
        }
        if (const auto input = index.Find(key.File)) {
            return {Kind::OutputIsInput, i, *input};
        }
        if (!key.Stream) {
            if (const auto input = inputBackups.Find(outputs[i], key.File)) {
                return {Kind::OutputIsInputBackup, i, *input};
            }
        }
        if (key.Backup) {
            if (const auto input = index.Find(*key.Backup)) {
                return {Kind::BackupIsInput, i, *input};
            }
        }
        for (std::size_t j = 0; j < outputs.size(); ++j) {
            if (j == i) {
                continue;
            }
            // Outputs written one after the other through the same open descriptor (standard
            // output named twice) append to it: no clash.
            if (j > i && !(key.Stream && keys[j].Stream) && SameFile(key.File, keys[j].File)) {
                return {Kind::TwoOutputs, i, j};
            }
            if (keys[j].Backup && SameFile(key.File, *keys[j].Backup)) {
                return {Kind::OutputIsBackup, i, j};
            }
        }
        if (rules.IsProtected && key.File.Exists && key.File.Regular &&
            std::find(rules.ProtectedWriters.begin(), rules.ProtectedWriters.end(),
                      outputs[i].Role) == rules.ProtectedWriters.end() &&
            rules.IsProtected(outputs[i].Name)) {
            return {Kind::ProtectedOverwrite, i, 0};
        }
    }
    return {};
}

std::string FileClashMessage(const FileClash &clash, const std::vector<CommandFile> &outputs,
                             const std::vector<CommandFile> &inputs,
                             const std::function<std::string(const std::string &)> &shownRole,
                             const std::function<std::string(const std::string &)> &shownName,
                             const std::string &protectedText)
{
    using Kind = FileClash::Kind;
    if (clash.What == Kind::None) {
        return {};
    }
    const CommandFile &output = outputs[clash.Output];
    const auto named = [&](const CommandFile &file) {
        return shownRole(file.Role) + " " + shownName(file.Name);
    };
    if (clash.What == Kind::ProtectedOverwrite) {
        return named(output) + ": " + protectedText + ".";
    }
    if (clash.What == Kind::OutputIsProgram) {
        return named(output) + ": " + vertaal("base", "het programma zelf, dat nu draait") + ".";
    }
    std::string what;
    const CommandFile *other = &outputs[clash.Other];
    switch (clash.What) {
    case Kind::OutputIsInput:
        what = vertaal("base", "De uitvoer zou een bestand overschrijven dat de opdracht leest");
        other = &inputs[clash.Other];
        break;
    case Kind::BackupIsInput:
        what = vertaal("base", "De reservekopie van de uitvoer zou een bestand overschrijven dat "
                               "de opdracht leest");
        other = &inputs[clash.Other];
        break;
    case Kind::TwoOutputs:
        what = vertaal("base", "Twee uitvoeren in één bestand");
        break;
    case Kind::OutputIsBackup:
        what = vertaal("base", "De uitvoer is de reservekopie van een andere uitvoer");
        break;
    case Kind::OutputIsInputBackup:
        what =
            vertaal("base", "De uitvoer is de reservekopie van een bestand dat de opdracht leest");
        other = &inputs[clash.Other];
        break;
    case Kind::None:
    case Kind::ProtectedOverwrite:
    case Kind::OutputIsProgram:
        break;
    }
    return what + ": " + named(output) + " " + vertaal("base", "en") + " " + named(*other) + ".";
}

} // namespace kelvo
