// SPDX-License-Identifier: MIT
#include "colors.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

namespace {

// A colour: the background it stands for and the text drawn on it.
struct TColorPair {
    QColor base, text;
};

TColorPair pair_of(TColor color) {
    const QPalette palette = QApplication::palette();
    switch (color) {
    case clBtnFace:
        return {palette.color(QPalette::Active, QPalette::Button),
                palette.color(QPalette::Active, QPalette::ButtonText)};
    case clWhite:
        return {Qt::white, Qt::black};
    case clWindow:
        break;
    }
    return {palette.color(QPalette::Active, QPalette::Base),
            palette.color(QPalette::Active, QPalette::Text)};
}

// The colour a widget was given, kept on the widget for follow_color_scheme.
constexpr char field_color[] = "zumat_field_color";
constexpr char window_color[] = "zumat_window_color";

} // namespace

QColor color_value(TColor color) {
    return pair_of(color).base;
}

QColor text_color_value(TColor color) {
    return pair_of(color).text;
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
    field->setProperty(field_color, color);
}

void set_window_color(QWidget* window, TColor color) {
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, color_value(color));
    window->setPalette(palette);
    window->setProperty(window_color, color);
}

void follow_color_scheme(QWidget* window) {
    if (const QVariant color = window->property(window_color); color.isValid())
        set_window_color(window, static_cast<TColor>(color.toInt()));
    for (QWidget* field : window->findChildren<QWidget*>()) {
        if (const QVariant color = field->property(field_color); color.isValid())
            set_color(field, static_cast<TColor>(color.toInt()));
    }
}
