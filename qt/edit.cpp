// SPDX-License-Identifier: MIT
#include "edit.h"

#include "beep.h"
#include "edit_accessible.h"
#include "edit_command_keys.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <optional>
#include <utility>

namespace {

bool is_control(char ch) {
    const auto c = static_cast<unsigned char>(ch);
    return c != 0 && c < 0x20;
}

// Enter belongs to the window's default button, Tab and Shift+Tab to the focus chain.
bool is_window_key(const QKeyEvent& event) {
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return true;
    default:
        return false;
    }
}

} // namespace

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {
    install_edit_accessible();
    // QLineEdit takes text dropped from other programs; a native edit box here does not.
    setAcceptDrops(false);
    setDragEnabled(false);
    // Connected here, first, so it runs before any slot connected later (Qt calls a signal's
    // slots in the order they were connected): a text that a later slot writes from within
    // the change (the window's change rule) is then seen as written by the program.
    connect(this, &QLineEdit::textChanged, this, &TEdit::text_changed);
}

// --- A key's way through the field -------------------------------------------------------
//
// In the order a native edit box takes a key:
//   1. the edit commands' keys are the window's command list's, which takes them earlier
//      (TPopupBinding): one that gets here anyway does nothing;
//   2. Enter and Tab go on to the window;
//   3. the window's key-down rule (OnKeyDown) may drop the key;
//   4. the window's key-press rule (OnKeyPress) sees the character the key types and may
//      drop or replace it, then the field's own filter (digits only) may refuse it;
//   5. the native edit's own handling, in this field even when a rule has moved the focus:
//      a character (edit_char: Backspace's, Ctrl+Z's, the length limit, typing), or a key
//      that types nothing (edit_key: Delete, Insert, the caret keys).
void TEdit::keyPressEvent(QKeyEvent* event) {
    event->accept();
    if (edit_command_key(shortcut(*event)) != nullptr)
        return;
    if (is_window_key(*event)) {
        event->ignore();
        return;
    }
    const Arrival arrival{hasFocus(), cursorPosition(), selectionStart(),
                          static_cast<int>(selectedText().size())};
    if (!passes_key_down(*event))
        return;
    const std::optional<char> ch = passes_key_press(*event);
    if (!ch)
        return;
    back_to(arrival);
    if (*ch != 0)
        edit_char(event, *ch);
    else
        edit_key(event);
}

// False when the key-down rule dropped the key.
bool TEdit::passes_key_down(const QKeyEvent& event) {
    const std::uint16_t pressed = virtual_key(event);
    std::uint16_t key = pressed;
    if (pressed != 0 && OnKeyDown)
        OnKeyDown(*this, key);
    return pressed == 0 || key != 0;
}

// The character the key goes on with: 0 for a key that types nothing, no value when the
// key stops here.
std::optional<char> TEdit::passes_key_press(const QKeyEvent& event) {
    const char typed = typed_char(event);
    if (typed == 0) {
        // Alt (or Meta) with a character key types nothing in a native edit box.
        if ((event.modifiers() & (Qt::AltModifier | Qt::MetaModifier)) && !event.text().isEmpty())
            return std::nullopt;
        return 0;
    }
    char ch = typed;
    if (OnKeyPress)
        OnKeyPress(*this, ch);
    if (ch == 0 || !accepts_char(ch))
        return std::nullopt;
    return ch;
}

// A rule may have moved the focus, and leaving a QLineEdit drops its selection; the key
// still belongs to this field at the caret and selection it had when it arrived.
void TEdit::back_to(const Arrival& arrival) {
    if (!arrival.had_focus || hasFocus())
        return;
    if (arrival.sel_length > 0 && arrival.cursor == arrival.sel_start)
        setSelection(arrival.sel_start + arrival.sel_length, -arrival.sel_length);
    else if (arrival.sel_length > 0)
        setSelection(arrival.sel_start, arrival.sel_length);
    else
        setCursorPosition(arrival.cursor);
}

