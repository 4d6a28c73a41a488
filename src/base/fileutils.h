#pragma once

#include <cstdint>
#include <string>

namespace kelvo {

// True when the text begins with "http:", "https:" or "ftp:" (letter case significant).
bool IsUrl(const std::string &s);

// The folder or web address ending in one delimiter: '/' for both. The empty text stays empty.
std::string IncludeTrailingDelimiter(const std::string &s);

// For a web address the part after its last '/' (the whole text when it holds none); otherwise
// the file name part of the path.
std::string ExtractFileNameOrUrl(const std::string &s);

// The name as captions and lists show it: every control character (below the blank, DEL and
// U+0080 to U+009F) as "?", so that a file name holding a line break stays on one line.
std::string ShownName(const std::string &s);

// Size of a file in bytes; 0 when it cannot be opened as a file.
int64_t FileSizeOf(const std::string &fileName);

// True when both names denote the same file: the same name, or the same file name in two folders
// with equal modification time and size.
bool IsSameFile(const std::string &a, const std::string &b);

// A day-month-year date (optionally followed by a time) in the current date and time separators
// with day and month exchanged; any other text unchanged.
std::string SwapDateDayMonth(const std::string &s);

// The text with its %NAME% references replaced by the values of those environment variables
// (the empty text for an undefined one); at most the first ten names are expanded.
std::string ExpandEnvVars(const std::string &s);

// A name for a new file that takes nothing's place: the name itself when nothing of that name
// exists (no file, folder or link, also no dangling link), else the first free one of
// "name (2).ext", "name (3).ext", ..., the number put before the extension (the part of the file
// name from its last dot on; none when the dot starts the name).
std::string FreeFileName(const std::string &fileName);

// A file name with its folder from the root (made from the current folder when relative, "."
// and ".." resolved in the name); a web address and the empty name as they are.
std::string AbsoluteFileName(const std::string &name);

// The user's home folder: $HOME, else the account's folder; empty when neither is known.
std::string UserHomeFolder();
// The system's temporary folder ($TMPDIR and its kin, else /tmp); empty when the variable names
// no folder, tried (when given) then holding the folder that was looked for.
std::string SystemTempFolder(std::string *tried = nullptr);

// How reading a whole file went.
enum class FileRead { Ok, Missing, Unreadable };

// The whole file appended to bytes in one go: one open, one status of the open file, reads
// straight into the bytes. Missing: no such file (or a name below a file). Unreadable: it cannot
// be opened or read, is no regular file (a named pipe or a device is refused rather than waited
// on), or is larger than maxBytes.
FileRead ReadWholeFile(const std::string &fileName, std::string &bytes,
                       std::uintmax_t maxBytes = UINTMAX_MAX);

// How reading an input within its size limit went.
enum class InputRead { Ok, Missing, Unreadable, TooLarge };

// An input of a command (a file named, which may be a pipe or a device as well) appended to bytes
// whole, unless it holds more than maxBytes: a regular file's size is checked before anything is
// read, anything else is read until it ends or passes the limit (TooLarge; the bytes appended so
// far are taken back). `size` gets the size of a regular file, or the bytes read. Missing: no
// such file; Unreadable: it cannot be opened or read (a folder, say).
InputRead ReadLimitedInput(const std::string &fileName, std::string &bytes, std::uintmax_t maxBytes,
                           std::uintmax_t *size = nullptr);

// Appends what the open descriptor gives until it ends, when that is at most `most` bytes (Ok).
// When more come, reading stops one byte past the limit and nothing is appended (TooLarge),
// having held no more memory than the limit and a block of 1 MiB; Failed (nothing appended)
// when a read fails.
enum class LimitedRead { Ok, TooLarge, Failed };
LimitedRead ReadToEndWithin(int fd, std::string &bytes, std::size_t most);

// Reads from the open descriptor into `to` + `got` until `got` is `size` or the descriptor ends
// (`ended`), trying again when a signal breaks a read; `got` counts every byte read, also when a
// read fails (false).
bool ReadUpTo(int fd, char *to, std::size_t size, std::size_t &got, bool &ended);

// A size in whole mebibytes, rounded up, as the messages of a size limit give it ("3072 MiB").
std::string MebibyteText(std::uintmax_t bytes);

} // namespace kelvo
