// SPDX-License-Identifier: MIT
// TPopupBinding: a context menu of edit commands shared by several edit fields, with the
// right button, the context-menu key and the commands' shortcut keys behaving as in a
// classic native window.
//
// - A right press leaves the focus where it is (Qt would move it on the press); the
//   release over the field gives the field the focus, and a field that takes the focus
//   this way selects its whole text (its own focus-in rule). Then every command is
//   recomputed with the field as target and the menu pops up at the mouse.
// - With the menu open, a click elsewhere only closes it: a right click on a field does not
//   open it again there.
// - The context-menu key, or Shift+F10, opens the menu of the focused field at the field's
//   top-left.
// - A shortcut key of one of the commands in a field recomputes every command; the
//   command runs only if the list offers it (its menu item is enabled), and the key never
//   reaches the field. On a bystander control (a button, say) the key's command is
//   recomputed without a target and the key goes on to the control.
// - The middle button, which gives a native window's controls no focus, gives none here.
#pragma once

#include "edit_commands.h"

#include <QMenu>
#include <QObject>
#include <QPointer>

#include <vector>

class QKeyEvent;
class QLineEdit;
class QWindow;

using TPopupMenu = QMenu;
using TMenuItem = QAction;

class TPopupBinding : public QObject {
    Q_OBJECT
public:
    // The menu's items must already be linked to the list's commands.
    TPopupBinding(TPopupMenu* menu, TActionList* commands, QObject* parent = nullptr);

    // The field carries the menu and is a target of the commands.
    void attach(QLineEdit* field);
    // A control that is never a target: the commands' keys pass through it.
    void attach_bystander(QWidget* control);

    // The field carrying the menu that has the keyboard focus in its window, or nullptr.
    QLineEdit* target() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static bool is_context_menu_key(const QKeyEvent& event);
    bool is_field(const QObject* object) const;
    bool window_event(QEvent* event);
    bool field_event(QLineEdit* field, QEvent* event);
    bool shortcut_key(QLineEdit* field, const QKeyEvent* event);
    void watch_window(QWidget* field);
    void hold_focus(QWidget* control);
    void release_focus_hold();
    void open(QLineEdit* target, QPoint global_pos);

    TPopupMenu* menu_;
    TActionList* commands_;
    std::vector<QLineEdit*> fields_;
    std::vector<QWidget*> bystanders_;
    QPointer<QWidget> host_;   // the fields' top-level widget
    QPointer<QWindow> window_; // its native window, watched for right presses
    QPointer<QWidget> held_;   // a control kept from taking the focus on a press
    Qt::FocusPolicy held_policy_ = Qt::NoFocus;
    bool closed_by_right_press_ = false; // the open menu closed on a right press
};
