#pragma once

// Comparing two locations: the objects of each without counterpart in the other, and the
// attribute differences of paired objects, as lists, text lines and a workbook.

#include "model/data.h"
#include "reports/exporteren.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace kelvo {

class TThreadPool;
class WorkbookModel;

// One attribute difference between an object of location A and its counterpart in B.
struct TVerschil {
    const ModelObject *AObject = nullptr; // a TNetwerk, TOmgeving, TTak, TTekst, TLegenda,
    const ModelObject *BObject = nullptr; // TGedrag, TGroei or TPatroon
    std::string Attribuutnaam;
    std::string A; // the values as text; both empty for a difference told without values
    std::string B;
    bool Numeriek = false; // A and B hold numbers
};

// The differences, owned; the objects they refer to stay owned by their locations.
using TVerschilLijst = std::vector<std::unique_ptr<TVerschil>>;
// Objects of a location, not owned.
using TObjectLijst = std::vector<const ModelObject *>;

// How the counterparts of branches, texts and legends are searched.
struct CompareOptions {
    // One after another on the calling thread, in place of the parallel loops.
    bool Serial = false;
    // The pool of the parallel loops; null: the shared pool (GetThreadPool).
    TThreadPool *Pool = nullptr;
    // Called at the start of every iteration of the loops (loop 0 branches, 1 texts, 2
    // legends), on the thread that runs it; for tests.
    std::function<void(int loop, std::int32_t index)> Iteration;
};

// VergelijkNetwerken(a, b, OnlyInA, Verschillen), then VergelijkNetwerken(b, a, OnlyInB, no
// differences). Both locations are only read, apart from the CopyObject fields of their
// branches, texts and legends.
void CompareNetwerkenBothWays(TNetwerk &aNetwerk, TNetwerk &bNetwerk, TObjectLijst &OnlyInA,
                              TVerschilLijst &Verschillen, TObjectLijst &OnlyInB,
                              const CompareOptions &options = {});
// Appends to OnlyInA the objects of aNetwerk without counterpart in bNetwerk and, when
// Verschillen is given, the differences of the paired objects.
void VergelijkNetwerken(TNetwerk &aNetwerk, const TNetwerk &bNetwerk, TObjectLijst &OnlyInA,
                        TVerschilLijst *Verschillen, const CompareOptions &options = {});
// Sets CopyObject of every branch, text and legend of aNetwerk to its counterpart in
// bNetwerk (null for none or when deleted): three loops, one after another, each over its list
// in parallel; iteration i writes only object i's CopyObject. An exception of an iteration
// reaches the caller when its loop has ended; the next loop does not start.
void SetCopyObjects(TNetwerk &aNetwerk, const TNetwerk &bNetwerk,
                    const CompareOptions &options = {});

void CompareEnvironments(const TOmgeving &A, const TOmgeving &B, TVerschilLijst &Verschillen);
// Two circuits are compared on the fields that apply to both where their locations lay them
// (omgevingA and omgevingB; null: every field): the grid of circuits in air not in the ground,
// the duct not in air, its details only where both lie in a duct.
void CompareBranches(const TTak &A, const TTak &B, TVerschilLijst &Verschillen,
                     const TOmgeving *omgevingA = nullptr, const TOmgeving *omgevingB = nullptr);
void CompareTexts(const TTekst &A, const TTekst &B, TVerschilLijst &Verschillen);
void CompareLegends(const TLegenda &A, const TLegenda &B, TVerschilLijst &Verschillen);
void CompareGedragen(const TGedrag &A, const TGedrag &B, TVerschilLijst &Verschillen);
void CompareGroeien(const TGroei &A, const TGroei &B, TVerschilLijst &Verschillen);
void ComparePatronen(const TPatroon &A, const TPatroon &B, TVerschilLijst &Verschillen);

// The primitives: each appends one difference when the values differ.
void CompareBoolAttr(const ModelObject *AObj, const ModelObject *BObj, bool A, bool B,
                     const std::string &Naam, TVerschilLijst &Verschillen);
void CompareIntAttr(const ModelObject *AObj, const ModelObject *BObj, std::int64_t A,
                    std::int64_t B, const std::string &Naam, TVerschilLijst &Verschillen);
// Reals compare exactly; the texts are the compact forms of the values.
void CompareRealAttr(const ModelObject *AObj, const ModelObject *BObj, double A, double B,
                     const std::string &Naam, TVerschilLijst &Verschillen);
// Case counts.
void CompareStrAttr(const ModelObject *AObj, const ModelObject *BObj, const std::string &A,
                    const std::string &B, const std::string &Naam, TVerschilLijst &Verschillen);
// Case does not count.
void CompareTextAttr(const ModelObject *AObj, const ModelObject *BObj, const std::string &A,
                     const std::string &B, const std::string &Naam, TVerschilLijst &Verschillen);
// A difference without values.
void CompareStringListAttr(const ModelObject *AObj, const ModelObject *BObj, const TStringList &A,
                           const TStringList &B, bool Ordered, const std::string &Naam,
                           TVerschilLijst &Verschillen);
// The values at positions 0 up to and including the limit (and the last position) of each
// side, compared position by position in their compact forms; a difference without values.
void CompareRealArrayAttr(const ModelObject *AObj, const ModelObject *BObj,
                          std::span<const double> A, std::span<const double> B, std::int32_t LimitA,
                          std::int32_t LimitB, const std::string &Naam,
                          TVerschilLijst &Verschillen);

// Equal line counts and, ordered, equal lines at every position (case counts); unordered,
// every line of A somewhere in B (case does not count). Lines of B are not looked up in A.
bool StringListsEqual(const TStringList &A, const TStringList &B, bool Ordered);

// --- the report ---

// Appends the lines of the three lists.
void FormatCompareResults(const TObjectLijst &OnlyInA, const TVerschilLijst &Verschillen,
                          const TObjectLijst &OnlyInB, TStringList &LinesA, TStringList &LinesDiff,
                          TStringList &LinesB);
// One line per object.
void DescribeCompareObjects(const TObjectLijst &Objects, TStringList &Lines);
// One line per run of consecutive differences of one object: its description, ": ", then
// per difference its name, ": A vs. B" when it has values, and "; ".
void DescribeVerschillen(const TVerschilLijst &Verschillen, TStringList &Lines);

// The difference workbook: "In deze, niet in die andere", "Attribuutverschillen" and "In die
// andere, niet in deze".
std::unique_ptr<WorkbookModel> BuildDifferenceWorkbook(const TObjectLijst &OnlyInA,
                                                       const TVerschilLijst &Verschillen,
                                                       const TObjectLijst &OnlyInB);
// "Locatieverschil", " " + Caption when given ("/" in it becoming "_"), " ", the time stamp,
// ".xlsx".
std::string DifferenceWorkbookName(const std::string &Caption, const std::tm &moment);
// Builds the workbook and saves it in the export folder under DifferenceWorkbookName.
// FileName is its path, empty when saving failed; Reason then says why.
void WriteDifferenceWorkbook(const TObjectLijst &OnlyInA, const TVerschilLijst &Verschillen,
                             const TObjectLijst &OnlyInB, const std::string &Caption,
                             std::string &FileName, std::string &Reason,
                             const ExportClock &Clock = LocalNow);
void WriteDifferenceWorkbook(const TObjectLijst &OnlyInA, const TVerschilLijst &Verschillen,
                             const TObjectLijst &OnlyInB, const std::string &Caption,
                             std::string &FileName);

// Frees every difference and empties the list.
void FreeVerschilLijst(TVerschilLijst &Verschillen);

} // namespace kelvo
