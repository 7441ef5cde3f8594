// SPDX-License-Identifier: MIT
// The standard edit commands (undo, copy, cut, paste, select all) as small command
// objects that act on a single-line edit field, and the list that holds them.
//
// A command has an enabled flag of its own. recompute() sets it from a target field
// (no target: disabled); execute() recomputes and runs only if the command came out
// enabled. Menu items linked to a command show its flag after every change of it; a
// recomputation that leaves the flag as it was touches no item, so an item whose flag was
// set directly keeps it until the command's flag next changes. (Taking the new flag only
// from an item that showed the old one comes to the same: with two values, an item that
// did not show the old flag shows the new one already.)
#pragma once

#include <QAction>
#include <QObject>
#include <QPointer>
#include <QString>

#include <vector>

class QKeyEvent;
class QLineEdit;

// A stored shortcut: the key's virtual-key code in the low byte plus modifier bits.
enum : int { scShift = 0x2000, scCtrl = 0x4000, scAlt = 0x8000 };

// The shortcut's name as a menu shows it, e.g. "Ctrl+X"; empty for no shortcut.
QString ShortCutToText(int shortcut);
// Whether a key event is exactly the stored shortcut (the keypad flag is ignored).
bool ShortCutMatches(int shortcut, const QKeyEvent& event);

class TEditAction : public QObject {
    Q_OBJECT
public:
    QString Caption;
    QString Category;
    QString Hint;
    int ShortCut = 0;

    bool Enabled() const { return enabled_; }
    // Sets the flag; on a change, the linked items take it too.
    void SetEnabled(bool value);

    // Sets the flag from the target; nullptr means there is none.
    void recompute(QLineEdit* target);
    // Recomputes, then runs on the target if enabled. Returns whether it ran.
    bool execute(QLineEdit* target);

    // Shows the command on the item (caption, shortcut name at the right, flag) and
    // lets the item follow the command's flag from now on.
    void link_item(QAction* item);
    bool is_linked_to(const QAction* item) const;

protected:
    // What a command does: when it is enabled for a target, and how it runs on one.
    using EnabledFor = bool (*)(const QLineEdit& target);
    using Run = void (*)(QLineEdit& target);
    TEditAction(EnabledFor enabled_for, Run run, QObject* parent)
        : QObject(parent), enabled_for_(enabled_for), run_(run) {}

private:
    EnabledFor enabled_for_;
    Run run_;
    bool enabled_ = true;
    std::vector<QPointer<QAction>> items_;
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

// Enabled while the clipboard holds text, whatever the target. A read-only field is left
// unchanged.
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

// The commands of a window, in their list order. It does not own them: they are its
// children or the window's.
class TActionList : public QObject {
    Q_OBJECT
public:
    explicit TActionList(QObject* parent = nullptr) : QObject(parent) {}

    void add(TEditAction* action) { actions_.push_back(action); }
    const std::vector<TEditAction*>& actions() const { return actions_; }

    void recompute_all(QLineEdit* target);
    // The command whose shortcut is this key, or nullptr.
    TEditAction* find_shortcut(const QKeyEvent& event) const;
    // The command shown on this item, or nullptr.
    TEditAction* command_of(const QAction* item) const;

private:
    std::vector<TEditAction*> actions_;
};
