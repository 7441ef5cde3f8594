// SPDX-License-Identifier: MIT
// The window's behaviour: its life, Calculate and Clear, the input modes, the focus moves
// and the Enter key, and the way a control's event reaches the handler the definition binds
// to it. The octet fields' rules are in main_octets.cpp, the context menu's in
// main_menu.cpp.
#include "main_unit.h"

#include "convert.h"
#include "main_form_def.h"
#include "text.h"

#include <algorithm>

Tmain_form* main_form = nullptr;

namespace {

std::string join_quad(const TControl* a, const TControl* b, const TControl* c, const TControl* d) {
    return to_utf8(a->Text()) + "." + to_utf8(b->Text()) + "." + to_utf8(c->Text()) + "." +
           to_utf8(d->Text());
}

// A field that already shows the text is left alone, as the native "set text" is only sent
// for a text that differs: the field keeps its caret, selection and undo record.
void write_text(TControl* field, const std::string& text) {
    const std::u16string wide = from_utf8(text);
    if (field->Text() != wide)
        field->SetText(wide);
}

const TControlDef& def_of(const TControl* control) {
    return *find_control_def(control->Name());
}

} // namespace

Tmain_form::Tmain_form(TWindowServices& window_services) : services(window_services) {
    build_commands();
}

Tmain_form::~Tmain_form() {
    main_form_on_destroy(nullptr);
}

void Tmain_form::created() {
    std::vector<std::pair<int, TControl*>> order;
    for (const TControlDef& def : main_form_def.controls) {
        if (def.tab_position >= 0)
            order.emplace_back(def.tab_position, this->*def.member);
    }
    std::sort(order.begin(), order.end());
    tab_order.clear();
    for (const auto& [position, control] : order)
        tab_order.push_back(control);
    FormCreate(nullptr);
}

// --- Events, to the handlers the definition binds ------------------------------------------

void Tmain_form::changed(TControl* control) {
    if (const auto handler = def_of(control).on_change)
        (this->*handler)(control);
}
void Tmain_form::key_down(TControl* control, std::uint16_t& key) {
    if (const auto handler = def_of(control).on_key_down)
        (this->*handler)(control, key);
}
void Tmain_form::key_press(TControl* control, char& key) {
    if (const auto handler = def_of(control).on_key_press)
        (this->*handler)(control, key);
}
void Tmain_form::clicked(TControl* control) {
    if (const auto handler = def_of(control).on_click)
        (this->*handler)(control);
}
void Tmain_form::mouse_down(TControl* control, TMouseButton button, TShiftState shift, int x,
                            int y) {
    if (const auto handler = def_of(control).on_mouse_down)
        (this->*handler)(control, button, shift, x, y);
}

TControl* Tmain_form::focused() const {
    const auto it = std::find_if(tab_order.begin(), tab_order.end(),
                                 [](const TControl* control) { return control->Focused(); });
    return it != tab_order.end() ? *it : nullptr;
}

// --- Life ------------------------------------------------------------------------------------

void Tmain_form::FormCreate(TControl*) {
    rb_mask->SetTabStop(false);
    rb_masklen->SetTabStop(false);
    rb_nhosts->SetTabStop(false);
    calculator = std::make_unique<TZumat>();
    ipaddr1->SetFocus();
}

void Tmain_form::main_form_on_destroy(TControl*) {
    calculator.reset();
}

// --- Calculate and Clear ---------------------------------------------------------------

