#include "workbook/editable.h"

#include "base/utils.h"
#include "base/vertaal.h"

namespace kelvo {

CellFormat FormatChange::Apply(CellFormat format) const
{
    if (Bold)
        format.Bold = *Bold;
    if (Italic)
        format.Italic = *Italic;
    if (Outline)
        format.Outline = *Outline;
    if (FontColor)
        format.FontColor = *FontColor;
    if (SolidFill) {
        format.Fill = FillPattern::Solid;
        format.FillColor = *SolidFill;
    }
    if (Horizontal)
        format.Horizontal = *Horizontal;
    if (Vertical)
        format.Vertical = *Vertical;
    if (Wrap)
        format.Wrap = *Wrap;
    if (NumberFormat)
        format.NumberFormat = *NumberFormat;
    if (Left)
        format.Left = *Left;
    if (Right)
        format.Right = *Right;
    if (Top)
        format.Top = *Top;
    if (Bottom)
        format.Bottom = *Bottom;
    return format;
}

bool FormatChange::Empty() const
{
    return !Bold && !Italic && !Outline && !FontColor && !SolidFill && !Horizontal && !Vertical &&
           !Wrap && !NumberFormat && !Left && !Right && !Top && !Bottom;
}

void CheckConditionalFormat(const ConditionalFormat &format)
{
    const CellRange &r = format.Range;
    for (const auto &[row, col] : {std::pair{r.Row1, r.Col1}, std::pair{r.Row2, r.Col2}})
        if (row < 1 || row > kMaxWorkbookRows || col < 1 || col > kMaxWorkbookCols)
            throw WorkbookError(vertaal("model", "Cel buiten het blad:") + " " +
                                std::to_string(row) + ", " + std::to_string(col));
    if (r.Row2 < r.Row1 || r.Col2 < r.Col1)
        throw WorkbookError(vertaal("model", "Ongeldig bereik"));
    if (Trim(format.Formula).empty())
        throw WorkbookError(vertaal("model", "Lege formule"));
}

} // namespace kelvo