// Of the control characters the edit acts on Backspace's (the key's, Ctrl+H's, Shift's),
// Ctrl+Backspace's (the selection, or else to the start of the word) and Ctrl+Z's, which
// undoes, Shift held or not; the edit has no redo. Any other control character does nothing. A
// printable one that would pass the maximum length is refused with a beep; otherwise it is typed.
void TEdit::edit_char(QKeyEvent* event, char ch) {
    switch (ch) {
    case '\b':
        delete_back();
        return;
    case 26:
        Undo();
        return;
    case 127:
        if (hasSelectedText()) {
            delete_selection();
        } else {
            const int start = word_start_before(cursorPosition());
            replace(start, cursorPosition() - start, QString(), TUndoRecord::Typing);
        }
        return;
    default:
        break;
    }
    if (is_control(ch)) {
        event->ignore();
        return;
    }
    if (refused_at_max_length()) {
        system_beep();
        return;
    }
    // The key's own text, unless the key-press rule put another character in its place.
    type_text(ch == typed_char(*event) ? event->text()
                                       : QString(QChar(static_cast<unsigned char>(ch))));
}

// A read-only field takes no typed character at all, silently, as the native read-only
// edit does, whatever the length of its text.
bool TEdit::refused_at_max_length() const {
    return !isReadOnly() && text().size() - selectedText().size() >= maxLength();
}

// The keys that type no character and that a native edit box acts on itself: Delete
// (Shift+Delete is the field's own cut key, see edit_command_keys.h; Ctrl+Delete deletes
// the selection, or else to the end of the line, as the native single-line edit does),
// Insert (Shift+Insert and Ctrl+Insert are edit-command keys and never get here) and the
// caret keys. Any other key is not the edit's: it goes on to the window.
void TEdit::edit_key(QKeyEvent* event) {
    const Qt::KeyboardModifiers held =
        event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    switch (event->key()) {
    case Qt::Key_Delete:
        if (held == Qt::NoModifier) {
            delete_forward();
        } else if (held == Qt::ShiftModifier) {
            cut_key();
        } else if (held == Qt::ControlModifier) {
            if (hasSelectedText())
                delete_selection();
            else
                replace(cursorPosition(), int(text().size()) - cursorPosition(), QString(),
                        TUndoRecord::Typing);
        }
        return;
    case Qt::Key_Insert:
        return;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
        caret_key(event);
        return;
    default:
        event->ignore();
        return;
    }
}

// The one place where QLineEdit's own key handling runs, for the caret keys alone: it
// reads keys through the platform's key bindings, which differ (redo is Ctrl+Y on Windows
// and Ctrl+Shift+Z on X11; X11 deletes with Ctrl+K, Ctrl+U and Ctrl+D and pastes with
// Ctrl+Shift+Insert), and it edits behind the undo record's back. Every key that changes
// the text is the field's own (above). Plain Left and Right step the caret one whole
// character from where it stands and drop any selection, as a native edit box does;
// QLineEdit would jump to a selection's edge.
void TEdit::caret_key(QKeyEvent* event) {
    const bool plain = !(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier |
                                               Qt::AltModifier | Qt::MetaModifier));
    if (plain && (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right)) {
        const int at = cursorPosition();
        setCursorPosition(event->key() == Qt::Key_Left ? at - whole_char_before(at)
                                                       : at + whole_char_after(at));
        return;
    }
    QLineEdit::keyPressEvent(event);
}

// --- The edit's own changes, and its undo record ----------------------------------------

void TEdit::type_text(const QString& typed) {
    replace(SelStart(), static_cast<int>(selectedText().size()), typed, TUndoRecord::Typing);
}

void TEdit::delete_selection() {
    if (hasSelectedText())
        replace(selectionStart(), static_cast<int>(selectedText().size()), QString(),
                TUndoRecord::Typing);
}

