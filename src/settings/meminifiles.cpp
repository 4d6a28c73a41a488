/*
 * Keeps an ini file in memory as a list of sections, with a list of "name=value" lines per
 * section, and converts the values from and to text. Loading decodes the bytes to UTF-8, splits
 * them into lines and parses those; a lookup then goes through hashes of line indexes that are
 * built when first needed. Writes change the memory and set Modified, and UpdateFile puts the
 * whole text on disk through ReplaceFileContents. A file refused at loading leaves its reason in
 * FLoadProblem, which blocks UpdateFile so that the unread file is not replaced by an empty one.
 */
#include "settings/meminifiles.h"

#include "base/localesettings.h"
#include "base/numberformat.h"
#include "base/safefile.h"
#include "base/textlines.h"
#include "base/textview.h"
#include "base/utf8.h"
#include "base/utils.h"
#include "base/vertaal.h"
#include "locationfile/codepage.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace kelvo {

namespace {

// Smallest number of buckets a list hash is built with. A section of ten lines thus gets 256 and
// takes appended lines up to the 512th before Appended drops the hash.
constexpr std::size_t HashSize = 256;

// Calls f with every UTF-16 code unit of a UTF-8 text; an invalid byte counts as one unit.
template <typename F> void ForEachUtf16Unit(std::string_view s, F f)
{
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        std::uint32_t cp = b;
        std::size_t len = 1;
        if (b >= 0xC0 && b < 0xE0)
            len = 2, cp = b & 0x1F;
        else if (b >= 0xE0 && b < 0xF0)
            len = 3, cp = b & 0x0F;
        else if (b >= 0xF0 && b < 0xF8)
            len = 4, cp = b & 0x07;
        // A sequence cut off by the end of the text is invalid, so the loop below does not read
        // past it.
        bool ok = len == 1 || i + len <= s.size();
        for (std::size_t k = 1; ok && k < len; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            if ((c & 0xC0) != 0x80)
                ok = false;
            else
                cp = (cp << 6) | (c & 0x3F);
        }
        // Only the lead byte is consumed here, and the bytes after it are looked at again on their
        // own: C3 41 gives the units 00C3 and 0041.
        if (!ok) {
            cp = b;
            len = 1;
        }
        if (cp > 0xFFFF) {
            // Beyond U+FFFF a character takes two units, a surrogate pair: U+1F600 leaves F600,
            // which gives D83D and DE00.
            cp -= 0x10000;
            f(static_cast<std::uint16_t>(0xD800 + (cp >> 10)));
            f(static_cast<std::uint16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            f(static_cast<std::uint16_t>(cp));
        }
        i += len;
    }
}

// The text of a file's bytes as UTF-8, decoded as the engine reads them: a view of the bytes
// themselves when they are UTF-8 already, else of storage, which holds the converted text.
std::string_view DecodedIniText(std::string_view bytes, std::string &storage)
{
    // The byte order marks are tested before the UTF-8 check, since a UTF-8 mark is itself valid
    // UTF-8 and would otherwise stay in front of the first line. The result points into bytes or
    // storage, so both must outlive it.
    if (bytes.starts_with("\xEF\xBB\xBF"))
        return bytes.substr(3);
    if (bytes.starts_with("\xFF\xFE"))
        storage = Utf16ToUtf8(bytes.substr(2), false);
    else if (bytes.starts_with("\xFE\xFF"))
        storage = Utf16ToUtf8(bytes.substr(2), true);
    else if (IsValidUtf8(bytes))
        return bytes;
    else
        storage = AnsiToUtf8(bytes);
    return storage;
}

// Gives at most 15 significant digits, so 0.1 + 0.2 is written as 0.3, with the decimal separator
// of the locale. Infinities and not-a-number become words, which ReadFloat does not return as
// values.
std::string FloatToGeneralStr(double value)
{
    if (!std::isfinite(value))
        return std::isnan(value) ? "NAN" : (value > 0 ? "INF" : "-INF");
    char buffer[64];
    auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    if (ec != std::errc())
        return "0";
    std::string s(buffer, end);
    // "1e+20" -> "1E20", "1e-07" -> "1E-7".
    const auto e = s.find('e');
    if (e != std::string::npos) {
        std::string mantissa = s.substr(0, e);
        std::string exponent = s.substr(e + 1);
        bool negative = !exponent.empty() && exponent[0] == '-';
        if (!exponent.empty() && (exponent[0] == '-' || exponent[0] == '+'))
            exponent.erase(0, 1);
        // The last digit stays, even when it is a zero.
        while (exponent.size() > 1 && exponent[0] == '0')
            exponent.erase(0, 1);
        s = mantissa + "E" + (negative ? "-" : "") + exponent;
    }
    // to_chars writes "." in any locale, so the separator is put in afterwards: 2.5 becomes "2,5"
    // where that is a comma.
    const char separator = DecimalSeparator();
    if (separator != '.')
        for (char &c : s)
            if (c == '.')
                c = separator;
    return s;
}

std::string TwoDigits(int v)
{
    return v < 10 ? "0" + std::to_string(v) : std::to_string(v);
}

// Takes the time of day from the fraction without its sign, because a negative date-time counts
// its time away from zero: both 1.25 and -1.25 give 06:00:00.
std::string FormatTime(TDateTime value)
{
    double fraction = std::fabs(value - std::trunc(value));
    auto seconds = static_cast<long long>(std::llround(fraction * 86400.0));
    // Rounding can reach a full day: 0.999999 is 86399.91 seconds and rounds to 86400. It is held
    // at 23:59:59, as 24:00:00 would not be read back by TryParseTime.
    if (seconds >= 86400)
        seconds = 86399;
    const std::string sep(1, TimeSeparator());
    return TwoDigits(static_cast<int>(seconds / 3600)) + sep +
           TwoDigits(static_cast<int>(seconds / 60 % 60)) + sep +
           TwoDigits(static_cast<int>(seconds % 60));
}

// "h", "h:m" or "h:m:s" in the time separator (":" is accepted too).
bool TryParseTime(std::string_view text, TDateTime &value)
{
    const std::string t = Trim(text);
    if (t.empty())
        return false;
    int parts[3] = {0, 0, 0};
    int count = 0;
    std::size_t i = 0;
    // The loop also runs with i at the end of the text, so that a closing separator shows up as an
    // empty part: "12:" is refused. After the last part i is one past the end and the loop stops.
    while (i <= t.size()) {
        std::size_t j = i;
        while (j < t.size() && t[j] != TimeSeparator() && t[j] != ':')
            ++j;
        // Refuses a fourth part and an empty one.
        if (count == 3 || j == i)
            return false;
        int32_t v = 0;
        const std::string part = t.substr(i, j - i);
        // Signs are refused separately, because an integer text may carry one.
        if (!IsIntegerStr(part) || part[0] == '-' || part[0] == '+' || !TryStrToInteger(part, v))
            return false;
        parts[count++] = v;
        i = j + 1;
    }
    if (parts[0] > 23 || parts[1] > 59 || parts[2] > 59)
        return false;
    // value is set only on success. "12:30" gives 45000 / 86400, about 0.5208 of a day.
    value = (parts[0] * 3600.0 + parts[1] * 60.0 + parts[2]) / 86400.0;
    return true;
}

// Why a file is not read, told in the language of the moment it is shown ("%1" the file).
constexpr const char *TooLarge = VERTAAL_NOOP(
    "Settings",
    "Het instellingenbestand %1 is groter dan 16 MB en is niet gelezen; de standaardinstellingen "
    "gelden.");
constexpr const char *LineTooLong =
    VERTAAL_NOOP("Settings", "Het instellingenbestand %1 bevat een regel langer dan 1 MB en is "
                             "niet gelezen; de standaardinstellingen gelden.");
// The same file when settings were to be saved in it.
constexpr const char *TooLargeNotSaved = VERTAAL_NOOP(
    "Settings", "De instellingen zijn niet opgeslagen: het instellingenbestand %1 is groter dan "
                "16 MB en is ongewijzigd gelaten.");
constexpr const char *LineTooLongNotSaved = VERTAAL_NOOP(
    "Settings", "De instellingen zijn niet opgeslagen: het instellingenbestand %1 bevat een "
                "regel langer dan 1 MB en is ongewijzigd gelaten.");

} // namespace

