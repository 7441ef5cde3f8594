// SPDX-License-Identifier: MIT
#include "colors.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

QColor color_value(TColor color) {
    switch (color) {
    case clBtnFace:
        return QApplication::palette().color(QPalette::Active, QPalette::Button);
    case clWhite:
        return Qt::white;
    case clWindow:
        break;
    }
    return QApplication::palette().color(QPalette::Active, QPalette::Base);
}

QColor text_color_value(TColor color) {
    switch (color) {
    case clBtnFace:
        return QApplication::palette().color(QPalette::Active, QPalette::ButtonText);
    case clWhite:
        return Qt::black;
    case clWindow:
        break;
    }
    return QApplication::palette().color(QPalette::Active, QPalette::Text);
}

void set_color(QWidget* field, TColor color) {
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, color_value(color)); // all colour groups
    // QLineEdit draws its caret in the text colour too.
    palette.setColor(QPalette::Text, text_color_value(color));
    // A field that fills its own background fills it in the same colour.
    if (field->autoFillBackground())
        palette.setColor(QPalette::Window, color_value(color));
    field->setPalette(palette);
}
