#pragma once

// What the two calculator forms share: the texts of their lists in the language chosen, and the
// recalculation when a numeric field is left.

#include <functional>
#include <string_view>

#include <QString>

class QLineEdit;
class QObject;
class QWidget;

namespace kelvo {

// A Dutch list text of the calculation, translated in the form's context.
QString ListText(const char *context, std::string_view text);

// Runs the handler whenever the field is left or Enter is pressed in it with a changed text,
// also when the field then reports a value outside its limits (the value is used all the same).
void ConnectLeaving(QLineEdit *edit, QObject *receiver, std::function<void()> handler);

// Disconnects every signal of the form's children from the form.
void DisconnectChildren(QWidget &form);

} // namespace kelvo
