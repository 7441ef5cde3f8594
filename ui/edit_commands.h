// SPDX-License-Identifier: MIT
// The standard edit commands (undo, copy, cut, paste, select all) as small command
// objects that act on an edit field, the list that holds them together with every enabled
// flag, and the context menu whose items show them.
//
// The list owns the flags: each command's, and each of its menu item's. A recomputation
// sets a command's flag from a target field (no target: disabled); execute() recomputes
// and runs the command only if it came out enabled. An item follows its command: when a
// recomputation changes the command's flag, the item takes the new value if it showed the
// old one, and a recomputation that leaves the command's flag as it was touches no item.
// So an item whose flag was set directly keeps it until its command's flag next changes.
// (With two values, an item that did not show the old flag shows the new one already.)
// The front-end only shows an item's flag (TWindowServices::ShowMenuItemEnabled).
#pragma once

#include "control.h"
#include "edit_command_keys.h"

#include <string>
#include <vector>

// The shortcut's name as a menu shows it, e.g. "Ctrl+X"; empty for no shortcut (or one
// that is not a letter or digit key).
std::string ShortCutToText(int shortcut);

// What a command does; its flags are kept by its TActionList. Its keys come from the
// edit commands' key list (edit_command_keys.h).
class TEditAction {
public:
    explicit TEditAction(TEditCommandKind kind);
    virtual ~TEditAction() = default;

    TEditCommandKind Kind() const { return kind_; }
    std::string Name;
    std::string Caption;
    std::string Category;
    std::string Hint;
    int ShortCut = 0;
    std::vector<int> SecondaryShortCuts;
    // Whether the stored shortcut (edit_command_keys.h) is one of the command's keys.
    bool has_key(int shortcut) const;

    // Whether the command can act on the target, and acting on it.
    bool enabled_for(const TControl& target, TWindowServices& services) const;
    void run(TControl& target, TWindowServices& services) const;

private:
    TEditCommandKind kind_;
};

// Enabled with a selection. On a read-only field the selection is copied and the text
// stays as it is.
class TEditCut : public TEditAction {
public:
    TEditCut() : TEditAction(TEditCommandKind::Cut) {}
};
// Enabled with a selection.
class TEditCopy : public TEditAction {
public:
    TEditCopy() : TEditAction(TEditCommandKind::Copy) {}
};
// Enabled while the clipboard holds text, whatever the target. A read-only field is left
// unchanged; an editable one takes the clipboard's text as paste_text() cuts it.
class TEditPaste : public TEditAction {
public:
    TEditPaste() : TEditAction(TEditCommandKind::Paste) {}
};
// Enabled when the target has text.
class TEditSelectAll : public TEditAction {
public:
    TEditSelectAll() : TEditAction(TEditCommandKind::SelectAll) {}
};
// Enabled when the target can undo its last change (a read-only field never can).
class TEditUndo : public TEditAction {
public:
    TEditUndo() : TEditAction(TEditCommandKind::Undo) {}
};

// An item of the context menu: a command's, or a separator.
struct TMenuItem {
    std::string Name;
    int index = 0;                  // its place in the menu
    TEditAction* command = nullptr; // none for a separator
};

// The context menu: its items in their order.
struct TPopupMenu {
    std::string Name;
    std::vector<TMenuItem> items;
};

// The commands of a window in their list order, each with its enabled flag and its menu
// item's. It does not own the commands.
class TActionList {
public:
    explicit TActionList(TWindowServices& services) : services_(services) {}

    std::string Name;

    // Adds a command, enabled.
    void add(TEditAction* command);
    const std::vector<TEditAction*>& actions() const { return commands_; }

    // The item shows the command (caption, the shortcut's name at the right, flag) from now
    // on.
    void link_item(TEditAction* command, const TMenuItem* item);
    // The command whose key this stored shortcut is, or nullptr.
    TEditAction* find_shortcut(int shortcut) const;

    bool enabled(const TEditAction* command) const;
    // Sets the command's flag; on a change, its item follows.
    void set_enabled(TEditAction* command, bool value);
    // Sets an item's own flag. With `only_for`, the flag holds while the commands work for
    // that field: the first recomputation for another target shows the command's flag on
    // the item again.
    void set_item_enabled(const TMenuItem* item, bool value, const TControl* only_for = nullptr);
    // Whether the user may run the command now: what its item shows, or, without an item,
    // the command's own flag.
    bool offered(const TEditAction* command) const;

    // Sets the command's flag from the target; nullptr means there is none.
    void recompute(TEditAction* command, const TControl* target);
    void recompute_all(const TControl* target);
    // Recomputes the command, then runs it on the target if enabled. Returns whether it ran.
    bool execute(TEditAction* command, TControl* target);

private:
    struct Entry {
        TEditAction* command = nullptr;
        bool enabled = true;
        const TMenuItem* item = nullptr;
        bool item_enabled = true;
        bool item_held = false;             // set directly for one field only
        const TControl* held_for = nullptr; // that field
    };
    Entry* entry_of(const TEditAction* command);
    const Entry* entry_of(const TEditAction* command) const;
    void show_item(Entry& entry, bool value);

    TWindowServices& services_;
    std::vector<TEditAction*> commands_;
    std::vector<Entry> entries_;
};

// What a paste puts into a field, from the clipboard's text: the text before the first line
// break (CR or LF) or NUL, and of that as many whole characters as `room` UTF-16 units
// hold (room < 0: no limit).
std::u16string paste_text(std::u16string_view clipboard, int room);

// The paste into an edit field, as the edit commands and the field's own paste keys do
// it: nothing when the clipboard holds no text; otherwise the selection is replaced by the
// text paste_text() gives, as one change of the field's (which a read-only field refuses).
void paste_into(TControl& field, TWindowServices& services);
// The same paste of a text that comes from elsewhere (an assistive technology's write):
// the selection is replaced by what paste_text() gives of it; when that is empty the
// selection stays as it is.
void paste_into(TControl& field, std::u16string_view text);
