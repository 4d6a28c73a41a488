#pragma once

// Names of outputs that are written as they stand rather than replaced by a new file: a name of
// an open descriptor of this process (/dev/stdout, /dev/stderr, /dev/fd/N, /proc/self/fd/N), a
// file that one of the process's open descriptors writes to (the file the shell redirected
// standard output to, reached by any name), and a file that is no regular one (a device, a pipe).
// Such an output is written through the descriptor as the shell opened it (appending where it
// appends), never truncated, renamed over or removed.

#include <string>

namespace kelvo {

struct InPlaceOutput {
    enum class Kind {
        File,       // a regular file or a new name: replaced as a file is
        Descriptor, // an open descriptor of this process (Fd)
        Special,    // a device, pipe or socket that is not open here: opened and written
        Closed,     // names a descriptor that is not open for writing (a closed standard output)
    };
    Kind What = Kind::File;
    int Fd = -1;
};

// What the name leads to. A descriptor named explicitly counts first; then the file the name
// reaches is compared (device and inode) with what the process's open, writable descriptors
// reach, standard output and standard error first.
InPlaceOutput FindInPlaceOutput(const std::string &name);

// A descriptor to write the output through (a duplicate for Descriptor, a new one for Special;
// the caller closes it); -1 with errno set (EBADF for Closed, EINVAL for File).
int OpenInPlaceOutput(const InPlaceOutput &output, const std::string &name);

} // namespace kelvo