void Tmain_form::b_calcClick(TControl*) {
    calculator->set_addr_text(join_quad(ipaddr1, ipaddr2, ipaddr3, ipaddr4));
    if (rb_mask->Checked())
        calculator->set_mask_text(join_quad(mask1, mask2, mask3, mask4));
    else if (rb_masklen->Checked())
        calculator->set_mask_len(
            static_cast<std::uint32_t>(StrToIntDef(to_utf8(masklen->Text()), 0)));
    else if (rb_nhosts->Checked())
        calculator->set_host_count(StrToInt64Def(to_utf8(nhosts->Text()), 0));

    write_text(network_addr, calculator->network_text());
    write_text(broadcast_addr, calculator->broadcast_text());
    TControl* const mask_fields[] = {mask1, mask2, mask3, mask4};
    for (int i = 0; i < 4; ++i)
        write_text(mask_fields[i], IntToStr(calculator->mask_octet[i]));
    TControl* const addr_fields[] = {ipaddr1, ipaddr2, ipaddr3, ipaddr4};
    for (int i = 0; i < 4; ++i)
        write_text(addr_fields[i], IntToStr(calculator->addr_octet[i]));
    write_text(masklen, IntToStr(calculator->mask_len));
    write_text(nhosts, IntToStr(calculator->host_count));
}

void Tmain_form::b_clearClick(TControl*) {
    for (TControl* field : {ipaddr1, ipaddr2, ipaddr3, ipaddr4, mask1, mask2, mask3, mask4, masklen,
                            nhosts, network_addr, broadcast_addr})
        write_text(field, {});
    ipaddr1->SetFocus();
}

// --- Input modes -----------------------------------------------------------------------

// Every mode handler runs the same steps with the values of its own mode: the fields to
// fill in turn white and editable, the others button-face and (for the single-field
// inputs) read-only, the first field to fill in takes the focus and the Tab cycle reaches
// it. Selecting the radio button from code runs its handler once more from within step 1;
// every step sets a fixed value, so that is harmless.
void Tmain_form::apply_mode(const TModeLook& look) {
    look.radio->SetChecked();
    masklen->SetReadOnly(look.field != masklen);
    masklen->SetColor(look.field == masklen ? clWhite : clBtnFace);
    nhosts->SetReadOnly(look.field != nhosts);
    nhosts->SetColor(look.field == nhosts ? clWhite : clBtnFace);
    const TColor netmask_row = look.field == mask1 ? clWhite : clBtnFace;
    null_edit2->SetColor(netmask_row);
    for (TControl* field : {mask1, mask2, mask3, mask4})
        field->SetColor(netmask_row);
    look.field->SetFocus();
    mask1->SetTabStop(look.field == mask1);
    masklen->SetTabStop(look.field == masklen);
    nhosts->SetTabStop(look.field == nhosts);
    for (TControl* rb : {rb_mask, rb_masklen, rb_nhosts})
        rb->SetTabStop(false);
}

void Tmain_form::rb_maskClick(TControl*) {
    apply_mode({rb_mask, mask1});
}
void Tmain_form::rb_masklenClick(TControl*) {
    apply_mode({rb_masklen, masklen});
}
void Tmain_form::rb_nhostsClick(TControl*) {
    apply_mode({rb_nhosts, nhosts});
}

// --- Focus and keyboard ----------------------------------------------------------------

void Tmain_form::select_next(TControl* from, bool forward) {
    const auto n = static_cast<std::ptrdiff_t>(tab_order.size());
    const auto it = std::find(tab_order.begin(), tab_order.end(), from);
    if (it == tab_order.end() || n == 0)
        return;
    const std::ptrdiff_t start = it - tab_order.begin();
    for (std::ptrdiff_t step = 1; step < n; ++step) {
        const std::ptrdiff_t i = ((start + (forward ? step : -step)) % n + n) % n;
        TControl* candidate = tab_order[static_cast<std::size_t>(i)];
        if (candidate->CanFocus()) {
            candidate->SetFocus();
            return;
        }
    }
}

// Enter presses the default button, Calculate, wherever the focus is; on Clear it
// presses Clear. With Shift, Ctrl or Alt held it presses nothing.
void Tmain_form::enter_pressed(TShiftState shift) {
    if ((shift & (ssShift | ssCtrl | ssAlt)) != 0)
        return;
    clicked(focused() == b_clear ? b_clear : b_calc);
}
