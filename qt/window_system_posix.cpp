// SPDX-License-Identifier: MIT
// Opening the window system where the display comes from DISPLAY, WAYLAND_DISPLAY or
// -display: X11 and Wayland.
#include "window_system.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

QtMessageHandler previous_handler = nullptr;
QList<HeldMessage> held_messages;
QByteArray display_argument; // the value of -display, which Qt takes out of argv

// What is wrong, named after the variables or the option that name a display.
QByteArray display_problem() {
    const QByteArray x11 = display_argument.isEmpty() ? qgetenv("DISPLAY") : display_argument;
    const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
    if (x11.isEmpty() && wayland.isEmpty())
        return "no display: set DISPLAY or WAYLAND_DISPLAY";
    QByteArrayList names;
    if (!x11.isEmpty())
        names.append("X display '" + x11 + "'");
    if (!wayland.isEmpty())
        names.append("Wayland display '" + wayland + "'");
    return "cannot open " + names.join(" or ");
}

// Qt's only fatal message while the application object is made is that no platform
// plugin could start. It would abort right after this handler returns; instead the
// program ends here, as Qt would have, without running destructors of a half-made
// application object.
void hold_message(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "zumat: %s\n", display_problem().constData());
        std::fflush(stderr);
        std::_Exit(1);
    }
    held_messages.append({type, QByteArray(context.category), text});
}

} // namespace

void watch_window_system_start(int argc, char* argv[]) {
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "-display") == 0 || std::strcmp(argv[i], "--display") == 0)
            display_argument = argv[i + 1];
    }
    previous_handler = qInstallMessageHandler(hold_message);
}

void window_system_started() {
    qInstallMessageHandler(previous_handler);
    for (const HeldMessage& message : std::as_const(held_messages)) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        previous_handler(message.type, context, message.text);
    }
    held_messages.clear();
}
