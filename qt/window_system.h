// SPDX-License-Identifier: MIT
// Opening the window system. When Qt cannot reach a display (no X server or Wayland
// compositor to talk to, or the one named is not there), it prints several lines about
// platform plugins and aborts, leaving a core dump. Between these two calls, around the
// making of the application object, Qt's messages are held back; should Qt give up, the
// program prints one line naming the display it could not open and ends with status 1.
// Afterwards Qt's held messages go out as usual.
//
//     watch_window_system_start(argc, argv);
//     QApplication application(argc, argv);
//     window_system_started();
//
// On X11 and Wayland, where the display comes from DISPLAY, WAYLAND_DISPLAY or -display
// (window_system_posix.cpp); on Windows, whose desktop is always there, both calls do
// nothing (window_system_win.cpp). ui/CMakeLists.txt picks the file.
#pragma once

void watch_window_system_start(int argc, char* argv[]);
void window_system_started();
