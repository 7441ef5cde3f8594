// SPDX-License-Identifier: MIT
// A shown, active main window, and the keys and clicks a user gives it.
#pragma once

#include "mode.h"
#include "qt_form.h"

#include <QApplication>
#include <QTest>

#include <memory>

// The window's twelve edit fields: the address and netmask octets, the prefix length, the
// block size and the two results.
inline constexpr const char* field_names[] = {
    "ipaddr1", "ipaddr2", "ipaddr3", "ipaddr4", "mask1",        "mask2",
    "mask3",   "mask4",   "masklen", "nhosts",  "network_addr", "broadcast_addr"};

class WindowFixture {
public:
    std::unique_ptr<TQtForm> form;

    bool open() {
        form = std::make_unique<TQtForm>();
        form->show();
        form->activateWindow();
        return QTest::qWaitForWindowActive(form.get());
    }
    void close() { form.reset(); }

    QWindow* window() const { return form->windowHandle(); }
    void key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(window(), key, mods);
    }
    void type(const char* text) {
        for (const char* c = text; *c != '\0'; ++c)
            QTest::keyClick(window(), *c);
    }
    QWidget* focus() const { return QApplication::focusWidget(); }

    // A left click at a point of a control, given to the window as the mouse gives it.
    void click(QWidget* control, QPoint at) {
        QTest::mouseClick(window(), Qt::LeftButton, {}, control->mapTo(form.get(), at));
    }
    void click(QWidget* control) { click(control, control->rect().center()); }

    QRadioButton* radio(Mode mode) const {
        return mode == Netmask        ? form->rb_mask
               : mode == PrefixLength ? form->rb_masklen
                                      : form->rb_nhosts;
    }
    // The mode's first field, the one its radio button gives the focus to.
    QLineEdit* mode_field(Mode mode) const {
        return mode == Netmask ? form->mask1 : mode == PrefixLength ? form->masklen : form->nhosts;
    }
    // Selects the mode with a click on its radio button's indicator.
    void select_mode(Mode mode) {
        QRadioButton* rb = radio(mode);
        if (!rb->isChecked())
            click(rb, QPoint(6, rb->height() / 2));
    }
};
