/*
 * Turns a host and a remote name into FTP addresses and sends one local file there through
 * libcurl. FtpUpload first has MakeFtpAddress check and split the input, so that a bad host or
 * name fails before the file is opened or libcurl is loaded. The data is stored under a temporary
 * name and renamed by commands that run after the transfer; when such a command is refused, a
 * second request on the same handle deletes the old file and renames again. The progress callback
 * and FtpUpload share a ProgressState, which tells a stop by the caller from a failure.
 */
#include "base/ftpupload.h"

#include "base/curlapi.h"
#include "base/utils.h"
#include "base/vertaal.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <mutex>
#include <sys/stat.h>
#include <vector>

namespace kelvo {

namespace {

// Changes only the letters A to Z, whatever the locale, and keeps the length, so positions found
// in the result also hold in the original text.
std::string Lower(std::string_view text)
{
    std::string out(text);
    for (char &c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Percent-encodes everything but the unreserved characters of an address.
std::string EscapeSegment(std::string_view segment)
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string out;
    // The bytes are taken as unsigned so that one above 0x7F gives a table index from 0 to 15
    // below. A "/" would be encoded too, which is why the caller passes one path segment at a
    // time.
    for (unsigned char c : segment) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // The high half of the byte comes first: a blank (0x20) gives "%20", the byte 0xC3
            // gives "%C3".
            out += Hex[c >> 4];
            out += Hex[c & 0x0F];
        }
    }
    return out;
}

// FTP commands are lines of text, so a line break inside a name would end the command that carries
// it early.
bool HasControlCharacter(std::string_view text)
{
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7F)
            return true;
    return false;
}

std::string InvalidHost(const std::string &host)
{
    return vertaal("model", "Ongeldige host:") + " " + host;
}

// Owns a libcurl string list. A request is given only the pointer, so the object must live until
// that request has run.
struct CurlList {
    curl_slist *List = nullptr;
    ~CurlList() { curlapi::Get().slist_free_all(List); }
    void Add(const std::string &line) { List = curlapi::Get().slist_append(List, line.c_str()); }
};

// Progress is borrowed from the caller of FtpUpload. Stopped is set when that function answers
// false, since libcurl itself reports only an aborted transfer.
struct ProgressState {
    const FtpProgress *Progress = nullptr;
    bool Stopped = false;
};

int OnProgress(void *user, curl_off_t, curl_off_t, curl_off_t total, curl_off_t sent)
{
    auto *state = static_cast<ProgressState *>(user);
    // An empty function counts as no progress wanted. A return value other than 0 makes libcurl
    // abort the transfer.
    if (state->Progress != nullptr && *state->Progress &&
        !(*state->Progress)(static_cast<std::int64_t>(sent), static_cast<std::int64_t>(total))) {
        state->Stopped = true;
        return 1;
    }
    return 0;
}

// The options of both requests of an upload: the login, encryption and certificate checks, the
// limits and no signals (uploads run on worker threads).
void SetSessionOptions(curlapi::TransferOptions &set, const FtpUploadRequest &request,
                       const FtpAddress &address, char *errorBuffer)
{
    set.Set(CURLOPT_PROTOCOLS_STR, "ftp,ftps")
        .Set(CURLOPT_NOSIGNAL, 1L)
        .Set(CURLOPT_ERRORBUFFER, errorBuffer)
        .Set(CURLOPT_USERNAME, request.UserName.c_str())
        .Set(CURLOPT_PASSWORD, request.Password.c_str());
    if (address.RequireTls)
        set.Set(CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    set.Set(CURLOPT_SSL_VERIFYPEER, 1L).Set(CURLOPT_SSL_VERIFYHOST, 2L);
    if (!request.CaFile.empty())
        set.Set(CURLOPT_CAINFO, request.CaFile.c_str());
    // The stall limit is set twice because the two options watch different things: the wait for
    // the server's reply to a command, and a transfer that moves less than one byte per second.
    set.Set(CURLOPT_CONNECTTIMEOUT, request.ConnectTimeoutSeconds)
        .Set(CURLOPT_SERVER_RESPONSE_TIMEOUT, request.StallTimeoutSeconds)
        .Set(CURLOPT_LOW_SPEED_LIMIT, 1L)
        .Set(CURLOPT_LOW_SPEED_TIME, request.StallTimeoutSeconds);
}

std::string ReasonOf(CURLcode rc, const char *errorBuffer)
{
    // The buffer holds the text of this particular failure; when libcurl left it empty, the
    // general text for the code stands in.
    const std::string detail = errorBuffer[0] != '\0'
                                   ? std::string(errorBuffer)
                                   : std::string(curlapi::Get().easy_strerror(rc));
    switch (rc) {
    case CURLE_LOGIN_DENIED:
        return vertaal("model", "De server weigert de gebruikersnaam of het wachtwoord.");
    case CURLE_USE_SSL_FAILED:
        return vertaal("model", "De server biedt geen versleutelde verbinding (TLS). Een "
                                "onversleutelde verbinding kiest u met \"ftp://\" voor de host.");
    case CURLE_PEER_FAILED_VERIFICATION:
        return vertaal("model", "Het certificaat van de server wordt niet vertrouwd.") + " " +
               detail;
    case CURLE_SSL_CACERT_BADFILE:
        // No bundle of trusted certificates (the package ca-certificates), or one that cannot be
        // read: no server can be checked, whatever it presents.
        return vertaal("model", "De certificaten van dit systeem zijn niet te lezen:") + " " +
               detail;
    case CURLE_OPERATION_TIMEDOUT:
        return vertaal("model", "De server antwoordt niet op tijd.") + " " + detail;
    default:
        return detail;
    }
}

} // namespace

