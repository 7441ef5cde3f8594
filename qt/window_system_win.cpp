// SPDX-License-Identifier: MIT
// Opening the window system on Windows: its desktop is always there, so there is no
// display to miss, and a failure of Qt's platform plugin is reported Qt's own way.
#include "window_system.h"

void watch_window_system_start(int, char*[]) {}

void window_system_started() {}
