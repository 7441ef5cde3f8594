// The window's definition: every control with its place, text and settings, in the
// order the controls are created (later ones lie on top of earlier ones).
#pragma once

#include "colors.h"
#include "edit_ex.h"

#include <span>

struct TControlDef {
    enum Kind { Label, Edit, EditEx, Button, RadioButton };

    const char* name;
    Kind kind;
    int left, top, width, height;
    const char* caption = "";
    bool tab_stop = false;
    bool enabled = true;
    bool framed = true;
    bool read_only = false;
    TColor color = clWindow;
    int max_length = 0; // 0: no limit
    TAlignAttrib alignment = eaLeft;
    bool digit_only = false;
    bool has_menu = false; // carries the context menu
    bool checked = false;
    bool is_default = false;
    const char* widest = "";          // the widest value the field shows; it shows whole
    const char* accessible_name = ""; // what a screen reader calls the field
    const char* description = "";     // what a screen reader adds when asked
    const char* buddy = "";           // a caption: the field it names for a screen reader
};

struct TFormDef {
    const char* caption;
    int client_width, client_height;
    const char* font_face;
    int font_pixel_size;
    std::span<const TControlDef> controls;
    std::span<const char* const> tab_order;
};

extern const TFormDef main_form_def;
