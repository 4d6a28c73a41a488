#pragma once

// The functions of libcurl that the downloads and the FTP uploads use, looked up in the library
// when the first transfer needs them. Linked the ordinary way, libcurl and the some 30 libraries
// it needs (TLS, Kerberos, LDAP, SSH, ...) were loaded and relocated at the start of every run of
// every program, also of the many that transfer nothing (kelvo-rate on a batch of locations, the
// tests); on this project's machines that was about half the start of kelvo-rate.

#include <curl/curl.h>
#include <string>

namespace kelvo::curlapi {

struct Functions {
    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_version_info) version_info = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_perform) easy_perform = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    decltype(&curl_easy_option_by_id) easy_option_by_id = nullptr;
    decltype(&curl_slist_append) slist_append = nullptr;
    decltype(&curl_slist_free_all) slist_free_all = nullptr;
};

// The name the library is loaded by: the soname of the library the build compiled against
// (libcurl.so.4, or libcurl-gnutls.so.4 for the GnuTLS flavour).
const char *LibraryName();
// The oldest version the transfers work with ("7.85.0": CURLOPT_PROTOCOLS_STR).
const char *MinimumVersion();
// A version as libcurl numbers it (0xXXYYZZ), from "X.Y.Z"; 0 for anything else.
unsigned VersionNumber(const std::string &text);

// Loads libcurl and initialises it, once per run; true when its functions are there (Get then
// gives them) and it is not older than MinimumVersion, false with the translated reason
// otherwise.
bool Load(std::string &reason);

// The functions; only after Load gave true.
const Functions &Get();

// Sets the options of one transfer, in the order given. libcurl refuses an option it does not
// know (a library older than the option) or a value it does not take: the first refusal is
// kept and no later option is set, so that a transfer is never started with an option left out
// (without CURLOPT_PROTOCOLS_STR a transfer could take any protocol the library has).
class TransferOptions {
public:
    explicit TransferOptions(CURL *curl) : m_curl(curl) {}

    template <class T> TransferOptions &Set(CURLoption option, T value)
    {
        if (m_refused == CURLE_OK) {
            const CURLcode rc = Get().easy_setopt(m_curl, option, value);
            if (rc != CURLE_OK) {
                m_refused = rc;
                m_option = option;
            }
        }
        return *this;
    }

    // Every option was taken.
    bool AllSet() const { return m_refused == CURLE_OK; }
    // Why not, translated, naming the option and libcurl's reason; empty when every option was
    // taken.
    std::string Problem() const;

private:
    CURL *m_curl;
    CURLcode m_refused = CURLE_OK;
    CURLoption m_option{};
};

} // namespace kelvo::curlapi
