// SPDX-License-Identifier: MIT
// Tmain_form: zumat's one window, its rules written once for every front-end. A front-end
// makes the controls of the window's definition (main_form_def.h), stores each in its
// member, then calls created(); from then on it hands each event of a control to the
// window (changed, key_down, key_press, clicked, mouse_down) and the window's keys
// (enter_pressed, shortcut, the context menu) to the calls below, and the handlers reach
// the controls through TControl.
#pragma once

#include "control.h"
#include "edit_commands.h"
#include "zumat_unit.h"

#include <cstdint>
#include <memory>
#include <vector>

class Tmain_form {
public:
    explicit Tmain_form(TWindowServices& services);
    ~Tmain_form();
    Tmain_form(const Tmain_form&) = delete;
    Tmain_form& operator=(const Tmain_form&) = delete;

    TControl* ipaddr1 = nullptr;
    TControl* ipaddr2 = nullptr;
    TControl* ipaddr3 = nullptr;
    TControl* ipaddr4 = nullptr;
    TControl* mask1 = nullptr;
    TControl* mask2 = nullptr;
    TControl* mask3 = nullptr;
    TControl* mask4 = nullptr;
    TControl* masklen = nullptr;
    TControl* nhosts = nullptr;
    TControl* Label1 = nullptr;
    TControl* Label5 = nullptr;
    TControl* Label6 = nullptr;
    TControl* null_edit1 = nullptr;
    TControl* null_edit2 = nullptr;
    TControl* network_addr = nullptr;
    TControl* broadcast_addr = nullptr;
    TControl* b_calc = nullptr;
    TPopupMenu* main_menu = nullptr;
    TMenuItem* m_copy = nullptr;
    TMenuItem* m_paste = nullptr;
    TMenuItem* m_sep = nullptr;
    TMenuItem* m_selall = nullptr;
    TActionList* ActionList1 = nullptr;
    TEditCopy* EditCopy = nullptr;
    TEditPaste* EditPaste = nullptr;
    TEditSelectAll* EditSelectAll = nullptr;
    TEditCut* EditCut = nullptr;
    TMenuItem* m_cut = nullptr;
    TEditUndo* EditUndo = nullptr;
    TMenuItem* m_sep2 = nullptr;
    TMenuItem* m_undo = nullptr;
    TControl* b_clear = nullptr;
    TControl* Label7 = nullptr;
    TControl* rb_mask = nullptr;
    TControl* rb_masklen = nullptr;
    TControl* rb_nhosts = nullptr;

    // --- From the front-end --------------------------------------------------------------
    // Every member holds its control: the window takes its focus order from the definition
    // and runs FormCreate.
    void created();
    // A control's events; each runs the handler the definition binds to it, if any.
    void changed(TControl* control);
    void key_down(TControl* control, std::uint16_t& key);
    void key_press(TControl* control, char& key);
    void clicked(TControl* control);
    void mouse_down(TControl* control, TMouseButton button, TShiftState shift, int x, int y);
    // Enter, wherever the focus is: with no modifier held it presses the default button,
    // Calculate, or Clear when Clear has the focus.
    void enter_pressed(TShiftState shift);
    // A key of the edit commands (a stored shortcut, edit_command_keys.h) pressed on a
    // control: in a field that carries the menu every command is recomputed for it and the
    // key's command runs if the menu offers it; on any other control the command is
    // recomputed without a target. Returns whether the key was the commands' (it then never
    // reaches the field).
    bool shortcut(TControl* control, int shortcut);
    // The context menu is about to open over a field that carries it: every command is
    // recomputed for that field.
    void menu_opening(TControl* field);
    // An item of the context menu was chosen (its index in the menu): its command runs on
    // the focused field, if the recomputation allows.
    void menu_item_chosen(int index);
    // Whether the field carries the context menu.
    static bool has_menu(const TControl* control);

    // The control with the focus, or nullptr.
    TControl* focused() const;

    // The calculator, for tests and diagnostics; the window owns it.
    const TZumat* calculator_for_inspection() const { return calculator.get(); }

    // --- The window's handlers -----------------------------------------------------------
    void FormCreate(TControl* Sender);
    void main_form_on_destroy(TControl* Sender);

    void b_calcClick(TControl* Sender);
    void b_clearClick(TControl* Sender);

    void rb_maskClick(TControl* Sender);
    void rb_masklenClick(TControl* Sender);
    void rb_nhostsClick(TControl* Sender);

    // Each field's handlers are named <field>_on_<event>. "chenge" (sic) is the first
    // field's change handler's fixed name; it is not corrected, so that every reference to
    // the handler uses the one name.
    void ipaddr1_on_chenge(TControl* Sender);
    void ipaddr1_on_key_down(TControl* Sender, std::uint16_t& Key);
    void ipaddr1_on_key_press(TControl* Sender, char& Key);
    void ipaddr2_on_change(TControl* Sender);
    void ipaddr2_on_key_down(TControl* Sender, std::uint16_t& Key);
    void ipaddr2_on_key_press(TControl* Sender, char& Key);
    void ipaddr3_on_change(TControl* Sender);
    void ipaddr3_on_key_down(TControl* Sender, std::uint16_t& Key);
    void ipaddr3_on_key_press(TControl* Sender, char& Key);
    void ipaddr4_on_change(TControl* Sender);
    void ipaddr4_on_key_down(TControl* Sender, std::uint16_t& Key);
    void ipaddr4_on_key_press(TControl* Sender, char& Key);
    void mask1_on_change(TControl* Sender);
    void mask1_on_key_down(TControl* Sender, std::uint16_t& Key);
    void mask1_on_key_press(TControl* Sender, char& Key);
    void mask2_on_change(TControl* Sender);
    void mask2_on_key_down(TControl* Sender, std::uint16_t& Key);
    void mask2_on_key_press(TControl* Sender, char& Key);
    void mask3_on_change(TControl* Sender);
    void mask3_on_key_down(TControl* Sender, std::uint16_t& Key);
    void mask3_on_key_press(TControl* Sender, char& Key);
    void mask4_on_change(TControl* Sender);
    void mask4_on_key_down(TControl* Sender, std::uint16_t& Key);
    void mask4_on_key_press(TControl* Sender, char& Key);

    void check_key(TControl* edit, char& key);
    void check_arrow(TControl* edit, std::uint16_t& key);
    void check_len(TControl* edit);

    // Mouse-press handler of network_addr: a right press on a read-only field disables
    // the menu's Cut and Paste items, any other press enables them.
    void on_right_click(TControl* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);

    // Gives the focus to the next (or previous) control in tab order that can take it,
    // tab stop or not, wrapping around at the ends.
    void select_next(TControl* from, bool forward);

private:
    // An input mode: its radio button and the first field the user fills in for it.
    struct TModeLook {
        TControl* radio;
        TControl* field;
    };
    void apply_mode(const TModeLook& look);
    void build_commands();

    TWindowServices& services;
    std::unique_ptr<TZumat> calculator;
    std::vector<TControl*> tab_order; // the focusable controls, in the window's focus order

    // The command list, its commands and the menu, which the members above point into.
    std::unique_ptr<TActionList> commands;
    std::vector<std::unique_ptr<TEditAction>> command_objects;
    TPopupMenu menu;
};

extern Tmain_form* main_form;
