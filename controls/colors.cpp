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

void set_color(QWidget* field, TColor color) {
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, color_value(color)); // all colour groups
    // A field that fills its own background fills it in the same colour.
    if (field->autoFillBackground())
        palette.setColor(QPalette::Window, color_value(color));
    field->setPalette(palette);
}