// How many code units the code point before a position takes: both halves of a surrogate
// pair, or one; 0 at the start of the text.
int TEdit::code_point_before(int at) const {
    const QString t = text();
    if (at <= 0)
        return 0;
    return at >= 2 && t[at - 1].isLowSurrogate() && t[at - 2].isHighSurrogate() ? 2 : 1;
}

int TEdit::whole_char_boundary(int at, bool forward) const {
    const QString t = text();
    at = std::clamp(at, 0, static_cast<int>(t.size()));
    QTextBoundaryFinder chars(QTextBoundaryFinder::Grapheme, t);
    chars.setPosition(at);
    if (chars.isAtBoundary())
        return at;
    const qsizetype to = forward ? chars.toNextBoundary() : chars.toPreviousBoundary();
    return to < 0 ? at : static_cast<int>(to);
}

// How many code units the whole character before (after) a boundary takes; 0 at the start
// (end) of the text.
int TEdit::whole_char_before(int at) const {
    if (at <= 0)
        return 0;
    QTextBoundaryFinder chars(QTextBoundaryFinder::Grapheme, text());
    chars.setPosition(at);
    return at - static_cast<int>(std::max<qsizetype>(chars.toPreviousBoundary(), 0));
}
int TEdit::whole_char_after(int at) const {
    const QString t = text();
    if (at >= t.size())
        return 0;
    QTextBoundaryFinder chars(QTextBoundaryFinder::Grapheme, t);
    chars.setPosition(at);
    const qsizetype next = chars.toNextBoundary();
    return (next < 0 ? static_cast<int>(t.size()) : static_cast<int>(next)) - at;
}

// Where the word before a position starts, as Ctrl+Backspace finds it.
int TEdit::word_start_before(int at) const {
    QTextBoundaryFinder words(QTextBoundaryFinder::Word, text());
    words.setPosition(at);
    qsizetype start = words.toPreviousBoundary();
    while (start > 0 && !(words.boundaryReasons() & QTextBoundaryFinder::StartOfItem))
        start = words.toPreviousBoundary();
    return static_cast<int>(std::max<qsizetype>(start, 0));
}

// The code point before the caret, or the selection.
void TEdit::delete_back() {
    const int at = cursorPosition();
    if (hasSelectedText())
        delete_selection();
    else if (at > 0)
        replace(at - code_point_before(at), code_point_before(at), QString(), TUndoRecord::Typing);
}

// The whole character after the caret, or the selection.
void TEdit::delete_forward() {
    const int at = cursorPosition();
    if (hasSelectedText())
        delete_selection();
    else if (at < text().size())
        replace(at, whole_char_after(at), QString(), TUndoRecord::Typing);
}

// The field's own cut key, Shift+Delete: it leaves a read-only field alone and copies
// nothing there, see edit_command_keys.h.
void TEdit::cut_key() {
    if (isReadOnly() || !hasSelectedText())
        return;
    copy();
    ReplaceSelection(QString());
}

void TEdit::ReplaceSelection(const QString& text) {
    replace(SelStart(), static_cast<int>(selectedText().size()), text, TUndoRecord::CutOrPaste);
}

void TEdit::write_from_outside(int start, int end, const QString& with) {
    if (isReadOnly())
        return;
    // An insert inside a character goes before it; a range takes what it touches whole.
    const int from = whole_char_boundary(std::min(start, end), false);
    const int to = start == end ? from : whole_char_boundary(std::max(start, end), true);
    setSelection(from, to - from);
    if (with.isEmpty())
        ReplaceSelection(QString());
    else if (OnPasteText)
        OnPasteText(*this, with);
    else
        ReplaceSelection(with);
}

