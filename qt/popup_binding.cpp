// SPDX-License-Identifier: MIT
#include "popup_binding.h"

#include "edit.h"
#include "edit_command_keys.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QWindow>

#include <algorithm>

TPopupBinding::TPopupBinding(QMenu* menu, QObject* parent) : QObject(parent), menu_(menu) {
    // A click outside the open menu only closes it, as a native menu's does. Qt on Windows
    // hands the press on to the window below (unless the menu says no for each press: see
    // eventFilter), and the release reaches the field under the mouse there, where a right
    // release would open the menu again at once.
    menu_->installEventFilter(this);
    connect(menu_, &QMenu::aboutToHide, this,
            [this] { closed_by_right_press_ = QGuiApplication::mouseButtons() & Qt::RightButton; });
}

void TPopupBinding::attach(QLineEdit* field) {
    fields_.push_back(field);
    // The field handles the right button itself; Qt's own context menu never shows.
    field->setContextMenuPolicy(Qt::PreventContextMenu);
    field->installEventFilter(this);
    watch_window(field);
}

void TPopupBinding::attach_bystander(QWidget* control) {
    bystanders_.push_back(control);
    control->installEventFilter(this);
}

bool TPopupBinding::is_field(const QObject* object) const {
    return std::find(fields_.begin(), fields_.end(), object) != fields_.end();
}

// The Menu key and Shift+F10: both ask for the focused control's context menu.
bool TPopupBinding::is_context_menu_key(const QKeyEvent& event) {
    const Qt::KeyboardModifiers held = event.modifiers() & ~Qt::KeypadModifier;
    return (event.key() == Qt::Key_Menu) ||
           (event.key() == Qt::Key_F10 && held == Qt::ShiftModifier);
}

bool TPopupBinding::eventFilter(QObject* watched, QEvent* event) {
    if (watched == menu_) {
        // Qt clears the flag before it hands the menu each mouse event.
        if (event->type() == QEvent::MouseButtonPress ||
            event->type() == QEvent::MouseButtonDblClick)
            menu_->setAttribute(Qt::WA_NoMouseReplay);
        return false;
    }
    if (watched == window_)
        return window_event(event);
    // A field's last events come from ~QWidget, when it is no longer a QLineEdit: the
    // qobject_cast lets those pass by.
    if (auto* field = qobject_cast<QLineEdit*>(watched); field && is_field(field))
        return field_event(field, event);
    if (event->type() == QEvent::KeyPress &&
        std::find(bystanders_.begin(), bystanders_.end(), watched) != bystanders_.end()) {
        const int shortcut = TEdit::shortcut(*static_cast<QKeyEvent*>(event));
        if (edit_command_key(shortcut) != nullptr && on_shortcut)
            return on_shortcut(static_cast<QWidget*>(watched), shortcut);
    }
    return false;
}

// Qt gives the focus to a clicked widget before the widget or its filters see the press,
// whatever the button. In a native window only the left button does: a right press on a
// field leaves the focus to the release, and a right or middle press on any other control,
// or a middle press on a field, gives none. The press is caught here, on its way into the
// window, so that the focus can stay where it is.
bool TPopupBinding::window_event(QEvent* event) {
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick)
        return false;
    closed_by_right_press_ = false; // a new click: the release it ends with is its own
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::LeftButton || mouse->buttons() != mouse->button() ||
        QApplication::activePopupWidget() != nullptr || !host_)
        return false;
    QWidget* under = host_->childAt(mouse->position().toPoint());
    if (under != nullptr && !under->hasFocus() && (under->focusPolicy() & Qt::ClickFocus))
        hold_focus(under);
    return false;
}

void TPopupBinding::hold_focus(QWidget* control) {
    release_focus_hold();
    held_ = control;
    held_policy_ = control->focusPolicy();
    control->setFocusPolicy(Qt::NoFocus);
    // A field's own press handling gives the policy back; this covers every other press.
    QMetaObject::invokeMethod(this, &TPopupBinding::release_focus_hold, Qt::QueuedConnection);
}

void TPopupBinding::release_focus_hold() {
    if (held_)
        held_->setFocusPolicy(held_policy_);
    held_ = nullptr;
}

bool TPopupBinding::field_event(QLineEdit* field, QEvent* event) {
    switch (event->type()) {
    case QEvent::Show:
        watch_window(field);
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: // the second press of a double click
        // The press reaches the field: the focus may come with the release now.
        if (field == held_)
            release_focus_hold();
        return false;
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton && closed_by_right_press_) {
            closed_by_right_press_ = false;
            return true; // the end of the click that closed the menu
        }
        if (mouse->button() != Qt::RightButton || mouse->buttons() != Qt::NoButton ||
            !field->rect().contains(mouse->position().toPoint()))
            return false;
        if (!field->hasFocus())
            field->setFocus(Qt::MouseFocusReason);
        open(field, mouse->globalPosition().toPoint());
        event->accept();
        return true;
    }
    case QEvent::ContextMenu: {
        // Qt's own context-menu event for the mouse: the release above has it covered.
        const auto* menu_event = static_cast<QContextMenuEvent*>(event);
        if (menu_event->reason() == QContextMenuEvent::Mouse)
            return true;
        if (!menu_->isVisible())
            open(field, field->mapToGlobal(QPoint(0, 0)));
        return true;
    }
    case QEvent::ShortcutOverride:
        // Claim the commands' keys so that they arrive here as key presses.
        if (edit_command_key(TEdit::shortcut(*static_cast<QKeyEvent*>(event))) != nullptr) {
            event->accept();
            return true;
        }
        return false;
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (is_context_menu_key(*key)) {
            if (!menu_->isVisible())
                open(field, field->mapToGlobal(QPoint(0, 0)));
            return true;
        }
        return shortcut_key(field, key);
    }
    default:
        return false;
    }
}

bool TPopupBinding::shortcut_key(QLineEdit* field, const QKeyEvent* event) {
    const int shortcut = TEdit::shortcut(*event);
    if (edit_command_key(shortcut) == nullptr || !on_shortcut)
        return false;
    return on_shortcut(field, shortcut);
}

void TPopupBinding::watch_window(QWidget* field) {
    host_ = field->window();
    QWindow* window = host_->windowHandle();
    if (window == nullptr || window == window_)
        return;
    if (window_)
        window_->removeEventFilter(this);
    window_ = window;
    window->installEventFilter(this);
}

void TPopupBinding::open(QLineEdit* target, QPoint global_pos) {
    if (on_opening)
        on_opening(target);
    menu_->popup(global_pos);
}
