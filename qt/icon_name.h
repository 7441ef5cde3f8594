// SPDX-License-Identifier: MIT
// The name a minimised window is listed under. QWidget::setWindowIconText gives it to the
// window system, but on X11 Qt writes only the EWMH property _NET_WM_ICON_NAME; window
// managers and task bars that read the older ICCCM WM_ICON_NAME would list the window
// without a name. keep_icon_name writes both, whenever the window gets a native window
// (icon_name_x11.cpp, with libxcb); on Windows, and in a build without libxcb's headers,
// it leaves the name to Qt (icon_name_qt.cpp). ui/CMakeLists.txt picks the file.
#pragma once

class QString;
class QWidget;

void keep_icon_name(QWidget* window, const QString& name);
