#pragma once

// The ini engine through which every settings file is read and written. A file is read whole
// when the object is made and kept in memory as an ordered list of sections, each an ordered
// list of lines name=value; the disk is touched again only when the content is written back.
//
// Unlike an ordinary ini reader:
// - comment lines (";"), blank lines and lines before the first section header are dropped when
//   the file is read, so a rewritten file loses them;
// - section and key look-up ignores case by default, and when a section or key occurs more than
//   once the last occurrence is the one found (a write goes there too);
// - integers may be written in hexadecimal with "0x" or "$" in front; truth values are "0" and
//   "1" (any other integer reads as true, a word such as "True" as the default);
// - UpdateFile answers failure with false and never raises. It replaces the file as a whole: the
//   content goes to a temporary file in the same folder, which is synced and renamed over the
//   old one, so a write stopped half-way leaves the old file intact.
//
// Text: a byte-order mark (UTF-8, UTF-16) decides the encoding; without one the bytes are
// UTF-8 when they are valid UTF-8, else Windows-1252. Files are written as UTF-8 without a mark,
// with CR LF line ends.

#include "model/data.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo {

// A hash table of keys to integers with a fixed number of buckets. When a key was added more
// than once, look-up finds the one added last.
class TStringHash {
public:
    explicit TStringHash(std::size_t size);
    virtual ~TStringHash() = default;

    void Add(std::string_view key, std::int32_t value);
    void Clear();
    // True when the key was found and its value replaced.
    bool Modify(std::string_view key, std::int32_t value);
    // Removes the item that look-up finds.
    void Remove(std::string_view key);
    // The value of the item that look-up finds, or -1.
    std::int32_t ValueOf(std::string_view key) const;
    std::size_t BucketCount() const { return Buckets.size(); }

protected:
    // h starts at 0; for each UTF-16 code unit c of the key, h := (h rotated left by 2) xor c.
    virtual std::uint32_t HashOf(std::string_view key) const;

private:
    struct THashItem {
        std::string Key;
        std::int32_t Value = 0;
    };
    const THashItem *Find(std::string_view key) const;
    THashItem *Find(std::string_view key);
    std::size_t BucketOf(std::string_view key) const;

    // Each bucket's chain in the order of adding; look-up walks it from the back.
    std::vector<std::vector<THashItem>> Buckets;
};

// An ordered list of texts, each with an optional owned list (the sections of an ini file own
// their lines this way), looked up through hashes that are rebuilt after a change. Name-value
// separator "="; not sorted; duplicates allowed; case ignored unless CaseSensitive.
class THashedStringList {
public:
    THashedStringList() = default;
    THashedStringList(const THashedStringList &) = delete;
    THashedStringList &operator=(const THashedStringList &) = delete;

    int Count() const { return static_cast<int>(m_items.size()); }
    const std::string &Strings(int index) const { return m_items.at(index).Text; }
    THashedStringList *Objects(int index) const { return m_items.at(index).Object.get(); }

    // Appends; returns the new index.
    int Add(std::string text, std::unique_ptr<THashedStringList> object = nullptr);
    void Insert(int index, std::string text, std::unique_ptr<THashedStringList> object = nullptr);
    void Delete(int index);
    void Put(int index, std::string text);
    void Clear();

    // The text before the first "=" (empty when there is none); the text after it.
    std::string Names(int index) const;
    std::string ValueFromIndex(int index) const;

    // Index of the last line equal to s, or -1.
    int IndexOf(std::string_view s) const;
    // Index of the last line with that name (only lines holding "=" have one), or -1.
    int IndexOfName(std::string_view name) const;

    bool CaseSensitive() const { return m_caseSensitive; }
    void SetCaseSensitive(bool value);

private:
    struct Item {
        std::string Text;
        std::unique_ptr<THashedStringList> Object;
    };
    void Changed();
    // Takes the line just appended into the hashes that are valid and still have room for it;
    // the others are rebuilt at the next look-up.
    void Appended(int index);
    std::string KeyOf(std::string_view s) const;
    void UpdateValueHash() const;
    void UpdateNameHash() const;

