/*
 * Exercises the ini reader and writer from raw file bytes, through parsed sections and typed
 * values, to the bytes written back, and then the hash and string list that do keyed look-ups.
 * Fixture tests work in a temporary folder, so what they read comes from text they wrote
 * themselves. A write changes memory and sets Modified; the file follows on UpdateFile or when a
 * TIniFile is destroyed, so several tests use an inner scope to force destruction before checking
 * the disk. The program's locale settings and the IniLoadProblems list outlive a single object, so
 * tests scope the first and clear the second.
 */
#include "base/localesettings.h"
#include "base/utils.h"
#include "settings/meminifiles.h"
#include "settings_testutil.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace kelvo {
namespace {

namespace fs = std::filesystem;
using testutil::ReadFile;
using testutil::TempDir;
using testutil::WriteFile;

// Latin-1 text as UTF-16 with its byte-order mark.
std::string Utf16(std::string_view latin1, bool bigEndian)
{
    std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char c : latin1) {
        // A char is appended rather than the literal "\0", which would count as an empty C string
        // and add nothing. Each input byte becomes one code unit with a zero high byte, so 0xE9
        // gives E9 00 in little-endian order and 00 E9 in big-endian order.
        const char zero = '\0';
        if (bigEndian)
            out += zero, out += c;
        else
            out += c, out += zero;
    }
    return out;
}

class IniEngineTest : public ::testing::Test {
protected:
    // Mode 0755 lets users other than the owner list the folder and open files in it, but not
    // create any. The tests that run a body through AsOtherUser need that access.
    void SetUp() override { ::chmod(m_dir.Path().c_str(), 0755); }
    std::string File(const std::string &name, const std::string &text)
    {
        const std::string path = m_dir.File(name);
        WriteFile(path, text);
        return path;
    }
    TempDir m_dir;
};

TEST_F(IniEngineTest, ReadsAndRewritesTheSampleFileByteForByte)
{
    const std::string path =
        File("sample.ini", "junk=1\r\n; c\r\n[Editor]\r\nLanguage = 2\r\n\r\n"
                           "[Editor]\r\nGrid=0x1F\r\nFlag=True\r\n[Empty]\r\n");
    TIniFile ini(path);
    TStringList sections;
    ini.ReadSections(sections);
    // Sections with the same name stay separate entries, and one without lines is still listed
    // here, although SectionExists reports it as absent.
    EXPECT_EQ(sections, (TStringList{"Editor", "Editor", "Empty"}));
    EXPECT_EQ(ini.ReadString("editor", "language", "d"), "d"); // the last Editor wins
    EXPECT_EQ(ini.ReadInteger("EDITOR", "grid", 0), 31);
    // "True" is not a number, so ReadBool hands back whichever default it was given; the pair of
    // calls shows that the text itself is not interpreted.
    EXPECT_FALSE(ini.ReadBool("Editor", "Flag", false));
    EXPECT_TRUE(ini.ReadBool("Editor", "Flag", true));
    EXPECT_FALSE(ini.SectionExists("Empty"));
    EXPECT_TRUE(ini.SectionExists("editor"));
    EXPECT_FALSE(ini.Modified);

    ini.WriteString("Editor", "language", "1");
    EXPECT_TRUE(ini.Modified);
    EXPECT_TRUE(ini.UpdateFile());
    EXPECT_FALSE(ini.Modified);
    // The key was missing from the last Editor, so it is appended there and Language=2 in the
    // first one stays. Rewriting normalises the file: the line before the first section and the
    // comment are gone, spaces around the equals sign are dropped, and each section ends with a
    // blank line.
    EXPECT_EQ(ReadFile(path), "[Editor]\r\nLanguage=2\r\n\r\n[Editor]\r\nGrid=0x1F\r\nFlag=True\r\n"
                              "language=1\r\n\r\n[Empty]\r\n\r\n");
}

