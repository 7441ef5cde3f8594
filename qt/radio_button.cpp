// SPDX-License-Identifier: MIT
#include "radio_button.h"

bool TRadioButton::hitButton(const QPoint& pos) const {
    return rect().contains(pos);
}

void TRadioButton::focusInEvent(QFocusEvent* event) {
    // Read before the base handler runs, because that call can change the policy and the owner's
    // value would be lost.
    const Qt::FocusPolicy policy = focusPolicy();
    QRadioButton::focusInEvent(event);
    if (focusPolicy() != policy)
        setFocusPolicy(policy);
}