// --- TStringHash ---------------------------------------------------------------------------

TStringHash::TStringHash(std::size_t size) : Buckets(size == 0 ? 1 : size) {}

// Rotates the hash two bits left and mixes in the next UTF-16 unit: "AB" gives 41, then 104 xor 42
// = 146 (hexadecimal). Case is not folded here; THashedStringList does that in KeyOf before it
// calls.
std::uint32_t TStringHash::HashOf(std::string_view key) const
{
    std::uint32_t h = 0;
    ForEachUtf16Unit(key, [&h](std::uint16_t c) { h = ((h << 2) | (h >> 30)) ^ c; });
    return h;
}

// The constructor makes at least one bucket, so the remainder is defined. Hash 146 hexadecimal is
// 326 and falls in bucket 70 of 256.
std::size_t TStringHash::BucketOf(std::string_view key) const
{
    return HashOf(key) % Buckets.size();
}

// Does not look for an equal key. Duplicates stay side by side, and Find gives the one added last.
void TStringHash::Add(std::string_view key, std::int32_t value)
{
    Buckets[BucketOf(key)].push_back(THashItem{std::string(key), value});
}

// Empties the buckets but keeps their number, which HashOf values are reduced by.
void TStringHash::Clear()
{
    for (auto &bucket : Buckets)
        bucket.clear();
}

