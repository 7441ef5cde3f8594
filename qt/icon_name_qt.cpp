// SPDX-License-Identifier: MIT
// The icon name where the program has no X11 property of its own to write (Windows, or a
// build without libxcb's headers): Qt's own is all there is.
#include "icon_name.h"

#include <QWidget>

void keep_icon_name(QWidget* window, const QString& name) {
    window->setWindowIconText(name);
}