// Replaces length characters at start by with (as many as the maximum length lets in) and
// tells the undo record what changed there. The one place where the edit changes its own
// text, and so the one place where a read-only field refuses a change.
void TEdit::replace(int start, int length, const QString& with, TUndoRecord::Source source) {
    if (isReadOnly())
        return;
    const QString removed = text().mid(start, length);
    const qsizetype kept = text().size() - removed.size();
    const unsigned writes = program_writes_;
    change_text(start, length, with);
    if (program_writes_ != writes)
        return; // a change rule rewrote the text, which emptied the record
    const int inserted = static_cast<int>(text().size() - kept);
    if (!removed.isEmpty() || inserted > 0)
        undo_.record({start, removed, inserted}, source);
}

// The whole new text is set at once: QLineEdit's own editing (insert, its keys, its input
// method handling) would also write each change into QLineEdit's undo history, a second
// history next to the record that QLineEdit's undo() would reach; setting the text leaves
// that one empty. Like insert, it lets in as much of `with` as the maximum length leaves
// room for (never half of a surrogate pair), puts the caret after it, and marks the text as
// edited by the user.
void TEdit::change_text(int start, int length, const QString& with) {
    const QString old = text();
    qsizetype room = std::max<qsizetype>(maxLength() - (old.size() - length), 0);
    if (room > 0 && room < with.size() && with[room].isLowSurrogate() &&
        with[room - 1].isHighSurrogate())
        --room;
    const QString inserted = with.left(room);
    const QString changed = old.left(start) + inserted + old.mid(start + length);
    if (changed == old) {
        setCursorPosition(start + static_cast<int>(inserted.size()));
        return;
    }
    const unsigned writes = program_writes_;
    own_change_ = true;
    setText(changed);
    own_change_ = false;
    if (program_writes_ != writes)
        return; // a change rule rewrote the text, which placed the caret
    setCursorPosition(start + static_cast<int>(inserted.size()));
    setModified(true);
}

void TEdit::text_changed() {
    if (std::exchange(own_change_, false))
        return; // the edit's own change: whoever made it tells the record
    // Written by the program: the field starts afresh, as after the native "set text".
    ++program_writes_;
    undo_.clear();
    setCursorPosition(0);
}

void TEdit::Undo() {
    if (!CanUndo())
        return;
    const TUndoRecord::Swap swap = undo_.undo(text());
    const unsigned writes = program_writes_;
    change_text(swap.start, swap.length, swap.text);
    // What was put back stays selected; with nothing put back, the caret stands there. (A
    // change rule that rewrote the text has emptied the record and placed the caret.)
    if (program_writes_ == writes && !swap.text.isEmpty())
        setSelection(swap.start, static_cast<int>(swap.text.size()));
}

void TEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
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

// --- Mouse -------------------------------------------------------------------------------

namespace {

// The middle button leaves a native edit box alone; QLineEdit would paste the X11 selection
// on its release. Returns whether the event is such a press or release, now taken.
bool middle_button_taken(QMouseEvent* event) {
    if (event->button() != Qt::MiddleButton)
        return false;
    event->accept();
    return true;
}

} // namespace

void TEdit::mousePressEvent(QMouseEvent* event) {
    if (!middle_button_taken(event))
        QLineEdit::mousePressEvent(event);
    mouse_down(event);
}

// Qt delivers the second press of a double click as this event alone.
void TEdit::mouseDoubleClickEvent(QMouseEvent* event) {
    if (!middle_button_taken(event))
        QLineEdit::mouseDoubleClickEvent(event);
    mouse_down(event);
}

void TEdit::mouseReleaseEvent(QMouseEvent* event) {
    if (!middle_button_taken(event))
        QLineEdit::mouseReleaseEvent(event);
}

// The edit has no menu of Qt's own (that one would reach QLineEdit's own undo history): a
// window gives its fields a menu of its own (TPopupBinding).
void TEdit::contextMenuEvent(QContextMenuEvent* event) {
    event->ignore();
}

void TEdit::mouse_down(QMouseEvent* event) {
    if (!OnMouseDown)
        return;
    const QPoint pos = event->position().toPoint();
    OnMouseDown(*this, event->button(), event->modifiers(), pos.x(), pos.y());
}