// Searches from the back, so the newest of several equal keys is found. The list hashes are filled
// in line order, which makes the last duplicate line of a section the one that counts. The pointer
// holds until its bucket changes.
const TStringHash::THashItem *TStringHash::Find(std::string_view key) const
{
    const auto &bucket = Buckets[BucketOf(key)];
    for (auto it = bucket.rbegin(); it != bucket.rend(); ++it)
        if (it->Key == key)
            return &*it;
    return nullptr;
}

// Shares the search of the const version. Casting const away is allowed because this object itself
// is not const.
TStringHash::THashItem *TStringHash::Find(std::string_view key)
{
    return const_cast<THashItem *>(std::as_const(*this).Find(key));
}

// Changes the newest item with this key; older duplicates keep their value.
bool TStringHash::Modify(std::string_view key, std::int32_t value)
{
    THashItem *item = Find(key);
    if (item == nullptr)
        return false;
    item->Value = value;
    return true;
}

// Removes the newest item with this key, after which an older duplicate is found again.
void TStringHash::Remove(std::string_view key)
{
    auto &bucket = Buckets[BucketOf(key)];
    for (auto it = bucket.rbegin(); it != bucket.rend(); ++it) {
        if (it->Key == key) {
            // base() of a reverse iterator points one element further on, so the iterator is
            // advanced first to erase the matching item itself.
            bucket.erase(std::next(it).base());
            return;
        }
    }
}

// Values are line indexes from 0 up here, so -1 can stand for "not found".
std::int32_t TStringHash::ValueOf(std::string_view key) const
{
    const THashItem *item = Find(key);
    return item != nullptr ? item->Value : -1;
}

// --- THashedStringList ----------------------------------------------------------------------

void THashedStringList::Changed()
{
    FValueHashValid = false;
    FNameHashValid = false;
}

int THashedStringList::Add(std::string text, std::unique_ptr<THashedStringList> object)
{
    // The item must be in the list before Appended runs, which reads its text back by index. The
    // list owns the object from here on.
    m_items.push_back(Item{std::move(text), std::move(object)});
    Appended(Count() - 1);
    return Count() - 1;
}

void THashedStringList::Appended(int index)
{
    // Writing many keys one by one (a section of thousands of variables) would otherwise
    // rebuild a hash of the whole list at every key. A hash takes up to twice as many lines as
    // it has buckets before it is rebuilt with more.
    const std::string &s = m_items[static_cast<std::size_t>(index)].Text;
    // Adding at the end moves no other line, so the stored indexes stay right and the new line can
    // join the hash. With 256 buckets the 513th line invalidates it, and the next lookup builds a
    // larger one.
    if (FValueHashValid && m_items.size() <= 2 * FValueHash->BucketCount())
        FValueHash->Add(KeyOf(s), index);
    else
        FValueHashValid = false;
    if (FNameHashValid && m_items.size() <= 2 * FNameHash->BucketCount()) {
        // A line without "=" has no name and stays out of the name hash, which remains valid.
        const auto eq = s.find('=');
        if (eq != std::string::npos)
            FNameHash->Add(KeyOf(std::string_view(s).substr(0, eq)), index);
    } else {
        FNameHashValid = false;
    }
}

// The index may equal Count(), which appends. Later lines move up one, so the indexes in both
// hashes no longer hold and are dropped.
void THashedStringList::Insert(int index, std::string text,
                               std::unique_ptr<THashedStringList> object)
{
    if (index < 0 || index > Count())
        throw RangeError();
    m_items.insert(m_items.begin() + index, Item{std::move(text), std::move(object)});
    Changed();
}

// Also destroys the object of the line, so pointers to it end here. Later lines move down one,
// which makes both hashes stale.
void THashedStringList::Delete(int index)
{
    if (index < 0 || index >= Count())
        throw RangeError();
    m_items.erase(m_items.begin() + index);
    Changed();
}