    std::vector<Item> m_items;
    bool m_caseSensitive = false;
    mutable std::unique_ptr<TStringHash> FValueHash;
    mutable std::unique_ptr<TStringHash> FNameHash;
    mutable bool FValueHashValid = false;
    mutable bool FNameHashValid = false;
};

// Typed access on top of the text access of a concrete ini file.
class TCustomIniFile {
public:
    explicit TCustomIniFile(std::string fileName) : FFileName(std::move(fileName)) {}
    virtual ~TCustomIniFile() = default;
    TCustomIniFile(const TCustomIniFile &) = delete;
    TCustomIniFile &operator=(const TCustomIniFile &) = delete;

    const std::string &FileName() const { return FFileName; }
    bool Modified = false;

    virtual std::string ReadString(std::string_view Section, std::string_view Ident,
                                   std::string_view Default) const = 0;
    virtual void WriteString(std::string_view Section, std::string_view Ident,
                             std::string_view Value) = 0;
    // "0x"/"0X" (in a text longer than two characters) or "$" in front: hexadecimal; else
    // decimal; any other text, or no key, gives Default.
    virtual std::int32_t ReadInteger(std::string_view Section, std::string_view Ident,
                                     std::int32_t Default) const;
    virtual void WriteInteger(std::string_view Section, std::string_view Ident, std::int32_t Value);
    // ReadInteger with 1 or 0 as default; any value other than 0 is true.
    virtual bool ReadBool(std::string_view Section, std::string_view Ident, bool Default) const;
    virtual void WriteBool(std::string_view Section, std::string_view Ident, bool Value);
    // The hexadecimal text decoded and appended to Stream; the number of bytes added.
    virtual std::size_t ReadBinaryStream(std::string_view Section, std::string_view Name,
                                         std::vector<std::uint8_t> &Stream) const;
    // Reals, dates and times in the program's number and date settings at the moment of the
    // call (DecimalSeparator, ShortDateFormat, TimeSeparator). Empty or unconvertible text, or
    // no key, gives Default.
    virtual TDateTime ReadDate(std::string_view Section, std::string_view Name,
                               TDateTime Default) const;
    virtual TDateTime ReadDateTime(std::string_view Section, std::string_view Name,
                                   TDateTime Default) const;
    virtual double ReadFloat(std::string_view Section, std::string_view Name, double Default) const;
    virtual TDateTime ReadTime(std::string_view Section, std::string_view Name,
                               TDateTime Default) const;
    virtual void WriteBinaryStream(std::string_view Section, std::string_view Name,
                                   const std::vector<std::uint8_t> &Stream);
    virtual void WriteDate(std::string_view Section, std::string_view Name, TDateTime Value);
    virtual void WriteDateTime(std::string_view Section, std::string_view Name, TDateTime Value);
    // The shortest general form with at most 15 significant digits.
    virtual void WriteFloat(std::string_view Section, std::string_view Name, double Value);
    virtual void WriteTime(std::string_view Section, std::string_view Name, TDateTime Value);
    // Strings becomes the names of the section's lines in order (a line without "=" gives an
    // empty name).
    virtual void ReadSection(std::string_view Section, TStringList &Strings) const = 0;
    virtual void ReadSections(TStringList &Strings) const = 0;
    // Strings becomes the section's lines as stored (name=value).
    virtual void ReadSectionValues(std::string_view Section, TStringList &Strings) const = 0;
    virtual void EraseSection(std::string_view Section) = 0;
    virtual void DeleteKey(std::string_view Section, std::string_view Ident) = 0;
    // Saves the content to FileName; false on any failure. Modified is false afterwards.
    virtual bool UpdateFile() = 0;

