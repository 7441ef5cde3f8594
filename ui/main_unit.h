// SPDX-License-Identifier: MIT
// Tmain_form: zumat's one window. The controls are built from the window's definition
// (main_form_def.cpp); the handlers below carry the window's behaviour.
#pragma once

#include "edit_ex.h"
#include "label.h"
#include "popup_binding.h"
#include "radio_button.h"
#include "zumat_unit.h"

#include <QPushButton>
#include <QWidget>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class Tmain_form : public QWidget {
    Q_OBJECT
public:
    explicit Tmain_form(QWidget* parent = nullptr);
    ~Tmain_form() override;

    TEditEx* ipaddr1 = nullptr;
    TEditEx* ipaddr2 = nullptr;
    TEditEx* ipaddr3 = nullptr;
    TEditEx* ipaddr4 = nullptr;
    TEditEx* mask1 = nullptr;
    TEditEx* mask2 = nullptr;
    TEditEx* mask3 = nullptr;
    TEditEx* mask4 = nullptr;
    TEditEx* masklen = nullptr;
    TEditEx* nhosts = nullptr;
    TLabel* Label1 = nullptr;
    TLabel* Label5 = nullptr;
    TLabel* Label6 = nullptr;
    TEdit* null_edit1 = nullptr;
    TEdit* null_edit2 = nullptr;
    TEdit* network_addr = nullptr;
    TEdit* broadcast_addr = nullptr;
    QPushButton* b_calc = nullptr;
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
    QPushButton* b_clear = nullptr;
    TLabel* Label7 = nullptr;
    TRadioButton* rb_mask = nullptr;
    TRadioButton* rb_masklen = nullptr;
    TRadioButton* rb_nhosts = nullptr;

    // The calculator, for tests and diagnostics; the window owns it.
    const TZumat* calculator_for_inspection() const { return calculator.get(); }

    void FormCreate(QObject* Sender);
    void main_form_on_destroy(QObject* Sender);

    void b_calcClick(QObject* Sender);
    void b_clearClick(QObject* Sender);

    void rb_maskClick(QObject* Sender);
    void rb_masklenClick(QObject* Sender);
    void rb_nhostsClick(QObject* Sender);

    // Each field's handlers are named <field>_on_<event>. "chenge" (sic) is the first
    // field's change handler's fixed name; it is not corrected, so that every reference to
    // the handler uses the one name.
    void ipaddr1_on_chenge(QObject* Sender);
    void ipaddr1_on_key_down(QObject* Sender, std::uint16_t& Key);
    void ipaddr1_on_key_press(QObject* Sender, char& Key);
    void ipaddr2_on_change(QObject* Sender);
    void ipaddr2_on_key_down(QObject* Sender, std::uint16_t& Key);
    void ipaddr2_on_key_press(QObject* Sender, char& Key);
    void ipaddr3_on_change(QObject* Sender);
    void ipaddr3_on_key_down(QObject* Sender, std::uint16_t& Key);
    void ipaddr3_on_key_press(QObject* Sender, char& Key);
    void ipaddr4_on_change(QObject* Sender);
    void ipaddr4_on_key_down(QObject* Sender, std::uint16_t& Key);
    void ipaddr4_on_key_press(QObject* Sender, char& Key);
    void mask1_on_change(QObject* Sender);
    void mask1_on_key_down(QObject* Sender, std::uint16_t& Key);
    void mask1_on_key_press(QObject* Sender, char& Key);
    void mask2_on_change(QObject* Sender);
    void mask2_on_key_down(QObject* Sender, std::uint16_t& Key);
    void mask2_on_key_press(QObject* Sender, char& Key);
    void mask3_on_change(QObject* Sender);
    void mask3_on_key_down(QObject* Sender, std::uint16_t& Key);
    void mask3_on_key_press(QObject* Sender, char& Key);
    void mask4_on_change(QObject* Sender);
    void mask4_on_key_down(QObject* Sender, std::uint16_t& Key);
    void mask4_on_key_press(QObject* Sender, char& Key);

    void check_key(TEditEx* edit, char& key);
    void check_arrow(TEditEx* edit, std::uint16_t& key);
    void check_len(TEditEx* edit);

    // Mouse-press handler of network_addr: a right press on a read-only field disables
    // the menu's Cut and Paste items, any other press enables them.
    void on_right_click(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X,
                        int Y);

    // Gives the focus to the next (or previous) control in tab order that can take it,
    // tab stop or not, wrapping around at the ends.
    void select_next(QWidget* from, bool forward);

    // Makes a control a tab stop, or one that takes the focus from a click only.
    static void set_tab_stop(QWidget* control, bool on);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // An input mode: its radio button and the first field the user fills in for it.
    struct TModeLook {
        QRadioButton* radio;
        TEditEx* field;
    };
    void apply_mode(const TModeLook& look);
    // Each mode's radio button with the handler its selection runs.
    struct TModeHandler {
        QRadioButton* radio;
        void (Tmain_form::*handler)(QObject*);
    };
    std::array<TModeHandler, 3> mode_handlers() const;

    // Building the window (main_form_build.cpp, main_menu.cpp).
    void build_controls();
    void bind_handlers();
    void build_menu();

    // The window's two key rules on controls other than the fields (main_unit.cpp).
    bool enter_with_a_modifier_on_calculate(QObject* watched, QEvent* event);
    bool arrow_key_on_a_mode_button(QObject* watched, QEvent* event);

    std::unique_ptr<TZumat> calculator;
    std::vector<QWidget*> tab_order; // every control, in the window's focus order
    TPopupBinding* menu_binding = nullptr;
};

extern Tmain_form* main_form;