void THashedStringList::Put(int index, std::string text)
{
    // at() throws on an index outside the list; a negative one turns into a very large unsigned
    // number and throws too.
    m_items.at(index).Text = std::move(text);
    Changed();
}

void THashedStringList::Clear()
{
    m_items.clear();
    Changed();
}

// The first "=" divides a line: "a=b=c" has the name "a" and the value "b=c". A line without one
// gives an empty name.
std::string THashedStringList::Names(int index) const
{
    const std::string &s = Strings(index);
    const auto eq = s.find('=');
    return eq == std::string::npos ? std::string() : s.substr(0, eq);
}

std::string THashedStringList::ValueFromIndex(int index) const
{
    const std::string &s = Strings(index);
    const auto eq = s.find('=');
    return eq == std::string::npos ? std::string() : s.substr(eq + 1);
}

// The hashes hold folded or unfolded keys depending on this setting, so a change makes them
// useless for lookups.
void THashedStringList::SetCaseSensitive(bool value)
{
    if (value == m_caseSensitive)
        return;
    m_caseSensitive = value;
    Changed();
}

// Filling a hash and looking up in it both pass through here; if one side folded differently,
// existing lines would not be found.
std::string THashedStringList::KeyOf(std::string_view s) const
{
    return m_caseSensitive ? std::string(s) : UpperCaseText(s);
}

// Builds the hash at the first lookup after a change. A const lookup can therefore write to this
// object, so threads that share a list need a lock even for reading.
void THashedStringList::UpdateValueHash() const
{
    if (FValueHashValid)
        return;
    // As many buckets as lines (at least HashSize), so that a long section is looked up as
    // fast as a short one.
    FValueHash = std::make_unique<TStringHash>(std::max<std::size_t>(HashSize, m_items.size()));
    for (int i = 0; i < Count(); ++i)
        FValueHash->Add(KeyOf(m_items[i].Text), i);
    FValueHashValid = true;
}

void THashedStringList::UpdateNameHash() const
{
    if (FNameHashValid)
        return;
    // As many buckets as lines (at least HashSize), so that a long section is looked up as
    // fast as a short one.
    FNameHash = std::make_unique<TStringHash>(std::max<std::size_t>(HashSize, m_items.size()));
    // Goes in line order, so that the last of several lines with the same name gets found.
    for (int i = 0; i < Count(); ++i) {
        const std::string &s = m_items[i].Text;
        const auto eq = s.find('=');
        if (eq != std::string::npos)
            FNameHash->Add(KeyOf(std::string_view(s).substr(0, eq)), i);
    }
    FNameHashValid = true;
}

// Matches the whole text of a line. In the section list that text is the section name, which is
// how FindSection uses it.
int THashedStringList::IndexOf(std::string_view s) const
{
    UpdateValueHash();
    return FValueHash->ValueOf(KeyOf(s));
}

int THashedStringList::IndexOfName(std::string_view name) const
{
    UpdateNameHash();
    return FNameHash->ValueOf(KeyOf(name));
}

// --- TCustomIniFile -------------------------------------------------------------------------

std::int32_t TCustomIniFile::ReadInteger(std::string_view Section, std::string_view Ident,
                                         std::int32_t Default) const
{
    const std::string text = ReadString(Section, Ident, "");
    int32_t value = 0;
    // Hexadecimal in C style is rewritten to the "$" form: "0x1F" becomes "$1F", which is 31. A
    // value that does not convert gives Default.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        std::string hex = "$" + text.substr(2);
        return TryStrToInteger(hex, value) ? value : Default;
    }
    return TryStrToInteger(text, value) ? value : Default;
}

void TCustomIniFile::WriteInteger(std::string_view Section, std::string_view Ident,
                                  std::int32_t Value)
{
    WriteString(Section, Ident, std::to_string(Value));
}

bool TCustomIniFile::ReadBool(std::string_view Section, std::string_view Ident, bool Default) const
{
    // Default travels as 1 or 0 and comes back unchanged when the key is missing or is no integer.
    // A number other than 0 counts as true.
    return ReadInteger(Section, Ident, Default ? 1 : 0) != 0;
}

void TCustomIniFile::WriteBool(std::string_view Section, std::string_view Ident, bool Value)
{
    WriteString(Section, Ident, Value ? "1" : "0");
}

