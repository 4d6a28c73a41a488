#pragma once

// The settings files of the options object:
// - the configuration file kelvo.cfg (beside the program, else in the user folder) names the
//   start folder and where the company set file is looked for first;
// - the user settings file kelvo.ini (kelvo_<profile>.ini with a profile) holds the user's own
//   settings; it is written only when the options dialog is confirmed;
// - the company set file kelvo.set holds settings an organisation prescribes; it is read after
//   the user settings file, so its keys win, and it is never written.
// Real numbers in the user settings and company set files use "." whatever the user's locale.
//
// InitSettings is the settings part of start-up: configuration file, desktop file, user
// settings and company set files, view and report definitions, in that order.

#include "model/data.h"
#include "settings/folders.h"

#include <string>

namespace kelvo {

class SecretStore;

// Setting sources of OptionPresent.
inline constexpr int SourceUserSettings = 1;
inline constexpr int SourceCompanySettings = 2;

// The configuration file in use: kelvo.cfg beside the program, else in the user folder.
std::string ConfigFileNaam(const SettingsFolders &folders);

// Reads Start and Set of [Directories] of the configuration file, each with %NAME% references
// expanded. Start replaces StartMap when that folder exists or can be made; Set replaces SetMap
// when it is a web address or an existing folder. Both end in a delimiter afterwards.
void ReadConfigFile(SettingsFolders &folders);

// Finds and reads the user settings file (source 1) and then the company set file (source 2)
// into GlobalOptions; sets OptieFileNaam and ReadOnly.
void LoadSettings(const SettingsFolders &folders);

// Reads one settings file of the given source into GlobalOptions, OptionPresent, ViewList and
// ReportList. A key the file lacks, or a value that does not convert, leaves the option as it
// is.
void ReadSettingsFile(const std::string &fileName, int source);

// Downloads the file named by a web address (or checks a local path) with short limits: 10 s to
// connect, 20 s in all. True with the local name on success; *timedOut (when given) tells
// whether a limit ended a failed download.
bool FetchSetFileToCache(const std::string &address, std::string &localName,
                         bool *timedOut = nullptr);

// Writes the user settings file OptieFileNaam from GlobalOptions, keeping what it does not
// write. Makes the user folder first when the file goes there. True when the file was saved.
// A file that is not read (too large, a line too long) is not written over: false, and refusal
// (when given) says so in a sentence naming the file.
bool WriteSettingsFile(const SettingsFolders &folders, std::string *refusal = nullptr);

// The settings steps of start-up, run once the options, the desktop lists, ViewList and
// ReportList exist: StartMap is the current folder and SetMap empty, then the configuration
// file, the desktop file (which names the profile), LoadSettings, the view definitions and the
// report definitions.
void InitSettings(SettingsFolders &folders, SecretStore &secrets);

// Program end: deletes the timed backup files of this run.
void EndSettings();

} // namespace kelvo
