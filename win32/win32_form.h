// SPDX-License-Identifier: MIT
// zumat's window made of the system's own controls: a fixed single-border window holding
// one control per entry of the window's definition (main_form_def.h), handing every event
// to the window's rules (Tmain_form) and doing what the rules ask through TControl.
#pragma once

#include "main_unit.h"
#include "win32_control.h"
#include "win32_services.h"
#include "window_font.h"

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TWin32Form {
public:
    explicit TWin32Form(HINSTANCE instance);
    ~TWin32Form();
    TWin32Form(const TWin32Form&) = delete;
    TWin32Form& operator=(const TWin32Form&) = delete;

    // Makes the window and its controls and shows it; false when Windows refused.
    bool create(int show);
    HWND window() const { return window_; }

    // One message of the loop: the window's keys (Tab, Enter, the edit commands' keys)
    // first, then translation and dispatch.
    void process(MSG& message);
    // The message loop, until the window is closed; returns the exit status.
    int run();

    Tmain_form& form() { return *form_; }
    TWin32Services& services() { return services_; }
    // The control of that name, or of that window; nullptr when there is none.
    TWin32Control* control(std::string_view name) const;
    TWin32Control* control_of(HWND handle) const;

    // Selects a radio button as a user's click does: the others lose their check, and the
    // button's click event follows if it was not selected before.
    void select_radio(TWin32Control& radio);

    // Called once after the window's first paint (the benchmark's probe).
    void (*after_first_paint)(HWND window) = nullptr;

private:
    static LRESULT CALLBACK window_procedure(HWND, UINT, WPARAM, LPARAM);
    static LRESULT CALLBACK edit_procedure(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);
    LRESULT on_message(UINT message, WPARAM wparam, LPARAM lparam);
    LRESULT on_edit_message(TWin32Control& edit, UINT message, WPARAM wparam, LPARAM lparam);
    LRESULT on_edit_char(TWin32Control& edit, WPARAM wparam, LPARAM lparam);
    LRESULT on_edit_key(TWin32Control& edit, UINT message, WPARAM wparam, LPARAM lparam);
    LRESULT on_edit_mouse(TWin32Control& edit, UINT message, WPARAM wparam, LPARAM lparam);
    LRESULT on_edit_frame(TWin32Control& edit, UINT message, WPARAM wparam, LPARAM lparam);
    void on_command(HWND from, UINT code);
    LRESULT on_control_color(HDC dc, HWND from);

    bool create_controls();
    void layout(UINT dpi, const RECT* suggested);
    void apply_font(TWin32Control& control, bool redraw);
    void size_frame(UINT dpi, const RECT* suggested);
    void fit_widest(TWin32Control& field, const std::wstring& widest);
    bool window_key(const MSG& message);
    void tab(bool forward);
    void show_menu(TWin32Control& field, LPARAM where);
    void show_default_button();
    void name_fields();

    HINSTANCE instance_;
    HWND window_ = nullptr;
    TWindowFont font_;
    TWin32Services services_;
    std::unique_ptr<Tmain_form> form_;
    std::vector<std::unique_ptr<TWin32Control>> controls_; // in the definition's order
    std::vector<TWin32Control*> focus_order_;              // the focusable ones, Tab's order
    HWND focus_before_deactivation_ = nullptr;
    HWND shown_default_ = nullptr;
    bool painted_ = false;
    bool names_given_ = false;
    // What becomes of the low half of a surrogate pair whose high half was typed.
    enum class TPendingHalf : std::uint8_t { none, take, drop };
    TPendingHalf pending_low_surrogate_ = TPendingHalf::none;
    // After Ctrl+Backspace, taken as the character DEL: the DEL a WM_CHAR may still bring.
    bool drop_delete_char_ = false;
    HRESULT accessible_names_result_ = E_NOTIMPL;

public:
    // What the last dynamic annotation of an accessible name returned (S_OK when the names
    // took; E_NOTIMPL before, and where the system only stubs it).
    HRESULT accessible_names_result() const { return accessible_names_result_; }
};
