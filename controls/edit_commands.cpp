// SPDX-License-Identifier: MIT
#include "edit_commands.h"

#include "clipboard_changes.h"
#include "edit.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>

#include <algorithm>

namespace {

// Virtual-key codes of letters and digits are their upper-case characters, the same
// codes Qt uses for those keys.
bool is_letter_or_digit(int key) {
    return (key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9');
}

} // namespace

QString ShortCutToText(int shortcut) {
    const int key = shortcut & 0xFF;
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

bool ShortCutMatches(int shortcut, const QKeyEvent& event) {
    const int key = shortcut & 0xFF;
    if (!is_letter_or_digit(key) || event.key() != key)
        return false;
    const Qt::KeyboardModifiers held = event.modifiers() & ~Qt::KeypadModifier;
    Qt::KeyboardModifiers wanted;
    if (shortcut & scShift)
        wanted |= Qt::ShiftModifier;
    if (shortcut & scCtrl)
        wanted |= Qt::ControlModifier;
    if (shortcut & scAlt)
        wanted |= Qt::AltModifier;
    return held == wanted;
}

// --- Command and its items -------------------------------------------------------------

void TEditAction::SetEnabled(bool value) {
    if (value == enabled_)
        return;
    enabled_ = value;
    for (const QPointer<QAction>& item : items_) {
        if (item)
            item->setEnabled(value);
    }
}

void TEditAction::recompute(QLineEdit* target) {
    SetEnabled(target != nullptr && enabled_for_(*target));
}

bool TEditAction::execute(QLineEdit* target) {
    recompute(target);
    if (!enabled_ || target == nullptr)
        return false;
    run_(*target);
    return true;
}

void TEditAction::link_item(QAction* item) {
    const QString shortcut = ShortCutToText(ShortCut);
    // A menu draws the text after the tab at the right, as the shortcut's name. The
    // shortcut itself is not registered with Qt: the popup binding handles the keys.
    item->setText(shortcut.isEmpty() ? Caption : Caption + u'\t' + shortcut);
    item->setEnabled(enabled_);
    items_.emplace_back(item);
}

bool TEditAction::is_linked_to(const QAction* item) const {
    return std::any_of(items_.begin(), items_.end(),
                       [item](const QPointer<QAction>& linked) { return linked == item; });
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

void cut(QLineEdit& target) {
    if (!target.hasSelectedText())
        return;
    if (target.isReadOnly())
        target.copy();
    else if (TEdit* edit = as_edit(target))
        edit->CutToClipboard();
    else
        target.cut();
}

void copy(QLineEdit& target) {
    target.copy();
}

// Whether the clipboard holds text. On X11 the answer comes from the program that owns the
// clipboard, which may be slow or have stopped answering (Qt then waits seconds for it),
// and other programs may change the clipboard a thousand times a second. So a change costs
// nothing: the owner is asked when a command needs the answer, at most once per change.
// No formats at all is no answer to keep: an owner that did not answer in time, or no owner,
// which costs the X server a moment to tell. The next need asks again.
class ClipboardTextWatch {
public:
    static bool has_text() {
        static ClipboardTextWatch watch;
        if (!watch.answered_ || watch.asked_at_ != clipboard_change_count())
            watch.ask();
        return watch.has_text_;
    }

private:
    void ask() {
        asked_at_ = clipboard_change_count();
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        // One question to the owner: hasText() would ask for the formats once more when the
        // first question found none.
        const QStringList formats = data != nullptr ? data->formats() : QStringList();
        has_text_ = formats.contains(QLatin1String("text/plain"));
        answered_ = !formats.isEmpty();
    }

    bool answered_ = false;
    bool has_text_ = false;
    std::uint32_t asked_at_ = 0; // the change count the answer belongs to
};

bool clipboard_has_text(const QLineEdit&) {
    return ClipboardTextWatch::has_text();
}

void paste(QLineEdit& target) {
    if (target.isReadOnly())
        return;
    if (TEdit* edit = as_edit(target))
        edit->PasteFromClipboard();
    else
        target.paste();
}

bool has_text(const QLineEdit& target) {
    return !target.text().isEmpty();
}

void select_all(QLineEdit& target) {
    target.selectAll();
}

bool can_undo(const QLineEdit& target) {
    if (const auto* edit = qobject_cast<const TEdit*>(&target))
        return edit->CanUndo();
    return target.isUndoAvailable();
}

void undo(QLineEdit& target) {
    if (target.isReadOnly())
        return;
    if (TEdit* edit = as_edit(target))
        edit->Undo();
    else
        target.undo();
}

} // namespace

TEditCut::TEditCut(QObject* parent) : TEditAction(has_selection, cut, parent) {}
TEditCopy::TEditCopy(QObject* parent) : TEditAction(has_selection, copy, parent) {}
TEditPaste::TEditPaste(QObject* parent) : TEditAction(clipboard_has_text, paste, parent) {}
TEditSelectAll::TEditSelectAll(QObject* parent) : TEditAction(has_text, select_all, parent) {}
TEditUndo::TEditUndo(QObject* parent) : TEditAction(can_undo, undo, parent) {}

// --- The list ----------------------------------------------------------------------------

void TActionList::recompute_all(QLineEdit* target) {
    for (TEditAction* action : actions_)
        action->recompute(target);
}

TEditAction* TActionList::find_shortcut(const QKeyEvent& event) const {
    for (TEditAction* action : actions_) {
        if (ShortCutMatches(action->ShortCut, event))
            return action;
    }
    return nullptr;
}

TEditAction* TActionList::command_of(const QAction* item) const {
    for (TEditAction* action : actions_) {
        if (action->is_linked_to(item))
            return action;
    }
    return nullptr;
}
