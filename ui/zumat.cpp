// zumat: start-up. One application object, one window, the event loop.
#include "main_unit.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zumat"));
    QApplication::setApplicationVersion(QStringLiteral("1.0.0.0"));

    Tmain_form form;
    main_form = &form;
    form.show();
    const int result = QApplication::exec();
    main_form = nullptr;
    return result;
}
