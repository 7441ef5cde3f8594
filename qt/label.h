// SPDX-License-Identifier: MIT
// TLabel: a caption that reports a click of the left mouse button (press and release
// on the label), as classic labels do.
#pragma once

#include <QLabel>

class TLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

Q_SIGNALS:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool pressed_ = false;
};