// Appends to Stream without clearing it and returns how many bytes were added. Reading stops at
// the first pair that is not hexadecimal, and a single digit left at the end is ignored: "4A6"
// adds one byte, 74.
std::size_t TCustomIniFile::ReadBinaryStream(std::string_view Section, std::string_view Name,
                                             std::vector<std::uint8_t> &Stream) const
{
    const std::string text = ReadString(Section, Name, "");
    std::size_t added = 0;
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        const int hi = HexDigitValue(text[i]);
        const int lo = HexDigitValue(text[i + 1]);
        if (hi < 0 || lo < 0)
            break;
        Stream.push_back(static_cast<std::uint8_t>(hi * 16 + lo));
        ++added;
    }
    return added;
}

void TCustomIniFile::WriteBinaryStream(std::string_view Section, std::string_view Name,
                                       const std::vector<std::uint8_t> &Stream)
{
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(Stream.size() * 2);
    for (std::uint8_t b : Stream) {
        // High half first, as ReadBinaryStream expects: 74 is written as "4A".
        text += Digits[b >> 4];
        text += Digits[b & 15];
    }
    WriteString(Section, Name, text);
}

double TCustomIniFile::ReadFloat(std::string_view Section, std::string_view Name,
                                 double Default) const
{
    const std::string text = ReadString(Section, Name, "");
    if (Trim(text).empty())
        return Default;
    bool failed = false;
    const double value = StrToRealChecked(text, failed);
    // A result that is infinite or not a number also gives Default, so callers get a finite number
    // as long as their Default is one.
    return failed || !std::isfinite(value) ? Default : value;
}

void TCustomIniFile::WriteFloat(std::string_view Section, std::string_view Name, double Value)
{
    WriteString(Section, Name, FloatToGeneralStr(Value));
}

TDateTime TCustomIniFile::ReadDate(std::string_view Section, std::string_view Name,
                                   TDateTime Default) const
{
    const std::string text = ReadString(Section, Name, "");
    TDateTime date = 0;
    if (Trim(text).empty() || !TryStrToDateLocale(text, date))
        return Default;
    return date;
}

TDateTime TCustomIniFile::ReadTime(std::string_view Section, std::string_view Name,
                                   TDateTime Default) const
{
    const std::string text = ReadString(Section, Name, "");
    TDateTime time = 0;
    return TryParseTime(text, time) ? time : Default;
}

TDateTime TCustomIniFile::ReadDateTime(std::string_view Section, std::string_view Name,
                                       TDateTime Default) const
{
    const std::string text = Trim(ReadString(Section, Name, ""));
    if (text.empty())
        return Default;
    const auto blank = text.find(' ');
    TDateTime date = 0;
    TDateTime time = 0;
    // A single word is tried as a date first and then as a time alone, which gives a fraction of
    // day zero.
    if (blank == std::string::npos) {
        if (TryStrToDateLocale(text, date))
            return date;
        return TryParseTime(text, time) ? time : Default;
    }
    // The text is split at the first blank, so both halves must convert; half a value is not used.
    if (!TryStrToDateLocale(text.substr(0, blank), date) ||
        !TryParseTime(text.substr(blank + 1), time))
        return Default;
    // Before day zero the time counts away from zero: day -1 with 06:00 is -1.25. FormatTime drops
    // the sign of the fraction to match.
    return date < 0 ? date - time : date + time;
}

void TCustomIniFile::WriteDate(std::string_view Section, std::string_view Name, TDateTime Value)
{
    WriteString(Section, Name, FormatShortDate(Value));
}

void TCustomIniFile::WriteTime(std::string_view Section, std::string_view Name, TDateTime Value)
{
    WriteString(Section, Name, FormatTime(Value));
}

void TCustomIniFile::WriteDateTime(std::string_view Section, std::string_view Name, TDateTime Value)
{
    std::string text = FormatShortDate(Value);
    // A whole day is written without a time, a form ReadDateTime accepts as a date alone.
    if (Value != std::trunc(Value))
        text += " " + FormatTime(Value);
    WriteString(Section, Name, text);
}

// A section without lines counts as absent, since the test is whether ReadSection returns names.
bool TCustomIniFile::SectionExists(std::string_view Section) const
{
    TStringList names;
    ReadSection(Section, names);
    return !names.empty();
}

bool TCustomIniFile::ValueExists(std::string_view Section, std::string_view Ident) const
{
    TStringList names;
    ReadSection(Section, names);
    // Compares without regard to case, whatever case setting the lookups use.
    for (const std::string &name : names)
        if (SameTextIgnoreCase(name, Ident))
            return true;
    return false;
}

