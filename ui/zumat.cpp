// zumat: start-up. One application object, one window, the event loop.
#include "command_line.h"
#include "first_frame_probe.h"
#include "main_unit.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[]) {
    if (const int status = handle_command_line(argc, argv); status >= 0)
        return status; // --help, --version or a mistake: no window
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zumat"));
    QApplication::setApplicationVersion(QStringLiteral("1.0.0.0"));
    // The desktop entry's name: docks and the Wayland app id tie the window to it.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.zumat"));
    QIcon icon;
    for (const int size : {16, 32, 48, 64, 128})
        icon.addFile(QStringLiteral(":/icons/zumat-%1.png").arg(size), QSize(size, size));
    QApplication::setWindowIcon(icon);

    Tmain_form form;
    main_form = &form;
    form.show();
    TFirstFrameProbe::install_if_asked(&form);
    const int result = QApplication::exec();
    main_form = nullptr;
    return result;
}
