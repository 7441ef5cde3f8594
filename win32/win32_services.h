// SPDX-License-Identifier: MIT
// What the window needs of Windows around it: the beep, the plain-text clipboard and the
// context menu's items, whose enabled flags the window's command list sets.
#pragma once

#include "control.h"

#include <windows.h>

class TWin32Services final : public TWindowServices {
public:
    // Makes the context menu with the items of the window's definition.
    TWin32Services();
    ~TWin32Services() override;
    TWin32Services(const TWin32Services&) = delete;
    TWin32Services& operator=(const TWin32Services&) = delete;

    void Beep() override;
    bool ClipboardHasText() override;
    std::u16string ClipboardText() override;
    void ShowMenuItemEnabled(int item, bool enabled) override;

    HMENU menu() const { return menu_; }
    // The window that opens the clipboard.
    void set_owner(HWND owner) { owner_ = owner; }

    // How many times the window has beeped since the program started: tests read it.
    static int beeps();

private:
    HMENU menu_ = nullptr;
    HWND owner_ = nullptr;
};