    // True when the section has at least one line.
    bool SectionExists(std::string_view Section) const;
    bool ValueExists(std::string_view Section, std::string_view Ident) const;

protected:
    std::string FFileName;
};

// A settings file larger than this, or with a line longer than MaxIniLineBytes, is not read: it
// would hold up the start of the program. The object is then empty, LoadProblem says why, and
// the file is never written back over.
inline constexpr std::uintmax_t MaxIniFileBytes = 16u * 1024 * 1024;
inline constexpr std::size_t MaxIniLineBytes = 1024 * 1024;

// A file refused: the reason in Dutch ("%1" standing for the file) and the file. The settings
// are read before the program knows its language, so the text is translated only when it is
// told (LoadProblemText).
struct IniLoadProblem {
    std::string Reason;
    std::string FileName;
};
std::string LoadProblemText(const IniLoadProblem &problem);

// The whole file in memory.
class TMemIniFile : public TCustomIniFile {
public:
    // Reads the file when the name is not empty and the file can be read; otherwise empty.
    explicit TMemIniFile(std::string fileName);
    ~TMemIniFile() override = default;

    void Clear();
    std::string ReadString(std::string_view Section, std::string_view Ident,
                           std::string_view Default) const override;
    void WriteString(std::string_view Section, std::string_view Ident,
                     std::string_view Value) override;
    void ReadSection(std::string_view Section, TStringList &Strings) const override;
    void ReadSections(TStringList &Strings) const override;
    void ReadSectionValues(std::string_view Section, TStringList &Strings) const override;
    // Both set Modified when something was removed.
    void EraseSection(std::string_view Section) override;
    void DeleteKey(std::string_view Section, std::string_view Ident) override;
    bool UpdateFile() override;

    // The file's lines: per section "[name]", its lines, then an empty line.
    void GetStrings(TStringList &List) const;
    // Replaces the content by the parse of the lines.
    void SetStrings(const TStringList &List);
    void Rename(std::string fileName, bool Reload);

    bool CaseSensitive() const { return FSections.CaseSensitive(); }
    void SetCaseSensitive(bool value);

    // Why the file was refused (too large, a line too long), translated and naming the file;
    // empty when it was read or does not exist. A refused file is not written by UpdateFile.
    std::string LoadProblem() const;
    // The same said of a save that UpdateFile refused for it: the settings are not saved and
    // the file is left as it is. Empty when the file was not refused.
    std::string SaveRefusal() const;

private:
    void LoadValues();
    // SetStrings on lines that are views (of the file's text while it is read).
    void ParseLines(const std::vector<std::string_view> &lines);
    void Refuse(const char *reason);
    THashedStringList *FindSection(std::string_view Section) const;
    THashedStringList *AddSection(std::string_view Section);

    THashedStringList FSections;
    IniLoadProblem FLoadProblem;
};

// The engine object every settings reader and writer uses: writes itself back when destroyed,
// but only when something was written and not saved since (Modified).
class TIniFile : public TMemIniFile {
public:
    using TMemIniFile::TMemIniFile;
    ~TIniFile() override;
};

// Helpers shared by the settings files.

// The lines of a file's bytes, decoded as the engine reads them (line ends CR, LF or CR LF).
TStringList DecodeIniText(std::string_view bytes);

// Writes the bytes to the file through a temporary file in the same folder that is synced and
// renamed into place. A symbolic link is followed, so the file it points to is replaced. False
// (the old file untouched) when the folder is missing, the existing file may not be written by
// this user, or any step fails.
bool ReplaceFileContents(const std::string &fileName, std::string_view bytes);

// True when the file exists and this user may not write it.
bool IsReadOnlyFile(const std::string &fileName);

// Every settings file refused since the list was last emptied; start-up tells them once the
// main window is there and speaks its language.
std::vector<IniLoadProblem> &IniLoadProblems();

} // namespace kelvo
