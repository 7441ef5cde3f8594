// SPDX-License-Identifier: MIT
// The three colours the window paints its fields with, and how a field takes one.
#pragma once

#include "control.h"

#include <QColor>

class QWidget;

// The background colour: the scheme's field colour, the scheme's button face, or white.
QColor color_value(TColor color);

// The text colour that reads on that background: the scheme's text colour for its own
// field and button-face colours, black on white (a dark scheme's text is light).
QColor text_color_value(TColor color);

// Paints the field's background and text in every state, disabled included, so that a
// disabled frame field shows the same colour as the fields lying on it. The selection
// keeps the scheme's colours, which draw their own background.
void set_color(QWidget* field, TColor color);

// Paints a window's face, the background its captions lie on; the captions keep the
// scheme's text colour.
void set_window_color(QWidget* window, TColor color);

// The scheme's colours are looked up when they are set, so a scheme changed while the
// program runs (light to dark, say) leaves them behind. This sets every colour given with
// set_color or set_window_color to the window and the widgets in it again, from the
// application's present palette; nothing else changes.
void follow_color_scheme(QWidget* window);
