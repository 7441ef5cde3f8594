// SPDX-License-Identifier: MIT
// The clipboard's change count outside Windows: Qt's change signals, counted from the first
// call on.
#include "clipboard_changes.h"

#include <QClipboard>
#include <QGuiApplication>

std::uint32_t clipboard_change_count() {
    static std::uint32_t changes = 0;
    [[maybe_unused]] static const bool counting = [] {
        QClipboard* clipboard = QGuiApplication::clipboard();
        QObject::connect(clipboard, &QClipboard::changed, clipboard, [](QClipboard::Mode mode) {
            if (mode == QClipboard::Clipboard)
                ++changes;
        });
        return true;
    }();
    return changes;
}
