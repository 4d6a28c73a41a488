#include "macro/macrotrust.h"

#include "base/download.h"
#include "base/fileutils.h"
#include "base/safefile.h"
#include "base/sha256.h"
#include "base/utils.h"
#include "base/vertaal.h"
#include "macro/macrostatements.h"

#include <filesystem>
#include <sys/stat.h>

namespace kelvo {

namespace {

// The digests file holds one line of 65 bytes per macro; far more than anyone saves.
constexpr std::uintmax_t MaxDigestsBytes = 16u * 1024 * 1024;

// The digest of a macro: of its lines, each ended by a line feed, so that the same macro saved
// in another encoding or with other line ends is the same.
std::string DigestOf(const TStringList &lines)
{
    std::string text;
    for (const std::string &line : lines) {
        text += line;
        text += '\n';
    }
    return Sha256Hex(text);
}

// The remembered digests as they stand in the file (empty when there is none).
std::string ReadDigests()
{
    std::string bytes;
    const std::string file = TrustedMacrosFile();
    if (!file.empty())
        ReadWholeFile(file, bytes, MaxDigestsBytes);
    return bytes;
}

bool Holds(const std::string &digests, const std::string &digest)
{
    for (std::size_t at = digests.find(digest); at != std::string::npos;
         at = digests.find(digest, at + 1)) {
        const bool starts = at == 0 || digests[at - 1] == '\n';
        const std::size_t end = at + digest.size();
        if (starts && (end == digests.size() || digests[end] == '\n'))
            return true;
    }
    return false;
}

} // namespace

std::string TrustedMacrosFile()
{
    const std::string folder = ConfigFolder();
    return folder.empty() ? std::string() : folder + "/trusted-macros";
}

bool IsTrustedMacro(const TStringList &lines)
{
    return Holds(ReadDigests(), DigestOf(lines));
}

bool TrustMacro(const TStringList &lines, std::string &reason)
{
    const std::string file = TrustedMacrosFile();
    if (file.empty()) {
        reason = vertaal("macro", "Er is geen map voor de instellingen van de gebruiker");
        return false;
    }
    const std::string digest = DigestOf(lines);
    std::string digests = ReadDigests();
    if (Holds(digests, digest))
        return true;
    if (!digests.empty() && digests.back() != '\n')
        digests += '\n';
    digests += digest + '\n';
    // The folder readable by this user only, as the settings folder is.
    const std::string folder = ConfigFolder();
    std::error_code ignored;
    if (!std::filesystem::is_directory(folder, ignored)) {
        std::filesystem::create_directories(folder, ignored);
        ::chmod(folder.c_str(), 0700);
    }
    return ReplaceFileSafely(file, digests, ReplaceFileOptions{}, reason);
}

bool MayRunMacroFile(const std::string &fileName, UserMessagePort &port)
{
    TStringList lines;
    if (!LoadMacroFile(lines, fileName) || IsTrustedMacro(lines))
        return true;
    const std::string question = WithArg(
        vertaal("macro", "De macro %1 is niet op deze computer gemaakt of eerder bevestigd.\n\n"
                         "Een macrobestand werkt als een programma van u: het leest en schrijft "
                         "bestanden met al uw rechten. Voer het alleen uit als u weet van wie het "
                         "komt en wat het doet.\n\nDe macro uitvoeren?"),
        fileName);
    if (port.MessageDlg(question, MsgDlgType::Warning, mb::Yes | mb::No | mb::DefaultNo, 0) !=
        mr::Yes)
        return false;
    // Not remembered (no settings folder, a full disk): asked again next time.
    std::string reason;
    TrustMacro(lines, reason);
    return true;
}

} // namespace kelvo