// --- TMemIniFile ----------------------------------------------------------------------------

TMemIniFile::TMemIniFile(std::string fileName) : TCustomIniFile(std::move(fileName))
{
    LoadValues();
}

// Starts from an empty object with no problem noted. A file that does not exist leaves it so,
// which lets a later UpdateFile create the file.
void TMemIniFile::LoadValues()
{
    Clear();
    FLoadProblem = {};
    if (FFileName.empty())
        return;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(FFileName, ec))
        return;
    const std::uintmax_t size = std::filesystem::file_size(FFileName, ec);
    // Refuses a large file before reading it. When the size can't be had, the check in the read
    // loop still applies.
    if (!ec && size > MaxIniFileBytes) {
        Refuse(TooLarge);
        return;
    }
    std::ifstream in(FFileName, std::ios::binary);
    if (!in)
        return;
    std::string bytes;
    if (!ec)
        bytes.reserve(static_cast<std::size_t>(size));
    char buffer[65536];
    // The last read usually falls short and fails, yet gcount() tells how many bytes it did
    // deliver; those are kept, and the next round ends the loop.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
        // A file that grew meanwhile is refused too.
        if (bytes.size() > MaxIniFileBytes) {
            Refuse(TooLarge);
            return;
        }
    }
    // The lines are views into bytes or converted, so both must live until ParseLines has copied
    // what it keeps.
    std::string converted;
    const std::vector<std::string_view> lines = SplitTextLines(DecodedIniText(bytes, converted));
    for (const std::string_view line : lines) {
        // Measured after decoding, thus in UTF-8 bytes rather than bytes of the file.
        if (line.size() > MaxIniLineBytes) {
            Refuse(LineTooLong);
            return;
        }
    }
    ParseLines(lines);
}

// Leaves the object empty, so reads give their defaults, and keeps the reason for SaveRefusal and
// UpdateFile. It also joins the program-wide list, untranslated, until LoadProblemText turns it
// into a sentence.
void TMemIniFile::Refuse(const char *reason)
{
    Clear();
    FLoadProblem = {reason, FFileName};
    IniLoadProblems().push_back(FLoadProblem);
}

std::string TMemIniFile::LoadProblem() const
{
    return FLoadProblem.Reason.empty() ? std::string() : LoadProblemText(FLoadProblem);
}

std::string TMemIniFile::SaveRefusal() const
{
    if (FLoadProblem.Reason.empty())
        return {};
    // Anything but TooLarge is reported as a line that is too long, so a new reason for Refuse
    // needs its own case here.
    const char *reason = FLoadProblem.Reason == TooLarge ? TooLargeNotSaved : LineTooLongNotSaved;
    return LoadProblemText(IniLoadProblem{reason, FLoadProblem.FileName});
}

// Drops the sections but leaves Modified and FLoadProblem as they are.
void TMemIniFile::Clear()
{
    FSections.Clear();
}

void TMemIniFile::SetCaseSensitive(bool value)
{
    if (value == FSections.CaseSensitive())
        return;
    FSections.SetCaseSensitive(value);
    // Section names and the keys inside sections must follow the same rule, so the setting is
    // passed on to the existing sections; AddSection does this for new ones.
    for (int i = 0; i < FSections.Count(); ++i)
        FSections.Objects(i)->SetCaseSensitive(value);
}

// With two sections of the same name the last one is found. The list stays owned by FSections, so
// the pointer ends when the section is erased or the file is reloaded.
THashedStringList *TMemIniFile::FindSection(std::string_view Section) const
{
    const int i = FSections.IndexOf(Section);
    return i < 0 ? nullptr : FSections.Objects(i);
}

// Does not check whether the name exists. The returned pointer stays good while more sections are
// added, because the list lives on the heap and only its owner moves.
THashedStringList *TMemIniFile::AddSection(std::string_view Section)
{
    auto lines = std::make_unique<THashedStringList>();
    lines->SetCaseSensitive(FSections.CaseSensitive());
    THashedStringList *result = lines.get();
    FSections.Add(std::string(Section), std::move(lines));
    return result;
}

std::string TMemIniFile::ReadString(std::string_view Section, std::string_view Ident,
                                    std::string_view Default) const
{
    const THashedStringList *lines = FindSection(Section);
    if (lines == nullptr)
        return std::string(Default);
    const int i = lines->IndexOfName(Ident);
    if (i < 0)
        return std::string(Default);
    // A key that is present without a value gives an empty text, not Default.
    return lines->ValueFromIndex(i);
}

