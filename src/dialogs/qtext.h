#pragma once

#include <QString>

#include <string>

namespace kelvo {

// A text of the model (UTF-8) as the widgets take it.
inline QString Q(const std::string &text)
{
    return QString::fromStdString(text);
}

} // namespace kelvo
