// kelvo-xlsread: reads one legacy .xls workbook with the freexl library and writes its sheets
// and cells to standard output (workbook/xlsprotocol.h). It runs as a child process of the
// program with limits on memory and processor time, so that a damaged or crafted workbook that
// makes the library crash, loop or allocate without end costs the program nothing but a
// message.
//
//   kelvo-xlsread MEMORY-BYTES CPU-SECONDS FILE

#include "workbook/childlimits.h"
#include "workbook/xlsprotocol.h"

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <freexl.h>
#include <string>
#include <unistd.h>

namespace {

using kelvo::xlsprotocol::Failure;
namespace proto = kelvo::xlsprotocol;

// Buffered writing to standard output; a failed write (the program stopped listening) ends
// the process.
class Output {
public:
    ~Output() { Flush(); }

    void Bytes(const void *data, std::size_t size)
    {
        const char *p = static_cast<const char *>(data);
        if (m_used + size > sizeof(m_buffer)) {
            Flush();
            if (size > sizeof(m_buffer)) {
                WriteAll(p, size);
                return;
            }
        }
        std::memcpy(m_buffer + m_used, p, size);
        m_used += size;
    }
    void Tag(char tag) { Bytes(&tag, 1); }
    void U32(std::uint32_t v) { Bytes(&v, sizeof v); }
    void I32(std::int32_t v) { Bytes(&v, sizeof v); }
    void F64(double v) { Bytes(&v, sizeof v); }
    void Text(const char *text, std::uint32_t limit)
    {
        std::size_t length = text != nullptr ? std::strlen(text) : 0;
        if (length > limit)
            length = limit;
        U32(static_cast<std::uint32_t>(length));
        Bytes(text, length);
    }
    void Flush()
    {
        WriteAll(m_buffer, m_used);
        m_used = 0;
    }

private:
    static void WriteAll(const char *p, std::size_t size)
    {
        while (size > 0) {
            const ssize_t n = ::write(STDOUT_FILENO, p, size);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                ::_exit(3);
            p += n;
            size -= static_cast<std::size_t>(n);
        }
    }

    char m_buffer[64 * 1024];
    std::size_t m_used = 0;
};

Failure FailureOf(int code)
{
    switch (code) {
    case FREEXL_FILE_NOT_FOUND:
        return Failure::CannotOpen;
    case FREEXL_INSUFFICIENT_MEMORY:
        return Failure::NoMemory;
    case FREEXL_INVALID_CFBF_HEADER:
    case FREEXL_CFBF_INVALID_SIGNATURE:
    case FREEXL_CFBF_INVALID_SECTOR_SIZE:
        return Failure::NotXls;
    case FREEXL_BIFF_WORKBOOK_NOT_FOUND:
        return Failure::NoWorkbook;
    case FREEXL_UNSUPPORTED_CHARSET:
    case FREEXL_INVALID_CHARACTER:
        return Failure::Charset;
    default:
        return Failure::Damaged;
    }
}

[[noreturn]] void Fail(Output &out, Failure failure, int detail)
{
    out.Tag(proto::ErrorRecord);
    out.U32(static_cast<std::uint32_t>(failure));
    out.I32(detail);
    out.Flush();
    ::_exit(0);
}

// Serial day number of a date as the spreadsheet counts it (day 1 is 1 January 1900, with the
// spreadsheet's phantom 29 February 1900).
double SerialOfDate(int y, int m, int d)
{
    using namespace std::chrono;
    sys_days day = year_month_day{year{y}, month{static_cast<unsigned>(m)},
                                  std::chrono::day{static_cast<unsigned>(d)}};
    sys_days base = year_month_day{year{1899}, December, std::chrono::day{30}};
    double serial = static_cast<double>((day - base).count());
    if (serial < 61)
        serial -= 1;
    return serial;
}

// freexl gives dates and times as texts; they go back as the serial numbers an xlsx workbook
// would hold. A text that does not parse stays text.
bool DateSerial(int type, const char *text, double &serial)
{
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    if (type == FREEXL_CELL_DATE && std::sscanf(text, "%d-%d-%d", &y, &mo, &d) == 3) {
        serial = SerialOfDate(y, mo, d);
        return true;
    }
    if (type == FREEXL_CELL_DATETIME &&
        std::sscanf(text, "%d-%d-%d %d:%d:%d", &y, &mo, &d, &h, &mi, &s) == 6) {
        serial = SerialOfDate(y, mo, d) + (h * 3600 + mi * 60 + s) / 86400.0;
        return true;
    }
    if (type == FREEXL_CELL_TIME && std::sscanf(text, "%d:%d:%d", &h, &mi, &s) == 3) {
        serial = (h * 3600 + mi * 60 + s) / 86400.0;
        return true;
    }
    return false;
}

class Workbook {
public:
    ~Workbook()
    {
        if (handle != nullptr)
            freexl_close(handle);
    }
    const void *handle = nullptr;
};

} // namespace

