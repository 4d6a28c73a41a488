#include "base/download.h"

#include "base/curlapi.h"
#include "base/fileutils.h"
#include "base/utils.h"
#include "base/vertaal.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace kelvo {

namespace {

// "file:///a/b%20c" -> "/a/b c"; "file://localhost/a" -> "/a".
std::string PathOfFileUrl(std::string_view url)
{
    std::string_view rest = url.substr(std::strlen("file://"));
    if (rest.starts_with("localhost/"))
        rest.remove_prefix(std::strlen("localhost"));
    std::string path;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] == '%' && i + 2 < rest.size()) {
            int hi = HexDigitValue(rest[i + 1]);
            int lo = HexDigitValue(rest[i + 2]);
            if (hi >= 0 && lo >= 0) {
                path += static_cast<char>(hi * 16 + lo);
                i += 2;
                continue;
            }
        }
        path += rest[i];
    }
    return path;
}

// A file name for the cache: a hash of the whole address (so two addresses never share a
// file) followed by the address's last part with unsafe characters replaced.
std::string CacheNameOf(const std::string &url)
{
    uint64_t hash = 1469598103934665603ull; // FNV-1a
    for (unsigned char c : url) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    std::string base = url;
    auto cut = base.find_first_of("?#");
    if (cut != std::string::npos)
        base.erase(cut);
    auto slash = base.rfind('/');
    base = slash == std::string::npos ? std::string() : base.substr(slash + 1);
    std::string safe;
    for (char c : base) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  c == '.' || c == '-' || c == '_';
        safe += ok ? c : '_';
    }
    if (safe.size() > 100)
        safe.erase(0, safe.size() - 100);
    if (safe.empty() || safe == "." || safe == "..")
        safe = "download";
    char prefix[24];
    std::snprintf(prefix, sizeof prefix, "%016llx_", static_cast<unsigned long long>(hash));
    return prefix + safe;
}

bool MakeFolders(const std::string &folder)
{
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec)
        return false;
    ::chmod(folder.c_str(), 0700);
    return std::filesystem::is_directory(folder, ec);
}

struct Sink {
    FILE *File = nullptr;
    long long Written = 0;
    long long Max = 0;
    bool TooLarge = false;
    bool WriteFailed = false;
    const std::function<bool(long long, long long)> *Progress = nullptr;
    bool Stopped = false;
};

// curl's progress report: handed on to the download's Progress, whose false stops the transfer.
int ReportProgress(void *user, curl_off_t total, curl_off_t received, curl_off_t, curl_off_t)
{
    auto *sink = static_cast<Sink *>(user);
    if (sink->Progress == nullptr || !*sink->Progress) {
        return 0;
    }
    bool goOn = true;
    try {
        goOn = (*sink->Progress)(static_cast<long long>(received), static_cast<long long>(total));
    } catch (...) {
        goOn = false;
    }
    sink->Stopped = !goOn;
    return goOn ? 0 : 1;
}

size_t WriteToSink(char *data, size_t size, size_t count, void *user)
{
    auto *sink = static_cast<Sink *>(user);
    size_t bytes = size * count;
    if (sink->Written + static_cast<long long>(bytes) > sink->Max) {
        sink->TooLarge = true;
        return 0;
    }
    if (std::fwrite(data, 1, bytes, sink->File) != bytes) {
        sink->WriteFailed = true;
        return 0;
    }
    sink->Written += static_cast<long long>(bytes);
    return bytes;
}

// The address, the protocols it and its redirections may use (at most 10 of them, none weaker
// than the address's own), HTTP errors as failures, and no signals (transfers run on worker
// threads).
void SetTransferOptions(curlapi::TransferOptions &options, const std::string &url,
                        const char *protocols)
{
    // Kept alive until the transfer has taken it (curl copies option strings).
    const std::string redirects = RedirectProtocolsFor(url, protocols);
    options.Set(CURLOPT_URL, url.c_str())
        .Set(CURLOPT_PROTOCOLS_STR, protocols)
        .Set(CURLOPT_REDIR_PROTOCOLS_STR, redirects.c_str())
        .Set(CURLOPT_FOLLOWLOCATION, 1L)
        .Set(CURLOPT_MAXREDIRS, 10L)
        .Set(CURLOPT_FAILONERROR, 1L)
        .Set(CURLOPT_NOSIGNAL, 1L);
}

