#include "workbook/childlimits.h"

#include <dirent.h>
#include <signal.h>
#include <stdlib.h>
#include <string>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define KELVO_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KELVO_ADDRESS_SANITIZER 1
#endif
#endif

namespace kelvo {

namespace {

bool Limit(int resource, rlim_t soft, rlim_t hard)
{
    const rlimit limit{soft, hard};
    return ::setrlimit(resource, &limit) == 0;
}

// Closes every descriptor above the standard three.
void CloseInheritedDescriptors()
{
#ifdef SYS_close_range
    if (::syscall(SYS_close_range, 3u, ~0u, 0u) == 0)
        return;
#endif
    std::vector<int> open;
    if (DIR *dir = ::opendir("/proc/self/fd")) {
        while (const dirent *entry = ::readdir(dir)) {
            const int fd = ::atoi(entry->d_name);
            if (fd > 2 && fd != ::dirfd(dir))
                open.push_back(fd);
        }
        ::closedir(dir);
    }
    for (int fd : open)
        ::close(fd);
}

} // namespace

bool ApplyChildLimits(std::uint64_t memoryBytes, int cpuSeconds)
{
    bool ok = true;
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0);
    CloseInheritedDescriptors();
    const auto cpu = static_cast<rlim_t>(cpuSeconds > 0 ? cpuSeconds : 1);
    ok = Limit(RLIMIT_CPU, cpu, cpu + 1) && ok;
#ifndef KELVO_ADDRESS_SANITIZER
    ok = Limit(RLIMIT_AS, static_cast<rlim_t>(memoryBytes), static_cast<rlim_t>(memoryBytes)) && ok;
#else
    (void)memoryBytes;
#endif
    ok = Limit(RLIMIT_FSIZE, 0, 0) && ok;
    // A write beyond that limit fails (EFBIG) instead of killing the process: a sanitizer's
    // report on standard error redirected to a file must not end the reader by SIGXFSZ, which
    // would hide the fault it reports behind a signal of a limit.
    ::signal(SIGXFSZ, SIG_IGN);
    ok = Limit(RLIMIT_CORE, 0, 0) && ok;
    ok = Limit(RLIMIT_NOFILE, 64, 64) && ok;
    return ok;
}

} // namespace kelvo
