// SPDX-License-Identifier: MIT
// TEdit: a single-line edit that behaves like a classic native edit box.
//
// On top of QLineEdit it provides:
// - select-all on entry, except when a left click brings the focus;
// - key-down and key-press events that see the key first and may drop it by zeroing it;
//   a key left in the event is then handled by this field even when a handler moved the
//   focus elsewhere, at the caret and selection it had when the key arrived;
// - the native edit's own handling of the key after that (see keyPressEvent below): of
//   the control characters only Backspace's (Ctrl+H's too) and Ctrl+Z's act, and of the
//   keys that type nothing only the caret keys, Delete and Insert, the same on every
//   platform; Left and Right step the caret one whole character from where it stands even
//   over a selection (QLineEdit jumps to the selection's edge);
// - the input method kept off (ImeMode imDisable): the field tells the input method it takes
//   no composition and drops any that arrives; a read-only field takes none either, and a
//   composition still open when the focus leaves is ended;
// - no drops from other programs and no drags of the selection: text comes in by typing
//   and the clipboard only; the middle button does nothing to the text or the caret (no
//   X11 selection paste);
// - a mouse-down event (OnMouseDown) after the field's own handling of every press, the
//   second press of a double click included;
// - the native edit's single undo record (TUndoRecord), which Undo swaps with the text;
//   the edit's own changes leave nothing in QLineEdit's undo history (isUndoAvailable
//   stays false), and Qt's redo keys are never used;
// - a printable character refused because the text is at its maximum length beeps; a
//   read-only field takes no typed character, silently, whatever its length;
// - a text written by the program (setText, or QLineEdit's own editing functions called
//   from code) leaves the caret at 0 with nothing selected and empties the undo record, as
//   the native "set text" does;
// - an assistive technology reads the field as it reads a QLineEdit, and what it writes is
//   the edit's own change as a paste of the same text is (OnPasteText): nothing in a
//   read-only field, its carets and selections only between whole characters
//   (edit_accessible.h);
// - a whole character is what a reader sees as one: a letter with its combining accents,
//   both halves of a surrogate pair. The caret keys step over whole characters and Delete
//   takes one; Backspace takes the last code point of one, so that an accent can be typed
//   anew.
//
// Names: the members the window's handlers use keep the names of a native edit-box API
// (TEdit, OnKeyDown, SelStart, ImeMode, VK_ codes), which those handlers are written
// against; what this code adds of its own, and everything it takes over from Qt
// (setReadOnly, setText, the events), follows Qt's style.
#pragma once

#include "undo_record.h"
#include "virtual_keys.h"

#include <QLineEdit>

#include <cstdint>
#include <functional>
#include <optional>

enum TImeMode : std::uint8_t { imDontCare, imDisable };

class TEdit : public QLineEdit {
    Q_OBJECT
public:
    // key: virtual-key code; set it to 0 to drop the key.
    using KeyDownHandler = std::function<void(TEdit& sender, std::uint16_t& key)>;
    // key: the character the key types; set it to 0 to drop it.
    using KeyPressHandler = std::function<void(TEdit& sender, char& key)>;

    explicit TEdit(QWidget* parent = nullptr);

    // button: the button pressed; shift: the modifier keys held; x, y: where, in the field.
    using MouseDownHandler = std::function<void(TEdit& sender, Qt::MouseButton button,
                                                Qt::KeyboardModifiers shift, int x, int y)>;

    // text: a text from outside the keyboard and the window's commands (an assistive
    // technology's), to take in place of the selection as a paste of it would.
    using PasteTextHandler = std::function<void(TEdit& sender, const QString& text)>;

    KeyDownHandler OnKeyDown;
    KeyPressHandler OnKeyPress;
    MouseDownHandler OnMouseDown;
    // The window's paste rule; without one the text replaces the selection as it comes (as
    // far as the maximum length lets it in).
    PasteTextHandler OnPasteText;

    TImeMode ImeMode() const { return ime_mode_; }
    void SetImeMode(TImeMode mode);

    // The lower end of the selection, or the caret position when nothing is selected.
    int SelStart() const { return hasSelectedText() ? selectionStart() : cursorPosition(); }

    // What a key means to a native edit box (edit_keys.cpp).
    // The character it types: printable text, Backspace 8, Ctrl+Backspace 127, Escape 27,
    // Ctrl+letter 1 to 26; 0 for keys that type nothing (Delete, arrows, Home, End,
    // function keys, Alt combinations, Enter and Tab).
    static char typed_char(const QKeyEvent& event);
    static std::uint16_t virtual_key(const QKeyEvent& event);
    // The key as a stored shortcut of the edit commands (edit_command_keys.h), or 0. The
    // window's command list takes those keys ahead of the field (TPopupBinding), so the
    // field's key events never see them.
    static int shortcut(const QKeyEvent& event);

    // Undo swaps the text with the record of the last change (TUndoRecord) and selects what
    // it put back. A read-only field cannot undo.
    bool CanUndo() const { return !undo_.empty() && !isReadOnly(); }
    void Undo();
    // The selection replaced by a text, as one change of the edit's own for Undo (a cut or
    // a paste of the window's edit commands). A read-only field keeps its text.
    void ReplaceSelection(const QString& text);

    // An outside program's write (edit_accessible.h): the text from start to end, widened
    // to whole characters (an insert, start = end, inside one goes before it), is replaced
    // by what a paste of `with` gives, or deleted when `with` is empty, as one change of the
    // edit's own. A read-only field is left as it is, its caret and selection too.
    void write_from_outside(int start, int end, const QString& with);
    // The nearest place between whole characters at or before `at` (at or after it, with
    // `forward`), within the text.
    int whole_char_boundary(int at, bool forward) const;

    using QLineEdit::inputMethodQuery;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

    // Whether a character that got past OnKeyPress may reach the text.
    virtual bool accepts_char(char) const { return true; }
    void apply_ime_mode();

private:
    void mouse_down(QMouseEvent* event);
    bool takes_input_method() const { return ime_mode_ != imDisable && !isReadOnly(); }
    void end_composition();

    // The steps of a key's way through the field (keyPressEvent), in their order; Arrival
    // is where the caret and the selection stood when the key arrived.
    struct Arrival {
        bool had_focus;
        int cursor;
        int sel_start;
        int sel_length;
    };
    bool passes_key_down(const QKeyEvent& event);
    std::optional<char> passes_key_press(const QKeyEvent& event);
    void back_to(const Arrival& arrival);
    void edit_char(QKeyEvent* event, char ch);
    void edit_key(QKeyEvent* event);
    void caret_key(QKeyEvent* event);
    bool refused_at_max_length() const;
    int code_point_before(int at) const;
    int whole_char_before(int at) const;
    int whole_char_after(int at) const;
    int word_start_before(int at) const;

    // The edit's own changes of its text, each reported to the undo record.
    void type_text(const QString& typed);
    void delete_back();
    void delete_forward();
    void delete_selection();
    void cut_key();
    void replace(int start, int length, const QString& with, TUndoRecord::Source source);
    void change_text(int start, int length, const QString& with);
    void text_changed();

    TUndoRecord undo_;
    bool own_change_ = false;     // the text is being changed by the edit itself
    unsigned program_writes_ = 0; // texts written by the program so far

    TImeMode ime_mode_ = imDontCare;
    bool composing_ = false; // the input method shows an unfinished composition here
};