bool Download(const std::string &url, std::string &localFile, std::string &error,
              const DownloadOptions &options, bool *timedOut)
{
    if (!curlapi::Load(error)) {
        return false;
    }
    std::string folder = CacheFolder();
    if (folder.empty() || !MakeFolders(folder)) {
        error = vertaal("model", "Cachemap kan niet worden gemaakt:") + " " + folder;
        return false;
    }
    std::string target = folder + "/" + CacheNameOf(url);
    std::string temp = target + ".part.XXXXXX";
    int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        error = vertaal("model", "Tijdelijk bestand kan niet worden gemaakt:") + " " +
                std::strerror(errno);
        return false;
    }
    Sink sink;
    sink.File = ::fdopen(fd, "wb");
    sink.Max = options.MaxBytes;
    sink.Progress = &options.Progress;
    if (sink.File == nullptr) {
        ::close(fd);
        ::unlink(temp.c_str());
        error = vertaal("model", "Tijdelijk bestand kan niet worden gemaakt:") + " " +
                std::strerror(errno);
        return false;
    }

    CURL *curl = curlapi::Get().easy_init();
    CURLcode rc = CURLE_FAILED_INIT;
    long status = 0;
    char curlError[CURL_ERROR_SIZE] = {};
    std::string refused;
    if (curl != nullptr) {
        curlapi::TransferOptions set(curl);
        SetTransferOptions(set, url, "http,https,ftp");
        set.Set(CURLOPT_CONNECTTIMEOUT, options.ConnectTimeoutSeconds)
            .Set(CURLOPT_TIMEOUT, options.TimeoutSeconds)
            .Set(CURLOPT_LOW_SPEED_LIMIT, 1L)
            .Set(CURLOPT_LOW_SPEED_TIME, options.StallTimeoutSeconds)
            .Set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.MaxBytes))
            .Set(CURLOPT_USERAGENT, "Kelvo")
            .Set(CURLOPT_ERRORBUFFER, curlError)
            .Set(CURLOPT_WRITEFUNCTION, WriteToSink)
            .Set(CURLOPT_WRITEDATA, &sink);
        if (options.Progress) {
            set.Set(CURLOPT_NOPROGRESS, 0L)
                .Set(CURLOPT_XFERINFOFUNCTION, ReportProgress)
                .Set(CURLOPT_XFERINFODATA, &sink);
        }
        if (set.AllSet()) {
            rc = curlapi::Get().easy_perform(curl);
            curlapi::Get().easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        } else {
            refused = set.Problem();
        }
        curlapi::Get().easy_cleanup(curl);
    }
    bool closed = std::fclose(sink.File) == 0;

    if (rc == CURLE_OK && closed && !sink.WriteFailed &&
        std::rename(temp.c_str(), target.c_str()) == 0) {
        localFile = target;
        return true;
    }
    ::unlink(temp.c_str());

    if (!refused.empty())
        error = refused;
    else if (sink.Stopped || rc == CURLE_ABORTED_BY_CALLBACK)
        error = vertaal("model", "Downloaden geannuleerd");
    else if (rc == CURLE_OK || sink.WriteFailed || !closed)
        error = vertaal("model", "Bestand kan niet in de cachemap worden geschreven");
    else if (rc == CURLE_HTTP_RETURNED_ERROR && (status == 404 || status == 410))
        error = vertaal("model", "De server heeft dit bestand niet") + " (" +
                vertaal("model", "HTTP-fout") + " " + std::to_string(status) + ")";
    else if (rc == CURLE_HTTP_RETURNED_ERROR)
        error = vertaal("model", "De server meldt een fout") + " (" +
                vertaal("model", "HTTP-fout") + " " + std::to_string(status) + ")";
    else if (rc == CURLE_COULDNT_CONNECT)
        error = vertaal("model", "De server weigert de verbinding of is niet bereikbaar");
    else if (rc == CURLE_COULDNT_RESOLVE_HOST)
        error = vertaal("model", "De server is niet gevonden (onbekende naam)");
    else if (rc == CURLE_OPERATION_TIMEDOUT) {
        error = vertaal("model", "Time-out bij het downloaden");
        if (timedOut != nullptr)
            *timedOut = true;
    } else if (sink.TooLarge || rc == CURLE_FILESIZE_EXCEEDED)
        error = vertaal("model", "Bestand te groot om te downloaden");
    else
        error = vertaal("model", "Downloaden mislukt:") + " " +
                (curlError[0] != '\0' ? std::string(curlError) : curlapi::Get().easy_strerror(rc));
    return false;
}

