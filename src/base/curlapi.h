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
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_perform) easy_perform = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    decltype(&curl_slist_append) slist_append = nullptr;
    decltype(&curl_slist_free_all) slist_free_all = nullptr;
};

// The name the library is loaded by (its soname, as the linker would have recorded it).
inline constexpr const char *LibraryName = "libcurl.so.4";

// Loads libcurl and initialises it, once per run; true when its functions are there (Get then
// gives them), false with the translated reason when the library or a function is missing.
bool Load(std::string &reason);

// The functions; only after Load gave true.
const Functions &Get();

} // namespace kelvo::curlapi
