// SPDX-License-Identifier: MIT
// The clipboard's change count on Windows: the system's own sequence number.
#include "clipboard_changes.h"

#include <windows.h>

std::uint32_t clipboard_change_count() {
    return GetClipboardSequenceNumber();
}
