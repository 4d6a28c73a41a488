#pragma once

// The generic list chooser as its callers see it: a modal window with one list of entries in
// columns, from which the user chooses one entry or several. The program has one chooser for
// the whole run, which every caller borrows in the same way: caption and multiple choice set,
// ClearAll, StartFill, columns, entries, ShowModal, the chosen entries read, ClearAll again.
//
// This class keeps the list itself (columns, entries, hints, sort order) and its rules (the
// comparison of two entries, the header clicks, the width the window needs); the window shows
// it, and tests put a scripted chooser in its place. Nothing here knows what it lists: an
// entry's data is a reference to the caller's object, which the chooser never frees.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo {

// The sort orders of the chooser, shared with the other lists that sort on a header click:
// 0 none, 2k + 1 ascending and 2k + 2 descending on column k, for at most seven columns.
// The column an order sorts on; -1 for 0 and any order above 14.
std::int32_t SortColumn(std::int32_t sorting);
// The order after a click on the header of column k: descending when the list is ascending on
// k, else ascending on k.
std::int32_t SortingAfterClick(std::int32_t sorting, std::int32_t column);
// Two texts of the sorted column under the order: by UTF-16 code unit (CompareUtf16), reversed
// when descending; 0 when the order sorts on nothing.
int CompareSortedTexts(std::int32_t sorting, std::string_view a, std::string_view b);

// One entry of the list.
struct ChooserItem {
    std::string Caption;
    // The texts of columns 1, 2, ...
    std::vector<std::string> SubItems;
    // The caller's object; not owned.
    void *Data = nullptr;
    // The number column 0 sorts on when the chooser's Datums is set (a moment, say).
    double Number = 0.0;
    bool Selected = false;
    // The place of the entry's hint among the chooser's hints; -1 without a hint.
    std::int32_t HintIndex = -1;
};

struct ChooserColumn {
    std::string Caption;
    std::int32_t Width = 0; // pixels
};

class ListChooser {
public:
    ListChooser() = default;
    virtual ~ListChooser() = default;
    ListChooser(const ListChooser &) = delete;
    ListChooser &operator=(const ListChooser &) = delete;

    // ---- what the window shows and how ----
    void SetCaption(std::string caption) { caption_ = std::move(caption); }
    const std::string &Caption() const { return caption_; }
    // Several entries may be chosen; kept from one use to the next (each caller sets it).
    void SetMultiSelect(bool multiSelect) { multiSelect_ = multiSelect; }
    bool MultiSelect() const { return multiSelect_; }
    void SetHelpContext(std::int32_t context) { helpContext_ = context; }
    std::int32_t HelpContext() const { return helpContext_; }
    // Column 0 sorts on the entries' numbers instead of their captions; false after ClearAll.
    bool Datums = false;

    // ---- filling ----
    // The hourglass until the window shows (the window's part; nothing here).
    virtual void StartFill() {}
    void AddColumn(std::string caption, std::int32_t width);
    // An entry at the end, not selected, without hint.
    ChooserItem &AddItem(std::string caption, void *data);
    // An entry at the end with the selected state (in a list of single choice a selected entry
    // unselects the others); a non-empty hint joins the hints.
    ChooserItem &AddItem(std::string caption, bool selected, void *data, const std::string &hint);
    // An entry before position index (clamped to the list), not selected, without hint.
    ChooserItem &InsertItem(std::int32_t index, std::string caption, void *data);
    // The same with a hint; the selected state is left as a new entry has it.
    ChooserItem &InsertItem(std::int32_t index, std::string caption, void *data,
                            const std::string &hint);
    // The text of the entry's next column.
    void AddSubItem(ChooserItem &superItem, std::string caption);
    // Some entry holds that very reference as its data.
    bool ItemPresent(const void *data) const;
    // Empties the chooser: entries, columns, sort order, Datums, hints and help context. The
    // caption, the multiple-choice switch and the window's width stay.
    virtual void ClearAll();

    // ---- order ----
    // Ascending on the column (0 the captions), and sorted.
    void Sort(std::int32_t columnIndex);
    // A click on the header of column k: descending when the list is ascending on k, else
    // ascending on k; then sorted.
    void ColumnClick(std::int32_t columnIndex);
    // 0 none; 2k + 1 ascending on column k; 2k + 2 descending on column k.
    std::int32_t Sorting() const { return sorting_; }
    // The order of two entries under the present sort order: negative, 0 or positive. Texts
    // compare by UTF-16 code unit (CompareUtf16); a missing column text counts as empty.
    // Orders 0 and above 14 (the caption and six further columns) find every pair equal.
    int Compare(const ChooserItem &a, const ChooserItem &b) const;

    // ---- showing ----
    // Shows the window modally: mr::OK when closed with OK or a double click, mr::Cancel
    // otherwise. The chosen entries are then in the entries' Selected.
    virtual int ShowModal() = 0;
    // The width the window opens with: never narrower than it is, at least the columns' widths
    // + 60 and at least 8 pixels per character of the caption + 60.
    std::int32_t WidenedWidth(std::int32_t currentWidth) const;
    // Every entry selected ("Alles selecteren"); in a list of single choice that leaves the last.
    void SelectAll();

    // ---- reading ----
    const std::vector<ChooserColumn> &Columns() const { return columns_; }
    const std::vector<std::unique_ptr<ChooserItem>> &Items() const { return items_; }
    std::vector<std::unique_ptr<ChooserItem>> &Items() { return items_; }
    const std::vector<std::string> &Hints() const { return hints_; }
    // The hint of the entry; empty without one.
    std::string HintOf(const ChooserItem &item) const;
    // The data of the first selected entry in list order; null when none is selected.
    void *FirstSelectedData() const;
    // The data of every selected entry in list order.
    std::vector<void *> SelectedData() const;

protected:
    // Sorts the entries by Compare, keeping the order of equal ones.
    void SortItems();

private:
    ChooserItem &Insert(std::size_t index);

    std::string caption_;
    bool multiSelect_ = false;
    std::int32_t helpContext_ = 0;
    std::int32_t sorting_ = 0;
    std::vector<ChooserColumn> columns_;
    std::vector<std::unique_ptr<ChooserItem>> items_;
    std::vector<std::string> hints_;
};

// Empties the chooser when a use ends, however it ends.
class ChooserUse {
public:
    explicit ChooserUse(ListChooser &chooser) : chooser_(chooser) {}
    ~ChooserUse() { chooser_.ClearAll(); }
    ChooserUse(const ChooserUse &) = delete;
    ChooserUse &operator=(const ChooserUse &) = delete;

private:
    ListChooser &chooser_;
};

} // namespace kelvo
