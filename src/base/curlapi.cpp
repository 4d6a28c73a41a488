#include "base/curlapi.h"

#include "base/utils.h"
#include "base/vertaal.h"

#include <charconv>
#include <dlfcn.h>

// Both from the build (cmake/CurlLibrary.cmake).
#if !defined(KELVO_CURL_SONAME) || !defined(KELVO_CURL_MIN_VERSION)
#error "KELVO_CURL_SONAME and KELVO_CURL_MIN_VERSION are set by the build"
#endif

namespace kelvo::curlapi {

namespace {

struct Loaded {
    Functions functions;
    bool ok = false;
    std::string problem; // why not, untranslated detail
    std::string tooOld;  // the version of a library older than MinimumVersion
};

template <class F> bool Find(void *library, const char *name, F &target)
{
    void *symbol = ::dlsym(library, name);
    target = reinterpret_cast<F>(symbol);
    return symbol != nullptr;
}

const Loaded &TheLibrary()
{
    static const Loaded loaded = [] {
        Loaded l;
        // Kept loaded for the rest of the run, as a linked library would be.
        void *library = ::dlopen(LibraryName(), RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr) {
            const char *detail = ::dlerror();
            l.problem = detail != nullptr ? detail : LibraryName();
            return l;
        }
        Functions &f = l.functions;
        const bool all = Find(library, "curl_global_init", f.global_init) &&
                         Find(library, "curl_version_info", f.version_info) &&
                         Find(library, "curl_easy_init", f.easy_init) &&
                         Find(library, "curl_easy_setopt", f.easy_setopt) &&
                         Find(library, "curl_easy_perform", f.easy_perform) &&
                         Find(library, "curl_easy_getinfo", f.easy_getinfo) &&
                         Find(library, "curl_easy_cleanup", f.easy_cleanup) &&
                         Find(library, "curl_easy_strerror", f.easy_strerror) &&
                         Find(library, "curl_easy_option_by_id", f.easy_option_by_id) &&
                         Find(library, "curl_slist_append", f.slist_append) &&
                         Find(library, "curl_slist_free_all", f.slist_free_all);
        if (!all) {
            const char *detail = ::dlerror();
            l.problem =
                std::string(LibraryName()) + (detail != nullptr ? ": " + std::string(detail) : "");
            return l;
        }
        const curl_version_info_data *version = f.version_info(CURLVERSION_NOW);
        if (version == nullptr || version->version_num < VersionNumber(MinimumVersion())) {
            l.tooOld = version != nullptr && version->version != nullptr ? version->version : "?";
            return l;
        }
        if (f.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            l.problem = std::string(LibraryName()) + ": curl_global_init";
            return l;
        }
        l.ok = true;
        return l;
    }();
    return loaded;
}

} // namespace

const char *LibraryName()
{
    return KELVO_CURL_SONAME;
}

const char *MinimumVersion()
{
    return KELVO_CURL_MIN_VERSION;
}

unsigned VersionNumber(const std::string &text)
{
    unsigned number = 0;
    const char *at = text.data();
    const char *end = text.data() + text.size();
    for (int part = 0; part < 3; ++part) {
        unsigned value = 0;
        const auto [next, error] = std::from_chars(at, end, value);
        if (error != std::errc() || next == at || value > 255)
            return 0;
        number = number << 8 | value;
        at = next;
        if (part < 2) {
            if (at == end || *at != '.')
                return 0;
            ++at;
        }
    }
    return at == end ? number : 0;
}

bool Load(std::string &reason)
{
    const Loaded &l = TheLibrary();
    if (!l.tooOld.empty()) {
        reason = WithArg(vertaal("model", "De netwerkbibliotheek (libcurl) is te oud: versie %1."),
                         l.tooOld) +
                 " " +
                 WithArg(vertaal("model", "Nodig is versie %1 of nieuwer."), MinimumVersion());
    } else if (!l.ok) {
        reason = vertaal("model", "De netwerkbibliotheek (libcurl) kan niet worden geladen:") +
                 " " + l.problem;
    }
    return l.ok;
}

const Functions &Get()
{
    return TheLibrary().functions;
}

std::string TransferOptions::Problem() const
{
    if (m_refused == CURLE_OK)
        return {};
    const curl_easyoption *known = Get().easy_option_by_id(m_option);
    const std::string option = known != nullptr && known->name != nullptr
                                   ? "CURLOPT_" + std::string(known->name)
                                   : std::to_string(static_cast<int>(m_option));
    return WithArg(vertaal("model", "De netwerkbibliotheek (libcurl) weigert de instelling %1:"),
                   option) +
           " " + Get().easy_strerror(m_refused);
}

} // namespace kelvo::curlapi
