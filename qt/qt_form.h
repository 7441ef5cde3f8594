// SPDX-License-Identifier: MIT
// TQtForm: the window of the Qt front-end. It makes a widget for every control of the
// window's definition (main_form_def.h), gives the window's logic (Tmain_form) a TControl
// over each, and hands every event of a widget to the logic; it decides no rule itself.
// The widgets keep the controls' names, as members here and as their objectName.
#pragma once

#include "label.h"
#include "main_unit.h"
#include "popup_binding.h"
#include "qt_edit_ex.h"
#include "radio_button.h"

#include <QPushButton>
#include <QWidget>

#include <memory>
#include <vector>

class TQtControl;
struct TControlDef;

class TQtForm : public QWidget, private TWindowServices {
    Q_OBJECT
public:
    explicit TQtForm(QWidget* parent = nullptr);
    ~TQtForm() override;

    // The window's rules, for tests and diagnostics.
    Tmain_form& logic() { return form; }
    const TZumat* calculator_for_inspection() const { return form.calculator_for_inspection(); }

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
    TLabel* Label7 = nullptr;
    TEdit* null_edit1 = nullptr;
    TEdit* null_edit2 = nullptr;
    TEdit* network_addr = nullptr;
    TEdit* broadcast_addr = nullptr;
    QPushButton* b_calc = nullptr;
    QPushButton* b_clear = nullptr;
    TRadioButton* rb_mask = nullptr;
    TRadioButton* rb_masklen = nullptr;
    TRadioButton* rb_nhosts = nullptr;
    QMenu* main_menu = nullptr;
    QAction* m_undo = nullptr;
    QAction* m_sep2 = nullptr;
    QAction* m_copy = nullptr;
    QAction* m_cut = nullptr;
    QAction* m_paste = nullptr;
    QAction* m_sep = nullptr;
    QAction* m_selall = nullptr;

    // The logic's control over a widget of the window, or nullptr.
    TControl* control_of(const QObject* widget) const;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // TWindowServices
    void Beep() override;
    bool ClipboardHasText() override;
    std::u16string ClipboardText() override;
    void PasteRequested() override;
    void ShowMenuItemEnabled(int item, bool enabled) override;

    void build_window();
    QWidget* create_control(const TControlDef& def);
    void build_menu();
    void bind_events();

    bool enter_with_a_modifier_on_calculate(QObject* watched, QEvent* event);
    bool arrow_key_on_a_mode_button(QObject* watched, QEvent* event);

    Tmain_form form;
    std::vector<std::unique_ptr<TQtControl>> controls;
    TPopupBinding* menu_binding = nullptr;
};
