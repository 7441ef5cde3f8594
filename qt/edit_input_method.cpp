// SPDX-License-Identifier: MIT
// TEdit and the input method: every field keeps it off (the native edit's ImeMode
// imDisable), read-only or not. The field tells the input method it takes no composition,
// and drops whatever one sends all the same.
#include "edit.h"

#include <QInputMethodEvent>

// QLineEdit answers ImEnabled with "enabled and editable" whatever WA_InputMethodEnabled
// says, so an input method would compose into the field regardless; the answer is ours.
QVariant TEdit::inputMethodQuery(Qt::InputMethodQuery query) const {
    if (query == Qt::ImEnabled)
        return false;
    return QLineEdit::inputMethodQuery(query);
}

// QLineEdit inserts committed text even when read-only, and past every key rule.
void TEdit::inputMethodEvent(QInputMethodEvent* event) {
    event->accept(); // swallowed: the text never reaches the field
}
