// SPDX-License-Identifier: MIT
// The icon name where libxcb is there to write WM_ICON_NAME with. The same program may run
// on Wayland or offscreen, where only Qt's own property is written.
#include "icon_name.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

namespace {

// Writes WM_ICON_NAME (Latin-1, as ICCCM has it) on an X11 window; elsewhere nothing.
void write_wm_icon_name(QWidget* window) {
    // The offscreen platform offers the same interface, without a connection.
    if (QGuiApplication::platformName() != u"xcb" || !window->testAttribute(Qt::WA_WState_Created))
        return;
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr)
        return;
    const QByteArray name = window->windowIconText().toLatin1();
    xcb_change_property(x11->connection(), XCB_PROP_MODE_REPLACE,
                        static_cast<xcb_window_t>(window->winId()), XCB_ATOM_WM_ICON_NAME,
                        XCB_ATOM_STRING, 8, static_cast<std::uint32_t>(name.size()),
                        name.constData());
    xcb_flush(x11->connection());
}

class IconNameKeeper : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WinIdChange)
            write_wm_icon_name(static_cast<QWidget*>(watched));
        return false;
    }
};

} // namespace

void keep_icon_name(QWidget* window, const QString& name) {
    window->setWindowIconText(name);
    window->installEventFilter(new IconNameKeeper(window));
    write_wm_icon_name(window);
}
