#pragma once

// Pure pieces of the program's information windows and help: the maker's web addresses from
// the configuration file, the address of the online page for this version and language, the
// texts of the splash window, when the company information is due, and the help topics (HTML
// pages in a folder, found by context number through the folder's contexts.ini).

#include "model/data.h"
#include "settings/folders.h"

#include <map>
#include <string>

namespace kelvo {

// The maker's web site ([Internet] Website of the configuration file), ending in '/'; empty
// when none is configured. The home page is the site itself.
std::string WebsiteAddress(const SettingsFolders &folders);

// The language code of the online page: by Taal -1 the system's language ("de" gives "DE",
// "nl" "NL", any other "EN"), 0 "NL", 1 "EN", 2 "DE", anything else none.
std::string OnlineLanguageCode(int taal, const std::string &systemLanguage);
// The online page of this version: the site's "online/" folder, then AppName, "_", the four
// version numbers joined by "." followed by the version suffix, "_", the language code and
// ".html" (for example Kelvo_2.6.2.0_NL.html). Empty without a site.
std::string OnlinePageAddress(const std::string &website, int taal,
                              const std::string &systemLanguage);

// The splash window's texts, by the system's language and never by the program's option:
// "Versie 2.6.2" for Dutch, "Version 2.6.2" for any other; status 0 empty, 1 "Types inlezen...",
// "Typen einlesen..." or "Reading types...", any other status keeps the current text.
std::string SplashVersionText(const std::string &systemLanguage);
std::string SplashStatusText(int status, const std::string &systemLanguage,
                             const std::string &current);

// The company information is shown when its file is set and its modification time is later
// than the date it was last shown.
bool CompanyInfoDue(const std::string &companyInfoFile, TDateTime fileTime, TDateTime shownDate);
// The date stored when the company information is shown: the later of now and the file's time,
// so that a file stamped in the future (a server clock ahead) is not shown again every minute.
TDateTime CompanyInfoShownDate(TDateTime now, TDateTime fileTime);

// The modification time of a file as a local date and time; false when it cannot be read.
bool FileModificationDate(const std::string &fileName, TDateTime &date);
// The present local date and time.
TDateTime NowDateTime();

// Help commands.
inline constexpr int HelpContext = 1;
inline constexpr int HelpContents = 3;
inline constexpr int HelpContextPopup = 8;

// The help pages of a folder: contexts.ini maps context numbers to pages ([Contexts]
// 700=opties.html); the pages of each language lie in a folder of their own ("nl", "en"), each
// with its contents page index.html.
struct HelpTopics {
    std::string Folder; // ends in '/'
    std::map<int, std::string> Pages;
};
HelpTopics ReadHelpTopics(const std::string &folder);
// The page a help request opens in the language folder given: commands 1 and 8 the page of the
// context number (the contents for an unmapped number), 3 the contents; empty for any other
// command or without a folder.
std::string HelpPageFor(const HelpTopics &topics, int command, int data,
                        const std::string &language);
// The name of the contents page.
inline constexpr const char *HelpContentsPage = "index.html";

} // namespace kelvo
