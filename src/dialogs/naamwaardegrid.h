#pragma once

// The grid of the hyperlink and variable list editors: a list of lines name=value as two
// columns under a fixed header, the columns stretched to the window, rows moved by dragging
// their row header, cells edited in place and a row marked "*" once edited, and one empty row at
// the end (a new one follows as soon as the last is filled in). The lines come back in the order
// the rows are shown.

#include "dialogs/kelvodialog.h"
#include "model/data.h"

#include <QObject>
#include <QString>

class QDialogButtonBox;
class QTableWidget;
class QWidget;

namespace kelvo {

class NaamWaardeGrid : public QObject {
    Q_OBJECT
public:
    explicit NaamWaardeGrid(QTableWidget *grid);

    // One row per line (the text before the first "=" as name, at most 1000 characters after it
    // as value; a line without "=" gives an empty name), then an empty row; no row is marked.
    void Fill(const TStringList &lines);
    // The lines of the rows as shown: "=" in a name becomes a blank, both cells are trimmed, and a
    // row with both cells empty gives no line.
    TStringList Lines() const;

    // The value of the current row (the last row when none is current).
    QString CurrentValue() const;
    void SetCurrentValue(const QString &value);
    bool IsRowMarked(int row) const;

    // Zooming with the platform's zoom gesture (or Ctrl and the wheel): every row, the header
    // included, is the default height + 2 x the zoom steps high, at least 10 pixels.
    void EnableZoom();
    void SetZoom(int steps);
    int Zoom() const { return zoom_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int CurrentOrLastRow() const;
    void AppendEmptyRow();
    void ApplyRowHeights();

    QTableWidget *grid_;
    bool filling_ = false;
    bool zoomEnabled_ = false;
    QWidget *zoomViewport_ = nullptr;
    int zoom_ = 0;
    qreal gesture_ = 0.0;
};

// The base of the hyperlink and variable editors: a dialog around one such grid and an OK and
// Cancel button box, OK focused when it shows.
class TNaamWaardeForm : public KelvoDialog {
    Q_OBJECT
public:
    // Fills the grid, shows the dialog modally and, when it ends with OK, gives the lines back
    // in the list in the order shown (true); Cancel leaves the list exactly as it was (false).
    bool EditStringList(TStringList &aStringList);

    QTableWidget *Grid() const;
    NaamWaardeGrid &Rows() const { return *m_rows; }

protected:
    explicit TNaamWaardeForm(QWidget *parent);
    // After the form's controls are made: its grid and its button box.
    void InitList(QTableWidget *grid, QDialogButtonBox *buttons);
    void showEvent(QShowEvent *event) override;

private:
    NaamWaardeGrid *m_rows = nullptr;
    QDialogButtonBox *m_buttons = nullptr;
};

} // namespace kelvo
