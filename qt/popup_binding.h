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
// - A shortcut key of one of the edit commands (edit_command_keys.h) in a field, or on a
//   bystander control (a button, say), goes to the window's rule (on_shortcut), which says
//   whether it took the key; a key it took never reaches the control.
// - Before the menu opens the window's rule is told for which field (on_opening).
// - The middle button, which gives a native window's controls no focus, gives none here.
#pragma once

#include <QMenu>
#include <QObject>
#include <QPointer>

#include <functional>
#include <vector>

class QKeyEvent;
class QLineEdit;
class QWindow;

class TPopupBinding : public QObject {
    Q_OBJECT
public:
    explicit TPopupBinding(QMenu* menu, QObject* parent = nullptr);

    // A key of the edit commands (a stored shortcut) on a field or a bystander: returns
    // whether the window took it.
    std::function<bool(QWidget* control, int shortcut)> on_shortcut;
    // The menu is about to open over the field.
    std::function<void(QLineEdit* field)> on_opening;

    // The field carries the menu and is a target of the commands.
    void attach(QLineEdit* field);
    // A control that is never a target: the commands' keys pass through it.
    void attach_bystander(QWidget* control);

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

    QMenu* menu_;
    std::vector<QLineEdit*> fields_;
    std::vector<QWidget*> bystanders_;
    QPointer<QWidget> host_;   // the fields' top-level widget
    QPointer<QWindow> window_; // its native window, watched for right presses
    QPointer<QWidget> held_;   // a control kept from taking the focus on a press
    Qt::FocusPolicy held_policy_ = Qt::NoFocus;
    bool closed_by_right_press_ = false; // the open menu closed on a right press
};