// Built with a sanitizer, a fault the sanitizer catches ends this process by a signal (abort),
// as it would without one, whatever ASAN_OPTIONS the caller runs with and wherever standard
// error goes: the parent tells a crash of the reader from a refusal by the signal. Without
// abort_on_error the sanitizer's report would end the process with an ordinary exit code.
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
#define KELVO_XLSREAD_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define KELVO_XLSREAD_SANITIZED 1
#endif
#ifdef KELVO_XLSREAD_SANITIZED
extern "C" const char *__asan_default_options()
{
    return "abort_on_error=1";
}
extern "C" const char *__ubsan_default_options()
{
    return "abort_on_error=1:halt_on_error=1";
}
#endif

int main(int argc, char **argv)
{
    Output out;
    if (argc != 4) {
        out.Bytes(proto::Opening.data(), proto::Opening.size());
        Fail(out, Failure::BadArguments, argc);
    }
    const std::uint64_t memory = std::strtoull(argv[1], nullptr, 10);
    const int cpu = std::atoi(argv[2]);
    kelvo::ApplyChildLimits(memory, cpu);
    out.Bytes(proto::Opening.data(), proto::Opening.size());

    Workbook xls;
    int rc = freexl_open(argv[3], &xls.handle);
    if (rc != FREEXL_OK)
        Fail(out, FailureOf(rc), rc);
    unsigned int protection = 0;
    if (freexl_get_info(xls.handle, FREEXL_BIFF_PASSWORD, &protection) == FREEXL_OK &&
        protection == FREEXL_BIFF_OBFUSCATED)
        Fail(out, Failure::Protected, 0);
    unsigned int sheets = 0;
    rc = freexl_get_info(xls.handle, FREEXL_BIFF_SHEET_COUNT, &sheets);
    if (rc != FREEXL_OK)
        Fail(out, FailureOf(rc), rc);
    for (unsigned int s = 0; s < sheets; ++s) {
        const char *name = nullptr;
        rc = freexl_get_worksheet_name(xls.handle, static_cast<unsigned short>(s), &name);
        if (rc == FREEXL_OK)
            rc = freexl_select_active_worksheet(xls.handle, static_cast<unsigned short>(s));
        unsigned int rows = 0;
        unsigned short cols = 0;
        if (rc == FREEXL_OK)
            rc = freexl_worksheet_dimensions(xls.handle, &rows, &cols);
        if (rc != FREEXL_OK)
            Fail(out, FailureOf(rc), rc);
        if (rows > 1048576u || cols > 16384u)
            Fail(out, Failure::TooLarge, 0);
        out.Tag(proto::SheetRecord);
        out.Text(name, proto::MaxSheetName);
        for (unsigned int r = 0; r < rows; ++r) {
            for (unsigned short c = 0; c < cols; ++c) {
                FreeXL_CellValue cell;
                rc = freexl_get_cell_value(xls.handle, r, c, &cell);
                if (rc != FREEXL_OK)
                    Fail(out, FailureOf(rc), rc);
                double number = 0.0;
                const char *text = nullptr;
                switch (cell.type) {
                case FREEXL_CELL_INT:
                    number = cell.value.int_value;
                    break;
                case FREEXL_CELL_DOUBLE:
                    number = cell.value.double_value;
                    break;
                case FREEXL_CELL_TEXT:
                case FREEXL_CELL_SST_TEXT:
                    text = cell.value.text_value != nullptr ? cell.value.text_value : "";
                    break;
                case FREEXL_CELL_DATE:
                case FREEXL_CELL_DATETIME:
                case FREEXL_CELL_TIME:
                    text = cell.value.text_value != nullptr ? cell.value.text_value : "";
                    if (DateSerial(cell.type, text, number))
                        text = nullptr;
                    break;
                default:
                    continue;
                }
                if (text != nullptr) {
                    out.Tag(proto::TextRecord);
                    out.U32(r + 1);
                    out.U32(static_cast<std::uint32_t>(c) + 1);
                    out.Text(text, proto::MaxText);
                } else {
                    out.Tag(proto::NumberRecord);
                    out.U32(r + 1);
                    out.U32(static_cast<std::uint32_t>(c) + 1);
                    out.F64(number);
                }
            }
        }
    }
    out.Tag(proto::EndRecord);
    out.Flush();
    return 0;
}
