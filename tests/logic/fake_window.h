// SPDX-License-Identifier: MIT
// A window of fake controls for the window's logic, with no toolkit and no display. The
// fakes do what the real controls do where the rules can see it:
// - a program write (SetText) puts the caret at 0, empties the undo record and raises the
//   change event only when the text differs;
// - a field entered by the keyboard or from code selects its whole text;
// - selecting a radio button unchecks the others and raises one click;
// - a key stays with the field it was typed in, at the caret it had when it arrived, even
//   when a rule has moved the focus;
// - an edit box's own handling of a key: typing at the caret or over the selection, the
//   maximum length (a refused character beeps), read-only fields taking nothing,
//   Backspace, Delete, Home, End, Left and Right (Shift extends the selection; without it
//   the caret steps from where it stands and the selection goes), its single undo record;
// - the dialog's own keys: Tab and Shift+Tab walk the tab stops, Enter goes to the window.
#pragma once

#include "main_form_def.h"
#include "main_unit.h"
#include "mode.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class FakeControl;

class FakeWindow : public TWindowServices {
public:
    FakeWindow();
    ~FakeWindow() override;

    Tmain_form& form() { return *form_; }
    FakeControl* control(std::string_view name) const;
    FakeControl* focus() const { return focus_; }

    // One keystroke, as a row token writes it (tests/rules/key_rows.h); false for a token
    // the fake does not know.
    bool press(const std::string& token);
    // A click on a radio button, a button or a caption.
    void click(std::string_view name);
    void select_mode(Mode mode);

    int beeps = 0;
    std::u16string clipboard;
    bool clipboard_has_text = false;
    std::vector<bool> menu_items; // what each item of the context menu shows

    // TWindowServices
    void Beep() override { ++beeps; }
    bool ClipboardHasText() override { return clipboard_has_text; }
    std::u16string ClipboardText() override { return clipboard; }
    void ShowMenuItemEnabled(int item, bool enabled) override;

private:
    friend class FakeControl;
    void key(std::uint16_t vk, char ch, bool shift, bool ctrl, bool alt,
             const std::u16string& text = {});
    void tab(bool forward);

    std::vector<std::unique_ptr<FakeControl>> controls_;
    std::unique_ptr<Tmain_form> form_;
    FakeControl* focus_ = nullptr;
};

class FakeControl final : public TControl {
public:
    FakeControl(FakeWindow& window, const TControlDef& def);

    const TControlDef& def() const { return def_; }
    // The caret/selection state as the rows write it.
    std::string state() const;
    void set_state(const std::string& state);
    bool tab_stop() const { return tab_stop_; }
    TColor color() const { return color_; }

    // The edit box's own handling of a key the rules left in it.
    void edit_char(char ch, const std::u16string& typed);
    void edit_key(std::uint16_t vk, bool shift, bool ctrl);

    std::string_view Name() const override { return def_.name; }
    bool Focused() const override;
    void SetFocus() override;
    bool CanFocus() const override;
    void SetTabStop(bool on) override { tab_stop_ = on; }
    std::u16string Text() const override { return text_; }
    void SetText(std::u16string_view text) override;
    int SelStart() const override { return std::min(anchor_, caret_); }
    int SelLength() const override { return std::abs(caret_ - anchor_); }
    void SetCaret(int at) override { anchor_ = caret_ = at; }
    void SelectAll() override;
    bool ReadOnly() const override { return read_only_; }
    void SetReadOnly(bool on) override { read_only_ = on; }
    int MaxLength() const override { return def_.max_length; }
    void SetColor(TColor color) override { color_ = color; }
    bool CanUndo() const override { return has_undo_ && !read_only_; }
    void Undo() override;
    void CopyToClipboard() override;
    void ReplaceSelection(std::u16string_view text) override;
    bool Checked() const override { return checked_; }
    void SetChecked() override;

    // For the window: the key's arrival state, and putting it back.
    struct Arrival {
        int anchor, caret;
    };
    Arrival arrival() const { return {anchor_, caret_}; }
    void back_to(const Arrival& a) {
        anchor_ = a.anchor;
        caret_ = a.caret;
    }

private:
    // The edit's own change: the text, the undo record, the caret after it, the change
    // event (a change rule that rewrites the text from there places the caret itself).
    void change(int start, int length, std::u16string_view with);

    FakeWindow& window_;
    const TControlDef& def_;
    std::u16string text_;
    int anchor_ = 0, caret_ = 0;
    bool read_only_;
    bool tab_stop_;
    bool checked_;
    TColor color_;
    bool has_undo_ = false;
    // The last change: at start, `removed` was taken out and `inserted` units put in.
    struct Record {
        int start = 0;
        std::u16string removed;
        int inserted = 0;
    };
    Record undo_;
};