bool MakeFtpAddress(const std::string &host, const std::string &remoteName, FtpAddress &address,
                    std::string &reason)
{
    // Clears what an earlier call left. After a false return the address may be partly filled and
    // must not be used.
    address = FtpAddress{};
    const std::string trimmed = Trim(host);
    std::string authority = trimmed;
    std::string scheme = "ftp";
    const std::string lower = Lower(trimmed);
    if (lower.starts_with("ftps://")) {
        scheme = "ftps";
        authority = trimmed.substr(7);
        address.ImplicitTls = true;
    } else if (lower.starts_with("ftp://")) {
        authority = trimmed.substr(6);
        address.RequireTls = false;
    } else if (lower.find("://") != std::string::npos) {
        reason = InvalidHost(trimmed);
        return false;
    }
    if (authority.ends_with('/'))
        authority.pop_back();
    if (authority.empty()) {
        reason = vertaal("model", "Er is geen host opgegeven.");
        return false;
    }
    // A login or a path belongs in their own fields, never in the address.
    if (authority.find_first_of("/@?# \\") != std::string::npos || HasControlCharacter(authority)) {
        reason = InvalidHost(trimmed);
        return false;
    }
    if (HasControlCharacter(remoteName)) {
        reason = vertaal("model", "Ongeldige naam op de server:") + " " + remoteName;
        return false;
    }

    std::vector<std::string> segments;
    std::size_t from = 0;
    // Empty segments are skipped, so "a//b.txt" gives "a" and "b.txt". At the last segment slash
    // becomes the text's size and from passes it, which ends the loop.
    while (from <= remoteName.size()) {
        std::size_t slash = remoteName.find('/', from);
        if (slash == std::string::npos)
            slash = remoteName.size();
        if (slash > from)
            segments.push_back(remoteName.substr(from, slash - from));
        from = slash + 1;
    }
    // The second test is needed for a name such as "a/", which does give a segment but names a
    // folder and no file.
    if (segments.empty() || remoteName.ends_with('/')) {
        reason = vertaal("model", "Ongeldige naam op de server:") + " " + remoteName;
        return false;
    }
    address.FileName = segments.back();
    segments.pop_back();
    address.TempFileName = "." + address.FileName + ".part";

    const bool absolute = remoteName.starts_with('/');
    // "%2F" as the first segment makes the server start in its root instead of the folder the
    // login starts in.
    std::string folderPath = "/";
    // "/c.txt" leaves no folder segments, so the slash after "%2F" has to be added here; otherwise
    // the loop below supplies it.
    if (absolute) {
        folderPath += segments.empty() ? "%2F/" : "%2F";
    }
    // Builds the folder twice, escaped for the address and plain for commands. "/a b/c.txt" gives
    // the path "/%2Fa%20b/" and the Folder "/a b"; "a/b/c.txt" gives "/a/b/" and "a/b".
    for (std::size_t i = 0; i < segments.size(); ++i) {
        folderPath += EscapeSegment(segments[i]) + "/";
        address.Folder += (i > 0 || absolute ? "/" : "") + segments[i];
    }
    if (absolute && segments.empty())
        address.Folder = "/";
    address.FolderUrl = scheme + "://" + authority + folderPath;
    address.Url = address.FolderUrl + EscapeSegment(address.TempFileName);
    return true;
}

