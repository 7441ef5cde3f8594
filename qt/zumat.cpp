// SPDX-License-Identifier: MIT
// zumat: start-up. One application object, one window, the event loop.
#include "command_line.h"
#include "qt_form.h"
#include "version.h"
#include "window_icon.h"
#include "window_system.h"

#include <QApplication>

#ifdef ZUMAT_FIRST_FRAME_PROBE
#include "first_frame_probe.h"
#endif

int main(int argc, char* argv[]) {
    if (const int status = handle_command_line(argc, argv); status >= 0)
        return status; // --help, --version or a mistake: no window
    // With no display to open: one line saying so and status 1, not Qt's abort.
    watch_window_system_start(argc, argv);
    QApplication application(argc, argv);
    window_system_started();
    QApplication::setApplicationName(QStringLiteral("zumat"));
    QApplication::setApplicationVersion(QStringLiteral(ZUMAT_VERSION));
    // The desktop entry's name: docks and the Wayland app id tie the window to it.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.zumat"));
    QApplication::setWindowIcon(window_icon());

    TQtForm window;
    main_form = &window.logic();
    window.show();
#ifdef ZUMAT_FIRST_FRAME_PROBE
    // Only in the benchmark's build (ZUMAT_BENCH): ends the program at its first frame.
    TFirstFrameProbe::install_if_asked(&window);
#endif
    const int result = QApplication::exec();
    main_form = nullptr;
    return result;
}
