#pragma once

// A cable type of the type library as the data of a combo box item: the item keeps the type's
// address, so a chosen item leads back to the type itself.

#include "model/data.h"

#include <QComboBox>
#include <QVariant>

namespace kelvo {

inline QVariant KabeltypeItemData(const TKabeltype *type)
{
    return QVariant::fromValue(reinterpret_cast<quintptr>(type));
}

// The type of the item at index (null for no item or an index outside the list).
inline const TKabeltype *KabeltypeOfItem(const QComboBox *combo, int index)
{
    if (index < 0 || index >= combo->count()) {
        return nullptr;
    }
    return reinterpret_cast<const TKabeltype *>(combo->itemData(index).value<quintptr>());
}

} // namespace kelvo
