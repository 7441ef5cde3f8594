// SPDX-License-Identifier: MIT
#include "edit.h"

#include "beep.h"

#include <QApplication>
#include <QFocusEvent>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>

#include <algorithm>
#include <utility>

namespace {

bool is_control(char ch) {
    const auto c = static_cast<unsigned char>(ch);
    return c != 0 && c < 0x20;
}

// Where a change replaced part of the text: the part's start and length, and how many
// characters came in its place.
struct Change {
    qsizetype start;
    qsizetype removed;
    qsizetype inserted;
};

bool explains(const Change& c, const QString& before, const QString& after) {
    return c.start >= 0 && c.removed >= 0 && c.inserted >= 0 &&
           c.start + c.removed <= before.size() && c.start + c.inserted <= after.size() &&
           QStringView(after).left(c.start) == QStringView(before).left(c.start) &&
           QStringView(after).mid(c.start + c.inserted) ==
               QStringView(before).mid(c.start + c.removed);
}

// The change as the two texts alone tell it: what lies between their common start and end.
Change by_comparison(const QString& before, const QString& after) {
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype head = 0;
    while (head < shorter && before[head] == after[head])
        ++head;
    qsizetype tail = 0;
    while (tail < shorter - head &&
           before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    return {head, before.size() - head - tail, after.size() - head - tail};
}

} // namespace

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {
    // QLineEdit takes text dropped from other programs; a native edit box here does not.
    setAcceptDrops(false);
    setDragEnabled(false);
    // QLineEdit reports its own edits (typing, cut, paste) with textEdited just before
    // textChanged; textChanged alone means the text was written by the program.
    connect(this, &QLineEdit::textEdited, this, [this] { edited_ = true; });
    connect(this, &QLineEdit::textChanged, this, &TEdit::text_changed);
}

// --- Undo --------------------------------------------------------------------------------

template <typename Edit> void TEdit::edit_as_user(bool new_record, Edit edit) {
    edit_start_ = EditStart{SelStart(), static_cast<int>(selectedText().size()), cursorPosition(),
                            new_record};
    edit();
    edit_start_.reset();
}

void TEdit::forward_key(QKeyEvent* event) {
    const bool new_record =
        event->matches(QKeySequence::Cut) || event->matches(QKeySequence::Paste);
    edit_as_user(new_record, [this, event] { QLineEdit::keyPressEvent(event); });
}

void TEdit::CutToClipboard() {
    if (isReadOnly())
        copy(); // the text stays
    else
        edit_as_user(true, [this] { cut(); });
}

void TEdit::PasteFromClipboard() {
    if (!isReadOnly())
        edit_as_user(true, [this] { paste(); });
}

void TEdit::text_changed(const QString& text) {
    const QString before = std::exchange(known_text_, text);
    const bool by_user = std::exchange(edited_, false);
    if (std::exchange(undoing_, false))
        return;
    if (!by_user) {
        // Written by the program: the field starts afresh, as after the native "set text".
        undo_.reset();
        setCursorPosition(0);
        return;
    }
    Change change = by_comparison(before, text);
    bool new_record = false;
    if (edit_start_) {
        // Where the user's selection and caret stood tells a repeated character apart
        // ("11" less one "1" is a Backspace at 2 or a Delete at 0).
        const EditStart& from = *edit_start_;
        const qsizetype grown = text.size() - before.size();
        Change located{from.cursor, 0, grown};
        if (from.sel_length > 0)
            located = {from.sel_start, from.sel_length, grown + from.sel_length};
        else if (grown < 0) // Backspace leaves the caret where the deleted text began
            located = {cursorPosition() == from.cursor ? from.cursor : from.cursor + grown, -grown,
                       0};
        if (explains(located, before, text))
            change = located;
        new_record = from.new_record;
        edit_start_.reset();
    }
    record_change(static_cast<int>(change.start), before.mid(change.start, change.removed),
                  static_cast<int>(change.inserted), new_record);
}

void TEdit::record_change(int start, const QString& removed, int inserted, bool new_record) {
    if (new_record)
        undo_.reset();
    if (!removed.isEmpty()) {
        const bool deleting = undo_ && undo_->inserted == 0 && !undo_->removed.isEmpty();
        if (deleting && start + removed.size() == undo_->start) { // one more Backspace
            undo_->removed.prepend(removed);
            undo_->start = start;
        } else if (deleting && start == undo_->start) { // one more Delete
            undo_->removed += removed;
        } else {
            undo_ = UndoRecord{removed, start, 0};
        }
    }
    if (inserted > 0) {
        const bool continues =
            undo_ && (start == undo_->start ||
                      (undo_->inserted > 0 && start == undo_->start + undo_->inserted));
        if (continues)
            undo_->inserted += inserted;
        else
            undo_ = UndoRecord{QString(), start, inserted};
    }
}

void TEdit::Undo() {
    if (!CanUndo())
        return;
    const UndoRecord was = *undo_;
    undo_ = UndoRecord{text().mid(was.start, was.inserted), was.start,
                       static_cast<int>(was.removed.size())};
    // Through QLineEdit's own insert, so that the change is reported like any other edit.
    if (was.inserted > 0)
        setSelection(was.start, was.inserted);
    else
        setCursorPosition(was.start);
    undoing_ = true;
    insert(was.removed);
    undoing_ = false;
    // What was put back stays selected; with nothing put back, the caret stands there. (A
    // change rule that rewrote the text has emptied the record and placed the caret.)
    if (undo_ && !was.removed.isEmpty())
        setSelection(was.start, static_cast<int>(was.removed.size()));
}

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

// QLineEdit inserts committed text even when read-only, and past every key rule.
void TEdit::inputMethodEvent(QInputMethodEvent* event) {
    if (!takes_input_method()) {
        event->accept(); // swallowed: the text never reaches the field
        return;
    }
    QLineEdit::inputMethodEvent(event);
    composing_ = !event->preeditString().isEmpty();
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

std::uint16_t TEdit::virtual_key(const QKeyEvent& event) {
    const int key = event.key();
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return static_cast<std::uint16_t>(key); // same codes as 'A'..'Z'
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return static_cast<std::uint16_t>(key);
    switch (key) {
    case Qt::Key_Backspace:
        return VK_BACK;
    case Qt::Key_Escape:
        return VK_ESCAPE;
    case Qt::Key_Space:
        return VK_SPACE;
    case Qt::Key_End:
        return VK_END;
    case Qt::Key_Home:
        return VK_HOME;
    case Qt::Key_Left:
        return VK_LEFT;
    case Qt::Key_Up:
        return VK_UP;
    case Qt::Key_Right:
        return VK_RIGHT;
    case Qt::Key_Down:
        return VK_DOWN;
    case Qt::Key_Delete:
        return VK_DELETE;
    default:
        return 0;
    }
}

char TEdit::typed_char(const QKeyEvent& event) {
    const Qt::KeyboardModifiers mods = event.modifiers();
    const int key = event.key();
    if (mods & Qt::AltModifier)
        return 0;
    if (key == Qt::Key_Backspace)
        return (mods & Qt::ControlModifier) ? 127 : 8;
    if (key == Qt::Key_Escape)
        return 27;
    if (mods & Qt::ControlModifier) {
        if (key >= Qt::Key_A && key <= Qt::Key_Z)
            return static_cast<char>(key - Qt::Key_A + 1);
        return 0;
    }
    const QString text = event.text();
    if (text.isEmpty())
        return 0;
    const char16_t c = text.front().unicode();
    if (c < 0x20 || c == 0x7f)
        return 0; // Enter, Tab and other keys that type nothing printable
    // Anything beyond ASCII is some character that is neither a digit nor a dot.
    return c < 0x80 ? static_cast<char>(c) : '?';
}

bool TEdit::is_edit_command_key(const QKeyEvent& event) {
    const Qt::KeyboardModifiers held =
        event.modifiers() &
        (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (held != Qt::ControlModifier)
        return false;
    switch (event.key()) {
    case Qt::Key_X:
    case Qt::Key_C:
    case Qt::Key_V:
    case Qt::Key_A:
    case Qt::Key_Z:
        return true;
    default:
        return false;
    }
}

// The keys that type no character and that a native edit box acts on itself: the caret
// keys (with Shift selecting, Ctrl by words), Delete (Shift+Delete cuts), and Shift+Insert
// and Ctrl+Insert (paste and copy).
bool TEdit::is_native_edit_key(const QKeyEvent& event) {
    const Qt::KeyboardModifiers held =
        event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    switch (event.key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    case Qt::Key_Delete:
        return !(held & Qt::AltModifier);
    case Qt::Key_Insert:
        return held == Qt::ShiftModifier || held == Qt::ControlModifier;
    default:
        return false;
    }
}

bool TEdit::refused_at_max_length(char ch) const {
    // A read-only field takes no typed character at all, silently, as the native read-only
    // edit does, whatever the length of its text.
    if (isReadOnly())
        return false;
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c == 0x7f)
        return false; // Backspace and the other control characters insert nothing
    return text().size() - selectedText().size() >= maxLength();
}

void TEdit::keyPressEvent(QKeyEvent* event) {
    if (is_edit_command_key(*event)) {
        if (event->key() == Qt::Key_Z) {
            Undo();
            event->accept();
        } else {
            forward_key(event);
        }
        return;
    }
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->ignore(); // belongs to the window's default button
        return;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        QLineEdit::keyPressEvent(event);
        return;
    default:
        break;
    }

    // A handler may move the focus; leaving a QLineEdit drops its selection, but the key
    // still belongs to this field at the caret and selection it had when it arrived.
    const bool had_focus = hasFocus();
    const int cursor = cursorPosition();
    const int sel_start = selectionStart();
    const int sel_length = selectedText().size();

    const std::uint16_t original_key = virtual_key(*event);
    std::uint16_t key = original_key;
    if (key != 0 && OnKeyDown)
        OnKeyDown(*this, key);
    if (original_key != 0 && key == 0) {
        event->accept();
        return;
    }

    const char original_char = typed_char(*event);
    // Alt (or Meta) with a character key types nothing in a native edit box; QLineEdit
    // would insert the character past every rule.
    if (original_char == 0 && (event->modifiers() & (Qt::AltModifier | Qt::MetaModifier)) &&
        !event->text().isEmpty()) {
        event->accept();
        return;
    }
    char ch = original_char;
    if (ch != 0 && OnKeyPress)
        OnKeyPress(*this, ch);
    if (original_char != 0 && (ch == 0 || !accepts_char(ch))) {
        event->accept();
        return;
    }
    // Ctrl+H types the Backspace character, and the field deletes with it as with the key.
    const bool backspace_char = ch == '\b' && event->key() != Qt::Key_Backspace;

    if (had_focus && !hasFocus()) {
        if (sel_length > 0 && cursor == sel_start)
            setSelection(sel_start + sel_length, -sel_length);
        else if (sel_length > 0)
            setSelection(sel_start, sel_length);
        else
            setCursorPosition(cursor);
    }

    // A character that would pass the maximum length is refused, with a beep.
    if (refused_at_max_length(ch)) {
        system_beep();
        event->accept();
        return;
    }
    // Of the control characters the edit acts on Backspace's (below) and Ctrl+Z's, which
    // undoes (Shift held or not); it has no redo. Any other control character, and any key
    // that types nothing and is not one of the edit's own keys, does nothing here: QLineEdit
    // would read some of them through the platform's key bindings (redo is Ctrl+Y on
    // Windows, Ctrl+Shift+Z on X11; X11 also deletes with Ctrl+K, Ctrl+U and Ctrl+D), and a
    // field must behave the same on every platform.
    if (ch == 26) {
        Undo();
        event->accept();
        return;
    }
    if ((is_control(ch) && ch != '\b') || (ch == 0 && !is_native_edit_key(*event))) {
        event->ignore();
        return;
    }

    // Left and Right step the caret from where it stands, also over a selection, which
    // they drop; QLineEdit would jump to the selection's edge instead.
    const bool plain = !(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier |
                                               Qt::AltModifier | Qt::MetaModifier));
    if (plain && hasSelectedText() &&
        (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right)) {
        const int step = event->key() == Qt::Key_Left ? -1 : 1;
        setCursorPosition(std::clamp(cursorPosition() + step, 0, int(text().size())));
        event->accept();
        return;
    }

    if (backspace_char) {
        QKeyEvent backspace(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier,
                            QStringLiteral("\b"));
        forward_key(&backspace);
        event->accept();
        return;
    }
    if (ch != original_char) {
        QKeyEvent replaced(QEvent::KeyPress, event->key(), event->modifiers(),
                           QString(QChar(static_cast<unsigned char>(ch))));
        forward_key(&replaced);
        event->setAccepted(replaced.isAccepted());
        return;
    }
    forward_key(event);
}

void TEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (!auto_select_)
        return;
    switch (event->reason()) {
    case Qt::ActiveWindowFocusReason: // the window came back: the field keeps its state
    case Qt::PopupFocusReason:        // a menu closed over the field
        return;
    case Qt::MouseFocusReason:
        if (QApplication::mouseButtons() & Qt::LeftButton)
            return; // the click places the caret
        break;
    default:
        break;
    }
    selectAll();
}
