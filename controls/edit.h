// SPDX-License-Identifier: MIT
// TEdit: a single-line edit that behaves like a classic native edit box.
//
// On top of QLineEdit it provides:
// - select-all on entry (AutoSelect), except when a left click brings the focus;
// - key-down and key-press events that see the key first and may drop it by zeroing it;
//   a key left in the event is then handled by this field even when a handler moved the
//   focus elsewhere, at the caret and selection it had when the key arrived;
// - Left and Right that step the caret one place from where it stands even over a
//   selection, as a native edit box does (QLineEdit jumps to the selection's edge);
// - the input method kept off (ImeMode imDisable): the field tells the input method it takes
//   no composition and drops any that arrives; a read-only field takes none either, and a
//   composition still open when the focus leaves is ended;
// - Ctrl+H deleting like Backspace, as it types the same character (8);
// - no drops from other programs and no drags of the selection: text comes in by typing
//   and the clipboard only;
// - the native edit's single undo record, which Undo swaps with the text (see Undo below);
//   Qt's own undo history and its redo keys are never used;
// - a printable character refused because the text is at its maximum length beeps; a
//   read-only field takes no typed character, silently, whatever its length;
// - a text written by the program (setText, from any caller) leaves the caret at 0 with
//   nothing selected and empties the undo record, as the native "set text" does.
//
// Names: the members the window's handlers use keep the names of a native edit-box API
// (TEdit, OnKeyDown, AutoSelect, SelStart, ImeMode, VK_ codes), which those handlers are
// written against; what this code adds of its own, and everything it takes over from Qt
// (setReadOnly, setText, the events), follows Qt's style.
#pragma once

#include <QLineEdit>

#include <cstdint>
#include <functional>
#include <optional>

enum TImeMode : std::uint8_t { imDontCare, imDisable };

class TEdit : public QLineEdit {
    Q_OBJECT
public:
    // Virtual-key codes of the keys the window's rules look at.
    enum : std::uint16_t {
        VK_BACK = 8,
        VK_ESCAPE = 27,
        VK_SPACE = 32,
        VK_END = 35,
        VK_HOME = 36,
        VK_LEFT = 37,
        VK_UP = 38,
        VK_RIGHT = 39,
        VK_DOWN = 40,
        VK_DELETE = 46,
    };

    // key: virtual-key code; set it to 0 to drop the key.
    using KeyDownHandler = std::function<void(TEdit& sender, std::uint16_t& key)>;
    // key: the character the key types; set it to 0 to drop it.
    using KeyPressHandler = std::function<void(TEdit& sender, char& key)>;

    explicit TEdit(QWidget* parent = nullptr);

    KeyDownHandler OnKeyDown;
    KeyPressHandler OnKeyPress;

    bool AutoSelect() const { return auto_select_; }
    void SetAutoSelect(bool on) { auto_select_ = on; }
    TImeMode ImeMode() const { return ime_mode_; }
    void SetImeMode(TImeMode mode);

    // The lower end of the selection, or the caret position when nothing is selected.
    int SelStart() const { return hasSelectedText() ? selectionStart() : cursorPosition(); }

    // The character a key types in a native edit box: printable text, Backspace 8,
    // Ctrl+Backspace 127, Escape 27, Ctrl+letter 1 to 26; 0 for keys that type nothing
    // (Delete, arrows, Home, End, function keys, Alt combinations, Enter and Tab).
    static char typed_char(const QKeyEvent& event);
    static std::uint16_t virtual_key(const QKeyEvent& event);
    // Ctrl+X, Ctrl+C, Ctrl+V, Ctrl+A and Ctrl+Z (Ctrl alone held): the edit commands' keys.
    // They are handled ahead of the field's key events, so OnKeyDown and OnKeyPress never
    // see them; the field's own cut, copy, paste, select-all and undo act on them.
    static bool is_edit_command_key(const QKeyEvent& event);

    // Undo keeps one record: the text the last change took out, where, and how many
    // characters it put in there. Undo swaps that part of the text with the record, so a
    // second Undo restores what the first took away, and selects what it put back.
    // - Typing continues the record while the new character lands at its start or right
    //   after the characters it put in (one typed run, or a selection and the characters
    //   typed over it); typed anywhere else it starts a new record.
    // - A deletion (Backspace, Delete, typing over a selection) starts a new record, except
    //   that a deletion right next to the text the record took out joins it, so a run of
    //   Backspaces or of Deletes is one record.
    // - Cut and paste always start a new record.
    // - A text written by the program empties it.
    // A read-only field cannot undo.
    bool CanUndo() const { return undo_.has_value() && !isReadOnly(); }
    void Undo();
    // Cut and paste as the edit commands do them, each a change of its own for Undo.
    void CutToClipboard();
    void PasteFromClipboard();

    using QLineEdit::inputMethodQuery;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

    // Whether a character that got past OnKeyPress may reach the text.
    virtual bool accepts_char(char) const { return true; }
    void apply_ime_mode();

private:
    bool takes_input_method() const { return ime_mode_ != imDisable && !isReadOnly(); }
    void end_composition();

    // A change made by the user through QLineEdit: the selection and caret it started from.
    struct EditStart {
        int sel_start;
        int sel_length;
        int cursor;
        bool new_record; // cut or paste: Undo takes back this change alone
    };
    template <typename Edit> void edit_as_user(bool new_record, Edit edit);
    void forward_key(QKeyEvent* event);
    static bool is_native_edit_key(const QKeyEvent& event);
    bool refused_at_max_length(char ch) const;
    void text_changed(const QString& text);
    void record_change(int start, const QString& removed, int inserted, bool new_record);

    struct UndoRecord {
        QString removed; // the text the change took out
        int start;       // where it took it out and put its own characters in
        int inserted;    // how many characters it put in
    };
    std::optional<UndoRecord> undo_;
    std::optional<EditStart> edit_start_; // set while a user change is under way
    QString known_text_;                  // the text before the change being reported
    bool edited_ = false;                 // QLineEdit reported the change as the user's
    bool undoing_ = false;                // the change being reported is Undo's own

    bool auto_select_ = true;
    TImeMode ime_mode_ = imDontCare;
    bool composing_ = false; // the input method shows an unfinished composition here
};
