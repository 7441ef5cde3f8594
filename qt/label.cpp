// SPDX-License-Identifier: MIT
#include "label.h"

#include <QMouseEvent>

void TLabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        pressed_ = true;
    QLabel::mousePressEvent(event);
}

void TLabel::mouseReleaseEvent(QMouseEvent* event) {
    // Worked out before the flag is cleared below; a press dragged off the label and released
    // outside gives no click.
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton)
        pressed_ = false;
    QLabel::mouseReleaseEvent(event);
    // Last, after the flag and QLabel are done.
    if (click)
        Q_EMIT clicked();
}