void TMemIniFile::WriteString(std::string_view Section, std::string_view Ident,
                              std::string_view Value)
{
    THashedStringList *lines = FindSection(Section);
    if (lines == nullptr)
        lines = AddSection(Section);
    std::string line = std::string(Ident) + "=" + std::string(Value);
    // An existing line keeps its place in the section but takes the spelling of Ident; a new one
    // goes at the end. With duplicate names the last line is replaced.
    const int i = lines->IndexOfName(Ident);
    if (i >= 0)
        lines->Put(i, std::move(line));
    else
        lines->Add(std::move(line));
    Modified = true;
}

void TMemIniFile::ReadSection(std::string_view Section, TStringList &Strings) const
{
    Strings.clear();
    const THashedStringList *lines = FindSection(Section);
    if (lines == nullptr)
        return;
    // A line without "=" adds an empty name, so positions match those of ReadSectionValues.
    for (int i = 0; i < lines->Count(); ++i)
        Strings.push_back(lines->Names(i));
}

void TMemIniFile::ReadSections(TStringList &Strings) const
{
    Strings.clear();
    for (int i = 0; i < FSections.Count(); ++i)
        Strings.push_back(FSections.Strings(i));
}

void TMemIniFile::ReadSectionValues(std::string_view Section, TStringList &Strings) const
{
    Strings.clear();
    const THashedStringList *lines = FindSection(Section);
    if (lines == nullptr)
        return;
    for (int i = 0; i < lines->Count(); ++i)
        Strings.push_back(lines->Strings(i));
}

void TMemIniFile::EraseSection(std::string_view Section)
{
    const int i = FSections.IndexOf(Section);
    if (i < 0)
        return;
    // Removes the section that FindSection would give. An earlier one of the same name, if
    // present, is found from then on.
    FSections.Delete(i);
    Modified = true;
}

void TMemIniFile::DeleteKey(std::string_view Section, std::string_view Ident)
{
    THashedStringList *lines = FindSection(Section);
    if (lines == nullptr)
        return;
    const int i = lines->IndexOfName(Ident);
    if (i < 0)
        return;
    // Deletes the last line with this name; an earlier duplicate then supplies the value.
    lines->Delete(i);
    Modified = true;
}

void TMemIniFile::GetStrings(TStringList &List) const
{
    List.clear();
    for (int i = 0; i < FSections.Count(); ++i) {
        List.push_back("[" + FSections.Strings(i) + "]");
        const THashedStringList *lines = FSections.Objects(i);
        for (int j = 0; j < lines->Count(); ++j)
            List.push_back(lines->Strings(j));
        // A blank line closes each section; parsing skips it, so blank lines do not pile up over
        // repeated saves.
        List.emplace_back();
    }
}

// Replaces the contents but leaves Modified alone, so a TIniFile does not save at destruction for
// this alone.
void TMemIniFile::SetStrings(const TStringList &List)
{
    ParseLines(std::vector<std::string_view>(List.begin(), List.end()));
}

// Comments, blank lines and lines before the first section are not stored, so they do not come
// back through GetStrings. A repeated header starts another section of the same name instead of
// continuing the first.
void TMemIniFile::ParseLines(const std::vector<std::string_view> &lines)
{
    Clear();
    THashedStringList *current = nullptr;
    for (const std::string_view raw : lines) {
        const std::string_view line = TrimView(raw);
        if (line.empty() || line[0] == ';')
            continue;
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            // Blanks inside the brackets are dropped: "[ Window ]" opens "Window".
            current = AddSection(TrimView(line.substr(1, line.size() - 2)));
            continue;
        }
        if (current == nullptr)
            continue;
        const auto eq = line.find('=');
        // Kept as it stands, so that it is written back although no key lookup finds it.
        if (eq == std::string_view::npos) {
            current->Add(std::string(line));
            continue;
        }
        // Blanks around the first "=" go, later ones stay: "Name = a = b" is stored as "Name=a =
        // b", which the name hash finds under "Name".
        const std::string_view name = TrimView(line.substr(0, eq));
        const std::string_view value = TrimView(line.substr(eq + 1));
        std::string stored;
        stored.reserve(name.size() + 1 + value.size());
        stored.append(name).append(1, '=').append(value);
        current->Add(std::move(stored));
    }
}

