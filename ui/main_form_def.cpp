// SPDX-License-Identifier: MIT
#include "main_form_def.h"

#include "main_unit.h"

#include <algorithm>
#include <string_view>

namespace {
using K = TControlDef;
using T = Tmain_form;
using Member = TControl* Tmain_form::*;
using Handler = void (Tmain_form::*)(TControl*);
using KeyDown = void (Tmain_form::*)(TControl*, std::uint16_t&);
using KeyPress = void (Tmain_form::*)(TControl*, char&);

// `member` is a pointer to a member of the form class, not to a control, so the table can be
// constant and exist before any form does. `buddy` is the component name of another control in the
// table, as "ipaddr1" is for Label1.
constexpr K label(const char* name, Member member, int left, int top, int width,
                  const char* caption, const char* buddy = "", Handler on_click = nullptr) {
    // In these helpers the designated initialisers must follow the order in which TControlDef
    // declares its members, and a member left out takes its default from there.
    return {.name = name,
            .kind = TControlKind::Label,
            .member = member,
            .left = left,
            .top = top,
            .width = width,
            .height = 12,
            .caption = caption,
            .buddy = buddy,
            .on_click = on_click};
}

// A disabled, framed, empty edit that draws the box around a row of octet fields.
constexpr K frame(const char* name, Member member, int left, int top, int tab_position) {
    // The box is sized for four octets: it spans 95 to 241, while the fields run from 100 to 236
    // (205 + 31), which leaves 5 on either side. Moving a row means moving its frame by the same
    // amount.
    return {.name = name,
            .kind = TControlKind::Edit,
            .member = member,
            .left = left,
            .top = top,
            .width = 146,
            .height = 20,
            .tab_position = tab_position,
            .enabled = false};
}

// Only the first field of each row is passed `tab_stop` true, so Tab enters a row once. The lefts
// step by 35 for a width of 31, a gap of 4.
constexpr K octet(const char* name, Member member, int left, int top, int tab_position,
                  bool tab_stop, const char* spoken, Handler on_change, KeyDown on_key_down,
                  KeyPress on_key_press) {
    // The field draws no border because the frame control behind the row supplies it. The limits
    // here are three characters and digits only, which still admit 999; the definition does not
    // bound the value to 255.
    return {.name = name,
            .kind = TControlKind::EditEx,
            .member = member,
            .left = left,
            .top = top,
            .width = 31,
            .height = 15,
            .tab_position = tab_position,
            .tab_stop = tab_stop,
            .framed = false,
            .max_length = 3,
            .ex = {.Alignment = eaCenter, .DigitOnly = true},
            .has_menu = true,
            .widest = "255",
            .accessible_name = spoken,
            .on_change = on_change,
            .on_key_down = on_key_down,
            .on_key_press = on_key_press};
}

// `max_length` has to fit `widest`: 2 for "32" and 10 for "4294967296". That last number is 2 to
// the power 32, the block of a prefix length of 0, and is one more than an unsigned 32-bit integer
// can hold.
constexpr K number(const char* name, Member member, int top, int width, int tab_position,
                   int max_length, const char* widest, const char* spoken,
                   const char* description) {
    // Both number fields start read-only on the button-face colour, in keeping with rb_mask being
    // the radio button checked at the start. Their left edge of 95 is that of the frames.
    return {.name = name,
            .kind = TControlKind::EditEx,
            .member = member,
            .left = 95,
            .top = top,
            .width = width,
            .height = 20,
            .tab_position = tab_position,
            .read_only = true,
            .color = clBtnFace,
            .max_length = max_length,
            .ex = {.Alignment = eaRight, .DigitOnly = true},
            .has_menu = true,
            .widest = widest,
            .accessible_name = spoken,
            .description = description};
}

// Only network_addr passes a mouse handler; broadcast_addr keeps the null default.
constexpr K result(const char* name, Member member, int top, int tab_position, const char* spoken,
                   void (Tmain_form::*on_mouse_down)(TControl*, TMouseButton, TShiftState, int,
                                                     int) = nullptr) {
    // No `max_length` is set, as the user cannot type here. The menu is still useful on a
    // read-only field, since its text can be selected and copied.
    return {.name = name,
            .kind = TControlKind::Edit,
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
            .accessible_name = spoken,
            .on_mouse_down = on_mouse_down};
}

// Just one of the three buttons may pass `checked` as true. Each top lies 3 below that of its
// row's field or frame, as 63 does to 60, so the two move together.
constexpr K radio(const char* name, Member member, int top, int tab_position, const char* caption,
                  bool checked, Handler on_click) {
    return {.name = name,
            .kind = TControlKind::RadioButton,
            .member = member,
            .left = 12,
            .top = top,
            .width = 79,
            .height = 17,
            .caption = caption,
            .tab_position = tab_position,
            .checked = checked,
            .on_click = on_click};
}

// One button at most should be the default; here it is b_calc. It also comes before b_clear in the
// focus order (10 and 11), although b_clear stands to its left and earlier in the table.
constexpr K button(const char* name, Member member, int left, int tab_position, const char* caption,
                   bool is_default, Handler on_click) {
    return {.name = name,
            .kind = TControlKind::Button,
            .member = member,
            .left = left,
            .top = 165,
            .width = 75,
            .height = 25,
            .caption = caption,
            .tab_position = tab_position,
            .tab_stop = true,
            .is_default = is_default,
            .on_click = on_click};
}

// clang-format off
// A focusable control names its place in the window's focus order (0 first) right after
// its geometry. The order runs through the octet rows, the single-number fields, the
// buttons, the frame and result fields and the radio buttons; the moves between the octet
// fields rely on the fields of a row following each other in it.
constexpr TControlDef controls[] = {
    label("Label1", &T::Label1, 35, 15, 50, "IPアドレス", "ipaddr1"),
    frame("null_edit1", &T::null_edit1, 95, 10, 13),
    octet("ipaddr1", &T::ipaddr1, 100, 13, 0, true, "IPアドレス 第1オクテット",
          &T::ipaddr1_on_chenge, &T::ipaddr1_on_key_down, &T::ipaddr1_on_key_press),
    octet("ipaddr2", &T::ipaddr2, 135, 13, 1, false, "IPアドレス 第2オクテット",
          &T::ipaddr2_on_change, &T::ipaddr2_on_key_down, &T::ipaddr2_on_key_press),
    octet("ipaddr3", &T::ipaddr3, 170, 13, 2, false, "IPアドレス 第3オクテット",
          &T::ipaddr3_on_change, &T::ipaddr3_on_key_down, &T::ipaddr3_on_key_press),
    octet("ipaddr4", &T::ipaddr4, 205, 13, 3, false, "IPアドレス 第4オクテット",
          &T::ipaddr4_on_change, &T::ipaddr4_on_key_down, &T::ipaddr4_on_key_press),
    radio("rb_mask", &T::rb_mask, 38, 16, "ネットマスク", true, &T::rb_maskClick),
    frame("null_edit2", &T::null_edit2, 95, 35, 12),
    octet("mask1", &T::mask1, 100, 38, 4, true, "ネットマスク 第1オクテット",
          &T::mask1_on_change, &T::mask1_on_key_down, &T::mask1_on_key_press),
    octet("mask2", &T::mask2, 135, 38, 5, false, "ネットマスク 第2オクテット",
          &T::mask2_on_change, &T::mask2_on_key_down, &T::mask2_on_key_press),
    octet("mask3", &T::mask3, 170, 38, 6, false, "ネットマスク 第3オクテット",
          &T::mask3_on_change, &T::mask3_on_key_down, &T::mask3_on_key_press),
    octet("mask4", &T::mask4, 205, 38, 7, false, "ネットマスク 第4オクテット",
          &T::mask4_on_change, &T::mask4_on_key_down, &T::mask4_on_key_press),
    radio("rb_masklen", &T::rb_masklen, 63, 17, "マスク長", false, &T::rb_masklenClick),
    number("masklen", &T::masklen, 60, 31, 8, 2, "32", "マスク長",
           "ネットマスクの先頭から続く1のビット数（0～32）"),
    radio("rb_nhosts", &T::rb_nhosts, 88, 18, "ホスト数", false, &T::rb_nhostsClick),
    number("nhosts", &T::nhosts, 85, 71, 9, 10, "4294967296", "ホスト数",
           "ブロックのアドレス数。ネットワークアドレスとブロードキャストアドレスを含むので、"
           "使えるホストは2個少ない"),
    label("Label7", &T::Label7, 170, 88, 28, "- 2個"),
    label("Label5", &T::Label5, 30, 115, 101, "ネットワークアドレス", "network_addr",
          &T::rb_nhostsClick),
    result("network_addr", &T::network_addr, 110, 14, "ネットワークアドレス", &T::on_right_click),
    label("Label6", &T::Label6, 30, 140, 122, "ブロードキャストアドレス", "broadcast_addr",
          &T::rb_nhostsClick),
    result("broadcast_addr", &T::broadcast_addr, 135, 15, "ブロードキャストアドレス"),
    button("b_clear", &T::b_clear, 150, 11, "クリア", false, &T::b_clearClick),
    button("b_calc", &T::b_calc, 230, 10, "計算", true, &T::b_calcClick),
};

// In the list's order. Each command's keys are the edit commands' own (edit_command_keys.h).
constexpr TCommandDef commands[] = {
    {"EditCut", TEditCommandKind::Cut, "切り取り(&T)", "切り取り|選択部分を切り取り、クリップボードに送る"},
    {"EditCopy", TEditCommandKind::Copy, "コピー(&C)", "コピー|選択範囲をクリップボードにコピー"},
    {"EditPaste", TEditCommandKind::Paste, "貼り付け(&P)", "貼り付け|クリップボードの内容を貼り付ける"},
    {"EditSelectAll", TEditCommandKind::SelectAll, "すべてを選択(&A)", "すべてを選択|ドキュメント全体を選択する"},
    {"EditUndo", TEditCommandKind::Undo, "元に戻す(&U)", "元に戻す|直前の変更を元に戻す"},
};

// An entry without a command name is a separator. The names must match those in `commands`, whose
// order is a different one. Separators count in an item's index, so m_copy is 2 and m_selall is 6,
// and inserting an entry shifts all the indexes after it.
constexpr TMenuItemDef menu_items[] = {
    {"m_undo", "EditUndo"}, {"m_sep2"},  {"m_copy", "EditCopy"}, {"m_cut", "EditCut"},
    {"m_paste", "EditPaste"}, {"m_sep"}, {"m_selall", "EditSelectAll"},
};
// clang-format on
} // namespace

// A const object at namespace scope is local to its source file unless declared extern before, so
// the include of main_form_def.h has to stay. The face is given by its Japanese name;
// japanese_face_substitutes() lists the English one and other faces.
const TFormDef main_form_def{
    .caption = "zumat",
    .client_width = 316,
    .client_height = 200,
    .font_face = "ＭＳ Ｐゴシック",
    .font_pixel_size = 12,
    .controls = controls,
    .command_list = "ActionList1",
    .command_category = "編集",
    .commands = commands,
    .menu = "main_menu",
    .menu_items = menu_items,
};

const TControlDef* find_control_def(std::string_view name) {
    // The comparison is by characters and case-sensitive, so "label1" does not find Label1.
    const auto it = std::find_if(std::begin(controls), std::end(controls),
                                 [name](const TControlDef& def) { return def.name == name; });
    // The pointer leads into the constant table and stays valid for the whole run. An unknown name
    // such as "ipaddr5" gives nullptr, which the caller has to check.
    return it != std::end(controls) ? &*it : nullptr;
}
