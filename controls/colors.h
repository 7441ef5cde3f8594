// The three colours the window paints its fields with, and how a field takes one.
#pragma once

#include <QColor>

class QWidget;

enum TColor { clWindow, clBtnFace, clWhite };

QColor color_value(TColor color);

// Paints the field's background in every state, disabled included, so that a disabled
// frame field shows the same colour as the fields lying on it.
void set_color(QWidget* field, TColor color);
