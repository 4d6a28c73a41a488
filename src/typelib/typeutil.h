#pragma once

// The state of the type library: which workbooks filled it and which types came from each, and
// the operations that empty it, locate its workbooks and count it. The library itself is the
// pair of global lists KabeltypeLibrary and PatroonTypeLibrary (model/data.h).

#include "model/data.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kelvo {

// Which type workbooks were read. Items1 and Items2 refer, in reading order, to the cable types
// and profile types that each workbook added to the library; they own nothing.
struct TGelezenTypen {
    std::string FileNaam1; // the first workbook's name as handed to the reader; empty unless read
    std::string FileNaam2;
    std::vector<ModelObject *> Items1;
    std::vector<ModelObject *> Items2;
};

extern TGelezenTypen GelezenTypen;

// Frees every cable type of the library and empties the list.
void ClearKabeltypeLibrary();
// Frees every profile type of the library and empties the list.
void ClearPatroonTypeLibrary();
// Empties both libraries and GelezenTypen.
void ClearTypeLists();

// The names of the two workbooks to read, from the options TypeFile1 and TypeFile2. Without a
// TypeFile1 the first of Kabels.xlsx and Kabels.xls that exists in the current folder, then in
// the program's folder (a build, where the library is made beside the programs), then in the
// data folder of an installation (InstalledDataFolder). An empty name means there is no such
// workbook.
void FindTypeFiles(std::string &file1, std::string &file2);
// The same with the folders to search given (each with or without a trailing '/').
void FindTypeFiles(std::string &file1, std::string &file2, const std::string &currentFolder,
                   const std::string &programFolder);

// The folder of the running program file; empty when it cannot be told.
std::string ProgramFolder();
// The data folder of an installation whose programs lie in programFolder: <prefix>/share/kelvo
// for <prefix>/bin (/usr/share/kelvo from the package). Empty for an empty programFolder.
std::string InstalledDataFolder(const std::string &programFolder);

// Number of cable types plus number of profile types in the library.
int32_t TypeCount();

} // namespace kelvo