// Without Reload the contents in memory stay and the next UpdateFile writes them to the new name,
// unless a load problem is still noted. With Reload they are replaced, unsaved changes included.
void TMemIniFile::Rename(std::string fileName, bool Reload)
{
    FFileName = std::move(fileName);
    if (Reload)
        LoadValues();
}

bool TMemIniFile::UpdateFile()
{
    // Cleared before the attempt, so a failed save is not tried again by the destructor of
    // TIniFile.
    Modified = false;
    if (FFileName.empty() || !FLoadProblem.Reason.empty())
        return false;
    TStringList lines;
    GetStrings(lines);
    std::string bytes;
    for (const std::string &line : lines) {
        bytes += line;
        bytes += "\r\n";
    }
    // TIniFile calls this from its destructor, where an escaping exception would end the program,
    // so one thrown while replacing the file becomes false.
    try {
        return ReplaceFileContents(FFileName, bytes);
    } catch (...) {
        return false;
    }
}

TIniFile::~TIniFile()
{
    // The result is lost here; a caller that must know whether the save worked calls UpdateFile
    // first.
    if (Modified)
        UpdateFile();
}

// --- helpers --------------------------------------------------------------------------------

TStringList DecodeIniText(std::string_view bytes)
{
    std::string converted;
    const std::vector<std::string_view> lines = SplitTextLines(DecodedIniText(bytes, converted));
    // Copies the lines, since the views may point into converted, which ends with this function.
    return TStringList(lines.begin(), lines.end());
}

std::string LoadProblemText(const IniLoadProblem &problem)
{
    std::string text = vertaal("Settings", problem.Reason);
    // Replaces the first "%1" alone, so a file name that contains "%1" itself is not expanded
    // again.
    const std::size_t at = text.find("%1");
    if (at != std::string::npos)
        text.replace(at, 2, problem.FileName);
    return text;
}

std::vector<IniLoadProblem> &IniLoadProblems()
{
    // Created at the first call and kept for the whole run; callers share this one list through
    // the reference.
    static std::vector<IniLoadProblem> problems;
    return problems;
}

bool IsReadOnlyFile(const std::string &fileName)
{
    if (fileName.empty())
        return false;
    struct stat st {};
    // A file that does not exist is not read-only: it may still be created.
    if (::stat(fileName.c_str(), &st) != 0)
        return false;
    return ::access(fileName.c_str(), W_OK) != 0;
}

// Writes a temporary file beside the target and renames it over the target, so a reader finds the
// old contents or the new, not a part. Failure before the rename leaves the target as it was.
bool ReplaceFileContents(const std::string &fileName, std::string_view bytes)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path target(fileName);
    // Renaming over a symbolic link would replace the link itself, so the file it points to
    // becomes the target.
    if (fs::is_symlink(target, ec)) {
        fs::path resolved = fs::weakly_canonical(target, ec);
        if (ec)
            return false;
        target = resolved;
    }
    mode_t mode = 0666;
    struct stat st {};
    const bool exists = ::stat(target.c_str(), &st) == 0;
    if (exists) {
        // A rename needs write permission on the folder, not on the file, so a write-protected
        // file would be replaced without this test.
        if (!S_ISREG(st.st_mode) || ::access(target.c_str(), W_OK) != 0)
            return false;
        mode = st.st_mode & 07777;
    } else {
        // A new file gets the usual rights: 0666 with umask 022 gives 0644.
        mode &= ~ProcessUmask();
    }
    fs::path folder = target.parent_path();
    // A bare file name has no parent path. The temporary file must be in the folder of the target,
    // because a rename does not cross file systems.
    if (folder.empty())
        folder = ".";
    std::string temp = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    // mkstemp fills in the X characters in temp itself, which the rename and unlink below rely on.
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return false;
    bool ok = true;
    std::size_t done = 0;
    while (ok && done < bytes.size()) {
        // One write may take fewer bytes than asked, so the loop goes on from done; an interrupted
        // call is repeated.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            ok = false;
        else
            done += static_cast<std::size_t>(n);
    }
    // mkstemp creates the file for its owner alone, so the rights of the target are set here.
    ok = ok && ::fchmod(fd, mode) == 0;
    // The data must reach the disk before the rename; otherwise a crash could leave the new name
    // with incomplete contents.
    ok = ok && ::fsync(fd) == 0;
    // close stands first in the condition so that it runs after an earlier failure as well.
    ok = ::close(fd) == 0 && ok;
    ok = ok && std::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    // Syncing the folder makes the rename itself last through a crash. The result is not checked,
    // as the new contents are already in place.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

} // namespace kelvo
