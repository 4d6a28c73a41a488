#include "base/curlapi.h"

#include "base/vertaal.h"

#include <dlfcn.h>
#include <mutex>

namespace kelvo::curlapi {

namespace {

struct Loaded {
    Functions functions;
    bool ok = false;
    std::string problem; // why not, untranslated detail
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
        void *library = ::dlopen(LibraryName, RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr) {
            const char *detail = ::dlerror();
            l.problem = detail != nullptr ? detail : LibraryName;
            return l;
        }
        Functions &f = l.functions;
        const bool all = Find(library, "curl_global_init", f.global_init) &&
                         Find(library, "curl_easy_init", f.easy_init) &&
                         Find(library, "curl_easy_setopt", f.easy_setopt) &&
                         Find(library, "curl_easy_perform", f.easy_perform) &&
                         Find(library, "curl_easy_getinfo", f.easy_getinfo) &&
                         Find(library, "curl_easy_cleanup", f.easy_cleanup) &&
                         Find(library, "curl_easy_strerror", f.easy_strerror) &&
                         Find(library, "curl_slist_append", f.slist_append) &&
                         Find(library, "curl_slist_free_all", f.slist_free_all);
        if (!all) {
            const char *detail = ::dlerror();
            l.problem =
                std::string(LibraryName) + (detail != nullptr ? ": " + std::string(detail) : "");
            return l;
        }
        if (f.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            l.problem = std::string(LibraryName) + ": curl_global_init";
            return l;
        }
        l.ok = true;
        return l;
    }();
    return loaded;
}

} // namespace

bool Load(std::string &reason)
{
    const Loaded &l = TheLibrary();
    if (!l.ok) {
        reason = vertaal("model", "De netwerkbibliotheek (libcurl) kan niet worden geladen:") +
                 " " + l.problem;
    }
    return l.ok;
}

const Functions &Get()
{
    return TheLibrary().functions;
}

} // namespace kelvo::curlapi
