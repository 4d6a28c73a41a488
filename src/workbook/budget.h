#pragma once

// Keeping one workbook read within its limits.

#include "workbook/workbook.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace kelvo {

// Counts what a workbook read has unpacked and kept, and raises WorkbookError with a reason as
// soon as one limit is passed.
class WorkbookBudget {
public:
    explicit WorkbookBudget(const WorkbookLimits &limits) : m_limits(limits) {}

    const WorkbookLimits &Limits() const { return m_limits; }

    // Refuses a file larger than the limit.
    void CheckFileSize(std::uint64_t bytes) const;
    // Bytes unpacked from the archive.
    void AddUnpacked(std::uint64_t bytes);
    // A cell kept, with its text.
    void AddCell(const CellValue &value);
    // An entry of the shared text table.
    void AddSharedString(const std::string &text);
    void AddSheet();
    // Characters of a text kept elsewhere (names of sheets, for instance).
    void AddText(std::uint64_t bytes);

private:
    WorkbookLimits m_limits;
    std::uint64_t m_unpacked = 0;
    std::uint64_t m_cells = 0;
    std::uint64_t m_sharedStrings = 0;
    std::uint64_t m_textBytes = 0;
    int m_sheets = 0;
};

// Runs one read of a workbook file with a budget of its own and gives its outcome: the workbook,
// or why it could not be read (the reason of a WorkbookError, "Onvoldoende geheugen" when memory
// ran out, the text of any other exception). Nothing is thrown.
WorkbookResult
ReadWithinBudget(const WorkbookLimits &limits,
                 const std::function<std::unique_ptr<Workbook>(WorkbookBudget &)> &read);

} // namespace kelvo
