// SPDX-License-Identifier: MIT
// TRadioButton: a radio button that behaves like a classic native one.
//
// - A click anywhere in its rectangle selects it; QRadioButton takes clicks only on the
//   indicator and the drawn caption, and a click beside the caption merely focused it.
// - Getting the focus does not make it a tab stop. QAbstractButton adds Qt::TabFocus to an
//   auto-exclusive button that gains the focus; here the tab stop stays whatever the owner
//   last set.
#pragma once

#include <QRadioButton>

class TRadioButton : public QRadioButton {
    Q_OBJECT
public:
    using QRadioButton::QRadioButton;

protected:
    bool hitButton(const QPoint& pos) const override;
    void focusInEvent(QFocusEvent* event) override;
};
