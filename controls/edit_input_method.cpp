// SPDX-License-Identifier: MIT
// TEdit and the input method: kept off with ImeMode imDisable and in read-only fields, and
// a composition still open when the focus leaves is ended.
#include "edit.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>

#include <utility>

void TEdit::SetImeMode(TImeMode mode) {
    ime_mode_ = mode;
    apply_ime_mode();
}

void TEdit::apply_ime_mode() {
    if (ime_mode_ == imDisable)
        setAttribute(Qt::WA_InputMethodEnabled, false);
    if (!takes_input_method())
        end_composition();
    if (hasFocus())
        QGuiApplication::inputMethod()->update(Qt::ImEnabled);
}

// QLineEdit answers ImEnabled with "enabled and editable" whatever WA_InputMethodEnabled
// says, so an input method would compose into the field regardless; the answer is ours.
QVariant TEdit::inputMethodQuery(Qt::InputMethodQuery query) const {
    if (query == Qt::ImEnabled && !takes_input_method())
        return false;
    return QLineEdit::inputMethodQuery(query);
}

// Clears a composition that is still drawn in the field, without committing it.
void TEdit::end_composition() {
    if (!composing_)
        return;
    composing_ = false;
    QInputMethodEvent clear;
    QLineEdit::inputMethodEvent(&clear);
    if (hasFocus())
        QGuiApplication::inputMethod()->reset();
}

void TEdit::focusOutEvent(QFocusEvent* event) {
    end_composition();
    QLineEdit::focusOutEvent(event);
}

void TEdit::changeEvent(QEvent* event) {
    QLineEdit::changeEvent(event);
    // QLineEdit switches the input method back on whenever it becomes editable.
    if (event->type() == QEvent::ReadOnlyChange)
        apply_ime_mode();
}

// QLineEdit inserts committed text even when read-only, and past every key rule. Where the
// input method may compose, its committed text replaces the selection as typing does,
// through the edit's own change (replace), which tells the undo record; the rest of the
// event (the composition drawn in the field) is QLineEdit's. A change the record cannot
// describe (a commit that replaces text around the caret, a composition starting over a
// selection) empties the record.
void TEdit::inputMethodEvent(QInputMethodEvent* event) {
    if (!takes_input_method()) {
        event->accept(); // swallowed: the text never reaches the field
        return;
    }
    QInputMethodEvent rest(event->preeditString(), event->attributes());
    if (event->replacementLength() == 0 && !event->commitString().isEmpty())
        type_text(event->commitString());
    else if (event->replacementLength() != 0)
        rest.setCommitString(event->commitString(), event->replacementStart(),
                             event->replacementLength());
    const unsigned writes = program_writes_;
    own_change_ = true;
    QLineEdit::inputMethodEvent(&rest);
    const bool changed = !std::exchange(own_change_, false);
    composing_ = !event->preeditString().isEmpty();
    event->accept();
    if (changed && program_writes_ == writes)
        undo_.clear();
}
