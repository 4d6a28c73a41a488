// A stand-in for kelvo-xlsread that misbehaves on request, to show that the program survives
// whatever the reader of .xls workbooks does. It takes the same arguments and puts the same
// limits on itself; the name of the file (without folder) says what it does:
//   good       a workbook of one sheet with a number and a text
//   error      an error record (a damaged workbook)
//   crash      dies of a segmentation fault after half a workbook
//   loop       spins without end (the processor time limit ends it)
//   sleep      waits without end (the time limit of the program ends it)
//   alloc      allocates memory until none is left, touching it; at four times its limit
//              it stops and writes a good workbook
//   flood      writes cells without end
//   garbage    writes bytes that are no records
//   badcell    a cell outside any sheet
//   truncated  stops in the middle of a record and exits cleanly
//   exit7      writes a complete workbook and exits with status 7

#include "workbook/childlimits.h"
#include "workbook/xlsprotocol.h"

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace proto = kelvo::xlsprotocol;

void Write(const void *data, std::size_t size)
{
    const char *p = static_cast<const char *>(data);
    while (size > 0) {
        const ssize_t n = ::write(STDOUT_FILENO, p, size);
        if (n <= 0)
            ::_exit(3);
        p += n;
        size -= static_cast<std::size_t>(n);
    }
}

template <typename V> void Put(V value)
{
    Write(&value, sizeof value);
}

void Sheet(const std::string &name)
{
    Put(proto::SheetRecord);
    Put(static_cast<std::uint32_t>(name.size()));
    Write(name.data(), name.size());
}

void Number(std::uint32_t row, std::uint32_t col, double value)
{
    Put(proto::NumberRecord);
    Put(row);
    Put(col);
    Put(value);
}

void Text(std::uint32_t row, std::uint32_t col, const std::string &text)
{
    Put(proto::TextRecord);
    Put(row);
    Put(col);
    Put(static_cast<std::uint32_t>(text.size()));
    Write(text.data(), text.size());
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 4)
        return 64;
    kelvo::ApplyChildLimits(std::strtoull(argv[1], nullptr, 10), std::atoi(argv[2]));
    std::string mode = argv[3];
    mode = mode.substr(mode.rfind('/') + 1);

    Write(proto::Opening.data(), proto::Opening.size());
    if (mode == "good" || mode == "exit7") {
        Sheet("Kabels");
        Number(1, 1, 2.5);
        Text(2, 3, "NAAM");
        Put(proto::EndRecord);
        return mode == "good" ? 0 : 7;
    }
    if (mode == "error") {
        Put(proto::ErrorRecord);
        Put(static_cast<std::uint32_t>(proto::Failure::Damaged));
        Put(static_cast<std::int32_t>(-17));
        return 0;
    }
    if (mode == "crash") {
        Sheet("Kabels");
        Number(1, 1, 1.0);
        std::raise(SIGSEGV);
    }
    if (mode == "loop") {
        volatile std::uint64_t spin = 0;
        for (;;)
            spin = spin + 1;
    }
    if (mode == "sleep") {
        for (;;)
            ::pause();
    }
    if (mode == "alloc") {
        // Stops at four times its limit: were the limit not in force, the reader would hand
        // back a good workbook (and the test fail) instead of filling the machine's memory.
        const std::uint64_t enough = 4 * std::strtoull(argv[1], nullptr, 10);
        std::vector<char *> blocks;
        for (std::uint64_t taken = 0;; taken += 64 << 20) {
            if (taken >= enough) {
                Sheet("Kabels");
                Put(proto::EndRecord);
                return 0;
            }
            char *block = static_cast<char *>(std::malloc(64 << 20));
            if (block == nullptr) {
                Put(proto::ErrorRecord);
                Put(static_cast<std::uint32_t>(proto::Failure::NoMemory));
                Put(static_cast<std::int32_t>(0));
                return 0;
            }
            std::memset(block, 1, 64 << 20);
            blocks.push_back(block);
        }
    }
    if (mode == "flood") {
        Sheet("Kabels");
        for (std::uint32_t row = 1;; ++row)
            Text(row % 1000000 + 1, 1, std::string(1000, 'x'));
    }
    if (mode == "garbage") {
        Write("\x01\x02\x03 garbage", 11);
        return 0;
    }
    if (mode == "badcell") {
        Number(1, 1, 1.0);
        Put(proto::EndRecord);
        return 0;
    }
    if (mode == "truncated") {
        Sheet("Kabels");
        Put(proto::NumberRecord);
        Put(static_cast<std::uint32_t>(1));
        return 0;
    }
    return 65;
}
