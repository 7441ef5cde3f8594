// SPDX-License-Identifier: MIT
#include "qt_edit_ex.h"

TEditEx::TEditEx(QWidget* parent) : TEdit(parent) {}

void TEditEx::SetAlignment(TAlignAttrib value) {
    props_.Alignment = value;
    Qt::Alignment horizontal = Qt::AlignLeft;
    if (value == eaCenter)
        horizontal = Qt::AlignHCenter;
    else if (value == eaRight)
        horizontal = Qt::AlignRight;
    // setAlignment replaces both axes, so vertical centring is given again each time.
    setAlignment(horizontal | Qt::AlignVCenter);
}

// Touches no widget state: accepts_char() reads the switch later, and text already there stays.
void TEditEx::SetDigitOnly(bool value) {
    props_.DigitOnly = value;
}

void TEditEx::SetPassword(bool value) {
    props_.Password = value;
    setEchoMode(value ? QLineEdit::Password : QLineEdit::Normal);
    apply_ime_mode(); // a new echo mode switches the input method back on
}

// Uses the setters, since copying into props_ alone would leave alignment and echo mode unchanged.
void TEditEx::SetProps(const TEditExProps& props) {
    SetAlignment(props.Alignment);
    SetDigitOnly(props.DigitOnly);
    SetPassword(props.Password);
}
