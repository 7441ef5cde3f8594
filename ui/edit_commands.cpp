// SPDX-License-Identifier: MIT
#include "edit_commands.h"

#include <algorithm>
#include <utility>

namespace {

// Virtual-key codes of letters and digits are their upper-case characters.
bool is_letter_or_digit(int key) {
    return (key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9');
}

// A character above U+FFFF takes two UTF-16 units, a high one and then a low one: U+1F600 is D83D
// DE00.
bool is_high_surrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool is_low_surrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

} // namespace

std::string ShortCutToText(int shortcut) {
    // The low byte is the key, and the modifiers are bits tested apart from it. Shortcut 0 has key
    // 0, neither letter nor digit, and so gives the empty text.
    const int key = shortcut & 0xFF;
    if (!is_letter_or_digit(key))
        return {};
    std::string text;
    if (shortcut & scShift)
        text += "Shift+";
    if (shortcut & scCtrl)
        text += "Ctrl+";
    if (shortcut & scAlt)
        text += "Alt+";
    return text + static_cast<char>(key);
}

std::u16string paste_text(std::u16string_view clipboard, int room) {
    // "10\r\n20" gives "10"; a text that begins with a break gives nothing, and one without a
    // break is taken whole.
    const auto end = std::find_if(clipboard.begin(), clipboard.end(), [](char16_t c) {
        return c == u'\n' || c == u'\r' || c == u'\0';
    });
    std::u16string_view line =
        clipboard.substr(0, static_cast<std::size_t>(end - clipboard.begin()));
    if (room >= 0 && line.size() > static_cast<std::size_t>(room)) {
        // The line is longer than `room` here, so line[keep] exists. With room 3 and "12" followed
        // by a surrogate pair, line[2] is the high half and keep drops to 2.
        std::size_t keep = static_cast<std::size_t>(room);
        // Never half of a surrogate pair: the pair goes, or stays, whole.
        if (keep > 0 && is_high_surrogate(line[keep - 1]) && is_low_surrogate(line[keep]))
            --keep;
        line = line.substr(0, keep);
    }
    return std::u16string(line);
}

void paste_into(TControl& field, TWindowServices& services) {
    if (services.ClipboardHasText())
        paste_into(field, services.ClipboardText());
}

void paste_into(TControl& field, std::u16string_view text) {
    // The selected units count as free, since the paste replaces them: a limit of 3 with "192" and
    // one digit selected leaves room for 1. A text already over the limit must clamp to 0, because
    // a negative room would mean no limit.
    const int max = field.MaxLength();
    const int room =
        max > 0 ? std::max(max - (static_cast<int>(field.Text().size()) - field.SelLength()), 0)
                : -1;
    const std::u16string line = paste_text(text, room);
    // An empty line pastes nothing: a selection stays as it is.
    if (!line.empty())
        field.ReplaceSelection(line);
}

// --- The five commands -----------------------------------------------------------------

TEditAction::TEditAction(TEditCommandKind kind) : kind_(kind) {
    for (const TEditCommandKey& key : edit_command_keys) {
        if (key.command != kind)
            continue;
        // ShortCut 0 means none yet, so the first matching key in the list becomes the main one
        // and the later ones are secondary.
        if (ShortCut == 0)
            ShortCut = key.shortcut;
        else
            SecondaryShortCuts.push_back(key.shortcut);
    }
}

bool TEditAction::has_key(int shortcut) const {
    // A command without keys has ShortCut 0; the test for 0 keeps it from matching an empty
    // shortcut.
    return shortcut != 0 &&
           (shortcut == ShortCut || std::find(SecondaryShortCuts.begin(), SecondaryShortCuts.end(),
                                              shortcut) != SecondaryShortCuts.end());
}

bool TEditAction::enabled_for(const TControl& target, TWindowServices& services) const {
    // ReadOnly() is not asked: cut and paste stay enabled on a read-only field, and the refusal is
    // left to ReplaceSelection().
    switch (kind_) {
    case TEditCommandKind::Cut:
    case TEditCommandKind::Copy:
        return target.SelLength() > 0;
    case TEditCommandKind::Paste:
        return services.ClipboardHasText();
    case TEditCommandKind::SelectAll:
        return !target.Text().empty();
    case TEditCommandKind::Undo:
        return target.CanUndo();
    }
    return false;
}

void TEditAction::run(TControl& target, TWindowServices& services) const {
    switch (kind_) {
    case TEditCommandKind::Cut:
        // Returning before the copy leaves the clipboard as it was. With a selection the copy has
        // to come first, because the replacement removes what it reads.
        if (target.SelLength() == 0)
            return;
        target.CopyToClipboard();
        target.ReplaceSelection(u""); // a read-only field keeps its text
        return;
    case TEditCommandKind::Copy:
        target.CopyToClipboard();
        return;
    case TEditCommandKind::Paste:
        paste_into(target, services);
        return;
    case TEditCommandKind::SelectAll:
        target.SelectAll();
        return;
    case TEditCommandKind::Undo:
        if (target.CanUndo())
            target.Undo();
        return;
    }
}

// --- The list and its flags ----------------------------------------------------------

void TActionList::add(TEditAction* command) {
    commands_.push_back(command);
    Entry entry;
    entry.command = command;
    // Growing the vector can move the entries, so a pointer from entry_of() must not be kept
    // across an add().
    entries_.push_back(entry);
}

TActionList::Entry* TActionList::entry_of(const TEditAction* command) {
    const auto it = std::find_if(entries_.begin(), entries_.end(), [command](const Entry& entry) {
        return entry.command == command;
    });
    return it != entries_.end() ? &*it : nullptr;
}

const TActionList::Entry* TActionList::entry_of(const TEditAction* command) const {
    return const_cast<TActionList*>(this)->entry_of(command);
}

void TActionList::link_item(TEditAction* command, const TMenuItem* item) {
    Entry* entry = entry_of(command);
    if (entry == nullptr)
        return;
    // The address is stored and later compared, so the item must stay where it is: a vector of
    // items has to be complete before its items are linked.
    entry->item = item;
    show_item(*entry, entry->enabled);
}

TEditAction* TActionList::find_shortcut(int shortcut) const {
    for (TEditAction* command : commands_) {
        if (command->has_key(shortcut))
            return command;
    }
    return nullptr;
}

bool TActionList::enabled(const TEditAction* command) const {
    const Entry* entry = entry_of(command);
    return entry != nullptr && entry->enabled;
}

void TActionList::show_item(Entry& entry, bool value) {
    entry.item_enabled = value;
    if (entry.item != nullptr)
        services_.ShowMenuItemEnabled(entry.item->index, value);
}

void TActionList::set_enabled(TEditAction* command, bool value) {
    Entry* entry = entry_of(command);
    if (entry == nullptr || entry->enabled == value)
        return;
    // Say the command is on and its item was set off directly. Turning the command off leaves the
    // item alone, as it already shows off; turning the command on again finds both off and
    // switches the item on.
    const bool was = std::exchange(entry->enabled, value);
    if (entry->item_enabled == was)
        show_item(*entry, value);
}

void TActionList::set_item_enabled(const TMenuItem* item, bool value, const TControl* only_for) {
    for (Entry& entry : entries_) {
        // Entries without an item hold nullptr, so a null argument would otherwise match them.
        if (item == nullptr || entry.item != item)
            continue;
        show_item(entry, value);
        // A call without `only_for` also ends an earlier hold.
        entry.item_held = only_for != nullptr;
        entry.held_for = only_for;
    }
}

bool TActionList::offered(const TEditAction* command) const {
    const Entry* entry = entry_of(command);
    if (entry == nullptr)
        return false;
    return entry->item != nullptr ? entry->item_enabled : entry->enabled;
}

void TActionList::recompute(TEditAction* command, const TControl* target) {
    set_enabled(command, target != nullptr && command->enabled_for(*target, services_));
}

void TActionList::recompute_all(const TControl* target) {
    for (Entry& entry : entries_)
        recompute(entry.command, target);
    // This pass comes second so that a released item shows the flag just computed for the new
    // target. A null target ends a hold too, while recompute() and execute() leave holds in place.
    for (Entry& entry : entries_) {
        if (entry.item_held && target != entry.held_for) {
            entry.item_held = false;
            entry.held_for = nullptr;
            show_item(entry, entry.enabled);
        }
    }
}

bool TActionList::execute(TEditAction* command, TControl* target) {
    // The selection or the clipboard may have changed since the last recomputation, so the stored
    // flag is refreshed first. The item's flag plays no part here; offered() reports that one.
    // True means that run() was called, not that the text changed.
    recompute(command, target);
    if (!enabled(command) || target == nullptr)
        return false;
    command->run(*target, services_);
    return true;
}
