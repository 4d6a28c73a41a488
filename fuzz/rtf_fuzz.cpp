// Fuzz target for the rich-text reader.
//
// LLVMFuzzerTestOneInput reads the bytes as rich text into HTML and into plain text. Broken
// input must give what could be read, never a crash, an exception or a hang.
//
// Built with libFuzzer it is an ordinary fuzz target; built as a plain program
// (KELVO_FUZZ_STANDALONE) it replays the seeds and a bounded number of mutations of them:
//   kelvo_fuzz_rtf [--iterations N] [--seed X] [--save-crash DIR] PATH...

#include "base/rtf.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

constexpr std::size_t MaxInput = 1 << 20;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > MaxInput)
        return 0;
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    const std::string html = kelvo::RtfToHtml(text);
    const std::string plain = kelvo::RtfToPlainText(text);
    // Every document has its frame, and the text never outgrows what the input can make.
    if (html.rfind("<html><body>", 0) != 0 || plain.size() > 8 * size + 16)
        std::abort();
    return 0;
}

#ifdef KELVO_FUZZ_STANDALONE

#include "standalone_driver.h"

namespace {

const std::vector<std::string> Tokens = {
    "{",
    "}",
    "\\",
    "\\rtf1",
    "\\ansi",
    "\\ansicpg1252",
    "{\\fonttbl",
    "{\\colortbl;\\red255\\green0\\blue0;}",
    "\\cf1",
    "\\cf99999",
    "\\highlight2",
    "\\fs",
    "\\fs-5",
    "\\fs99999999999",
    "\\b",
    "\\b0",
    "\\i",
    "\\ul",
    "\\ulnone",
    "\\par",
    "\\line",
    "\\tab",
    "\\plain",
    "\\pard",
    "\\u",
    "\\u-10179",
    "\\u-8704",
    "\\u65535",
    "\\uc0",
    "\\uc9",
    "\\'",
    "\\'e9",
    "\\'8",
    "\\'zz",
    "\\*",
    "{\\*\\x ",
    "\\bin",
    "\\bin5 ",
    "\\bin-3",
    "\\~",
    "\\-",
    "\\_",
    "\\{",
    "\\}",
    "\\\\",
    "{\\info ",
    "{\\pict ",
    "\\emdash",
    "\\\r\n",
    "<",
    "&",
    "\"",
    "\xC3\xA9",
    "\xFF",
    "\x80",
    " ",
    "\n",
    "-",
};

} // namespace

int main(int argc, char **argv)
{
    return kelvo::fuzz::RunStandalone(argc, argv, "rtf", Tokens, MaxInput);
}

#endif
