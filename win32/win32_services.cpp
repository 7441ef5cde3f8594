// SPDX-License-Identifier: MIT
#include "win32_services.h"

#include "edit_commands.h"
#include "main_form_def.h"
#include "text.h"

#include <string_view>

namespace {

int beep_count = 0;

const TCommandDef* command_def(std::string_view name) {
    for (const TCommandDef& command : main_form_def.commands) {
        if (name == command.name)
            return &command;
    }
    return nullptr;
}

// An item's text: the command's caption, then a tab and its first key's name, which the
// menu shows at the right.
std::wstring item_text(const TCommandDef& command) {
    std::string text = command.caption;
    for (const TEditCommandKey& key : edit_command_keys) {
        if (key.command == command.kind) {
            text += "\t" + ShortCutToText(key.shortcut);
            break;
        }
    }
    const std::u16string wide = from_utf8(text);
    return {wide.begin(), wide.end()};
}

} // namespace

TWin32Services::TWin32Services() : menu_(CreatePopupMenu()) {
    UINT id = 1; // an item's command id is its place in the menu plus one
    for (const TMenuItemDef& item : main_form_def.menu_items) {
        const TCommandDef* command = item.command != nullptr ? command_def(item.command) : nullptr;
        if (command == nullptr)
            AppendMenuW(menu_, MF_SEPARATOR, 0, nullptr);
        else
            AppendMenuW(menu_, MF_STRING, id, item_text(*command).c_str());
        ++id;
    }
}

TWin32Services::~TWin32Services() {
    DestroyMenu(menu_);
}

void TWin32Services::Beep() {
    ++beep_count;
    MessageBeep(MB_OK);
}

int TWin32Services::beeps() {
    return beep_count;
}

bool TWin32Services::ClipboardHasText() {
    return IsClipboardFormatAvailable(CF_UNICODETEXT) != 0;
}

std::u16string TWin32Services::ClipboardText() {
    std::u16string text;
    if (!OpenClipboard(owner_))
        return text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* chars = static_cast<const char16_t*>(GlobalLock(data))) {
            // The text ends at its first NUL, and never past the memory that holds it.
            const std::size_t most = GlobalSize(data) / sizeof(char16_t);
            std::size_t length = 0;
            while (length < most && chars[length] != u'\0')
                ++length;
            text.assign(chars, length);
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

void TWin32Services::ShowMenuItemEnabled(int item, bool enabled) {
    EnableMenuItem(menu_, UINT(item), MF_BYPOSITION | (enabled ? MF_ENABLED : MF_GRAYED));
}
