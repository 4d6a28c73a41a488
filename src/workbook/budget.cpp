#include "workbook/budget.h"

#include "base/vertaal.h"

#include <exception>
#include <new>

namespace kelvo {

namespace {

std::string T(std::string_view text)
{
    return vertaal("model", text);
}

std::string MiB(std::uint64_t bytes)
{
    if (bytes >= (1u << 20) && bytes % (1u << 20) == 0)
        return std::to_string(bytes >> 20) + " MiB";
    return std::to_string(bytes) + " " + vertaal("model", "bytes");
}

[[noreturn]] void Refuse(std::string_view what, const std::string &limit)
{
    throw WorkbookError(T(what) + " (" + vertaal("model", "meer dan") + " " + limit + ")");
}

} // namespace

void WorkbookBudget::CheckFileSize(std::uint64_t bytes) const
{
    if (bytes > m_limits.MaxFileBytes)
        Refuse(VERTAAL_NOOP("model", "Het bestand is te groot"), MiB(m_limits.MaxFileBytes));
}

void WorkbookBudget::AddUnpacked(std::uint64_t bytes)
{
    m_unpacked += bytes;
    if (m_unpacked > m_limits.MaxUnpackedBytes)
        Refuse(VERTAAL_NOOP("model", "De werkmap is uitgepakt te groot"),
               MiB(m_limits.MaxUnpackedBytes));
}

void WorkbookBudget::AddText(std::uint64_t bytes)
{
    m_textBytes += bytes;
    if (m_textBytes > m_limits.MaxTextBytes)
        Refuse(VERTAAL_NOOP("model", "De werkmap bevat te veel tekst"), MiB(m_limits.MaxTextBytes));
}

void WorkbookBudget::AddCell(const CellValue &value)
{
    if (++m_cells > m_limits.MaxCells)
        Refuse(VERTAAL_NOOP("model", "De werkmap heeft te veel cellen"),
               std::to_string(m_limits.MaxCells));
    if (value.Kind == CellKind::Text || value.Kind == CellKind::Other)
        AddText(value.Text.size());
}

void WorkbookBudget::AddSharedString(const std::string &text)
{
    if (++m_sharedStrings > m_limits.MaxSharedStrings)
        Refuse(VERTAAL_NOOP("model", "De werkmap heeft te veel gedeelde teksten"),
               std::to_string(m_limits.MaxSharedStrings));
    AddText(text.size());
}

void WorkbookBudget::AddSheet()
{
    if (++m_sheets > m_limits.MaxSheets)
        Refuse(VERTAAL_NOOP("model", "De werkmap heeft te veel bladen"),
               std::to_string(m_limits.MaxSheets));
}

WorkbookResult
ReadWithinBudget(const WorkbookLimits &limits,
                 const std::function<std::unique_ptr<Workbook>(WorkbookBudget &)> &read)
{
    WorkbookResult result;
    try {
        WorkbookBudget budget(limits);
        result.Book = read(budget);
    } catch (const WorkbookReaderCrash &e) {
        result.Error = e.what();
        result.ReaderCrashed = true;
    } catch (const WorkbookError &e) {
        result.Error = e.what();
    } catch (const std::bad_alloc &) {
        result.Error = vertaal("model", "Onvoldoende geheugen");
    } catch (const std::exception &e) {
        result.Error = e.what();
    }
    return result;
}

} // namespace kelvo