TEST_F(IniEngineTest, TypedReadersFollowTheirRules)
{
    const std::string path = File("t.ini", "[S]\nhex=0xFF\nHEX2=0X1f\ndollar=$10\nx=0x\nyes=yes\n"
                                           "five=5\nzero=0\nempty=\nbig=2147483648\nneg=-12\n"
                                           "real=2.5\ncomma=2,5\nwords=1.5x\n");
    const TIniFile ini(path);
    struct Case {
        const char *key;
        std::int32_t value;
    };
    // The default -7 occurs nowhere in the file, so getting it back proves the text was refused.
    // That covers a bare 0x prefix, an empty value, a real, and 2147483648, which is one more than
    // a 32-bit signed integer can hold.
    const Case integers[] = {{"hex", 255}, {"hex2", 31}, {"dollar", 16}, {"x", -7},
                             {"yes", -7},  {"five", 5},  {"empty", -7},  {"big", -7},
                             {"neg", -12}, {"none", -7}, {"real", -7}};
    for (const Case &c : integers)
        EXPECT_EQ(ini.ReadInteger("S", c.key, -7), c.value) << c.key;
    EXPECT_TRUE(ini.ReadBool("S", "five", false));
    EXPECT_FALSE(ini.ReadBool("S", "zero", true));
    EXPECT_TRUE(ini.ReadBool("S", "yes", true));
    EXPECT_FALSE(ini.ReadBool("S", "yes", false));
    EXPECT_DOUBLE_EQ(ini.ReadFloat("S", "real", 0), 2.5);
    EXPECT_DOUBLE_EQ(ini.ReadFloat("S", "comma", 0), 2.5);
    // Trailing text refuses the whole value: 1.5x gives the default 9, not 1.5.
    EXPECT_DOUBLE_EQ(ini.ReadFloat("S", "words", 9), 9);
    EXPECT_DOUBLE_EQ(ini.ReadFloat("S", "empty", 9), 9);
    // An empty value is a value, not the default.
    EXPECT_EQ(ini.ReadString("S", "empty", "d"), "");
    EXPECT_TRUE(ini.ValueExists("s", "EMPTY"));
    EXPECT_FALSE(ini.ValueExists("S", "nothing"));
}

TEST_F(IniEngineTest, LastOccurrenceOfAKeyIsReadAndWritten)
{
    const std::string path = File("k.ini", "[A]\nkey=1\nother=x\nKEY=2\n");
    TIniFile ini(path);
    EXPECT_EQ(ini.ReadString("a", "Key", ""), "2");
    // The write replaces the whole line that look-up finds, so KEY=2 becomes Key=3 in the caller's
    // spelling, while key=1 stays untouched above it.
    ini.WriteString("A", "Key", "3");
    TStringList lines;
    ini.ReadSectionValues("A", lines);
    EXPECT_EQ(lines, (TStringList{"key=1", "other=x", "Key=3"}));
    ini.DeleteKey("A", "key"); // removes the line look-up finds
    // The list still holds three lines from the previous call; ReadSectionValues replaces them
    // instead of appending. With Key=3 deleted, the earlier duplicate key=1 becomes visible again.
    ini.ReadSectionValues("A", lines);
    EXPECT_EQ(lines, (TStringList{"key=1", "other=x"}));
    EXPECT_EQ(ini.ReadString("A", "KEY", ""), "1");
}

TEST_F(IniEngineTest, CaseSensitiveLookUpAfterSwitching)
{
    TMemIniFile ini(File("c.ini", "[A]\nKey=1\n"));
    EXPECT_EQ(ini.ReadString("a", "key", "d"), "1");
    // The switch applies to data already loaded, for section names as well as keys. Afterwards
    // "key" no longer matches "Key", so the write below adds a second line instead of replacing
    // the first.
    ini.SetCaseSensitive(true);
    EXPECT_EQ(ini.ReadString("a", "Key", "d"), "d");
    EXPECT_EQ(ini.ReadString("A", "key", "d"), "d");
    EXPECT_EQ(ini.ReadString("A", "Key", "d"), "1");
    ini.WriteString("A", "key", "2");
    TStringList names;
    ini.ReadSection("A", names);
    EXPECT_EQ(names, (TStringList{"Key", "key"}));
}

TEST_F(IniEngineTest, ParsingDropsCommentsBlanksAndLinesBeforeTheFirstSection)
{
    TMemIniFile ini("");
    ini.SetStrings({"x=1", "  [ One ]  ", "\ta = b \t", "; comment", "", "bare line", "=v", "[]",
                    "k=", "[Two", "z=1"});
    TStringList out;
    ini.GetStrings(out);
    // An empty line closes each section. "[]" opens a section with an empty name, whereas "[Two"
    // lacks its closing bracket and is kept as an ordinary line, so z=1 lands in the same section.
    EXPECT_EQ(out,
              (TStringList{"[One]", "a=b", "bare line", "=v", "", "[]", "k=", "[Two", "z=1", ""}));
    TStringList names;
    ini.ReadSection("One", names);
    // Both "bare line" and "=v" yield an empty name, so the result keeps one entry per line of the
    // section.
    EXPECT_EQ(names, (TStringList{"a", "", ""}));
}

