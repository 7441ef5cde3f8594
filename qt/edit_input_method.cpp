// SPDX-License-Identifier: MIT
// TEdit and the input method: kept off with ImeMode imDisable and in read-only fields, and
// a composition still open when the focus leaves is ended.
#include "edit.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>

#include <algorithm>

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
// input method may compose, what it does to the text is the edit's own change (replace), as
// typing is: its committed text replaces the selection, or the text around the caret that
// it names; a composition starting over a selection deletes the selection first, as
// QLineEdit would. What is left of the event, the composition drawn in the field, is
// QLineEdit's, and it changes no text.
void TEdit::inputMethodEvent(QInputMethodEvent* event) {
    if (!takes_input_method()) {
        event->accept(); // swallowed: the text never reaches the field
        return;
    }
    const QString commit = event->commitString();
    if (event->replacementLength() > 0) {
        delete_selection();
        const int caret = cursorPosition();
        const int start = std::clamp(caret + event->replacementStart(), 0, int(text().size()));
        const int length = std::min(event->replacementLength(), int(text().size()) - start);
        replace(start, length, commit, TUndoRecord::Typing);
        if (commit.isEmpty() && start < caret) // the caret stays by the text it stood at
            setCursorPosition(caret - std::min(length, caret - start));
    } else if (!commit.isEmpty()) {
        type_text(commit);
    } else if (!event->preeditString().isEmpty()) {
        delete_selection();
    }
    QInputMethodEvent rest(event->preeditString(), event->attributes());
    QLineEdit::inputMethodEvent(&rest);
    composing_ = !event->preeditString().isEmpty();
    event->accept();
}
