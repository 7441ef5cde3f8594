// SPDX-License-Identifier: MIT
// Virtual-key codes of the keys the window's rules and the edit commands look at, with the
// values Windows gives them. Letters and digits are their upper-case characters. Where
// <windows.h> came first, its own macros of the same names and values stand.
#pragma once

#include <cstdint>

#ifndef VK_BACK
enum : std::uint16_t {
    VK_BACK = 8,
    VK_TAB = 9,
    VK_RETURN = 13,
    VK_ESCAPE = 27,
    VK_SPACE = 32,
    VK_END = 35,
    VK_HOME = 36,
    VK_LEFT = 37,
    VK_UP = 38,
    VK_RIGHT = 39,
    VK_DOWN = 40,
    VK_INSERT = 45,
    VK_DELETE = 46,
    VK_F10 = 121,
    VK_APPS = 93, // the menu key
};
#endif
