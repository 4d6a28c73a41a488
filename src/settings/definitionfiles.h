#pragma once

// The view and report definition files kelvoViews.ini ([Views]) and kelvoReports.ini
// ([Reports]), one line per definition. The user's own file lies in the user folder; an
// organisation can place files beside the program, in the start folder, beside the type
// library or beside the company information. Every definition found at start-up is appended to
// ViewList or ReportList; a definition from a file this user may not write is ReadOnly and never
// written back.
//
// A view line: name=EEEE RRR, the four edit-mode and the three result-mode label flags as "1" or
// "0". A report line: name=LN:1,2 CI:3 ..., a field per object kind with attributes, each field
// followed by one blank, in the order LN CI BH GR PT TX DB, empty lists left out.

#include "model/data.h"
#include "settings/folders.h"

#include <string>
#include <string_view>

namespace kelvo {

class TIniFile;
struct TView;
struct TReport;

// The value of a view line, and its flags from a value (missing or malformed flags are false).
std::string ViewValue(const TView &view);
void ParseViewValue(std::string_view value, TView &view);
// The value of a report line, and its attribute lists from a value (malformed fields and list
// items are skipped).
std::string ReportValue(const TReport &report);
void ParseReportValue(std::string_view value, TReport &report);

// Appends the definitions of one file to ViewList or ReportList.
void ReadViewsFile(const std::string &fileName);
void ReadReportsFile(const std::string &fileName);
// The same from the [Views] or [Reports] section of a file already read; each definition
// records fileName and readOnly.
void ReadViewsSection(const TIniFile &ini, const std::string &fileName, bool readOnly);
void ReadReportsSection(const TIniFile &ini, const std::string &fileName, bool readOnly);

// Reads the definition files from the user folder, the start folder, the program folder, the
// folder of TypeFile1 and the folder of CompanyInfoFile, in that order, each file once.
void LoadViews(const SettingsFolders &folders);
void LoadReports(const SettingsFolders &folders);

// Writes every definition that may be changed to its file (a blank file name: the user's own
// file), grouped per file in the order first used: the section of each file written holds
// exactly its definitions that are not deleted, under their present names. A file that
// cannot be saved is named in the message list and the result is false; the others are still
// written.
bool WriteViewsFiles(const SettingsFolders &folders, TStringList &messages);
bool WriteReportsFiles(const SettingsFolders &folders, TStringList &messages);

} // namespace kelvo
