// SPDX-License-Identifier: MIT
// Drives zumat's window as a user does, from inside the program under test: real input
// through SendInput, so that it passes the message loop, the window's keys, translation
// and each edit's subclass exactly as typed keys do; then every message it caused is
// handled before the test looks.
#pragma once

#include "win32_form.h"

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

class TWindowDriver {
public:
    TWindowDriver();
    ~TWindowDriver();
    TWindowDriver(const TWindowDriver&) = delete;
    TWindowDriver& operator=(const TWindowDriver&) = delete;

    TWin32Form& window() { return window_; }
    TWin32Control& field(std::string_view name);
    std::string text(std::string_view name);
    // The focused control's name, or "" when none of the window's has it.
    std::string focused();

    // Handles every message until the queue has stayed empty for a while.
    void settle();
    // Types the characters with their keys (VkKeyScan), Shift where the layout needs it.
    void type(std::string_view text);
    // Presses a key with modifiers held (VK_SHIFT, VK_CONTROL, VK_MENU), then releases all.
    void key(WORD key, std::initializer_list<WORD> held = {});
    void key(WORD key, const std::vector<WORD>& held);
    // A character no key of the keyboard types, as an input method or a national keyboard
    // sends it (VK_PACKET).
    void type_unicode(char16_t character);
    // Several keys in one SendInput call: the first ones may open a menu whose own loop
    // handles the rest.
    void keys(std::initializer_list<std::pair<WORD, bool>> presses); // (key, shift held)
    // A click of a mouse button at a point of a control (its client coordinates; by
    // default its middle). Only the press, or the press and the release.
    void click(std::string_view name, DWORD down, DWORD up, POINT at = {-1, -1});
    // Gives the window the focus and the first field the caret, as at start, with every
    // field emptied and the netmask mode selected.
    void reset();
    void set_clipboard(std::u16string_view text);
    void set_clipboard(const char16_t* text); // nullptr: nothing on the clipboard
    std::u16string clipboard();

private:
    TWin32Form window_;
};

// The test's checks: a failure is printed with its place; the program's status counts them.
int failures();
void check(bool ok, const std::string& what, int line);
#define CHECK(condition, what) check((condition), (what), __LINE__)
