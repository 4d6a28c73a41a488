#pragma once

// Workbook exports of a location: its results and its input data, with the settings they share
// and the naming and saving of every export workbook.

#include "model/data.h"
#include "workbook/editable.h"

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

namespace kelvo {

// What the export settings dialog and the macro statement EXPORTNETWORK choose.
struct TExportInstellingen {
    bool AllSheets = true;       // objects of every sheet, else only those on the active sheet
    bool AllObjects = true;      // all objects, else only the selected ones
    std::int32_t Sortering = 0;  // 0 "Geen", 1 "Op naam", 2 "Op ID", 3 "Op tracé" (shown only)
    bool Typegegevens = false;   // the cable type columns on the circuit sheet
    bool Bijzonderheden = false; // one column per particulars key
    bool Betrouwbaarheidsgegevens = false; // kept, changes no output
    bool NaarParquet = false;              // kept, changes no output
    std::string SaveAsFileNaam; // when not empty, the export is saved under exactly this path
};

extern TExportInstellingen GlobalExportInstellingen;

// The local date and time of the moment an export is named; tests give their own.
using ExportClock = std::function<std::tm()>;
std::tm LocalNow();

// "yyyymmdd_hhmmss".
std::string ExportTimeStamp(const std::tm &moment);

// A text as part of a file name: characters a file name cannot hold ("/", "\\", ":", "*", "?",
// '"', "<", ">", "|" and control characters) become "_".
std::string ExportNaamDeel(const std::string &text);

// The folder export workbooks (and the program's other files for the user: the copies it
// sends, the picture of a copy) are stored in: the option Dir_Temp with its %NAME% references
// expanded, or the user's temporary folder when it is blank (the home folder when that does not
// exist); with a trailing "/". In a folder where every user may make names (/tmp), a folder of
// this user's own inside it (PrivateFolderIn), so that no other user can put a name or a link
// there first.
std::string ExportFolder();
// Why a file lies where it does when the home folder stands in for the missing temporary
// folder: "De tijdelijke map <folder> bestaat niet." for a file in that home folder; empty for
// any other file, and whenever the export folder is the one asked for.
std::string ExportFolderNote(const std::string &file);

// The name of an export workbook: the location file's name without folder and without ".kln"
// (case counts), or the translated "Netwerk" when the location has no file; " - " + Title +
// " - " when Title is not empty; the time stamp; ".xlsx".
std::string ExportFileName(const std::string &LocationFileName, const std::string &Title,
                           const std::tm &moment);

// What saving or building an export does when memory runs out: say so as the reason of a failed
// save (a command of the window, which goes on), or raise std::bad_alloc to the caller (a macro
// run, which then breaks off as it does on any other line).
enum class OutOfMemory { Reported, Raised };

// Saves the workbook under GlobalExportInstellingen.SaveAsFileNaam when set, else in the export
// folder under ExportFileName as a new file (SaveNewWorkbookFile). FileName is the path
// written, empty when saving failed; Reason then says why.
void SaveExportWorkbook(EditableWorkbook &xls, const std::string &LocationFileName,
                        const std::string &Title, std::string &FileName, std::string &Reason,
                        const ExportClock &Clock = LocalNow,
                        OutOfMemory outOfMemory = OutOfMemory::Reported);
void SaveExportWorkbook(EditableWorkbook &xls, const std::string &LocationFileName,
                        const std::string &Title, std::string &FileName);

// Saves the workbook under the path (through a temporary file and a rename); false with the
// reason when it fails.
bool SaveWorkbookFile(EditableWorkbook &xls, const std::string &path, std::string &Reason,
                      OutOfMemory outOfMemory = OutOfMemory::Reported);
// Saves the workbook as a new file: under the path, or, when a file of that name exists (two
// exports within one second), under the first free name beside it, which `path` then holds. The
// name is reserved by a file made exclusively under it (ReservedFileName), so that two runs
// saving at the same moment never share one. False with the reason when it fails, which names the
// folder tried (and says why the home folder was tried when it stood in for the temporary folder).
bool SaveNewWorkbookFile(EditableWorkbook &xls, std::string &path, std::string &Reason,
                         OutOfMemory outOfMemory = OutOfMemory::Reported);

// Builds and saves an export workbook by `build`, which sets FileName when it saved. FileName is
// emptied first; a refused workbook or a lack of memory leaves it empty with the reason.
void BuildExportWorkbook(std::string &FileName, std::string &Reason,
                         const std::function<void()> &build,
                         OutOfMemory outOfMemory = OutOfMemory::Reported);

// The results workbook: the temperatures of the cable circuits, and of the heat sources and
// measuring points, that have results. FileName is the path written, empty on failure (Reason
// says why: a refused workbook or a failed save).
void ExportResults(const TNetwerk &aNetwerk, std::string &FileName, std::string &Reason,
                   const ExportClock &Clock = LocalNow);
void ExportResults(const TNetwerk &aNetwerk, std::string &FileName);

// The location export workbook: the environment and one sheet each for the cable circuits,
// heat sources and measuring points chosen by GlobalExportInstellingen. aSheet is the active
// sheet (may be null when AllSheets is true).
void ExportNetwerk(const TNetwerk &aNetwerk, const TSheet *aSheet, std::string &FileName,
                   std::string &Reason, const ExportClock &Clock = LocalNow,
                   OutOfMemory outOfMemory = OutOfMemory::Reported);
void ExportNetwerk(const TNetwerk &aNetwerk, const TSheet *aSheet, std::string &FileName);

// Remove every circuit of the kind from the list; other objects stay, in their order.
void RemoveKabelCircuits(std::vector<TZelmarObject *> &aList);
void RemoveWarmtebronnen(std::vector<TZelmarObject *> &aList);
void RemoveMeetpunten(std::vector<TZelmarObject *> &aList);

// Most particulars keys that get a column of their own.
inline constexpr std::size_t kMaxExportKeyColumns = 200;

} // namespace kelvo