FtpUploadResult FtpUpload(const FtpUploadRequest &request, std::string &reason,
                          const FtpProgress &progress)
{
    reason.clear();
    try {
        FtpAddress address;
        if (!MakeFtpAddress(request.Host, request.RemoteName, address, reason))
            return FtpUploadResult::Failed;

        // The size is asked of the open file rather than of its name, so it belongs to the same
        // file the data is read from.
        struct stat info {};
        // Declared before the curl handle and therefore closed after it, as the handle reads from
        // this file.
        std::unique_ptr<FILE, int (*)(FILE *)> file(std::fopen(request.LocalFile.c_str(), "rb"),
                                                    &std::fclose);
        if (file == nullptr || ::fstat(::fileno(file.get()), &info) != 0) {
            reason = vertaal("model", "Bestand kan niet worden geopend") + ": " +
                     request.LocalFile + " (" + std::strerror(errno) + ")";
            return FtpUploadResult::Failed;
        }

        if (!curlapi::Load(reason))
            return FtpUploadResult::Failed;
        std::unique_ptr<CURL, void (*)(CURL *)> curl(curlapi::Get().easy_init(),
                                                     curlapi::Get().easy_cleanup);
        if (curl == nullptr) {
            reason = curlapi::Get().easy_strerror(CURLE_FAILED_INIT);
            return FtpUploadResult::Failed;
        }
        char errorBuffer[CURL_ERROR_SIZE] = {};
        ProgressState state{&progress, false};

        // The file goes up under its temporary name; once it is complete it is renamed in its
        // folder, so that nobody sees a half-written file under the final name.
        CurlList rename;
        // RNTO must directly follow RNFR. Bare names are enough, because the upload has already
        // moved the connection into the target folder.
        rename.Add("RNFR " + address.TempFileName);
        rename.Add("RNTO " + address.FileName);
        curlapi::TransferOptions set(curl.get());
        SetSessionOptions(set, request, address, errorBuffer);
        set.Set(CURLOPT_URL, address.Url.c_str())
            .Set(CURLOPT_UPLOAD, 1L)
            .Set(CURLOPT_READDATA, file.get())
            .Set(CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(info.st_size))
            .Set(CURLOPT_POSTQUOTE, rename.List)
            .Set(CURLOPT_NOPROGRESS, 0L)
            .Set(CURLOPT_XFERINFOFUNCTION, OnProgress)
            .Set(CURLOPT_XFERINFODATA, &state);
        // A failed option is noticed here, before anything is sent: a request must not run
        // without, say, its TLS setting.
        if (!set.AllSet()) {
            reason = set.Problem();
            return FtpUploadResult::Failed;
        }
        CURLcode rc = curlapi::Get().easy_perform(curl.get());
        // Tested before rc, because a stop also comes back as an error code and would otherwise be
        // reported as Failed.
        if (state.Stopped)
            return FtpUploadResult::Stopped;

        if (rc == CURLE_QUOTE_ERROR) {
            // Uploaded, but not renamed: a server that will not rename over an existing file.
            // The old file goes first, in the same folder.
            CurlList replace;
            // The leading "*" tells libcurl to carry on when this command fails, for instance
            // because there is no old file to delete. The rename commands lack it, so their
            // failure still counts.
            replace.Add("*DELE " + address.FileName);
            replace.Add("RNFR " + address.TempFileName);
            replace.Add("RNTO " + address.FileName);
            // Cleared so that the text of the refused rename is not reported for the second
            // request.
            errorBuffer[0] = '\0';
            // The second request sends no data: the address is now the folder, and NOBODY
            // suppresses its listing, so only the commands run. The login, TLS and time limits set
            // earlier on the handle stay in force.
            set.Set(CURLOPT_URL, address.FolderUrl.c_str())
                .Set(CURLOPT_UPLOAD, 0L)
                .Set(CURLOPT_NOBODY, 1L)
                .Set(CURLOPT_POSTQUOTE, replace.List);
            if (!set.AllSet()) {
                reason = set.Problem();
                return FtpUploadResult::Failed;
            }
            rc = curlapi::Get().easy_perform(curl.get());
        }
        if (rc != CURLE_OK) {
            reason = ReasonOf(rc, errorBuffer);
            return FtpUploadResult::Failed;
        }
        return FtpUploadResult::Ok;
    } catch (const std::exception &e) {
        reason = e.what();
        return FtpUploadResult::Failed;
    }
}

} // namespace kelvo
