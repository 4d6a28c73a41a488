#include "locationfile/loadnetwerk.h"

#include "base/fileutils.h"
#include "base/mappedbytes.h"
#include "base/utils.h"
#include "base/vertaal.h"
#include "locationfile/codepage.h"
#include "locationfile/leesutil.h"
#include "locationfile/loadk1.h"
#include "locationfile/loadk24.h"
#include "locationfile/locationstart.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <new>
#include <vector>

namespace kelvo {

namespace {

std::string OpenError(const std::string &fileName)
{
    return vertaal("locationfile", "Fout bij openen") + " " + fileName + ".";
}

// A tag as it may be shown: the bytes as UTF-8, or read in the ANSI code page when they are not.
std::string ShownTag(std::string_view tag)
{
    return IsValidUtf8(tag) ? std::string(tag) : AnsiToUtf8(tag);
}

std::string FolderOf(const std::string &fileName)
{
    if (fileName.empty()) {
        return {};
    }
    const std::filesystem::path parent = std::filesystem::path(fileName).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

} // namespace

std::int32_t GetLocatieVersie(std::string_view tag)
{
    const std::string up = UpperStr(tag);
    if (up.size() == 13 && up.starts_with("[VERSION ") && up.ends_with(".0]") && up[9] >= '1' &&
        up[9] <= '9') {
        return lvK1;
    }
    if (up == "K2.0B" || up == "K2.0") {
        return lvK20;
    }
    if (up == "K2.1") {
        return lvK21;
    }
    if (up == "K2.2") {
        return lvK22;
    }
    if (up == "K2.3A" || up == "K2.3") {
        return lvK23;
    }
    if (up == "K2.4") {
        return lvK24;
    }
    return lvOnbekend;
}

bool IsNieuwereLocatieVersie(std::string_view tag)
{
    const std::string shape = MaskDigits(tag);
    if (shape != "K9.9" && shape != "K9.99") {
        return false;
    }
    static constexpr std::array<std::string_view, 14> Newer{
        "K2.7", "K2.8", "K2.9", "K2.10", "K2.11", "K2.12", "K2.13",
        "K3.0", "K3.1", "K3.2", "K3.3",  "K3.4",  "K3.5",  "K3.6"};
    for (std::string_view n : Newer) {
        if (tag == n) {
            return true;
        }
    }
    return false;
}

void SplitLines(std::string_view text, TStringList &lines)
{
    std::size_t pos = 0;
    std::string_view line;
    while (NextRawLine(text, pos, line)) {
        lines.emplace_back(line);
    }
}

namespace {

// The text of a file's bytes: the bytes themselves (without a byte-order mark) when they are
// UTF-8, else their conversion from the ANSI code page, kept in `storage`. A byte-order mark
// selects UTF-8. False when UTF-8 is asked for and the bytes are not valid UTF-8.
bool DecodeFileText(std::string_view bytes, bool utf8, std::string &storage, std::string_view &text)
{
    if (StartsWithBom(bytes)) {
        bytes.remove_prefix(Utf8Bom.size());
        utf8 = true;
    }
    if (utf8) {
        if (!IsValidUtf8(bytes)) {
            return false;
        }
        text = bytes;
        return true;
    }
    // Text in ASCII alone reads the same in both: it is used as it stands, not copied.
    if (std::all_of(bytes.begin(), bytes.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        text = bytes;
        return true;
    }
    storage = AnsiToUtf8(bytes);
    text = storage;
    return true;
}

} // namespace

bool DecodeFileLines(TStringList &lines, std::string_view bytes, bool utf8)
{
    lines.clear();
    std::string storage;
    std::string_view text;
    if (!DecodeFileText(bytes, utf8, storage, text)) {
        return false;
    }
    SplitLines(text, lines);
    return true;
}

bool LoadFileLines(TStringList &lines, const std::string &fileName, bool utf8)
{
    std::string bytes;
    if (ReadWholeFile(fileName, bytes) != FileRead::Ok) {
        lines.clear();
        return false;
    }
    return DecodeFileLines(lines, bytes, utf8);
}

namespace {

// The location version of the tag; lvOnbekend with the messages of a tag that is none.
std::int32_t CheckVersionTag(std::string_view tag, TStringList &messages)
{
    const std::int32_t versie = GetLocatieVersie(tag);
    if (versie == lvOnbekend) {
        const std::string shown = ShownTag(tag);
        if (IsNieuwereLocatieVersie(tag)) {
            messages.push_back(vertaal("locationfile", "Nieuwere locatieversie") + ": " + shown +
                               ".");
            messages.push_back(
                vertaal("locationfile", "Installeer een nieuwe versie van het programma") + ".");
        } else if (const std::string shape = MaskDigits(tag); shape == "K9.9" || shape == "K9.99") {
            messages.push_back(vertaal("locationfile", "Onbekende locatieversie") + ": " + shown);
        } else {
            messages.push_back(vertaal("locationfile", "Onjuiste locatieversie") + ": " +
                               LeftChars(shown, 15));
        }
    }
    return versie;
}

// The tag of the first line that counts in the bytes (after a byte-order mark).
std::string_view FirstTag(std::string_view bytes)
{
    return ReadLocationStart(bytes).Tag;
}

std::int32_t LoadBytes(TNetwerk &netwerk, std::string_view bytes, const std::string &fileName,
                       TStringList &messages, TStringList *warnings,
                       const TypeLibraryIndex *library)
{
    const LocationStart start = ReadLocationStart(bytes);
    const std::int32_t versie = CheckVersionTag(start.Tag, messages);
    if (versie == lvOnbekend) {
        return lnNietGelezen;
    }
    if (!IsLocationStart(start)) {
        messages.push_back(vertaal("locationfile", "Geen locatie") + ".");
        return lnNietGelezen;
    }

    // The current version is UTF-8; the older ones are in the ANSI code page unless a
    // byte-order mark says otherwise. Bytes that are not valid UTF-8 (a file saved by another
    // tool) are read in the ANSI code page.
    const bool utf8 = start.Bom || versie == lvK24;
    std::string converted;
    std::string_view text;
    if (!DecodeFileText(bytes, utf8, converted, text) &&
        !DecodeFileText(start.Body, false, converted, text)) {
        messages.push_back(OpenError(fileName));
        return lnNietGelezen;
    }

    bool problems = false;
    if (versie == lvK1) {
        LoadNetwerkK1Text(text, netwerk, messages, problems, warnings, library);
    } else {
        // The sectioned versions take the lines from the text as they read them.
        const K2Versie k2 = versie == lvK20   ? K2Versie::K20
                            : versie == lvK21 ? K2Versie::K21
                            : versie == lvK22 ? K2Versie::K22
                            : versie == lvK23 ? K2Versie::K23
                                              : K2Versie::K24;
        LoadNetwerkK2Text(k2, text, netwerk, messages, problems, FolderOf(fileName), warnings,
                          library);
    }
    netwerk.FileNaam = fileName;
    return problems ? lnMetProblemen : lnGelezen;
}

// How many of a file's first bytes are looked at for its version line before it is read whole.
constexpr std::size_t HeadBytes = 65536;

// The first bytes of a regular file, read before the whole file so that a file that is no
// location is refused at once, however large; empty for anything else (a pipe is not read twice).
std::string FileHead(const std::string &fileName)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(fileName, ec)) {
        return {};
    }
    std::ifstream in(fileName, std::ios::binary);
    std::string head(HeadBytes, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    return head;
}

// True, with the version's message, when the first bytes of a file show a version line that no
// location has. `whole`: the bytes are the whole file; otherwise they are its first HeadBytes,
// and a version line that the end of these bytes cuts off (the tag "K2.4" read as "K2." when
// comment lines fill the head up to it) is left to the whole file.
bool RefusedByVersionLine(std::string_view head, bool whole, TStringList &messages)
{
    if (head.empty()) {
        return false;
    }
    const LocationStart start = ReadLocationStart(head, whole);
    return start.Complete && !start.Tag.empty() &&
           CheckVersionTag(start.Tag, messages) == lvOnbekend;
}

// The position of the first NUL byte, which no location file holds (a text file that was
// overwritten with zeros, or garbage after a location); npos when there is none.
std::size_t FirstNul(std::string_view bytes)
{
    if (bytes.empty()) {
        return std::string_view::npos;
    }
    const void *nul = std::memchr(bytes.data(), '\0', bytes.size());
    return nul == nullptr ? std::string_view::npos
                          : static_cast<std::size_t>(static_cast<const char *>(nul) - bytes.data());
}

std::string OutOfMemory(const std::string &fileName)
{
    return vertaal("locationfile", "Onvoldoende geheugen bij het lezen van") + " " +
           (fileName.empty() ? vertaal("locationfile", "de locatie") : fileName) + ".";
}

// True, with its message, when the bytes (all of a file, or its first bytes) hold a NUL byte: the
// message of the version line before it when that is none a location has, else (also when
// nothing comes before it: a file of zeros) the NUL byte's position.
bool RefusedByNul(std::string_view bytes, TStringList &messages)
{
    const std::size_t nul = FirstNul(bytes);
    if (nul == std::string_view::npos) {
        return false;
    }
    const std::string_view tag = FirstTag(bytes.substr(0, nul));
    if (tag.empty() || CheckVersionTag(tag, messages) != lvOnbekend) {
        messages.push_back(WithArgs(vertaal("locationfile", "Geen locatie: een NUL-byte op "
                                                            "positie %1 (geen tekst)"),
                                    {std::to_string(nul)}) +
                           ".");
    }
    return true;
}

// True, with the messages the whole file would get, when the first bytes of a file (up to
// HeadBytes; `whole`: all of it) already refuse it: a NUL byte, or a version line that no
// location has.
bool RefusedByHead(std::string_view head, bool whole, TStringList &messages)
{
    return RefusedByNul(head, messages) || RefusedByVersionLine(head, whole, messages);
}

// Reads the bytes as a location: refused with its message when they hold a NUL byte; out of
// memory said as such.
std::int32_t LoadCheckedBytes(TNetwerk &netwerk, std::string_view bytes,
                              const std::string &fileName, TStringList &messages,
                              TStringList *warnings, const TypeLibraryIndex *library)
{
    if (RefusedByNul(bytes, messages)) {
        return lnNietGelezen;
    }
    try {
        return LoadBytes(netwerk, bytes, fileName, messages, warnings, library);
    } catch (const std::bad_alloc &) {
        messages.push_back(OutOfMemory(fileName));
        return lnNietGelezen;
    }
}

// Reads the bytes of a file as a location; an error while reading said with its text.
std::int32_t LoadReadFile(TNetwerk &netwerk, std::string_view bytes, const std::string &fileName,
                          TStringList &messages, TStringList *warnings,
                          const TypeLibraryIndex *library)
{
    try {
        return LoadCheckedBytes(netwerk, bytes, fileName, messages, warnings, library);
    } catch (const std::exception &e) {
        messages.push_back(vertaal("locationfile", "Fout bij het lezen van het locatiebestand") +
                           ": " + e.what());
        return lnNietGelezen;
    }
}

std::int32_t LoadFile(TNetwerk &netwerk, const std::string &fileName, TStringList &messages,
                      TStringList *warnings, const TypeLibraryIndex *library)
{
    std::string bytes;
    // A file no larger than the head (a location as users draw them) is read in one go, with one
    // open, and its version line checked in its bytes, as the head of a larger one would be.
    try {
        if (ReadWholeFile(fileName, bytes, HeadBytes) == FileRead::Ok) {
            if (RefusedByVersionLine(bytes, true, messages)) {
                return lnNietGelezen;
            }
            return LoadReadFile(netwerk, bytes, fileName, messages, warnings, library);
        }
    } catch (const std::bad_alloc &) {
        // Said below, after the head has been looked at.
    }
    bytes.clear();
    // A larger file, or one that could not be read so: the version line first, so that a file
    // that is no location is not read whole.
    const std::string head = FileHead(fileName);
    if (RefusedByVersionLine(head, head.size() < HeadBytes, messages)) {
        return lnNietGelezen;
    }
    std::error_code ec;
    if (const std::uintmax_t size = std::filesystem::file_size(fileName, ec);
        !ec && size > MaxLocationFileBytes) {
        messages.push_back(OpenError(fileName));
        messages.push_back(vertaal("locationfile", "Het locatiebestand is te groot") + ": " +
                           MebibyteText(size) + "; " + vertaal("locationfile", "de grens is") +
                           " " + MebibyteText(MaxLocationFileBytes) + ".");
        return lnNietGelezen;
    }
    // A NUL byte in the head refuses the file before the rest is read.
    if (RefusedByNul(head, messages)) {
        return lnNietGelezen;
    }
    FileRead read = FileRead::Unreadable;
    try {
        read = ReadWholeFile(fileName, bytes, MaxLocationFileBytes);
    } catch (const std::bad_alloc &) {
        messages.push_back(OutOfMemory(fileName));
        return lnNietGelezen;
    }
    switch (read) {
    case FileRead::Missing:
        messages.push_back(OpenError(fileName));
        messages.push_back(vertaal("locationfile", "Het locatiebestand bestaat niet."));
        return lnNietGelezen;
    case FileRead::Unreadable:
        messages.push_back(OpenError(fileName));
        messages.push_back(vertaal("locationfile", "Het locatiebestand kan niet worden gelezen."));
        return lnNietGelezen;
    case FileRead::Ok:
        break;
    }
    return LoadReadFile(netwerk, bytes, fileName, messages, warnings, library);
}

} // namespace

std::int32_t LoadNetwerkFromBytes(TNetwerk &netwerk, std::string_view bytes,
                                  const std::string &fileName, TStringList &messages)
{
    messages.clear();
    return LoadCheckedBytes(netwerk, bytes, fileName, messages, nullptr, nullptr);
}

std::int32_t LoadNetwerkFromBytes(TNetwerk &netwerk, std::string_view bytes,
                                  const std::string &fileName, TStringList &messages,
                                  TStringList &warnings)
{
    messages.clear();
    warnings.clear();
    return LoadCheckedBytes(netwerk, bytes, fileName, messages, &warnings, nullptr);
}

std::int32_t LoadNetwerkFromDescriptor(TNetwerk &netwerk, int fd, TStringList &messages,
                                       DescriptorRead &read)
{
    messages.clear();
    read = DescriptorRead::Read;
    // A pipe's bytes grow in one mapping: reading them takes no more memory than they are.
    MappedBytes bytes;
    try {
        bool ended = false;
        if (!bytes.ReadFrom(fd, HeadBytes, ended)) {
            read = DescriptorRead::Unreadable;
            return lnNietGelezen;
        }
        if (!ended) {
            // More may follow: the head first, as a large file's, then the rest up to the limit.
            if (RefusedByHead(bytes.View(), false, messages)) {
                return lnNietGelezen;
            }
            // Refused one byte past the limit, having held no more than the limit and a page.
            if (!bytes.ReadFrom(
                    fd, static_cast<std::size_t>(MaxLocationFileBytes) - bytes.Size() + 1, ended)) {
                read = DescriptorRead::Unreadable;
                return lnNietGelezen;
            }
            if (bytes.Size() > MaxLocationFileBytes) {
                read = DescriptorRead::TooLarge;
                return lnNietGelezen;
            }
        }
    } catch (const std::bad_alloc &) {
        messages.push_back(OutOfMemory({}));
        return lnNietGelezen;
    }
    return LoadCheckedBytes(netwerk, bytes.View(), {}, messages, nullptr, nullptr);
}

std::int32_t LoadNetwerk(TNetwerk &netwerk, const std::string &fileName, TStringList &messages)
{
    messages.clear();
    return LoadFile(netwerk, fileName, messages, nullptr, nullptr);
}

std::int32_t LoadNetwerk(TNetwerk &netwerk, const std::string &fileName, TStringList &messages,
                         TStringList &warnings)
{
    messages.clear();
    warnings.clear();
    return LoadFile(netwerk, fileName, messages, &warnings, nullptr);
}

std::int32_t LoadNetwerk(TNetwerk &netwerk, const std::string &fileName, TStringList &messages,
                         const TypeLibraryIndex &library)
{
    messages.clear();
    return LoadFile(netwerk, fileName, messages, nullptr, &library);
}

} // namespace kelvo
