// SPDX-License-Identifier: MIT
// The system's default beep, behind one function so that tests can observe it.
#pragma once

#include <functional>

void system_beep();

// Replaces the beep by a function of the caller's (for tests); an empty one restores it.
void set_beep_observer(std::function<void()> observer);
