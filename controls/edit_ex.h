// SPDX-License-Identifier: MIT
// TEditEx: the edit field with three switches a plain edit lacks, text alignment,
// digits-only typing and masked display, and the native edit window's style word that they
// give. Each front-end applies them to its own edit control (the system's EDIT takes the
// style word; Qt's line edit takes the alignment, a typed-character filter and the echo
// mode), so that they are worked out in one place.
#pragma once

#include <cstdint>

enum TAlignAttrib : std::uint8_t { eaLeft, eaCenter, eaRight };

struct TEditExProps {
    TAlignAttrib Alignment = eaLeft;
    bool DigitOnly = false;
    bool Password = false;
};

// The native edit's style bits the switches set.
enum : std::uint32_t {
    ES_CENTER_STYLE = 0x1,
    ES_RIGHT_STYLE = 0x2,
    ES_PASSWORD_STYLE = 0x20,
    ES_NUMBER_STYLE = 0x2000,
};

// The style word of the native window, from the base edit's own (CreateParams): the
// alignment bits are added, never cleared; ES_NUMBER and ES_PASSWORD follow their switches.
std::uint32_t edit_ex_style(std::uint32_t base_style, const TEditExProps& props);

// Whether a typed character gets past the digits-only switch: with it on, only the digits
// and the control characters (Backspace, Ctrl+Backspace and the like) do.
bool edit_ex_accepts(const TEditExProps& props, char typed);
