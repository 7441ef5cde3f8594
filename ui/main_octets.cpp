// SPDX-License-Identifier: MIT
#include "main_unit.h"

#include "convert.h"
#include "text.h"

// Octet fields: each handler hands its event to the rule shared by all eight fields.

void Tmain_form::ipaddr1_on_chenge(TControl* Sender) {
    check_len(Sender);
}
void Tmain_form::ipaddr2_on_change(TControl* Sender) {
    check_len(Sender);
}
void Tmain_form::ipaddr3_on_change(TControl* Sender) {
    check_len(Sender);
}
void Tmain_form::ipaddr4_on_change(TControl* Sender) {
    check_len(Sender);
}
void Tmain_form::mask1_on_change(TControl* Sender) {
    check_len(Sender);
}
void Tmain_form::mask2_on_change(TControl* Sender) {
    check_len(Sender);
}
void Tmain_form::mask3_on_change(TControl* Sender) {
    check_len(Sender);
}
void Tmain_form::mask4_on_change(TControl* Sender) {
    check_len(Sender);
}

void Tmain_form::ipaddr1_on_key_down(TControl* Sender, std::uint16_t& Key) {
    check_arrow(Sender, Key);
}
void Tmain_form::ipaddr2_on_key_down(TControl* Sender, std::uint16_t& Key) {
    check_arrow(Sender, Key);
}
void Tmain_form::ipaddr3_on_key_down(TControl* Sender, std::uint16_t& Key) {
    check_arrow(Sender, Key);
}
void Tmain_form::ipaddr4_on_key_down(TControl* Sender, std::uint16_t& Key) {
    check_arrow(Sender, Key);
}
void Tmain_form::mask1_on_key_down(TControl* Sender, std::uint16_t& Key) {
    check_arrow(Sender, Key);
}
void Tmain_form::mask2_on_key_down(TControl* Sender, std::uint16_t& Key) {
    check_arrow(Sender, Key);
}
void Tmain_form::mask3_on_key_down(TControl* Sender, std::uint16_t& Key) {
    check_arrow(Sender, Key);
}
void Tmain_form::mask4_on_key_down(TControl* Sender, std::uint16_t& Key) {
    check_arrow(Sender, Key);
}

void Tmain_form::ipaddr1_on_key_press(TControl* Sender, char& Key) {
    check_key(Sender, Key);
}
void Tmain_form::ipaddr2_on_key_press(TControl* Sender, char& Key) {
    check_key(Sender, Key);
}
void Tmain_form::ipaddr3_on_key_press(TControl* Sender, char& Key) {
    check_key(Sender, Key);
}
void Tmain_form::ipaddr4_on_key_press(TControl* Sender, char& Key) {
    check_key(Sender, Key);
}
void Tmain_form::mask1_on_key_press(TControl* Sender, char& Key) {
    check_key(Sender, Key);
}
void Tmain_form::mask2_on_key_press(TControl* Sender, char& Key) {
    check_key(Sender, Key);
}
void Tmain_form::mask3_on_key_press(TControl* Sender, char& Key) {
    check_key(Sender, Key);
}
void Tmain_form::mask4_on_key_press(TControl* Sender, char& Key) {
    check_key(Sender, Key);
}

// --- The rules shared by the eight octet fields --------------------------------------------
//
// Each row (ipaddr1..ipaddr4, mask1..mask4) types like one address field: the focus moves on
// after the third digit or on ".", back on Backspace in an empty field, and across fields with
// Left and Right. The moves walk the window's own focus order (select_next), so they reach the
// fields that are no tab stops; they never leave a row, since no rule moves on from the last
// field of a row or back from its first.

namespace {

bool is_first_of_row(const TControl* edit) {
    const std::string_view name = edit->Name();
    return name == "ipaddr1" || name == "mask1";
}

bool is_last_of_row(const TControl* edit) {
    const std::string_view name = edit->Name();
    return name == "ipaddr4" || name == "mask4";
}

} // namespace

// On each character typed into an octet field, before the field receives it.
void Tmain_form::check_key(TControl* edit, char& key) {
    // Taken before the keystroke: the whole text, whatever part of it is selected.
    const auto count = edit->Text().size();

    if (key >= '0' && key <= '9') {
        // The digit stays in the event: the field where it was typed still inserts it at its
        // own caret after the focus has gone on (each front-end sees to that).
        if (count == 2 && !is_last_of_row(edit))
            select_next(edit, true);
        return;
    }
    if (key == '.') {
        if (count > 0 && !is_last_of_row(edit))
            select_next(edit, true);
        key = 0;
        return;
    }
    if (key == '\b') {
        if (count == 0 && !is_first_of_row(edit)) {
            select_next(edit, false);
            // Undo the select-all of entry: the caret goes after the last character, so the
            // next Backspace deletes it. The Backspace itself reaches the empty field it was
            // typed in, where it changes nothing.
            if (TControl* active = focused())
                active->SetCaret(static_cast<int>(active->Text().size()));
        }
        return;
    }
    services.Beep();
    key = 0;
}

// On each key-down in an octet field, before the field handles the key. The key is never
// consumed: the field where it was pressed still moves its own caret afterwards.
void Tmain_form::check_arrow(TControl* edit, std::uint16_t& key) {
    if (key == VK_RIGHT && !is_last_of_row(edit)) {
        if (edit->SelStart() == static_cast<int>(edit->Text().size()))
            select_next(edit, true);
    } else if (key == VK_LEFT && !is_first_of_row(edit)) {
        if (edit->SelStart() == 1 || edit->Text().empty())
            select_next(edit, false);
    }
}

// Whenever an octet field's text changes, from any source: a value above 255 becomes "255".
// Setting the text raises the change again, once; "255" then stays. Text that is not a
// number counts as 0 and stays as it is.
void Tmain_form::check_len(TControl* edit) {
    const std::u16string text = edit->Text();
    if (!text.empty() && StrToIntDef(to_utf8(text), 0) > 255)
        edit->SetText(u"255");
}
