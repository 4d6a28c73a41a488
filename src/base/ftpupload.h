#pragma once

// Uploading one file to an FTP server. The connection is encrypted unless the host is given as
// an "ftp://" address: a bare host name requires TLS on the control and data connections
// (explicit TLS, "AUTH TLS"), an "ftps://" address speaks TLS from the start (implicit TLS). The
// server's certificate and host name are always checked. The user name and password go to the
// server as the login only: never into an address, a message or a log.

#include <cstdint>
#include <functional>
#include <string>

namespace kelvo {

// Limits of an upload: the connection must stand within the first, and the transfer may not
// stall (less than one byte per second) longer than the second.
inline constexpr long FtpConnectTimeoutSeconds = 10;
inline constexpr long FtpStallTimeoutSeconds = 60;

struct FtpUploadRequest {
    // "host", "host:port", "ftp://host[:port]" or "ftps://host[:port]".
    std::string Host;
    std::string UserName;
    std::string Password;
    // The file's path and name on the server: relative to the folder the login starts in,
    // unless it begins with "/".
    std::string RemoteName;
    // The file to send.
    std::string LocalFile;
    long ConnectTimeoutSeconds = FtpConnectTimeoutSeconds;
    long StallTimeoutSeconds = FtpStallTimeoutSeconds;
    // Certificates to trust in place of the system's; only tests set it (a server of their own
    // with a certificate made for the test).
    std::string CaFile;
};

// Where an upload goes, worked out from the host and the remote name.
struct FtpAddress {
    std::string Url;          // the address of the temporary file, path segments escaped
    std::string FolderUrl;    // the address of its folder, ending in "/"
    std::string Folder;       // the folder as the server's commands take it ("" for the login
                              // folder, "/..." for an absolute one), without a trailing "/"
    std::string FileName;     // the final name in that folder
    std::string TempFileName; // "." + the final name + ".part"
    bool ImplicitTls = false; // "ftps://"
    bool RequireTls = true;   // TLS is required (every address but "ftp://")
};

// The address of an upload; false with the reason for a host or name that cannot be used
// (empty, another scheme, a login or a path in the host, control characters, no file name).
bool MakeFtpAddress(const std::string &host, const std::string &remoteName, FtpAddress &address,
                    std::string &reason);

// How an upload ended.
enum class FtpUploadResult { Ok, Failed, Stopped };

// Told how many bytes of how many were sent; answers false to stop the upload.
using FtpProgress = std::function<bool(std::int64_t sent, std::int64_t total)>;

// Sends the local file to the server under a temporary name ("." + name + ".part") in the
// target folder and then renames it to its name, replacing a file of that name; a server that
// will not rename over a file gets that file deleted first. On failure `reason` holds a
// translated reason (the server's own text where it gave one). Never throws.
FtpUploadResult FtpUpload(const FtpUploadRequest &request, std::string &reason,
                          const FtpProgress &progress = {});

} // namespace kelvo
