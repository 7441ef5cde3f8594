// SPDX-License-Identifier: MIT
// The clipboard's change count, where the system keeps one that costs nothing to read.
#pragma once

#include <cstdint>

// A number the system changes with every change of the clipboard's content: Windows'
// sequence number. 0 where there is no such number (X11, Wayland): there the change signal
// alone tells of a change.
std::uint32_t clipboard_sequence_number();
