// SPDX-License-Identifier: MIT
#include "main_unit.h"

#include "beep.h"
#include "convert.h"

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
// Each row (ipaddr1..ipaddr4, mask1..mask4) types like one address field: the focus moves on
// after the third digit or on ".", back on Backspace in an empty field, and across fields with
// Left and Right. The moves walk the window's own focus order (select_next), so they reach the
// fields that are no tab stops; they never leave a row, since no rule moves on from the last
// field of a row or back from its first.

namespace {

bool is_first_of_row(const TEditEx* edit) {
    const QString name = edit->objectName();
    return name == u"ipaddr1" || name == u"mask1";
}

bool is_last_of_row(const TEditEx* edit) {
    const QString name = edit->objectName();
    return name == u"ipaddr4" || name == u"mask4";
}

} // namespace

// On each character typed into an octet field, before the field receives it.
void Tmain_form::check_key(TEditEx* edit, char& key) {
    // Taken before the keystroke: the whole text, whatever part of it is selected.
    const auto count = edit->text().size();

    if (key >= '0' && key <= '9') {
        // The digit stays in the event: the field where it was typed still inserts it at its
        // own caret after the focus has gone on (TEdit sees to that).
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
    if (key == TEdit::VK_RIGHT && !is_last_of_row(edit)) {
        if (edit->SelStart() == edit->text().size())
            select_next(edit, true);
    } else if (key == TEdit::VK_LEFT && !is_first_of_row(edit)) {
        if (edit->SelStart() == 1 || edit->text().isEmpty())
            select_next(edit, false);
    }
}

// Whenever an octet field's text changes, from any source: a value above 255 becomes "255".
// Setting the text raises the change again, once; "255" then stays. Text that is not a
// number counts as 0 and stays as it is.
void Tmain_form::check_len(TEditEx* edit) {
    const QString text = edit->text();
    if (!text.isEmpty() && StrToIntDef(text.toStdString(), 0) > 255)
        edit->setText(QStringLiteral("255"));
}
