// SPDX-License-Identifier: MIT
// The keys of the edit commands: the one list that a field without a window's commands
// and a window's command list both read.
#pragma once

#include "virtual_keys.h"

#include <cstdint>

// A stored shortcut: the key's virtual-key code in the low byte plus modifier bits.
inline constexpr int scShift = 0x2000, scCtrl = 0x4000, scAlt = 0x8000;

// The standard edit commands.
enum class TEditCommandKind : std::uint8_t { Cut, Copy, Paste, SelectAll, Undo };

struct TEditCommandKey {
    int shortcut;
    TEditCommandKind command;
};

// Every key that asks for an edit command, the same in a field and through a window's
// command list (its menu's items and keys). A command's first key is its shortcut, the one
// its menu item shows; Shift+Insert and Ctrl+Insert are the second keys of Paste and Copy.
//
// Cut on a read-only field has three answers, each the native edit's own: the Cut command
// (its menu item, and Ctrl+X where a window binds the commands) copies the selection;
// Ctrl+X in a field whose window binds no commands, and Shift+Delete anywhere, are the
// field's own cut keys, which leave a read-only field alone and copy nothing. So
// Shift+Delete is no key of the Cut command: it stays the field's.
inline constexpr TEditCommandKey edit_command_keys[] = {
    {scCtrl + 'X', TEditCommandKind::Cut},        {scCtrl + 'C', TEditCommandKind::Copy},
    {scCtrl + 'V', TEditCommandKind::Paste},      {scCtrl + 'A', TEditCommandKind::SelectAll},
    {scCtrl + 'Z', TEditCommandKind::Undo},       {scShift + VK_INSERT, TEditCommandKind::Paste},
    {scCtrl + VK_INSERT, TEditCommandKind::Copy},
};

// A key as a stored shortcut: its virtual-key code and the modifiers held (scShift, scCtrl,
// scAlt); 0 for a key that is no letter, digit, Insert or Delete.
int shortcut_of(int virtual_key, bool shift, bool ctrl, bool alt);

// The edit command a stored shortcut asks for, or nullptr.
const TEditCommandKey* edit_command_key(int shortcut);
