// SPDX-License-Identifier: MIT
#include "clipboard_changes.h"

#include <QClipboard>
#include <QGuiApplication>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

// Returns a number to compare with an earlier one; outside Windows it starts at 0.
std::uint32_t clipboard_change_count() {
#ifdef Q_OS_WIN
    return GetClipboardSequenceNumber();
#else
    static std::uint32_t changes = 0;
    // Initialised once, so later calls add no second connection that would count each change
    // twice.
    [[maybe_unused]] static const bool counting = [] {
        QClipboard* clipboard = QGuiApplication::clipboard();
        QObject::connect(clipboard, &QClipboard::changed, clipboard, [](QClipboard::Mode mode) {
            // X11's mouse selection signals here too.
            if (mode == QClipboard::Clipboard)
                ++changes;
        });
        return true;
    }();
    return changes;
#endif
}