TEST_F(IniEngineTest, EraseSectionAndClearSetModified)
{
    TMemIniFile ini(File("e.ini", "[A]\nk=1\n[B]\nk=2\n"));
    ini.EraseSection("missing");
    EXPECT_FALSE(ini.Modified);
    ini.EraseSection("a");
    EXPECT_TRUE(ini.Modified);
    TStringList sections;
    ini.ReadSections(sections);
    EXPECT_EQ(sections, TStringList{"B"});
}

TEST_F(IniEngineTest, UpdateFileIntoAMissingFolderFailsOnceAndClearsModified)
{
    const std::string folder = m_dir.File("missing");
    const std::string path = folder + "/x.ini";
    {
        TIniFile ini(path);
        ini.WriteString("A", "k", "1");
        EXPECT_FALSE(ini.UpdateFile());
        // Modified is cleared even though nothing reached the disk. The destructor writes only
        // when it is set, so a failed save is not repeated there.
        EXPECT_FALSE(ini.Modified);
        // Were the destructor to try again, it would now succeed.
        fs::create_directories(folder);
    }
    EXPECT_FALSE(fs::exists(path));
}

TEST_F(IniEngineTest, DestructorWritesOnlyWhenModified)
{
    const std::string path = File("d.ini", "[A]\n; keep\nk=1\n");
    {
        TIniFile ini(path);
    }
    // Loading alone does not normalise the file: the comment and the bare line feeds survive. One
    // changed value in the next scope is enough to rewrite everything, which loses the comment.
    EXPECT_EQ(ReadFile(path), "[A]\n; keep\nk=1\n");
    {
        TIniFile ini(path);
        ini.WriteInteger("A", "n", 7);
    }
    EXPECT_EQ(ReadFile(path), "[A]\r\nk=1\r\nn=7\r\n\r\n");
}

TEST_F(IniEngineTest, AReadOnlyFileThatIsOnlyReadIsNeverTouched)
{
    const std::string path = File("ro.ini", "[A]\nk=1\n");
    ::chmod(path.c_str(), 0444);
    const auto before = fs::last_write_time(path);
    // The superuser bypasses permission bits, so mode 0444 would prove nothing if the body ran as
    // root.
    EXPECT_TRUE(testutil::AsOtherUser([&] {
        TIniFile ini(path);
        return ini.ReadString("A", "k", "") == "1";
    }));
    EXPECT_EQ(fs::last_write_time(path), before);
    EXPECT_EQ(ReadFile(path), "[A]\nk=1\n");
    // A count of one entry shows that no temporary or lock file was left beside the ini file.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir.Path()), fs::directory_iterator()), 1);
}

