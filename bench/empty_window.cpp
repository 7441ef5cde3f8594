// SPDX-License-Identifier: MIT
// The floors of the start-up benchmark: the least a Qt Widgets program does to put one
// window on the screen. It sets up QApplication as zumat does (name and version) and shows
// one empty top-level widget of zumat's size and title; nothing else.
//
// With --label the window also shows one line of Japanese text in zumat's window font
// (IPAPGothic, 12 pixels): the floor of any window with Japanese text, which has to bring
// up fontconfig, Qt's font database and one CJK font.
#include "first_frame_probe.h"

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QWidget>

#include <cstring>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zumat"));
    QApplication::setApplicationVersion(QStringLiteral("1.0.0.0"));

    QWidget window;
    window.setWindowTitle(QStringLiteral("zumat"));
    window.setFixedSize(316, 200);
    if (argc > 1 && std::strcmp(argv[1], "--label") == 0) {
        QFont font(QStringLiteral("IPAPGothic"));
        font.setPixelSize(12);
        window.setFont(font);
        (new QLabel(QStringLiteral("ネットワークアドレス"), &window))
            ->setGeometry(30, 115, 101, 12);
    }
    window.show();
    TFirstFrameProbe::install_if_asked(&window);
    return QApplication::exec();
}
