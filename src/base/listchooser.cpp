#include "base/listchooser.h"

#include "base/utf8.h"

#include <algorithm>

namespace kelvo {

namespace {

// The text of column k of the entry (0 its caption); empty when the entry has none.
const std::string &ColumnText(const ChooserItem &item, std::int32_t column)
{
    static const std::string empty;
    if (column == 0) {
        return item.Caption;
    }
    const auto index = static_cast<std::size_t>(column - 1);
    return index < item.SubItems.size() ? item.SubItems[index] : empty;
}

std::int32_t CharacterCount(const std::string &text)
{
    std::int32_t count = 0;
    for (const char c : text) {
        // Every byte that does not continue a UTF-8 sequence starts a character.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++count;
        }
    }
    return count;
}

} // namespace

std::int32_t SortColumn(std::int32_t sorting)
{
    return sorting >= 1 && sorting <= 14 ? (sorting - 1) / 2 : -1;
}

std::int32_t SortingAfterClick(std::int32_t sorting, std::int32_t column)
{
    return sorting == 2 * column + 1 ? 2 * column + 2 : 2 * column + 1;
}

int CompareSortedTexts(std::int32_t sorting, std::string_view a, std::string_view b)
{
    if (SortColumn(sorting) < 0) {
        return 0;
    }
    const int order = CompareUtf16(a, b);
    return sorting % 2 == 0 ? -order : order;
}

void ListChooser::AddColumn(std::string caption, std::int32_t width)
{
    columns_.push_back({std::move(caption), width});
}

ChooserItem &ListChooser::Insert(std::size_t index)
{
    index = std::min(index, items_.size());
    const auto it = items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index),
                                  std::make_unique<ChooserItem>());
    return **it;
}

ChooserItem &ListChooser::AddItem(std::string caption, void *data)
{
    ChooserItem &item = Insert(items_.size());
    item.Caption = std::move(caption);
    item.Data = data;
    return item;
}

ChooserItem &ListChooser::AddItem(std::string caption, bool selected, void *data,
                                  const std::string &hint)
{
    ChooserItem &item =
        InsertItem(static_cast<std::int32_t>(items_.size()), std::move(caption), data, hint);
    if (selected && !multiSelect_) {
        // One entry at most is selected in a list of single choice: the newest wins.
        for (auto &other : items_) {
            other->Selected = false;
        }
    }
    item.Selected = selected;
    return item;
}

ChooserItem &ListChooser::InsertItem(std::int32_t index, std::string caption, void *data)
{
    ChooserItem &item = Insert(static_cast<std::size_t>(std::max(index, 0)));
    item.Caption = std::move(caption);
    item.Data = data;
    return item;
}

ChooserItem &ListChooser::InsertItem(std::int32_t index, std::string caption, void *data,
                                     const std::string &hint)
{
    ChooserItem &item = InsertItem(index, std::move(caption), data);
    if (!hint.empty()) {
        hints_.push_back(hint);
        item.HintIndex = static_cast<std::int32_t>(hints_.size()) - 1;
    }
    return item;
}

void ListChooser::AddSubItem(ChooserItem &superItem, std::string caption)
{
    superItem.SubItems.push_back(std::move(caption));
}

bool ListChooser::ItemPresent(const void *data) const
{
    return std::any_of(
        items_.begin(), items_.end(),
        [data](const std::unique_ptr<ChooserItem> &item) { return item->Data == data; });
}

void ListChooser::ClearAll()
{
    items_.clear();
    columns_.clear();
    sorting_ = 0;
    Datums = false;
    hints_.clear();
    helpContext_ = 0;
}

void ListChooser::Sort(std::int32_t columnIndex)
{
    sorting_ = 2 * columnIndex + 1;
    SortItems();
}

void ListChooser::ColumnClick(std::int32_t columnIndex)
{
    sorting_ = SortingAfterClick(sorting_, columnIndex);
    SortItems();
}

int ListChooser::Compare(const ChooserItem &a, const ChooserItem &b) const
{
    const std::int32_t column = SortColumn(sorting_);
    if (column < 0) {
        return 0;
    }
    if (column == 0 && Datums) {
        const int order = a.Number < b.Number ? -1 : (b.Number < a.Number ? 1 : 0);
        return sorting_ % 2 == 0 ? -order : order;
    }
    return CompareSortedTexts(sorting_, ColumnText(a, column), ColumnText(b, column));
}

void ListChooser::SortItems()
{
    std::stable_sort(items_.begin(), items_.end(),
                     [this](const std::unique_ptr<ChooserItem> &a,
                            const std::unique_ptr<ChooserItem> &b) { return Compare(*a, *b) < 0; });
}

std::int32_t ListChooser::WidenedWidth(std::int32_t currentWidth) const
{
    std::int32_t columns = 0;
    for (const ChooserColumn &column : columns_) {
        columns += column.Width;
    }
    std::int32_t width = std::max(currentWidth, columns + 60);
    return std::max(width, 8 * CharacterCount(caption_) + 60);
}

void ListChooser::SelectAll()
{
    for (auto &item : items_) {
        item->Selected = multiSelect_;
    }
    // One entry at most in a list of single choice: each selected one unselects the one before.
    if (!multiSelect_ && !items_.empty()) {
        items_.back()->Selected = true;
    }
}

std::string ListChooser::HintOf(const ChooserItem &item) const
{
    if (item.HintIndex < 0 || static_cast<std::size_t>(item.HintIndex) >= hints_.size()) {
        return {};
    }
    return hints_[static_cast<std::size_t>(item.HintIndex)];
}

void *ListChooser::FirstSelectedData() const
{
    for (const auto &item : items_) {
        if (item->Selected) {
            return item->Data;
        }
    }
    return nullptr;
}

std::vector<void *> ListChooser::SelectedData() const
{
    std::vector<void *> data;
    for (const auto &item : items_) {
        if (item->Selected) {
            data.push_back(item->Data);
        }
    }
    return data;
}

} // namespace kelvo
