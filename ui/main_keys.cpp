/*
 * Takes the change, key-down and key-press events of the eight octet fields to three shared
 * methods, check_len, check_arrow and check_key. bind_handlers connects each field to its own
 * three handlers and passes the field itself as Sender, which the handler casts back to TEditEx.
 * Keys travel by reference through the whole chain, so a shared method sees the caller's own
 * variable. The handlers keep no state, and a field is told apart by its pointer alone.
 */
#include "main_unit.h"

// Octet fields: each handler hands its event to the rule shared by all eight fields.

void Tmain_form::ipaddr1_on_chenge(QObject* Sender) {
    // qobject_cast gives null for an object of another class, so a caller other than bind_handlers
    // has to pass a TEditEx as well.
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
    // This runs on textChanged, which QLineEdit also emits for a text the program sets, not only
    // for typing.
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
    // Key is a 16-bit key code here, while the key-press handlers get a char.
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
    // As in the other handlers, the row in bind_handlers ties this one to its field; nothing here
    // checks that Sender is mask1.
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

// The typing rules of the octet rows are not written yet: every key is left to the field.
void Tmain_form::check_key(TEditEx*, char&) {}
void Tmain_form::check_arrow(TEditEx*, std::uint16_t&) {}
void Tmain_form::check_len(TEditEx*) {}