struct PageStart {
    std::string *Text = nullptr;
    std::size_t Max = 0;
    bool Full = false;
    const std::atomic<bool> *Stop = nullptr;
};

size_t WriteToPageStart(char *data, size_t size, size_t count, void *user)
{
    auto *page = static_cast<PageStart *>(user);
    const size_t bytes = size * count;
    const size_t room = page->Max - page->Text->size();
    page->Text->append(data, std::min(bytes, room));
    if (bytes >= room) {
        page->Full = true;
        return 0; // enough: stop the transfer
    }
    return bytes;
}

int StopPageStart(void *user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    const auto *page = static_cast<const PageStart *>(user);
    return page->Stop != nullptr && page->Stop->load() ? 1 : 0;
}

} // namespace

std::string RedirectProtocolsFor(const std::string &url, const std::string &protocols)
{
    const bool secure = url.size() >= 6 && LowerStr(url.substr(0, 6)) == "https:";
    return secure ? std::string("https") : protocols;
}

bool ReadUrlStart(const std::string &url, std::size_t maxBytes, std::string &text,
                  long timeoutSeconds, const std::atomic<bool> *stop)
{
    text.clear();
    if (!url.starts_with("http:") && !url.starts_with("https:"))
        return false;
    try {
        std::string unloaded;
        if (!curlapi::Load(unloaded))
            return false;
        CURL *curl = curlapi::Get().easy_init();
        if (curl == nullptr)
            return false;
        PageStart page{&text, maxBytes, maxBytes == 0, stop};
        curlapi::TransferOptions set(curl);
        SetTransferOptions(set, url, "http,https");
        set.Set(CURLOPT_TIMEOUT, timeoutSeconds)
            .Set(CURLOPT_CONNECTTIMEOUT, timeoutSeconds)
            .Set(CURLOPT_USERAGENT, "Kelvo")
            .Set(CURLOPT_WRITEFUNCTION, WriteToPageStart)
            .Set(CURLOPT_WRITEDATA, &page)
            .Set(CURLOPT_NOPROGRESS, 0L)
            .Set(CURLOPT_XFERINFOFUNCTION, StopPageStart)
            .Set(CURLOPT_XFERINFODATA, &page);
        const CURLcode rc = set.AllSet() ? curlapi::Get().easy_perform(curl) : CURLE_FAILED_INIT;
        curlapi::Get().easy_cleanup(curl);
        if (stop != nullptr && stop->load())
            return false;
        return rc == CURLE_OK || (rc == CURLE_WRITE_ERROR && page.Full);
    } catch (...) {
        return false;
    }
}

namespace {

// $<variable>/kelvo when the variable holds an absolute folder, else ~/<fallback>/kelvo; empty
// when no home folder is known.
std::string UserFolder(const char *variable, const char *fallback)
{
    const char *xdg = std::getenv(variable);
    if (xdg != nullptr && xdg[0] == '/')
        return std::string(xdg) + "/kelvo";
    const std::string homeDir = UserHomeFolder();
    if (homeDir.empty())
        return {};
    return homeDir + "/" + fallback + "/kelvo";
}

} // namespace

std::string CacheFolder()
{
    return UserFolder("XDG_CACHE_HOME", ".cache");
}

std::string DataFolder()
{
    return UserFolder("XDG_DATA_HOME", ".local/share");
}

std::string ConfigFolder()
{
    return UserFolder("XDG_CONFIG_HOME", ".config");
}

bool DownloadToCacheFile(const std::string &nameOrUrl, std::string &localFile, std::string &error,
                         const DownloadOptions &options, bool *timedOut)
{
    localFile.clear();
    error.clear();
    if (timedOut != nullptr)
        *timedOut = false;
    try {
        if (IsUrl(nameOrUrl))
            return Download(nameOrUrl, localFile, error, options, timedOut);
        std::string path = nameOrUrl.starts_with("file://") ? PathOfFileUrl(nameOrUrl) : nameOrUrl;
        std::error_code ec;
        if (path.empty() || !std::filesystem::exists(path, ec)) {
            error = vertaal("model", "Bestand niet gevonden");
            return false;
        }
        if (std::filesystem::is_directory(path, ec) || ::access(path.c_str(), R_OK) != 0) {
            error = vertaal("model", "Bestand kan niet worden geopend");
            return false;
        }
        localFile = path;
        return true;
    } catch (const std::exception &e) {
        error = e.what();
        return false;
    }
}

} // namespace kelvo
