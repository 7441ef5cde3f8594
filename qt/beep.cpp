// SPDX-License-Identifier: MIT
#include "beep.h"

#include <QApplication>

namespace {
std::function<void()>& observer() {
    static std::function<void()> instance;
    return instance;
}
} // namespace

void system_beep() {
    if (observer())
        observer()();
    else
        QApplication::beep(); // on Windows: MessageBeep(MB_OK), the system's default sound
}

void set_beep_observer(std::function<void()> fn) {
    observer() = std::move(fn);
}
