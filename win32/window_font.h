// SPDX-License-Identifier: MIT
// The window's font at a display's DPI, and the scale of its layout: the definition's face
// (or the first installed face that stands in for it) at its pixel size times DPI / 96,
// and every position and size times the font's measured height of "0" over 12.
#pragma once

#include <windows.h>

struct TWindowFont {
    HFONT font = nullptr;
    int zero_height = 12; // the height of "0" in the font, in pixels

    // A length of the definition (at 96 dpi, 12-pixel font) in this font's pixels.
    int scaled(int length) const { return MulDiv(length, zero_height, 12); }
};

// The window's font for the DPI; the caller deletes it (DeleteObject).
TWindowFont make_window_font(UINT dpi);

// The DPI the window is shown at: its monitor's where the process is per-monitor aware,
// else the system's.
UINT window_dpi(HWND window);

// Asks for per-monitor (v2) awareness where the manifest's was not taken, and for the
// system DPI where that is refused too (Wine).
void choose_dpi_awareness();
