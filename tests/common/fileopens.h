#pragma once

// Counts how often a file is opened, by this process or any other, from the moment the counter
// is made: the kernel's notifications of the file (inotify) say every open, whatever opened it (a
// stream, open(2), another program), without hooking a function of the program.
//
// Each open is normally followed by a read or a close before the next one; the kernel folds two
// notifications that follow each other unread and alike into one, so an open that comes right
// after another one without anything between them counts once. The counter watches the reads
// and closes too, so that opens separated by them are told apart.

#include <cerrno>
#include <cstddef>
#include <string>
#include <sys/inotify.h>
#include <unistd.h>

namespace kelvo::testutil {

class FileOpens {
public:
    explicit FileOpens(const std::string &file)
        : m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)),
          m_watch(m_fd < 0 ? -1
                           : ::inotify_add_watch(m_fd, file.c_str(),
                                                 IN_OPEN | IN_ACCESS | IN_CLOSE_WRITE |
                                                     IN_CLOSE_NOWRITE))
    {
    }
    ~FileOpens()
    {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    FileOpens(const FileOpens &) = delete;
    FileOpens &operator=(const FileOpens &) = delete;

    // False when the file cannot be watched (it does not exist, no watch is left, or the
    // system gives no notifications, as some sandboxes do).
    bool Watching() const { return m_watch >= 0; }

    // The opens since the counter was made (or since the last call).
    int Count()
    {
        int opens = 0;
        alignas(inotify_event) char buffer[4096];
        for (;;) {
            const ssize_t got = ::read(m_fd, buffer, sizeof buffer);
            if (got <= 0) {
                break;
            }
            for (std::size_t at = 0; at + sizeof(inotify_event) <= static_cast<std::size_t>(got);) {
                const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
                if ((event->mask & IN_OPEN) != 0) {
                    ++opens;
                }
                at += sizeof(inotify_event) + event->len;
            }
        }
        return opens;
    }

private:
    int m_fd;
    int m_watch;
};

} // namespace kelvo::testutil
