// SPDX-License-Identifier: MIT
// What the window's rules need of a control and of the window around it, and nothing
// more. Each front-end implements these over its own controls (the Qt widgets on Linux,
// the system's own controls on Windows); the window's handlers (main_unit.h) see the
// controls only through them, so that the rules are written once.
//
// Texts are UTF-16, as both front-ends keep them. Positions in a text (the caret, the
// selection) count UTF-16 units and always stand between whole characters.
#pragma once

#include "virtual_keys.h"

#include <cstdint>
#include <string>
#include <string_view>

// The three colours the window paints its fields with: the field colour of the desktop's
// scheme, its button face, and white.
enum TColor : std::uint8_t { clWindow, clBtnFace, clWhite };

// Modifier keys and mouse buttons as the handlers receive them.
enum TShiftState : std::uint8_t { ssShift = 1, ssAlt = 2, ssCtrl = 4 };
enum TMouseButton : std::uint8_t { mbLeft, mbRight, mbMiddle };

class TControl {
public:
    virtual ~TControl() = default;

    // The control's component name, as the window's definition gives it.
    virtual std::string_view Name() const = 0;

    // --- Any control ---------------------------------------------------------------------
    virtual bool Focused() const = 0;
    // Gives the control the focus as a program does; an edit field entered this way
    // selects its whole text.
    virtual void SetFocus() = 0;
    // Whether the control can take the focus now: shown, enabled and focusable.
    virtual bool CanFocus() const = 0;
    // Whether the Tab key stops at the control (a click still focuses it).
    virtual void SetTabStop(bool on) = 0;

    // --- Edit fields -----------------------------------------------------------------------
    virtual std::u16string Text() const = 0;
    // A text written by the program: the caret goes to 0 with nothing selected and the
    // undo record is emptied. The change event follows only when the text differs.
    virtual void SetText(std::u16string_view text) = 0;
    // The lower end of the selection (the caret when nothing is selected) and its length.
    virtual int SelStart() const = 0;
    virtual int SelLength() const = 0;
    // The caret at `at`, nothing selected.
    virtual void SetCaret(int at) = 0;
    virtual void SelectAll() = 0;
    virtual bool ReadOnly() const = 0;
    virtual void SetReadOnly(bool on) = 0;
    // The most UTF-16 units the field takes; 0 for no limit.
    virtual int MaxLength() const = 0;
    virtual void SetColor(TColor color) = 0;
    // The edit's own single undo record: whether it holds a change, and swapping it.
    virtual bool CanUndo() const = 0;
    virtual void Undo() = 0;
    // The selection to the clipboard as plain text.
    virtual void CopyToClipboard() = 0;
    // Replaces the selection by `text` as the edit's own change (one record for Undo, a
    // change event): how a cut (with an empty text) and a paste reach the field. The
    // caller has already cut the text to what the field takes. A read-only field refuses
    // it and keeps its text.
    virtual void ReplaceSelection(std::u16string_view text) = 0;

    // --- Buttons ---------------------------------------------------------------------------
    virtual bool Checked() const = 0;
    // Selects a radio button: the others of its group lose their check, and the button's
    // click event follows if it was not checked before.
    virtual void SetChecked() = 0;
};

// What the window needs of its surroundings: the system's beep and the clipboard.
class TWindowServices {
public:
    virtual ~TWindowServices() = default;
    // MessageBeep(MB_OK): the only feedback for a refused key.
    virtual void Beep() = 0;
    // Whether the clipboard holds plain text, and the text. On X11 the answer comes from
    // another program, which the front-end asks at most once per clipboard change.
    virtual bool ClipboardHasText() = 0;
    virtual std::u16string ClipboardText() = 0;
    // The user asked to paste (by key or menu item), ahead of the question whether the
    // clipboard holds text: a front-end whose clipboard owner gave no answer before may ask
    // once more.
    virtual void PasteRequested() {}
    // Shows an item of the context menu enabled or disabled (its index in the menu's
    // definition, main_form_def.h).
    virtual void ShowMenuItemEnabled(int item, bool enabled) = 0;
};
