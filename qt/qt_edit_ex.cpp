// SPDX-License-Identifier: MIT
#include "edit_ex.h"

TEditEx::TEditEx(QWidget* parent) : TEdit(parent) {}

void TEditEx::SetAlignment(TAlignAttrib value) {
    alignment_ = value;
    Qt::Alignment horizontal = Qt::AlignLeft;
    if (value == eaCenter)
        horizontal = Qt::AlignHCenter;
    else if (value == eaRight)
        horizontal = Qt::AlignRight;
    setAlignment(horizontal | Qt::AlignVCenter);
}

void TEditEx::SetDigitOnly(bool value) {
    digit_only_ = value;
}

void TEditEx::SetPassword(bool value) {
    password_ = value;
    setEchoMode(value ? QLineEdit::Password : QLineEdit::Normal);
    apply_ime_mode(); // a new echo mode switches the input method back on
}

bool TEditEx::accepts_char(char c) const {
    // Only typed printable characters are filtered; Backspace, Ctrl+Backspace (127) and the
    // like still work.
    const auto code = static_cast<unsigned char>(c);
    return !digit_only_ || code < 0x20 || code == 127 || (c >= '0' && c <= '9');
}
