/*
 * Translates list texts, connects a field's editingFinished to a handler that lives no longer than
 * its receiver, and cuts the connections from all nested children to a form.
 */
#include "analysis/calculatorform.h"

#include <string>

#include <QCoreApplication>
#include <QLineEdit>
#include <QWidget>

namespace kelvo {

QString ListText(const char *context, std::string_view text)
{
    return QCoreApplication::translate(context, std::string(text).c_str());
}

void ConnectLeaving(QLineEdit *edit, QObject *receiver, std::function<void()> handler)
{
    QObject::connect(edit, &QLineEdit::editingFinished, receiver, std::move(handler));
}

void DisconnectChildren(QWidget &form)
{
    for (QObject *child : form.findChildren<QObject *>()) {
        child->disconnect(&form);
    }
}

} // namespace kelvo
