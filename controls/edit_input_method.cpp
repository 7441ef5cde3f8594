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
// input method may compose, its committed text replaces the selection as typing does.
void TEdit::inputMethodEvent(QInputMethodEvent* event) {
    if (!takes_input_method()) {
        event->accept(); // swallowed: the text never reaches the field
        return;
    }
    const int start = SelStart();
    const QString removed = selectedText();
    const qsizetype kept = text().size() - removed.size();
    const unsigned writes = program_writes_;
    own_change_ = true;
    QLineEdit::inputMethodEvent(event);
    const bool changed = !std::exchange(own_change_, false);
    composing_ = !event->preeditString().isEmpty();
    if (!changed || program_writes_ != writes)
        return;
    if (event->commitString().isEmpty() || event->replacementLength() != 0)
        undo_.clear(); // a change the record cannot describe
    else
        undo_.record({start, removed, static_cast<int>(text().size() - kept)}, TUndoRecord::Typing);
}
