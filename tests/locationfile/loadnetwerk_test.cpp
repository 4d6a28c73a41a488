// The loading entry: version detection, encodings, line ends and the messages of a file that
// cannot be read.

#include "base/utils.h"
#include "load_testutil.h"
#include "locationfile/codepage.h"
#include "locationfile/loadnetwerk.h"
#include "locationfile/savek24.h"
#include "model/nieuw.h"
#include "typelib/zoektype.h"

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace kelvo {
namespace {

using loadtest::K24;
using loadtest::LoadText;

TEST(GetLocatieVersie, Tags)
{
    const std::pair<std::string, int> cases[] = {
        {"[VERSION 1.0]", 1}, {"[version 9.0]", 1}, {"[VERSION 0.0]", 0},
        {"[VERSION 1.1]", 0}, {"K2.0B", 2},         {"k2.0", 2},
        {"K2.1", 3},          {"K2.2", 4},          {"K2.3A", 5},
        {"K2.3", 5},          {"K2.4", 6},          {"k2.4", 6},
        {"K2.5", 0},          {"NETWORK", 0},       {"", 0},
    };
    for (const auto &[tag, number] : cases) {
        EXPECT_EQ(GetLocatieVersie(tag), number) << tag;
    }
}

TEST(LoadNetwerk, VersionMessages)
{
    struct Case {
        std::string text;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {"K2.10\r\nNETWORK\r\n",
         {"Nieuwere locatieversie: K2.10.", "Installeer een nieuwe versie van het programma."}},
        {"K3.6\r\n",
         {"Nieuwere locatieversie: K3.6.", "Installeer een nieuwe versie van het programma."}},
        {"K2.5\r\nNETWORK\r\n", {"Onbekende locatieversie: K2.5"}},
        {"K2.6\r\n", {"Onbekende locatieversie: K2.6"}},
        {"K4.0\r\n", {"Onbekende locatieversie: K4.0"}},
        {"K3.7\r\n", {"Onbekende locatieversie: K3.7"}},
        {"Hello world\r\n", {"Onjuiste locatieversie: Hello"}},
        {"ABCDEFGHIJKLMNOPQRST\r\n", {"Onjuiste locatieversie: ABCDEFGHIJKLMNO"}},
        {"", {"Onjuiste locatieversie: "}},
        {"\r\n\r\n* only comments\r\n", {"Onjuiste locatieversie: "}},
        {"k2.10\r\n", {"Onjuiste locatieversie: k2.10"}},
        {"K2.4\r\nnetwork\r\n", {"Geen locatie."}},
        {"K2.4\r\n", {"Geen locatie."}},
        {"K2.3\r\nNETWORKS\r\n", {"Geen locatie."}},
    };
    for (const Case &c : cases) {
        const auto l = LoadText(c.text);
        EXPECT_EQ(l.result, lnNietGelezen) << c.text;
        EXPECT_EQ(l.messages, c.messages) << c.text;
        EXPECT_TRUE(l.net->FileNaam.empty()) << c.text;
    }
}

TEST(LoadNetwerk, CommentAndBlankLinesBeforeTheTagAndAnyLineEnd)
{
    for (const std::string eol : {"\r\n", "\n", "\r"}) {
        const std::string text = "* made by hand" + eol + eol + "  " + eol + "k2.4" + eol +
                                 "NETWORK" + eol + eol + "[SHEET]" + eol +
                                 "#1 4 'Blad' $00FFFFFF 20 20 " + eol + "#2 comment" + eol + "[]" +
                                 eol;
        const auto l = LoadText(text, "/tmp/x.kln");
        EXPECT_EQ(l.result, lnGelezen) << l.AllMessages();
        EXPECT_TRUE(l.messages.empty());
        ASSERT_EQ(l.net->SheetLijst.size(), 1u);
        EXPECT_EQ(l.net->SheetLijst[0]->Nr, 4);
        EXPECT_EQ(l.net->SheetLijst[0]->Commentaar, TStringList{"comment"});
        EXPECT_EQ(l.net->FileNaam, "/tmp/x.kln");
    }
}

TEST(LoadNetwerk, EncodingsOfTheOlderAndTheCurrentVersion)
{
    const std::string name = "Caf\xC3\xA9 \xE2\x82\xAC"; // "Café €" in UTF-8
    const std::string ansiName = Utf8ToAnsi(name);
    ASSERT_EQ(ansiName, "Caf\xE9 \x80");
    const auto sheet = [](const std::string &n) {
        return "[SHEET]\r\n#1 1 '" + n + "' 0 20 20 \r\n";
    };

    // K2.3 in the ANSI code page.
    auto l = LoadText("K2.3\r\nNETWORK\r\n" + sheet(ansiName));
    EXPECT_EQ(l.result, lnGelezen) << l.AllMessages();
    ASSERT_EQ(l.net->SheetLijst.size(), 1u);
    EXPECT_EQ(l.net->SheetLijst[0]->Naam, name);

    // The same file with a byte-order mark is UTF-8.
    l = LoadText("\xEF\xBB\xBFK2.3\r\nNETWORK\r\n" + sheet(name));
    EXPECT_EQ(l.result, lnGelezen) << l.AllMessages();
    EXPECT_EQ(l.net->SheetLijst.at(0)->Naam, name);

    // K2.4 is UTF-8, with or without a byte-order mark ...
    l = LoadText("K2.4\r\nNETWORK\r\n" + sheet(name));
    EXPECT_EQ(l.net->SheetLijst.at(0)->Naam, name);
    l = LoadText("\xEF\xBB\xBFK2.4\r\nNETWORK\r\n" + sheet(name));
    EXPECT_EQ(l.result, lnGelezen) << l.AllMessages();
    EXPECT_EQ(l.net->SheetLijst.at(0)->Naam, name);

    // ... but a K2.4 file saved in the ANSI code page by another tool reads without a message.
    l = LoadText("K2.4\r\nNETWORK\r\n" + sheet(ansiName));
    EXPECT_EQ(l.result, lnGelezen) << l.AllMessages();
    EXPECT_EQ(l.net->SheetLijst.at(0)->Naam, name);

    // A byte-order mark before comment lines is no part of the first line.
    l = LoadText("\xEF\xBB\xBF* comment\r\nK2.4\r\nNETWORK\r\n" + sheet(name));
    EXPECT_EQ(l.result, lnGelezen) << l.AllMessages();
}

TEST(LoadNetwerk, ReaderProblemsGiveResultTwo)
{
    const auto l = LoadText(K24("[LINE]\r\n#1 1\r\n"));
    EXPECT_EQ(l.result, lnMetProblemen);
    EXPECT_EQ(l.messages, (TStringList{"Onbekende gegevens: [LINE]", "Onbekende gegevens: #1"}));
    EXPECT_EQ(l.net->FileNaam, "mem.kln");
}

TEST(LoadNetwerk, MissingAndUnreadableFiles)
{
    loadtest::TempFolder folder;
    const std::string missing = folder.File("nothing.kln");
    auto l = loadtest::LoadFile(missing);
    EXPECT_EQ(l.result, lnNietGelezen);
    EXPECT_EQ(l.messages, (TStringList{"Fout bij openen " + missing + ".",
                                       "Het locatiebestand bestaat niet."}));

    // A folder is there but is no file to read.
    const std::string dir = folder.File("dir.kln");
    std::filesystem::create_directory(dir);
    l = loadtest::LoadFile(dir);
    EXPECT_EQ(l.result, lnNietGelezen);
    EXPECT_EQ(l.messages, (TStringList{"Fout bij openen " + dir + ".",
                                       "Het locatiebestand kan niet worden gelezen."}));

    // A named pipe is refused at once, not waited on for a writer.
    const std::string pipe = folder.File("pipe.kln");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    l = loadtest::LoadFile(pipe);
    EXPECT_EQ(l.result, lnNietGelezen);
    EXPECT_EQ(l.messages, (TStringList{"Fout bij openen " + pipe + ".",
                                       "Het locatiebestand kan niet worden gelezen."}));

    // A name below a file names nothing.
    const std::string below = folder.Write("plain.kln", "K2.4\r\nNETWORK\r\n") + "/x.kln";
    l = loadtest::LoadFile(below);
    EXPECT_EQ(l.messages,
              (TStringList{"Fout bij openen " + below + ".", "Het locatiebestand bestaat niet."}));

    // A file without read permission (root reads every file, so only when not root).
    const std::string locked = folder.Write("locked.kln", "K2.4\r\nNETWORK\r\n");
    ::chmod(locked.c_str(), 0);
    if (::geteuid() != 0) {
        l = loadtest::LoadFile(locked);
        EXPECT_EQ(l.result, lnNietGelezen);
        EXPECT_EQ(l.messages.at(1), "Het locatiebestand kan niet worden gelezen.");
    }
    TStringList lines{"x"};
    EXPECT_FALSE(LoadFileLines(lines, missing, true));
    EXPECT_TRUE(lines.empty());
}

// A file reads as its bytes do, whether it fits in the 64 KiB looked at for its version line
// (read once) or is larger (its head read first): the same result and messages on either side of
// that size, for a location, a file that is no location, a first line longer than the head and a
// location with a NUL byte.
TEST(LoadNetwerk, AFileReadsAsItsBytesAroundTheHeadSize)
{
    constexpr std::size_t Head = 65536;
    const std::string location = K24("[SHEET]\r\n#1 1 'Blad' 0 20 20 \r\n[]\r\n");
    // The text padded with comment lines to the size (or its first line lengthened to it).
    const auto padded = [](std::string text, std::size_t size) {
        while (text.size() + 8 < size) {
            text += "* ....\r\n";
        }
        const std::size_t rest = size - text.size();
        if (rest == 1) {
            text += "\n";
        } else if (rest > 1) {
            text += "*" + std::string(rest - 2, '.') + "\n";
        }
        return text;
    };
    const auto longLine = [](std::string start, std::size_t size) {
        start.append(size - start.size(), 'X');
        return start;
    };
    loadtest::TempFolder folder;
    int written = 0;
    for (const std::size_t size : {std::size_t{100}, Head - 1, Head, Head + 1, 3 * Head}) {
        const std::string texts[] = {
            padded(location, size),
            padded("Hello world\r\n", size),
            longLine("NOT", size),
            longLine("K2.4", size),
            padded(location + std::string(1, '\0'), size),
        };
        for (const std::string &text : texts) {
            const std::string file = folder.Write("f" + std::to_string(++written) + ".kln", text);
            const auto fromFile = loadtest::LoadFile(file);
            const auto fromBytes = LoadText(text, file);
            EXPECT_EQ(fromFile.result, fromBytes.result) << size << " " << text.substr(0, 20);
            EXPECT_EQ(fromFile.messages, fromBytes.messages) << size << " " << text.substr(0, 20);
            EXPECT_EQ(fromFile.net->SheetLijst.size(), fromBytes.net->SheetLijst.size()) << size;
        }
    }
    // What the texts are: a location, or refused by its version line or its NUL byte.
    const std::string small = folder.Write("small.kln", padded(location, Head));
    EXPECT_EQ(loadtest::LoadFile(small).result, lnGelezen);
    const std::string large = folder.Write("large.kln", padded("Hello world\r\n", Head + 1));
    EXPECT_EQ(loadtest::LoadFile(large).messages, TStringList{"Onjuiste locatieversie: Hello"});
}

// The sample locations after lines that do not count (comment lines of 80 bytes, or blank lines)
// filling the file up to where its version line begins: on either side of the end of the 64 KiB
// looked at first, and every place from 5 bytes before it, where the end of the head cuts the tag
// ("K2.4" looked at as "K2."). Read from the file each reads as its bytes do, and as the sample
// itself does.
TEST(LoadNetwerk, AVersionLineAtTheEndOfTheHeadReadsAsTheSample)
{
    constexpr std::size_t Head = 65536;
    // Lines that do not count, `size` bytes in all.
    const auto filler = [](std::size_t size, bool blank) {
        std::string text;
        const std::size_t first = size % 80;
        if (first == 1) {
            text += "\n";
        } else if (first == 2) {
            text += "\r\n";
        } else if (first > 2) {
            text +=
                (blank ? std::string(first - 2, ' ') : "*" + std::string(first - 3, '-')) + "\r\n";
        }
        while (text.size() < size) {
            text += (blank ? std::string(78, ' ') : "*" + std::string(77, '-')) + "\r\n";
        }
        return text;
    };
    loadtest::TempFolder folder;
    int samples = 0;
    for (const auto &entry : std::filesystem::directory_iterator(KELVO_EXAMPLES_DIR)) {
        if (entry.path().extension() != ".kln") {
            continue;
        }
        ++samples;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string sample((std::istreambuf_iterator<char>(in)),
                                 std::istreambuf_iterator<char>());
        const auto alone = LoadText(sample, entry.path().filename().string());
        ASSERT_NE(alone.result, lnNietGelezen) << entry.path();
        for (std::size_t before = 0; before <= 90; ++before) {
            const bool blank = before % 2 == 1;
            // The tag from `before` bytes before the end of the head (and a few after it).
            for (const std::size_t start : {Head - before, Head + before % 8}) {
                const std::string text = filler(start, blank) + sample;
                const std::string file = folder.Write(entry.path().filename().string(), text);
                SCOPED_TRACE(entry.path().filename().string() + ", tag at byte " +
                             std::to_string(start));
                const auto fromFile = loadtest::LoadFile(file);
                const auto fromBytes = LoadText(text, file);
                EXPECT_EQ(fromFile.result, alone.result) << fromFile.AllMessages();
                EXPECT_EQ(fromFile.messages, fromBytes.messages);
                EXPECT_EQ(fromFile.net->TakLijst.size(), alone.net->TakLijst.size());
            }
        }
    }
    EXPECT_GE(samples, 3);
}

// Feeds the pieces that `next` gives (until it gives an empty one) into a pipe from a thread of
// its own, and reads the other end as standard input is read.
struct PipedRead {
    std::unique_ptr<TNetwerk> net;
    TStringList messages;
    std::int32_t result = -1;
    DescriptorRead read = DescriptorRead::Read;
};

template <typename Next> PipedRead ReadThroughPipe(Next next)
{
    int ends[2];
    if (::pipe(ends) != 0) {
        throw std::runtime_error("no pipe");
    }
    // A larger pipe where the system allows it: fewer turns of writer and reader.
    ::fcntl(ends[1], F_SETPIPE_SZ, 1 << 20);
    std::thread writer([&next, out = ends[1]] {
        for (std::string piece = next(); !piece.empty(); piece = next()) {
            std::size_t done = 0;
            while (done < piece.size()) {
                const ssize_t n = ::write(out, piece.data() + done, piece.size() - done);
                if (n <= 0) {
                    ::close(out);
                    return;
                }
                done += static_cast<std::size_t>(n);
            }
        }
        ::close(out);
    });
    PipedRead r;
    r.net = NieuwNetwerk();
    r.result = LoadNetwerkFromDescriptor(*r.net, ends[0], r.messages, r.read);
    // What is left unread (a refused stream) is drained, so that the writer ends.
    char rest[65536];
    while (::read(ends[0], rest, sizeof rest) > 0) {
    }
    writer.join();
    ::close(ends[0]);
    return r;
}

// A location through a pipe reads as its bytes do, at every size: on either side of the 64 KiB
// looked at first and of the steps by which the memory for it grows, and after 3 MiB of blank
// lines of every line end (the messages naming the same lines).
TEST(LoadNetwerk, APipeReadsAsItsBytes)
{
    std::ifstream in(std::string(KELVO_EXAMPLES_DIR) + "/drie_circuits_onderlinge_opwarming.kln",
                     std::ios::binary);
    const std::string sample((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
    ASSERT_FALSE(sample.empty());
    // The sample with a record of its first circuit damaged, so that a message names its line.
    std::string damaged = sample;
    const std::size_t record = damaged.find("\n#3 ");
    ASSERT_NE(record, std::string::npos);
    damaged.replace(record + 1, 2, "#x");
    std::vector<std::string> texts;
    for (const std::size_t before : {std::size_t{0}, std::size_t{65535}, std::size_t{65536},
                                     std::size_t{81920}, std::size_t{3} << 20}) {
        for (const char *ending : {"\n", "\r\n", "\r"}) {
            std::string blank;
            while (blank.size() < before) {
                blank += ending;
            }
            blank.resize(before, '\n');
            texts.push_back(blank + sample);
            texts.push_back(blank + damaged);
        }
    }
    for (const std::string &text : texts) {
        SCOPED_TRACE(std::to_string(text.size()) + " bytes");
        bool given = false;
        const PipedRead piped = ReadThroughPipe([&] {
            const std::string piece = given ? std::string() : text;
            given = true;
            return piece;
        });
        const auto fromBytes = LoadText(text, "");
        EXPECT_EQ(piped.read, DescriptorRead::Read);
        EXPECT_EQ(piped.result, fromBytes.result);
        EXPECT_EQ(piped.messages, fromBytes.messages);
        EXPECT_EQ(piped.net->TakLijst.size(), fromBytes.net->TakLijst.size());
    }
    // The damaged text is told as such, the sound one read clean.
    EXPECT_EQ(LoadText(texts[0]).result, lnGelezen);
    EXPECT_EQ(LoadText(texts.back()).result, lnMetProblemen);
}

// Standard input of exactly the largest size a location may have is read; one byte more is refused
// as too large.
TEST(LoadNetwerk, APipeIsReadUpToTheLimitAndNotAByteBeyond)
{
    const std::string start = "K2.4\nNETWORK\n";
    const std::string remarks = "*" + std::string(65534, '-') + "\n";
    for (const std::uintmax_t size : {MaxLocationFileBytes, MaxLocationFileBytes + 1}) {
        SCOPED_TRACE(size);
        std::uintmax_t sent = 0;
        const PipedRead piped = ReadThroughPipe([&] {
            std::string piece = sent == 0 ? start : remarks;
            piece.resize(
                static_cast<std::size_t>(std::min<std::uintmax_t>(piece.size(), size - sent)));
            if (piece.size() > 1) {
                piece.back() = '\n';
            }
            sent += piece.size();
            return piece;
        });
        if (size == MaxLocationFileBytes) {
            EXPECT_EQ(piped.read, DescriptorRead::Read);
            EXPECT_EQ(piped.result, lnGelezen) << testing::PrintToString(piped.messages);
        } else {
            EXPECT_EQ(piped.read, DescriptorRead::TooLarge);
            EXPECT_EQ(piped.result, lnNietGelezen);
        }
    }
}

// A run that reads many locations with one library hands every read its index of the library.
// An index of the library as it is reads the file exactly as a read that indexes the library
// itself; the circuits' types come from the index given, not from the library (the index is
// what the reader looks in). Rows: the fixture and the cable type its circuit names.
class LoadNetwerkWithIndex : public testing::TestWithParam<std::pair<const char *, const char *>> {
};

TEST_P(LoadNetwerkWithIndex, TypesComeFromTheIndexGiven)
{
    const auto [fixture, typeName] = GetParam();
    const std::string file = loadtest::Fixture(fixture);
    const std::string indexedName = UpperCaseText(typeName);
    // An index made while the library lacks the type, holding it (with the values the library
    // gets below) under another spelling.
    TypeLibraryIndex other;
    TKabeltype indexed;
    indexed.Naam = indexedName;
    indexed.n_cond = 3;
    indexed.D_ext = 50;
    indexed.A_cond = 95;
    indexed.Unom = 10000;
    other.Add(&indexed);

    const loadtest::ScopedLibraryType inLibrary(typeName, 3, 50);
    const auto own = loadtest::LoadFile(file);
    ASSERT_NE(own.result, lnNietGelezen) << own.AllMessages();
    const TypeLibraryIndex library;
    auto given = loadtest::Loaded{NieuwNetwerk(), {}, -1};
    given.result = LoadNetwerk(*given.net, file, given.messages, library);
    EXPECT_EQ(given.result, own.result);
    EXPECT_EQ(given.messages, own.messages);
    std::string ownText;
    std::string givenText;
    WriteNetwerkK24(*own.net, ownText);
    WriteNetwerkK24(*given.net, givenText);
    EXPECT_EQ(givenText, ownText);
    const auto circuitOf = [](const TNetwerk &net) -> const TCircuit & {
        return dynamic_cast<const TCircuit &>(*net.TakLijst.at(0));
    };
    EXPECT_EQ(circuitOf(*own.net).Kabeltype->Naam, typeName) << "the library's spelling";

    auto fromOther = loadtest::Loaded{NieuwNetwerk(), {}, -1};
    fromOther.result = LoadNetwerk(*fromOther.net, file, fromOther.messages, other);
    EXPECT_EQ(fromOther.result, own.result);
    EXPECT_EQ(circuitOf(*fromOther.net).Kabeltype->Naam, indexedName) << "the index's spelling";
}

INSTANTIATE_TEST_SUITE_P(OldestAndSectioned, LoadNetwerkWithIndex,
                         testing::Values(std::pair{"v1/variant9_full.kln", "VPLK 3x95"},
                                         std::pair{"k24/every_section.kln", "Proef 1x400 Cu"}));

TEST(LoadFileLines, EncodingAndLineEnds)
{
    loadtest::TempFolder folder;
    const std::string file = folder.Write("l.txt", "a\r\nb\nc\rd\r\n\xE9");
    TStringList lines;
    EXPECT_FALSE(LoadFileLines(lines, file, true)) << "not valid UTF-8";
    ASSERT_TRUE(LoadFileLines(lines, file, false));
    EXPECT_EQ(lines, (TStringList{"a", "b", "c", "d", "\xC3\xA9"}));

    const std::string bom = folder.Write("b.txt", "\xEF\xBB\xBFx\xC3\xA9\r\n\r\n");
    ASSERT_TRUE(LoadFileLines(lines, bom, false)) << "the mark selects UTF-8";
    EXPECT_EQ(lines, (TStringList{"x\xC3\xA9", ""}));
}

TEST(Codepage, AnsiRoundTripAndUtf8Validation)
{
    std::string all;
    for (int b = 0; b < 256; ++b) {
        all.push_back(static_cast<char>(b));
    }
    const std::string utf8 = AnsiToUtf8(all);
    EXPECT_TRUE(IsValidUtf8(utf8));
    EXPECT_EQ(Utf8ToAnsi(utf8), all);
    EXPECT_EQ(AnsiToUtf8("\x80\x9F"), "\xE2\x82\xAC\xC5\xB8");

    for (const std::string bad :
         {"\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE2\x82", "\x80", "\xFF"}) {
        EXPECT_FALSE(IsValidUtf8(bad)) << testing::PrintToString(bad);
    }
    EXPECT_TRUE(IsValidUtf8("\xF0\x9F\x98\x80 plain"));
    EXPECT_EQ(Utf8ToAnsi("\xF0\x9F\x98\x80"), "?");
}

} // namespace
} // namespace kelvo
