// SPDX-License-Identifier: MIT
// The window's definition: every control with the member that holds it, its name, kind,
// place, text and settings, and the handlers its events run, in the order the controls are
// created (later ones lie on top of earlier ones); then the context menu's commands and
// items. This table is the one place a control is described: each front-end makes its
// controls from it, and the window reaches them through the members it fills.
#pragma once

#include "control.h"
#include "edit_command_keys.h"
#include "edit_ex.h"

#include <cstdint>
#include <span>

class Tmain_form;

enum class TControlKind : std::uint8_t {
    Label,       // a caption; it may report a click
    Edit,        // a single-line edit field
    EditEx,      // an edit field with alignment, digits-only and password switches
    Button,      // a push button
    RadioButton, // one of the window's radio buttons, all of one group
};

struct TControlDef {
    const char* name; // the control's component name
    TControlKind kind;
    TControl* Tmain_form::*member;
    int left, top, width, height;
    const char* caption = "";
    int tab_position = -1; // place in the window's focus order; -1 for captions
    bool tab_stop = false;
    bool enabled = true;
    bool framed = true;
    bool read_only = false;
    TColor color = clWindow;
    int max_length = 0;    // 0: no limit
    TEditExProps ex{};     // an EditEx's alignment, digits-only and password switches
    bool has_menu = false; // carries the context menu
    bool checked = false;
    bool is_default = false;
    const char* widest = "";          // the widest value the field shows; it shows whole
    const char* accessible_name = ""; // what a screen reader calls the field
    const char* description = "";     // what a screen reader adds when asked
    const char* buddy = "";           // a caption: the name of the field it names

    // The handlers the control's events run.
    void (Tmain_form::*on_change)(TControl* Sender) = nullptr;
    void (Tmain_form::*on_key_down)(TControl* Sender, std::uint16_t& Key) = nullptr;
    void (Tmain_form::*on_key_press)(TControl* Sender, char& Key) = nullptr;
    void (Tmain_form::*on_click)(TControl* Sender) = nullptr;
    void (Tmain_form::*on_mouse_down)(TControl* Sender, TMouseButton Button, TShiftState Shift,
                                      int X, int Y) = nullptr;
};

// One of the edit commands in the window's command list.
struct TCommandDef {
    const char* name;
    TEditCommandKind kind;
    const char* caption;
    const char* hint; // short text | long text
};

// An item of the context menu: a command's, or a separator line (no command).
struct TMenuItemDef {
    const char* name;
    const char* command = nullptr; // the command's name
};

struct TFormDef {
    const char* caption;
    int client_width, client_height;
    const char* font_face;
    int font_pixel_size;
    std::span<const TControlDef> controls;
    const char* command_list; // the command list's name
    const char* command_category;
    std::span<const TCommandDef> commands;
    const char* menu; // the context menu's name
    std::span<const TMenuItemDef> menu_items;
};

extern const TFormDef main_form_def;

// The definition of the control of that name, or nullptr.
const TControlDef* find_control_def(std::string_view name);
