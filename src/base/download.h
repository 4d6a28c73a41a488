#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <string>

namespace kelvo {

// Limits of a download. The defaults suit a workbook on a company web server.
struct DownloadOptions {
    long ConnectTimeoutSeconds = 30;
    // The whole transfer, redirects included.
    long TimeoutSeconds = 600;
    // A transfer slower than one byte per second for this long is given up.
    long StallTimeoutSeconds = 60;
    // Largest file accepted, in bytes.
    long long MaxBytes = 256LL * 1024 * 1024;
    // Told how far the transfer is (the bytes received, and the size the server gave, 0 when it
    // gave none) on the thread that downloads, as bytes come and at least once a second while
    // none come; false stops the transfer at once (the download then fails with the reason
    // "Downloaden geannuleerd" and leaves no file). Without it nothing is told.
    std::function<bool(long long received, long long total)> Progress;
};

// Folder for downloaded files: $XDG_CACHE_HOME/kelvo, else ~/.cache/kelvo. Not created here.
std::string CacheFolder();
// Folder for the program's own data (the timed backups): $XDG_DATA_HOME/kelvo, else
// ~/.local/share/kelvo. Not created here.
std::string DataFolder();
// Folder for the user's own settings: $XDG_CONFIG_HOME/kelvo, else ~/.config/kelvo. Not created
// here.
std::string ConfigFolder();

// Turns a local path or a web address into the name of a local file to open. A local path
// (also a "file://" address) is used as it stands and must name a readable file. An address
// beginning with "http:", "https:" or "ftp:" is downloaded into the cache folder under a name
// derived from the address: written to a temporary name and renamed when complete, so an
// interrupted download never leaves a partial file under the final name. Redirects are followed
// (from "https:" only to "https:");
// HTTP errors, time-outs and oversized files fail. On failure `error` holds a translated reason
// (a server that is not found or refuses the connection, a file the server does not have, said
// as such) and the result is false; *timedOut (when given) tells whether a time limit ended the
// download. Never throws.
bool DownloadToCacheFile(const std::string &nameOrUrl, std::string &localFile, std::string &error,
                         const DownloadOptions &options = {}, bool *timedOut = nullptr);

// The protocols a transfer of the address may be redirected to, out of those it may use (curl's
// list, "http,https,ftp"): from an "https:" address only "https", so that no redirect takes the
// transfer to a scheme that is not encrypted; otherwise the list as it stands.
std::string RedirectProtocolsFor(const std::string &url, const std::string &protocols);

// Reads at most maxBytes from the start of the page at a web address ("http:" or "https:"),
// following redirects, within timeoutSeconds in all (0: no time limit). False when the page could
// not be read (no network, an HTTP error, a time-out) or when *stop became true on the way; a page
// that is longer is cut, which is no failure. Never throws.
bool ReadUrlStart(const std::string &url, std::size_t maxBytes, std::string &text,
                  long timeoutSeconds, const std::atomic<bool> *stop = nullptr);

} // namespace kelvo
