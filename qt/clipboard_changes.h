// SPDX-License-Identifier: MIT
// How often the clipboard's content has changed.
#pragma once

#include <cstdint>

// A count that moves on with every change of the clipboard's content, read without asking
// the clipboard's owner. On Windows it is the system's sequence number, current at every
// moment (Qt hears of a change only from a window message, which may still wait in the
// queue behind a key that needs to know: Ctrl+C, then Ctrl+V at once). Elsewhere it counts
// Qt's change signals from the first call on.
std::uint32_t clipboard_change_count();
