#include "main_form_def.h"

namespace {
using K = TControlDef;

constexpr K label(const char* name, int left, int top, int width, const char* caption,
                  const char* buddy = "") {
    return {.name = name,
            .kind = K::Label,
            .left = left,
            .top = top,
            .width = width,
            .height = 12,
            .caption = caption,
            .buddy = buddy};
}

// A disabled, framed, empty edit that draws the box around a row of octet fields.
constexpr K frame(const char* name, int left, int top) {
    return {.name = name,
            .kind = K::Edit,
            .left = left,
            .top = top,
            .width = 146,
            .height = 20,
            .enabled = false};
}

constexpr K octet(const char* name, int left, int top, bool tab_stop, const char* spoken) {
    return {.name = name,
            .kind = K::EditEx,
            .left = left,
            .top = top,
            .width = 31,
            .height = 15,
            .tab_stop = tab_stop,
            .framed = false,
            .max_length = 3,
            .alignment = eaCenter,
            .digit_only = true,
            .has_menu = true,
            .widest = "255",
            .accessible_name = spoken};
}

constexpr K number(const char* name, int top, int width, int max_length, const char* widest,
                   const char* spoken, const char* description) {
    return {.name = name,
            .kind = K::EditEx,
            .left = 95,
            .top = top,
            .width = width,
            .height = 20,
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

constexpr K result(const char* name, int top, const char* spoken) {
    return {.name = name,
            .kind = K::Edit,
            .left = 160,
            .top = top,
            .width = 146,
            .height = 20,
            .read_only = true,
            .color = clBtnFace,
            .has_menu = true,
            .widest = "255.255.255.255",
            .accessible_name = spoken};
}

constexpr K radio(const char* name, int top, const char* caption, bool checked) {
    return {.name = name,
            .kind = K::RadioButton,
            .left = 12,
            .top = top,
            .width = 79,
            .height = 17,
            .caption = caption,
            .checked = checked};
}

constexpr K button(const char* name, int left, const char* caption, bool is_default) {
    return {.name = name,
            .kind = K::Button,
            .left = left,
            .top = 165,
            .width = 75,
            .height = 25,
            .caption = caption,
            .tab_stop = true,
            .is_default = is_default};
}

// clang-format off
constexpr TControlDef controls[] = {
    label("Label1", 35, 15, 50, "IPアドレス", "ipaddr1"),
    frame("null_edit1", 95, 10),
    octet("ipaddr1", 100, 13, true, "IPアドレス 第1オクテット"),
    octet("ipaddr2", 135, 13, false, "IPアドレス 第2オクテット"),
    octet("ipaddr3", 170, 13, false, "IPアドレス 第3オクテット"),
    octet("ipaddr4", 205, 13, false, "IPアドレス 第4オクテット"),
    radio("rb_mask", 38, "ネットマスク", true),
    frame("null_edit2", 95, 35),
    octet("mask1", 100, 38, true, "ネットマスク 第1オクテット"),
    octet("mask2", 135, 38, false, "ネットマスク 第2オクテット"),
    octet("mask3", 170, 38, false, "ネットマスク 第3オクテット"),
    octet("mask4", 205, 38, false, "ネットマスク 第4オクテット"),
    radio("rb_masklen", 63, "マスク長", false),
    number("masklen", 60, 31, 2, "32", "マスク長",
           "ネットマスクの先頭から続く1のビット数（0～32）"),
    radio("rb_nhosts", 88, "ホスト数", false),
    number("nhosts", 85, 71, 10, "4294967296", "ホスト数",
           "ブロックのアドレス数。ネットワークアドレスとブロードキャストアドレスを含むので、"
           "使えるホストは2個少ない"),
    label("Label7", 170, 88, 28, "- 2個"),
    label("Label5", 30, 115, 101, "ネットワークアドレス", "network_addr"),
    result("network_addr", 110, "ネットワークアドレス"),
    label("Label6", 30, 140, 122, "ブロードキャストアドレス", "broadcast_addr"),
    result("broadcast_addr", 135, "ブロードキャストアドレス"),
    button("b_clear", 150, "クリア", false),
    button("b_calc", 230, "計算", true),
};

constexpr const char* tab_order[] = {
    "ipaddr1", "ipaddr2", "ipaddr3", "ipaddr4", "mask1", "mask2", "mask3", "mask4",
    "masklen", "nhosts", "b_calc", "b_clear", "null_edit2", "null_edit1",
    "network_addr", "broadcast_addr", "rb_mask", "rb_masklen", "rb_nhosts",
};
// clang-format on
} // namespace

const TFormDef main_form_def{
    .caption = "zumat",
    .client_width = 316,
    .client_height = 200,
    .font_face = "ＭＳ Ｐゴシック",
    .font_pixel_size = 12,
    .controls = controls,
    .tab_order = tab_order,
};
