// SPDX-License-Identifier: MIT
#include "edit_command_keys.h"

int shortcut_of(int virtual_key, bool shift, bool ctrl, bool alt) {
    const bool named = (virtual_key >= 'A' && virtual_key <= 'Z') ||
                       (virtual_key >= '0' && virtual_key <= '9') || virtual_key == VK_INSERT ||
                       virtual_key == VK_DELETE;
    if (!named)
        return 0;
    return virtual_key | (shift ? scShift : 0) | (ctrl ? scCtrl : 0) | (alt ? scAlt : 0);
}

const TEditCommandKey* edit_command_key(int shortcut) {
    if (shortcut == 0)
        return nullptr;
    for (const TEditCommandKey& key : edit_command_keys) {
        if (key.shortcut == shortcut)
            return &key;
    }
    return nullptr;
}
