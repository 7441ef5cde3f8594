// SPDX-License-Identifier: MIT
// The window's definition: every control with the member that holds it, its name, place,
// text and settings, in the order the controls are created (later ones lie on top of
// earlier ones). This table is the one place a control is described; building the window
// fills the typed members and the focus order from it.
#pragma once

#include "colors.h"
#include "edit_ex.h"

#include <span>
#include <type_traits>

class QWidget;
class Tmain_form;

// A control's member of the window. create makes the control as the member's own class
// and stores it there; get reads it back.
struct TControlSlot {
    QWidget* (*create)(Tmain_form& form, QWidget* parent);
    QWidget* (*get)(const Tmain_form& form);
};

template <auto Member> QWidget* create_in(Tmain_form& form, QWidget* parent) {
    using Control = std::remove_pointer_t<std::remove_reference_t<decltype(form.*Member)>>;
    auto* control = new Control(parent);
    form.*Member = control;
    return control;
}
template <auto Member> QWidget* widget_in(const Tmain_form& form) {
    return form.*Member;
}
// The slot of a member, e.g. slot<&Tmain_form::ipaddr1>.
template <auto Member> inline constexpr TControlSlot slot{&create_in<Member>, &widget_in<Member>};

struct TControlDef {
    const char* name; // the control's objectName
    TControlSlot member;
    int left, top, width, height;
    const char* caption = "";
    int tab_position = -1; // place in the window's focus order; -1 for captions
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
    // A caption: the field it names for a screen reader.
    QWidget* (*buddy)(const Tmain_form& form) = nullptr;
};

struct TFormDef {
    const char* caption;
    int client_width, client_height;
    const char* font_face;
    int font_pixel_size;
    std::span<const TControlDef> controls;
};

extern const TFormDef main_form_def;
