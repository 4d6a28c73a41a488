#pragma once

// The report of a location after a report definition and the report options: an opening section
// (title, location header, properties, comment, hyperlinks, the kind of calculation), the
// environment, and one table per object kind with columns (circuits, texts), one row per object.
// Written as text for the text viewer, or as a workbook that is saved in the export folder and
// opened with its associated program.

#include "base/messageport.h"
#include "model/data.h"
#include "reports/attribuutwaarde.h"
#include "reports/exporteren.h"
#include "reports/info.h"
#include "reports/meta.h"
#include "reports/report.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kelvo {

// What the report needs of the program around it. Every member may be left empty.
struct RapportPorts {
    InfoClock Clock = Now;            // the moment the header lines name
    ExportClock FileClock = LocalNow; // the moment the saved file is named after
    std::string Folder;               // where files are saved; empty: the export folder
    std::string Path; // the file a document or workbook is saved as; empty: a new one in Folder
    // Shows the text report in the text viewer.
    std::function<void(const std::string &caption, const TStringList &lines)> ShowText;
    // Opens a saved file with its associated program; false when that failed.
    std::function<bool(const std::string &path)> OpenFile;
    UserMessagePort *Messages = nullptr;
    // A sheet drawn as a PNG picture (all objects or the selected ones, edit or result
    // labels); empty when there is nothing to draw or drawing failed.
    std::function<std::string(const TNetwerk &, const TSheet &, bool AllObjects, bool ResultMode)>
        SheetPicture;
    // The hourglass while the report is made.
    std::function<void()> BeginBusy;
    std::function<void()> EndBusy;
};

// What a report run left: the text report (text output), or the file saved (empty when saving
// failed, Reason then says why).
struct RapportResultaat {
    TStringList Tekst;
    std::string FileName;
    std::string Reason;
    // With a saved file: the sheets whose picture could not be drawn, each with the reason.
    TStringList MissingPictures;
};

// The run's columns: catalogue entries, and the entries made for particulars keys.
using TKolommen = std::vector<const TAttribuutBeschrijving *>;

// One output of a report: the writing steps, each in the output's own form.
class RapportUitvoer {
public:
    virtual ~RapportUitvoer() = default;
    // A block of lines (the opening section, the environment); SheetName names its worksheet.
    virtual void SchrijfRegels(const TStringList &Lines, const std::string &SheetName) = 0;
    virtual void SchrijfTabelKop(const std::string &Title, std::int32_t RowCount,
                                 const TKolommen &Kolommen) = 0;
    virtual void BeginRij() = 0;
    virtual void SchrijfCel(const TAttribuutWaarde &V) = 0;
    virtual void EindRij() = 0;
    virtual void EindTabel() = 0;
    // The location's sheets as pictures (those reported).
    virtual void SchrijfBladafbeeldingen(const std::vector<const TSheet *> &Sheets) = 0;
};

// The sheets a report shows: those not deleted, or only aSheet when one is given.
std::vector<const TSheet *> RapportBladen(const TNetwerk &aNetwerk, const TSheet *aSheet);

// Fills the column list from one array of a definition: the catalogue entry of each number in
// order (unknown numbers skipped, a number listed twice gives two columns); result entries only
// for the calculation given; the particulars entry ("M") one text column per key of the objects
// (keys differing only in case once, in the form met first), none without objects. Columns made
// for keys are kept in Eigen.
void BouwKolommen(const TAttribuutNodes &Nodes, const std::vector<std::int32_t> &Numbers,
                  const std::vector<TZelmarObject *> *Objects, TBerekening aBerekening,
                  TKolommen &Kolommen, std::vector<std::unique_ptr<TAttribuutBeschrijving>> &Eigen);

// The opening lines of the location properties that are filled, then an empty line.
void SchrijfEigenschappen(const TNetwerk &aNetwerk, bool Plain, TStringList &Lines);
// "Commentaar:" and the comment lines, then an empty line; nothing without comment.
void SchrijfCommentaar(const TNetwerk &aNetwerk, TStringList &Lines);
// "Hyperlinks:" and the hyperlinks as stored, then an empty line; nothing without hyperlinks.
void SchrijfHyperlinks(const TNetwerk &aNetwerk, TStringList &Lines);

// Writes the report of the location (all sheets when aSheet is null) after the definition and
// the options: text shown in the viewer (Doel 0), a document (Doel 1) or a workbook (Doel 2)
// saved in the export folder and opened.
RapportResultaat MaakRapport(const TNetwerk &aNetwerk, const TSheet *aSheet, const TReport &aReport,
                             bool ResultMode, TBerekening aBerekening,
                             const TReportOptions &Options, const RapportPorts &Ports);

// The report with an output of the caller's own (the document output; tests). The opening
// section and the environment go through SchrijfRegels; Plain picks the short labels.
void SchrijfRapport(const TNetwerk &aNetwerk, const TSheet *aSheet, const TReport &aReport,
                    TBerekening aBerekening, const TReportOptions &Options, bool Plain,
                    const InfoClock &Clock, RapportUitvoer &Uitvoer);

} // namespace kelvo
