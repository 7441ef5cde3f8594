// SPDX-License-Identifier: MIT
// The keys of the edit commands: the one list that a field without a window's commands
// and a window's command list both read.
#pragma once

#include <cstdint>
#include <span>

class QKeyEvent;

// A stored shortcut: the key's virtual-key code in the low byte plus modifier bits.
enum : int { scShift = 0x2000, scCtrl = 0x4000, scAlt = 0x8000 };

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
// field's own cut keys, which leave a read-only field alone and copy nothing
// (TEdit::cut_key). So Shift+Delete is no key of the Cut command: it stays the field's.
inline constexpr TEditCommandKey edit_command_keys[] = {
    {scCtrl + 'X', TEditCommandKind::Cut},   {scCtrl + 'C', TEditCommandKind::Copy},
    {scCtrl + 'V', TEditCommandKind::Paste}, {scCtrl + 'A', TEditCommandKind::SelectAll},
    {scCtrl + 'Z', TEditCommandKind::Undo},  {scShift + 0x2D, TEditCommandKind::Paste},
    {scCtrl + 0x2D, TEditCommandKind::Copy},
};

// Whether a key event is exactly the stored shortcut (the keypad flag is ignored).
bool ShortCutMatches(int shortcut, const QKeyEvent& event);
// The edit command a key asks for, or nullptr.
const TEditCommandKey* edit_command_key(const QKeyEvent& event);
