// SPDX-License-Identifier: MIT
// The standard edit commands (undo, copy, cut, paste, select all) as small command
// objects that act on a single-line edit field, and the list that holds them together
// with every enabled flag.
//
// The list owns the flags: each command's, and each of its menu item's. A recomputation
// sets a command's flag from a target field (no target: disabled); execute() recomputes
// and runs the command only if it came out enabled. An item follows its command: when a
// recomputation changes the command's flag, the item takes the new value if it showed the
// old one, and a recomputation that leaves the command's flag as it was touches no item.
// So an item whose flag was set directly keeps it until its command's flag next changes.
// (With two values, an item that did not show the old flag shows the new one already.)
// A menu item only shows its flag: nothing reads a flag back from a QAction.
#pragma once

#include "edit_command_keys.h"

#include <QAction>
#include <QObject>
#include <QPointer>
#include <QString>

#include <vector>

class QKeyEvent;
class QLineEdit;

// The shortcut's name as a menu shows it, e.g. "Ctrl+X"; empty for no shortcut (or one
// that is not a letter or digit key).
QString ShortCutToText(int shortcut);

// What a command does; its flags are kept by its TActionList. Its keys come from the
// edit commands' key list (edit_command_keys.h).
class TEditAction : public QObject {
    Q_OBJECT
public:
    QString Caption;
    QString Category;
    QString Hint;
    int ShortCut = 0;
    std::vector<int> SecondaryShortCuts;
    // Whether the key is one of the command's.
    bool has_key(const QKeyEvent& event) const;

    // Whether the command can act on the target, and acting on it.
    bool enabled_for(const QLineEdit& target) const { return enabled_for_(target); }
    void run(QLineEdit& target) const { run_(target); }
    // The user asked for this command by its key or its item, ahead of the recomputation
    // that decides whether it runs: a command may then look harder than a glance for the
    // menu would (Paste asks a clipboard owner that did not answer before once more).
    void requested() const {
        if (requested_ != nullptr)
            requested_();
    }

protected:
    using EnabledFor = bool (*)(const QLineEdit& target);
    using Run = void (*)(QLineEdit& target);
    using Requested = void (*)();
    TEditAction(TEditCommandKind kind, EnabledFor enabled_for, Run run, QObject* parent,
                Requested requested = nullptr);

private:
    EnabledFor enabled_for_;
    Run run_;
    Requested requested_;
};

// Enabled with a selection. On a read-only field the selection is copied and the text
// stays as it is.
class TEditCut : public TEditAction {
    Q_OBJECT
public:
    explicit TEditCut(QObject* parent = nullptr);
};

// Enabled with a selection.
class TEditCopy : public TEditAction {
    Q_OBJECT
public:
    explicit TEditCopy(QObject* parent = nullptr);
};

// Enabled while the clipboard holds text, whatever the target (see clipboard_text.h for
// when its owner is asked). A read-only field is left unchanged.
class TEditPaste : public TEditAction {
    Q_OBJECT
public:
    explicit TEditPaste(QObject* parent = nullptr);
};

// Enabled when the target has text.
class TEditSelectAll : public TEditAction {
    Q_OBJECT
public:
    explicit TEditSelectAll(QObject* parent = nullptr);
};

// Enabled when the target can undo its last change (a read-only field never can).
class TEditUndo : public TEditAction {
    Q_OBJECT
public:
    explicit TEditUndo(QObject* parent = nullptr);
};

// The commands of a window in their list order, each with its enabled flag and its menu
// item's. It does not own the commands: they are its children or the window's.
class TActionList : public QObject {
    Q_OBJECT
public:
    explicit TActionList(QObject* parent = nullptr) : QObject(parent) {}

    // Adds a command, enabled.
    void add(TEditAction* command);
    std::vector<TEditAction*> actions() const;

    // Shows the command on the item (caption, the shortcut's name at the right, flag); the
    // item follows the command from now on.
    void link_item(TEditAction* command, QAction* item);
    // The command shown on this item, or nullptr.
    TEditAction* command_of(const QAction* item) const;
    // The command whose shortcut is this key, or nullptr.
    TEditAction* find_shortcut(const QKeyEvent& event) const;

    bool enabled(const TEditAction* command) const;
    // Sets the command's flag; on a change, its item follows.
    void set_enabled(TEditAction* command, bool value);
    // Sets an item's own flag. With `only_for`, the flag holds while the commands work for
    // that field: the first recomputation for another target shows the command's flag on
    // the item again.
    void set_item_enabled(QAction* item, bool value, QLineEdit* only_for = nullptr);
    // Whether the user may run the command now: what its item shows, or, without an item,
    // the command's own flag.
    bool offered(const TEditAction* command) const;

    // Sets the command's flag from the target; nullptr means there is none.
    void recompute(TEditAction* command, QLineEdit* target);
    void recompute_all(QLineEdit* target);
    // Recomputes the command, then runs it on the target if enabled. Returns whether it ran.
    bool execute(TEditAction* command, QLineEdit* target);

private:
    struct Entry {
        TEditAction* command = nullptr;
        bool enabled = true;
        QPointer<QAction> item;
        bool item_enabled = true;
        bool item_held = false;       // set directly for one field only
        QPointer<QLineEdit> held_for; // that field
    };
    Entry* entry_of(const TEditAction* command);
    const Entry* entry_of(const TEditAction* command) const;
    static void show_item(Entry& entry, bool value);

    std::vector<Entry> entries_;
};
