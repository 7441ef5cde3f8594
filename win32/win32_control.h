// SPDX-License-Identifier: MIT
// A control of the window's definition over the system's own window: EDIT for the edit
// fields, BUTTON for the push and radio buttons, STATIC for the captions.
#pragma once

#include "control.h"
#include "main_form_def.h"

#include <windows.h>

class TWin32Form;

class TWin32Control final : public TControl {
public:
    TWin32Control(const TControlDef& def, HWND handle, TWin32Form& form);

    HWND handle() const { return handle_; }
    const TControlDef& def() const { return def_; }
    bool is_edit() const;
    TColor color() const { return color_; }
    // While the program writes a text the field already shows: the change event stays out.
    bool writing_same_text() const { return writing_same_text_; }
    // A radio button's selection as the window last made it (BN_CLICKED comes after the
    // button has checked itself).
    bool selected() const { return selected_; }
    void set_selected(bool on) { selected_ = on; }
    // A font of the field's own, narrower than the window's, where its widest value would
    // not show whole in that (deleted with the control); nullptr for the window's font.
    void set_own_font(HFONT font);
    ~TWin32Control() override;

    std::string_view Name() const override { return def_.name; }
    bool Focused() const override;
    void SetFocus() override;
    bool CanFocus() const override;
    void SetTabStop(bool on) override;
    std::u16string Text() const override;
    void SetText(std::u16string_view text) override;
    int SelStart() const override;
    int SelLength() const override;
    void SetCaret(int at) override;
    void SelectAll() override;
    bool ReadOnly() const override;
    void SetReadOnly(bool on) override;
    int MaxLength() const override { return def_.max_length; }
    void SetColor(TColor color) override;
    bool CanUndo() const override;
    void Undo() override;
    void CopyToClipboard() override;
    void ReplaceSelection(std::u16string_view text) override;
    bool Checked() const override;
    void SetChecked() override;

private:
    const TControlDef& def_;
    HWND handle_;
    TWin32Form& form_;
    TColor color_;
    bool selected_;
    bool writing_same_text_ = false;
    HFONT own_font_ = nullptr;
};
