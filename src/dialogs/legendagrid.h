#pragma once

// The cell grid of the legend dialog: a table whose cells hold several lines, edited in place,
// that fills its area with equal rows and columns and shows no scroll bars.

#include <QTableWidget>

namespace kelvo {

class LegendaGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit LegendaGrid(QWidget *parent = nullptr);

    // Shares the area out over the rows and columns: (client size - 4) divided by the count.
    void FitCells();
    // Stores the text of a cell being edited and closes its editor.
    void CommitOpenEditor();

protected:
    void resizeEvent(QResizeEvent *event) override;
};

} // namespace kelvo
