// SPDX-License-Identifier: MIT
#include "main_form_def.h"

#include "main_unit.h"

namespace {
using K = TControlDef;
using T = Tmain_form;
using Buddy = QWidget* (*)(const Tmain_form&);

// A caption keeps tab_position at -1, so build_controls leaves it out of the focus order. Pass a
// buddy only here: build_controls casts the member to QLabel to set it, in a second pass, because
// a caption such as Label1 is created before the field it names. Label7 passes none and stays
// plain text.
constexpr K label(const char* name, TControlSlot member, int left, int top, int width,
                  const char* caption, Buddy buddy = nullptr) {
    // Designated initialisers have to follow the order of the fields in TControlDef, so moving a
    // field there means moving it in these helpers too. Whatever is left out takes its default
    // from the struct.
    return {.name = name,
            .member = member,
            .left = left,
            .top = top,
            .width = width,
            .height = 12,
            .caption = caption,
            .buddy = buddy};
}

// A disabled, framed, empty edit that draws the box around a row of octet fields.
constexpr K frame(const char* name, TControlSlot member, int left, int top, int tab_position) {
    // A frame has to stand before its octets in the table, since later controls lie on top. Its
    // box runs from 95 to 241 and the octets from 100 to 236, which leaves 5 pixels at each side.
    // Being disabled, it takes no input although it has a place in the focus order.
    return {.name = name,
            .member = member,
            .left = left,
            .top = top,
            .width = 146,
            .height = 20,
            .tab_position = tab_position,
            .enabled = false};
}

// The fields of a row start 35 pixels apart and are 31 wide, which leaves a gap of 4. The first of
// each row passes tab_stop true; the other three pass false but keep their places in the focus
// order.
constexpr K octet(const char* name, TControlSlot member, int left, int top, int tab_position,
                  bool tab_stop, const char* spoken) {
    // Without a frame of its own the field is filled with the default clWindow, the colour of the
    // frame field beneath, so the two look like one box. The limit of 3 counts characters, not the
    // value: 999 fits as well as 255.
    return {.name = name,
            .member = member,
            .left = left,
            .top = top,
            .width = 31,
            .height = 15,
            .tab_position = tab_position,
            .tab_stop = tab_stop,
            .framed = false,
            .max_length = 3,
            .alignment = eaCenter,
            .digit_only = true,
            .has_menu = true,
            .widest = "255",
            .accessible_name = spoken};
}

// max_length has to hold the longest value, because QLineEdit also cuts a text the program sets.
// For nhosts that is 4294967296, the 2^32 addresses of mask length 0: ten digits, and one more
// than an unsigned 32-bit number can hold.
constexpr K number(const char* name, TControlSlot member, int top, int width, int tab_position,
                   int max_length, const char* widest, const char* spoken,
                   const char* description) {
    // Read-only rather than disabled, so the value can still be selected and copied.
    return {.name = name,
            .member = member,
            .left = 95,
            .top = top,
            .width = width,
            .height = 20,
            .tab_position = tab_position,
            .read_only = true,
            .color = clBtnFace,
            .max_length = max_length,
            .alignment = eaRight,
            .digit_only = true,
            .has_menu = true,
            .widest = widest,
            .accessible_name = spoken,
            .description = description};
}

// The left edge at 160 clears the longest caption, Label6, which ends at 30 + 122 = 152. The right
// edge at 306 leaves 10 pixels of the 316 wide window.
constexpr K result(const char* name, TControlSlot member, int top, int tab_position,
                   const char* spoken) {
    // With max_length at its default of 0, create_control sets no limit. digit_only stays false,
    // as a dotted address is more than digits.
    return {.name = name,
            .member = member,
            .left = 160,
            .top = top,
            .width = 146,
            .height = 20,
            .tab_position = tab_position,
            .read_only = true,
            .color = clBtnFace,
            .has_menu = true,
            .widest = "255.255.255.255",
            .accessible_name = spoken};
}

// One radio button, rb_mask, starts checked. create_control sets that before bind_handlers
// connects toggled, so the first choice runs no mode handler.
constexpr K radio(const char* name, TControlSlot member, int top, int tab_position,
                  const char* caption, bool checked) {
    return {.name = name,
            .member = member,
            .left = 12,
            .top = top,
            .width = 79,
            .height = 17,
            .caption = caption,
            .tab_position = tab_position,
            .checked = checked};
}

// tab_position and not the order of the table decides the focus order: b_calc is created after
// b_clear but comes before it, 10 against 11.
constexpr K button(const char* name, TControlSlot member, int left, int tab_position,
                   const char* caption, bool is_default) {
    return {.name = name,
            .member = member,
            .left = left,
            .top = 165,
            .width = 75,
            .height = 25,
            .caption = caption,
            .tab_position = tab_position,
            .tab_stop = true,
            .is_default = is_default};
}

// clang-format off
// A focusable control names its place in the window's focus order (0 first) right after
// its geometry. The order runs through the octet rows, the single-number fields, the
// buttons, the frame and result fields and the radio buttons; the moves between the octet
// fields rely on the fields of a row following each other in it.
constexpr TControlDef controls[] = {
    label("Label1", slot<&T::Label1>, 35, 15, 50, "IPアドレス", &widget_in<&T::ipaddr1>),
    frame("null_edit1", slot<&T::null_edit1>, 95, 10, 13),
    octet("ipaddr1", slot<&T::ipaddr1>, 100, 13, 0, true, "IPアドレス 第1オクテット"),
    octet("ipaddr2", slot<&T::ipaddr2>, 135, 13, 1, false, "IPアドレス 第2オクテット"),
    octet("ipaddr3", slot<&T::ipaddr3>, 170, 13, 2, false, "IPアドレス 第3オクテット"),
    octet("ipaddr4", slot<&T::ipaddr4>, 205, 13, 3, false, "IPアドレス 第4オクテット"),
    radio("rb_mask", slot<&T::rb_mask>, 38, 16, "ネットマスク", true),
    frame("null_edit2", slot<&T::null_edit2>, 95, 35, 12),
    octet("mask1", slot<&T::mask1>, 100, 38, 4, true, "ネットマスク 第1オクテット"),
    octet("mask2", slot<&T::mask2>, 135, 38, 5, false, "ネットマスク 第2オクテット"),
    octet("mask3", slot<&T::mask3>, 170, 38, 6, false, "ネットマスク 第3オクテット"),
    octet("mask4", slot<&T::mask4>, 205, 38, 7, false, "ネットマスク 第4オクテット"),
    radio("rb_masklen", slot<&T::rb_masklen>, 63, 17, "マスク長", false),
    number("masklen", slot<&T::masklen>, 60, 31, 8, 2, "32", "マスク長",
           "ネットマスクの先頭から続く1のビット数（0～32）"),
    radio("rb_nhosts", slot<&T::rb_nhosts>, 88, 18, "ホスト数", false),
    number("nhosts", slot<&T::nhosts>, 85, 71, 9, 10, "4294967296", "ホスト数",
           "ブロックのアドレス数。ネットワークアドレスとブロードキャストアドレスを含むので、"
           "使えるホストは2個少ない"),
    label("Label7", slot<&T::Label7>, 170, 88, 28, "- 2個"),
    label("Label5", slot<&T::Label5>, 30, 115, 101, "ネットワークアドレス", &widget_in<&T::network_addr>),
    result("network_addr", slot<&T::network_addr>, 110, 14, "ネットワークアドレス"),
    label("Label6", slot<&T::Label6>, 30, 140, 122, "ブロードキャストアドレス", &widget_in<&T::broadcast_addr>),
    result("broadcast_addr", slot<&T::broadcast_addr>, 135, 15, "ブロードキャストアドレス"),
    button("b_clear", slot<&T::b_clear>, 150, 11, "クリア", false),
    button("b_calc", slot<&T::b_calc>, 230, 10, "計算", true),
};
// clang-format on
} // namespace

// The header's extern declaration gives this constant external linkage; a const at namespace scope
// would otherwise be local to its file. controls is a span over the static table above, not a
// copy.
const TFormDef main_form_def{
    .caption = "zumat",
    .client_width = 316,
    .client_height = 200,
    .font_face = "ＭＳ Ｐゴシック",
    .font_pixel_size = 12,
    .controls = controls,
};
