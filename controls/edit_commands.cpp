// SPDX-License-Identifier: MIT
#include "edit_commands.h"

#include "clipboard_text.h"
#include "edit.h"

#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>
#include <utility>

namespace {

// Virtual-key codes of letters and digits are their upper-case characters, the same
// codes Qt uses for those keys.
bool is_letter_or_digit(int key) {
    return (key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9');
}

} // namespace

// The low byte is the key and the bits above it are modifiers, named in a fixed order: scShift,
// scCtrl and 'Z' together give "Shift+Ctrl+Z".
QString ShortCutToText(int shortcut) {
    const int key = shortcut & 0xFF;
    // Insert and Delete can match as shortcuts in ShortCutMatches but get no name here, so a menu
    // item shows such a command's caption alone.
    if (!is_letter_or_digit(key))
        return {};
    QString text;
    if (shortcut & scShift)
        text += QStringLiteral("Shift+");
    if (shortcut & scCtrl)
        text += QStringLiteral("Ctrl+");
    if (shortcut & scAlt)
        text += QStringLiteral("Alt+");
    return text + QChar(key);
}

// --- The five commands -----------------------------------------------------------------

namespace {

bool has_selection(const QLineEdit& target) {
    return target.hasSelectedText();
}

// The window's fields are TEdits, which keep the native edit's undo record: cut, paste and
// undo go through them. A plain QLineEdit does its own.
TEdit* as_edit(QLineEdit& target) {
    return qobject_cast<TEdit*>(&target);
}

void cut_selection(QLineEdit& target) {
    if (TEdit* edit = as_edit(target))
        edit->CutToClipboard();
    else if (target.isReadOnly()) // QLineEdit's own cut would delete the text
        target.copy();
    else
        target.cut();
}

void copy_selection(QLineEdit& target) {
    // QLineEdit copies only in its Normal echo mode, so on a masked field this leaves the
    // clipboard as it was.
    target.copy();
}

// The target is ignored: on a read-only field Paste is enabled, paste_text changes nothing, and
// execute() still returns true.
bool clipboard_has_text(const QLineEdit&) {
    return clipboard_text::holds_text();
}

void paste_text(QLineEdit& target) {
    if (TEdit* edit = as_edit(target))
        edit->PasteFromClipboard();
    else if (!target.isReadOnly()) // QLineEdit's own insert would change the text
        target.insert(clipboard_text::text());
}

bool has_text(const QLineEdit& target) {
    return !target.text().isEmpty();
}

void select_whole(QLineEdit& target) {
    target.selectAll();
}

// Must ask the same undo record that undo_last uses: the TEdit's own, or QLineEdit's for a plain
// field.
bool can_undo(const QLineEdit& target) {
    if (const auto* edit = qobject_cast<const TEdit*>(&target))
        return edit->CanUndo();
    return target.isUndoAvailable();
}

void undo_last(QLineEdit& target) {
    if (TEdit* edit = as_edit(target))
        edit->Undo();
    else
        target.undo();
}

} // namespace

TEditAction::TEditAction(TEditCommandKind kind, EnabledFor enabled_for, Run run, QObject* parent,
                         Requested requested)
    : QObject(parent), enabled_for_(enabled_for), run_(run), requested_(requested) {
    for (const TEditCommandKey& key : edit_command_keys) {
        if (key.command != kind)
            continue;
        // The first key listed for the command becomes ShortCut, the one a menu item names; later
        // ones only match key presses. Zero means none has been found yet.
        if (ShortCut == 0)
            ShortCut = key.shortcut;
        else
            SecondaryShortCuts.push_back(key.shortcut);
    }
}

// A command without keys matches nothing, because ShortCutMatches refuses a zero key code.
bool TEditAction::has_key(const QKeyEvent& event) const {
    return ShortCutMatches(ShortCut, event) ||
           std::any_of(SecondaryShortCuts.begin(), SecondaryShortCuts.end(),
                       [&event](int shortcut) { return ShortCutMatches(shortcut, event); });
}

TEditCut::TEditCut(QObject* parent)
    : TEditAction(TEditCommandKind::Cut, has_selection, cut_selection, parent) {}
TEditCopy::TEditCopy(QObject* parent)
    : TEditAction(TEditCommandKind::Copy, has_selection, copy_selection, parent) {}
TEditPaste::TEditPaste(QObject* parent)
    : TEditAction(TEditCommandKind::Paste, clipboard_has_text, paste_text, parent,
                  clipboard_text::paste_requested) {}
TEditSelectAll::TEditSelectAll(QObject* parent)
    : TEditAction(TEditCommandKind::SelectAll, has_text, select_whole, parent) {}
TEditUndo::TEditUndo(QObject* parent)
    : TEditAction(TEditCommandKind::Undo, can_undo, undo_last, parent) {}

// --- The list and its flags ----------------------------------------------------------

void TActionList::add(TEditAction* command) {
    Entry entry;
    entry.command = command;
    entries_.push_back(entry);
}

std::vector<TEditAction*> TActionList::actions() const {
    std::vector<TEditAction*> commands;
    for (const Entry& entry : entries_)
        commands.push_back(entry.command);
    return commands;
}

// The pointer leads into the vector, so it is good only until the next add().
TActionList::Entry* TActionList::entry_of(const TEditAction* command) {
    const auto it = std::find_if(entries_.begin(), entries_.end(), [command](const Entry& entry) {
        return entry.command == command;
    });
    return it != entries_.end() ? &*it : nullptr;
}

const TActionList::Entry* TActionList::entry_of(const TEditAction* command) const {
    return const_cast<TActionList*>(this)->entry_of(command);
}

// The command must be in the list already, with its Caption and keys set, because the item's text
// is built once, here.
void TActionList::link_item(TEditAction* command, QAction* item) {
    Entry* entry = entry_of(command);
    if (entry == nullptr)
        return;
    const QString shortcut = ShortCutToText(command->ShortCut);
    // A menu draws the text after the tab at the right, as the shortcut's name. The
    // shortcut itself is not registered with Qt: the popup binding handles the keys.
    item->setText(shortcut.isEmpty() ? command->Caption : command->Caption + u'\t' + shortcut);
    entry->item = item;
    show_item(*entry, entry->enabled);
}

TEditAction* TActionList::command_of(const QAction* item) const {
    for (const Entry& entry : entries_) {
        // Entries without an item, or whose item was deleted, hold a null pointer; without the
        // null test a null argument would match them.
        if (item != nullptr && entry.item == item)
            return entry.command;
    }
    return nullptr;
}

TEditAction* TActionList::find_shortcut(const QKeyEvent& event) const {
    for (const Entry& entry : entries_) {
        if (entry.command->has_key(event))
            return entry.command;
    }
    return nullptr;
}

bool TActionList::enabled(const TEditAction* command) const {
    const Entry* entry = entry_of(command);
    return entry != nullptr && entry->enabled;
}

void TActionList::show_item(Entry& entry, bool value) {
    entry.item_enabled = value;
    if (entry.item)
        entry.item->setEnabled(value);
}

// Say the command is on and its item was set off directly. Turning the command off leaves the item
// alone, as it is off already. Turning the command on again finds the item showing the old value,
// off, so the item goes on and the direct setting is gone.
void TActionList::set_enabled(TEditAction* command, bool value) {
    Entry* entry = entry_of(command);
    if (entry == nullptr || entry->enabled == value)
        return;
    const bool was = std::exchange(entry->enabled, value);
    if (entry->item_enabled == was)
        show_item(*entry, value);
}

void TActionList::set_item_enabled(QAction* item, bool value, QLineEdit* only_for) {
    for (Entry& entry : entries_) {
        if (item == nullptr || entry.item != item)
            continue;
        show_item(entry, value);
        // Kept apart from held_for, which turns null when the field is destroyed: the next
        // recomputation for another field still sees a hold to end.
        entry.item_held = only_for != nullptr;
        entry.held_for = only_for;
    }
}

bool TActionList::offered(const TEditAction* command) const {
    const Entry* entry = entry_of(command);
    if (entry == nullptr)
        return false;
    return entry->item ? entry->item_enabled : entry->enabled;
}

void TActionList::recompute(TEditAction* command, QLineEdit* target) {
    // The null test comes first because enabled_for needs a real field.
    set_enabled(command, target != nullptr && command->enabled_for(*target));
}

void TActionList::recompute_all(QLineEdit* target) {
    for (Entry& entry : entries_)
        recompute(entry.command, target);
    // Runs after the flags are fresh, since a released item takes its command's flag even if that
    // did not change. A single recompute(), as in execute(), ends no hold.
    for (Entry& entry : entries_) {
        if (entry.item_held && target != entry.held_for) {
            entry.item_held = false;
            entry.held_for = nullptr;
            show_item(entry, entry.enabled);
        }
    }
}

// Looks at the command's own flag, not its item's; a caller that must respect the item asks
// offered() first, as the popup binding does for keys.
bool TActionList::execute(TEditAction* command, QLineEdit* target) {
    recompute(command, target);
    if (!enabled(command) || target == nullptr)
        return false;
    command->run(*target);
    return true;
}
