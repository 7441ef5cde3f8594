// SPDX-License-Identifier: MIT
#include "main_unit.h"

#include "beep.h"
#include "convert.h"

#include <algorithm>
#include <iterator>

// Octet fields: each handler hands its event to the rule shared by all eight fields.

void Tmain_form::ipaddr1_on_chenge(QObject* Sender) {
    check_len(qobject_cast<TEditEx*>(Sender));
}
void Tmain_form::ipaddr2_on_change(QObject* Sender) {
    check_len(qobject_cast<TEditEx*>(Sender));
}
void Tmain_form::ipaddr3_on_change(QObject* Sender) {
    check_len(qobject_cast<TEditEx*>(Sender));
}
void Tmain_form::ipaddr4_on_change(QObject* Sender) {
    check_len(qobject_cast<TEditEx*>(Sender));
}
void Tmain_form::mask1_on_change(QObject* Sender) {
    check_len(qobject_cast<TEditEx*>(Sender));
}
void Tmain_form::mask2_on_change(QObject* Sender) {
    check_len(qobject_cast<TEditEx*>(Sender));
}
void Tmain_form::mask3_on_change(QObject* Sender) {
    check_len(qobject_cast<TEditEx*>(Sender));
}
void Tmain_form::mask4_on_change(QObject* Sender) {
    check_len(qobject_cast<TEditEx*>(Sender));
}

void Tmain_form::ipaddr1_on_key_down(QObject* Sender, std::uint16_t& Key) {
    check_arrow(qobject_cast<TEditEx*>(Sender), Key);
}
void Tmain_form::ipaddr2_on_key_down(QObject* Sender, std::uint16_t& Key) {
    check_arrow(qobject_cast<TEditEx*>(Sender), Key);
}
void Tmain_form::ipaddr3_on_key_down(QObject* Sender, std::uint16_t& Key) {
    check_arrow(qobject_cast<TEditEx*>(Sender), Key);
}
void Tmain_form::ipaddr4_on_key_down(QObject* Sender, std::uint16_t& Key) {
    check_arrow(qobject_cast<TEditEx*>(Sender), Key);
}
void Tmain_form::mask1_on_key_down(QObject* Sender, std::uint16_t& Key) {
    check_arrow(qobject_cast<TEditEx*>(Sender), Key);
}
void Tmain_form::mask2_on_key_down(QObject* Sender, std::uint16_t& Key) {
    check_arrow(qobject_cast<TEditEx*>(Sender), Key);
}
void Tmain_form::mask3_on_key_down(QObject* Sender, std::uint16_t& Key) {
    check_arrow(qobject_cast<TEditEx*>(Sender), Key);
}
void Tmain_form::mask4_on_key_down(QObject* Sender, std::uint16_t& Key) {
    check_arrow(qobject_cast<TEditEx*>(Sender), Key);
}

void Tmain_form::ipaddr1_on_key_press(QObject* Sender, char& Key) {
    check_key(qobject_cast<TEditEx*>(Sender), Key);
}
void Tmain_form::ipaddr2_on_key_press(QObject* Sender, char& Key) {
    check_key(qobject_cast<TEditEx*>(Sender), Key);
}
void Tmain_form::ipaddr3_on_key_press(QObject* Sender, char& Key) {
    check_key(qobject_cast<TEditEx*>(Sender), Key);
}
void Tmain_form::ipaddr4_on_key_press(QObject* Sender, char& Key) {
    check_key(qobject_cast<TEditEx*>(Sender), Key);
}
void Tmain_form::mask1_on_key_press(QObject* Sender, char& Key) {
    check_key(qobject_cast<TEditEx*>(Sender), Key);
}
void Tmain_form::mask2_on_key_press(QObject* Sender, char& Key) {
    check_key(qobject_cast<TEditEx*>(Sender), Key);
}
void Tmain_form::mask3_on_key_press(QObject* Sender, char& Key) {
    check_key(qobject_cast<TEditEx*>(Sender), Key);
}
void Tmain_form::mask4_on_key_press(QObject* Sender, char& Key) {
    check_key(qobject_cast<TEditEx*>(Sender), Key);
}

// --- The rules shared by the eight octet fields --------------------------------------------
//
// Each row (octet_rows: ipaddr1..ipaddr4, mask1..mask4) types like one address field: the
// focus moves on after the third digit or on ".", back on Backspace in an empty field, and
// across fields with Left and Right. The moves go to the next or previous field of the row,
// tab stop or not; they never leave a row, since no rule moves on from the last field of a
// row or back from its first.

std::array<std::array<TEditEx*, 4>, 2> Tmain_form::octet_rows() const {
    return {{{ipaddr1, ipaddr2, ipaddr3, ipaddr4}, {mask1, mask2, mask3, mask4}}};
}

// The field of the same row `step` places on from the field, or nullptr past either end.
TEditEx* Tmain_form::in_row(const TEditEx* edit, int step) const {
    for (const auto& row : octet_rows()) {
        const auto at = std::find(row.begin(), row.end(), edit);
        if (at == row.end())
            continue;
        const auto to = (at - row.begin()) + step;
        return to >= 0 && to < std::ssize(row) ? row[static_cast<std::size_t>(to)] : nullptr;
    }
    return nullptr;
}

bool Tmain_form::move_in_row(const TEditEx* edit, int step) {
    TEditEx* to = in_row(edit, step);
    if (to != nullptr)
        to->setFocus(Qt::OtherFocusReason);
    return to != nullptr;
}

// On each character typed into an octet field, before the field receives it.
void Tmain_form::check_key(TEditEx* edit, char& key) {
    // Taken before the keystroke: the whole text, whatever part of it is selected.
    const auto count = edit->text().size();

    if (key >= '0' && key <= '9') {
        // The digit stays in the event: the field where it was typed still inserts it at its
        // own caret after the focus has gone on (TEdit sees to that).
        if (count == 2)
            move_in_row(edit, 1);
        return;
    }
    if (key == '.') {
        if (count > 0)
            move_in_row(edit, 1);
        key = 0;
        return;
    }
    if (key == '\b') {
        if (count == 0 && move_in_row(edit, -1)) {
            // Undo the select-all of entry: the caret goes after the last character, so the
            // next Backspace deletes it. The Backspace itself reaches the empty field it was
            // typed in, where it changes nothing.
            if (auto* active = qobject_cast<QLineEdit*>(focusWidget()))
                active->setCursorPosition(static_cast<int>(active->text().size()));
        }
        return;
    }
    system_beep();
    key = 0;
}

// On each key-down in an octet field, before the field handles the key. The key is never
// consumed: the field where it was pressed still moves its own caret afterwards.
void Tmain_form::check_arrow(TEditEx* edit, std::uint16_t& key) {
    if (key == TEdit::VK_RIGHT && edit->SelStart() == edit->text().size())
        move_in_row(edit, 1);
    else if (key == TEdit::VK_LEFT && (edit->SelStart() == 1 || edit->text().isEmpty()))
        move_in_row(edit, -1);
}

// Whenever an octet field's text changes, from any source: a value above 255 becomes "255".
// Setting the text raises the change again, once; "255" then stays. Text that is not a
// number counts as 0 and stays as it is.
void Tmain_form::check_len(TEditEx* edit) {
    const QString text = edit->text();
    if (!text.isEmpty() && StrToIntDef(text.toStdString(), 0) > 255)
        edit->setText(QStringLiteral("255"));
}