TEST_F(IniEngineTest, AFileThisUserMayNotWriteIsNotReplaced)
{
    ::chmod(m_dir.Path().c_str(), 0777); // the folder itself would allow a rename
    const std::string path = File("locked.ini", "[A]\nk=1\n");
    ::chmod(path.c_str(), 0444);
    EXPECT_TRUE(testutil::AsOtherUser([&] {
        TIniFile ini(path);
        ini.WriteString("A", "k", "2");
        // The result is computed before ini is destroyed, so the checks after this block also
        // cover whatever the destructor does with the refused change.
        return !ini.UpdateFile() && IsReadOnlyFile(path);
    }));
    EXPECT_EQ(ReadFile(path), "[A]\nk=1\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir.Path()), fs::directory_iterator()), 1);
}

TEST_F(IniEngineTest, ReplacingKeepsTheModeAndFollowsALink)
{
    const std::string real = File("real.ini", "[A]\nk=1\n");
    ::chmod(real.c_str(), 0640);
    const std::string link = m_dir.File("link.ini");
    fs::create_symlink(real, link);
    {
        TIniFile ini(link);
        ini.WriteString("A", "k", "2");
        EXPECT_TRUE(ini.UpdateFile());
    }
    // Renaming a new file over the link's own path would have turned the link into a regular file
    // and left the target with its old content.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadFile(real), "[A]\r\nk=2\r\n\r\n");
    // Zero-initialised, so a failing stat leaves mode 0 and the comparison with 0640 fails instead
    // of reading garbage.
    struct stat st {};
    ::stat(real.c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST_F(IniEngineTest, EncodingsAreDecodedAndWrittenAsUtf8)
{
    struct Case {
        const char *name;
        std::string bytes;
    };
    // All six inputs must come out as the same text. In "ansi" the byte E9 is followed by a
    // carriage return, which is invalid UTF-8, so it has to be read as a single-byte character.
    // "utf16le" also lacks a final line end, and "cr" uses lone carriage returns.
    const Case cases[] = {
        {"utf8", "[A]\nnaam=Caf\xC3\xA9\n"},
        {"utf8bom", "\xEF\xBB\xBF[A]\nnaam=Caf\xC3\xA9\n"},
        {"ansi", "[A]\r\nnaam=Caf\xE9\r\n"},
        {"utf16le", Utf16("[A]\nnaam=Caf\xE9", false)},
        {"utf16be", Utf16("[A]\r\nnaam=Caf\xE9\r\n", true)},
        {"cr", "[A]\rnaam=Caf\xC3\xA9\r"},
    };
    for (const Case &c : cases) {
        const std::string path = File(std::string(c.name) + ".ini", c.bytes);
        TIniFile ini(path);
        EXPECT_EQ(ini.ReadString("A", "naam", ""), "Caf\xC3\xA9") << c.name;
        ini.WriteString("A", "x", "1");
        ASSERT_TRUE(ini.UpdateFile());
        // The output carries no byte-order mark, whatever the input had.
        EXPECT_EQ(ReadFile(path), "[A]\r\nnaam=Caf\xC3\xA9\r\nx=1\r\n\r\n") << c.name;
    }
}

TEST_F(IniEngineTest, RealsFollowTheProgramsDecimalSeparator)
{
    TMemIniFile ini("");
    {
        ScopedLocaleSettings point{WithDecimalSeparator('.')};
        ini.WriteFloat("R", "a", 2.5);
        ini.WriteFloat("R", "third", 1.0 / 3.0);
        ini.WriteFloat("R", "big", 1e20);
        ini.WriteFloat("R", "small", -1e-7);
        ini.WriteFloat("R", "whole", 100);
    }
    EXPECT_EQ(ini.ReadString("R", "a", ""), "2.5");
    // Fifteen significant digits are written, so a third does not come back as exactly the same
    // double.
    EXPECT_EQ(ini.ReadString("R", "third", ""), "0.333333333333333");
    EXPECT_EQ(ini.ReadString("R", "big", ""), "1E20");
    EXPECT_EQ(ini.ReadString("R", "small", ""), "-1E-7");
    EXPECT_EQ(ini.ReadString("R", "whole", ""), "100");
    ScopedLocaleSettings comma{WithDecimalSeparator(',')};
    ini.WriteFloat("R", "b", 2.5);
    EXPECT_EQ(ini.ReadString("R", "b", ""), "2,5");
    // "2.5" was stored under the point setting and is read here under the comma setting; reading
    // accepts both separators, so files survive a change of locale.
    EXPECT_DOUBLE_EQ(ini.ReadFloat("R", "a", 0), 2.5);
    EXPECT_DOUBLE_EQ(ini.ReadFloat("R", "b", 0), 2.5);
    EXPECT_DOUBLE_EQ(ini.ReadFloat("R", "big", 0), 1e20);
}

TEST_F(IniEngineTest, DatesAndTimesRoundTripInTheProgramsFormat)
{
    LocaleSettings dutch = WithDecimalSeparator(',');
    dutch.dateSeparator = '-';
    dutch.timeSeparator = ':';
    dutch.shortDateFormat = "dd-mm-yyyy";
    ScopedLocaleSettings scope{dutch};
    TMemIniFile ini("");
    const TDateTime date = EncodeDate(2024, 3, 7);
    // A TDateTime counts days, with the time as a fraction: 13:05:09 is 47109 seconds, or about
    // 0.54524 of a day.
    const TDateTime moment = date + (13 * 3600 + 5 * 60 + 9) / 86400.0;
    ini.WriteDate("D", "date", date);
    ini.WriteDateTime("D", "moment", moment);
    // With a zero time fraction WriteDateTime stores the date alone, without 00:00:00.
    ini.WriteDateTime("D", "midnight", date);
    ini.WriteTime("D", "time", moment);
    EXPECT_EQ(ini.ReadString("D", "date", ""), "07-03-2024");
    EXPECT_EQ(ini.ReadString("D", "moment", ""), "07-03-2024 13:05:09");
    EXPECT_EQ(ini.ReadString("D", "midnight", ""), "07-03-2024");
    EXPECT_EQ(ini.ReadString("D", "time", ""), "13:05:09");
    EXPECT_DOUBLE_EQ(ini.ReadDate("D", "date", 0), date);
    // The tolerance of 1e-9 day is under a tenth of a millisecond, so an error of one second,
    // about 1.2e-5 day, would still fail.
    EXPECT_NEAR(ini.ReadDateTime("D", "moment", 0), moment, 1e-9);
    EXPECT_NEAR(ini.ReadTime("D", "time", 0), moment - date, 1e-9);
    ini.WriteString("D", "bad", "31-02-2024");
    ini.WriteString("D", "badtime", "25:00");
    // Well-formed text with an impossible date or hour gives the default; it is not rolled over
    // into March or the next day.
    EXPECT_DOUBLE_EQ(ini.ReadDate("D", "bad", -1), -1);
    EXPECT_DOUBLE_EQ(ini.ReadTime("D", "badtime", -1), -1);
    EXPECT_DOUBLE_EQ(ini.ReadDateTime("D", "missing", -1), -1);
}

TEST_F(IniEngineTest, BinaryStreamsAreHexadecimalText)
{
    TMemIniFile ini("");
    ini.WriteBinaryStream("B", "data", {0x00, 0x7F, 0xAB, 0xFF});
    EXPECT_EQ(ini.ReadString("B", "data", ""), "007FABFF");
    std::vector<std::uint8_t> stream = {9};
    // Bytes are appended after what the vector already holds, and the result counts only those
    // added: 4, although the vector ends with 5.
    EXPECT_EQ(ini.ReadBinaryStream("B", "data", stream), 4u);
    EXPECT_EQ(stream, (std::vector<std::uint8_t>{9, 0x00, 0x7F, 0xAB, 0xFF}));
    ini.WriteString("B", "bad", "01zz02");
    stream.clear();
    // Decoding stops at the first pair that is not hexadecimal: 01 is kept, and the valid 02 after
    // "zz" is not reached.
    EXPECT_EQ(ini.ReadBinaryStream("B", "bad", stream), 1u);
}

TEST_F(IniEngineTest, RenameWithAndWithoutReload)
{
    const std::string a = File("a.ini", "[A]\nk=a\n");
    const std::string b = File("b.ini", "[A]\nk=b\n");
    TMemIniFile ini(a);
    ini.Rename(b, false);
    EXPECT_EQ(ini.FileName(), b);
    // Without a reload only the name changes, so the data of the first file now stands under the
    // second name. The reload below replaces it with what is on disk.
    EXPECT_EQ(ini.ReadString("A", "k", ""), "a");
    ini.Rename(b, true);
    EXPECT_EQ(ini.ReadString("A", "k", ""), "b");
}

TEST_F(IniEngineTest, MalformedFilesGiveDefaults)
{
    std::string binary;
    // Because 37 is odd, each run of 256 steps produces every byte value once, so the buffer holds
    // zeros, line ends and brackets in scrambled order.
    for (int i = 0; i < 4096; ++i)
        binary += static_cast<char>((i * 37) & 0xFF);
    const std::string overlong = "[A]\nk=" + std::string(2 << 20, 'x') + "\n[B]\nn=5\n";
    // The explicit lengths keep the embedded zero bytes, which would otherwise end the string
    // early. The three-byte case is a UTF-16 mark followed by half a code unit.
    for (const std::string &bytes :
         {binary, overlong, std::string("\xFF\xFE\x00", 3), std::string("[A]\n\0k=1\n", 9)}) {
        const TIniFile ini(File("bad.ini", bytes));
        EXPECT_EQ(ini.ReadInteger("none", "k", 3), 3);
    }
    // A line beyond 1 MB makes the whole file unread, as one beyond 16 MB does: a settings
    // file is small, and such a value would hold up the start of the program.
    const std::string longFile = File("long.ini", overlong);
    // Loads in the loop above can already have added entries, so clearing first makes the count of
    // one below belong to long.ini alone.
    IniLoadProblems().clear();
    {
        TIniFile ini(longFile);
        EXPECT_EQ(ini.ReadString("A", "k", ""), "");
        EXPECT_EQ(ini.ReadInteger("B", "n", 0), 0);
        EXPECT_EQ(ini.LoadProblem(), "Het instellingenbestand " + longFile +
                                         " bevat een regel langer dan 1 MB en is niet gelezen; "
                                         "de standaardinstellingen gelden.");
        ini.WriteInteger("B", "n", 6); // never written over the refused file
    }
    // Comparing inside EXPECT_TRUE keeps a failure from printing two strings of 2 MB each.
    EXPECT_TRUE(ReadFile(longFile) == overlong);
    EXPECT_EQ(IniLoadProblems().size(), 1u);
    IniLoadProblems().clear();
    // "k=" takes two bytes, so this line is exactly MaxIniLineBytes long without its line feed:
    // the longest one that is accepted.
    const TIniFile fits(
        File("fits.ini", "[A]\nk=" + std::string(MaxIniLineBytes - 2, 'x') + "\n[B]\nn=5\n"));
    EXPECT_EQ(fits.ReadString("A", "k", "").size(), MaxIniLineBytes - 2);
    EXPECT_EQ(fits.ReadInteger("B", "n", 0), 5);
    EXPECT_TRUE(fits.LoadProblem().empty());
}

// The using-declarations make HashOf callable from the test and inherit the constructors.
class ExposedHash : public TStringHash {
public:
    using TStringHash::HashOf;
    using TStringHash::TStringHash;
};

TEST(StringHashTest, FindsTheItemAddedLast)
{
    ExposedHash hash(256);
    // Worked out: 0x41 shifted left by two is 0x104, and XOR with 0x42 gives 0x146. The next check
    // shows that a two-byte UTF-8 character enters the hash as one code, 0xE9, and not as two
    // bytes.
    EXPECT_EQ(hash.HashOf("AB"), (0x41u << 2) ^ 0x42u);
    EXPECT_EQ(hash.HashOf("\xC3\xA9"), 0xE9u);
    hash.Add("k", 1);
    hash.Add("k", 2);
    hash.Add("other", 3);
    EXPECT_EQ(hash.ValueOf("k"), 2);
    EXPECT_TRUE(hash.Modify("k", 5));
    EXPECT_EQ(hash.ValueOf("k"), 5);
    hash.Remove("k");
    // Modify changed only the newest "k", and Remove took that one away, so the older item with
    // value 1 shows through.
    EXPECT_EQ(hash.ValueOf("k"), 1);
    EXPECT_FALSE(hash.Modify("missing", 1));
    EXPECT_EQ(hash.ValueOf("missing"), -1);
    hash.Clear();
    EXPECT_EQ(hash.ValueOf("other"), -1);
}

TEST(HashedStringListTest, LookUpsFollowChanges)
{
    THashedStringList list;
    list.Add("a=1");
    list.Add("B=2");
    list.Add("bare");
    EXPECT_EQ(list.IndexOfName("b"), 1);
    EXPECT_EQ(list.IndexOf("BARE"), 2);
    EXPECT_EQ(list.IndexOfName("bare"), -1);
    list.Insert(0, "b=0");
    // The list is now b=0, a=1, B=2, bare. Both b=0 and B=2 match, and the last one wins; its
    // index moved from 1 to 2, so an index remembered from before the insertion would be stale.
    EXPECT_EQ(list.IndexOfName("B"), 2);
    list.Delete(2);
    EXPECT_EQ(list.IndexOfName("B"), 0);
    list.Put(0, "c=1");
    EXPECT_EQ(list.IndexOfName("b"), -1);
    EXPECT_EQ(list.Names(0), "c");
    EXPECT_EQ(list.ValueFromIndex(0), "1");
    list.SetCaseSensitive(true);
    EXPECT_EQ(list.IndexOfName("C"), -1);
    list.Clear();
    EXPECT_EQ(list.IndexOf("bare"), -1);
}

} // namespace
} // namespace kelvo
