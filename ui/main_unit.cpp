// SPDX-License-Identifier: MIT
// The window's behaviour: Calculate and Clear, the input modes, the focus moves and the
// Enter key. How the window is built and wired is in main_form_build.cpp; the octet
// fields' rules are in main_octets.cpp, the context menu's in main_menu.cpp.
#include "main_unit.h"

#include "colors.h"
#include "convert.h"

#include <QKeyEvent>

#include <algorithm>

Tmain_form* main_form = nullptr;

namespace {

QString qtext(const std::string& text) {
    return QString::fromStdString(text);
}
std::string text_of(const QLineEdit* field) {
    return field->text().toStdString();
}

// A field that already shows the text is left alone: setText would also reset its caret,
// selection and undo history.
void write_text(QLineEdit* field, const QString& text) {
    if (field->text() != text)
        field->setText(text);
}

std::string join_quad(const QLineEdit* a, const QLineEdit* b, const QLineEdit* c,
                      const QLineEdit* d) {
    return text_of(a) + "." + text_of(b) + "." + text_of(c) + "." + text_of(d);
}

bool is_plain_enter(const QKeyEvent* event) {
    return (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
           !(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
}

bool is_enter(const QKeyEvent* event) {
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

} // namespace

std::array<Tmain_form::TModeHandler, 3> Tmain_form::mode_handlers() const {
    return {{{rb_mask, &Tmain_form::rb_maskClick},
             {rb_masklen, &Tmain_form::rb_masklenClick},
             {rb_nhosts, &Tmain_form::rb_nhostsClick}}};
}
void Tmain_form::FormCreate(QObject*) {
    set_tab_stop(rb_mask, false);
    set_tab_stop(rb_masklen, false);
    set_tab_stop(rb_nhosts, false);
    calculator = std::make_unique<TZumat>();
    ipaddr1->setFocus(Qt::OtherFocusReason);
}

void Tmain_form::main_form_on_destroy(QObject*) {
    calculator.reset();
}

// --- Calculate and Clear ---------------------------------------------------------------

void Tmain_form::b_calcClick(QObject*) {
    calculator->set_addr_text(join_quad(ipaddr1, ipaddr2, ipaddr3, ipaddr4));
    if (rb_mask->isChecked())
        calculator->set_mask_text(join_quad(mask1, mask2, mask3, mask4));
    else if (rb_masklen->isChecked())
        calculator->set_mask_len(static_cast<std::uint32_t>(StrToIntDef(text_of(masklen), 0)));
    else if (rb_nhosts->isChecked())
        calculator->set_host_count(StrToInt64Def(text_of(nhosts), 0));

    write_text(network_addr, qtext(calculator->network_text()));
    write_text(broadcast_addr, qtext(calculator->broadcast_text()));
    TEditEx* const mask_fields[] = {mask1, mask2, mask3, mask4};
    for (int i = 0; i < 4; ++i)
        write_text(mask_fields[i], qtext(IntToStr(calculator->mask_octet[i])));
    TEditEx* const addr_fields[] = {ipaddr1, ipaddr2, ipaddr3, ipaddr4};
    for (int i = 0; i < 4; ++i)
        write_text(addr_fields[i], qtext(IntToStr(calculator->addr_octet[i])));
    write_text(masklen, qtext(IntToStr(calculator->mask_len)));
    write_text(nhosts, qtext(IntToStr(calculator->host_count)));
}

void Tmain_form::b_clearClick(QObject*) {
    for (QLineEdit* field :
         std::initializer_list<QLineEdit*>{ipaddr1, ipaddr2, ipaddr3, ipaddr4, mask1, mask2, mask3,
                                           mask4, masklen, nhosts, network_addr, broadcast_addr})
        write_text(field, QString());
    ipaddr1->setFocus(Qt::OtherFocusReason);
}

// --- Input modes -----------------------------------------------------------------------

void Tmain_form::set_tab_stop(QWidget* control, bool on) {
    control->setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus);
}

// Every mode handler runs the same steps with the values of its own mode: the fields to
// fill in turn white and editable, the others button-face and (for the single-field
// inputs) read-only, the first field to fill in takes the focus and the Tab cycle reaches
// it. Selecting the radio button from code runs its handler once more from within step 1;
// every step sets a fixed value, so that is harmless.
void Tmain_form::apply_mode(const TModeLook& look) {
    look.radio->setChecked(true);
    masklen->setReadOnly(look.field != masklen);
    set_color(masklen, look.field == masklen ? clWhite : clBtnFace);
    nhosts->setReadOnly(look.field != nhosts);
    set_color(nhosts, look.field == nhosts ? clWhite : clBtnFace);
    const TColor netmask_row = look.field == mask1 ? clWhite : clBtnFace;
    set_color(null_edit2, netmask_row);
    for (TEditEx* field : {mask1, mask2, mask3, mask4})
        set_color(field, netmask_row);
    look.field->setFocus(Qt::OtherFocusReason);
    set_tab_stop(mask1, look.field == mask1);
    set_tab_stop(masklen, look.field == masklen);
    set_tab_stop(nhosts, look.field == nhosts);
    for (QRadioButton* rb : {rb_mask, rb_masklen, rb_nhosts})
        set_tab_stop(rb, false);
}

void Tmain_form::rb_maskClick(QObject*) {
    apply_mode({rb_mask, mask1});
}
void Tmain_form::rb_masklenClick(QObject*) {
    apply_mode({rb_masklen, masklen});
}
void Tmain_form::rb_nhostsClick(QObject*) {
    apply_mode({rb_nhosts, nhosts});
}

// The desktop's colour scheme changed while the window is open (light to dark, say, by
// the hour): the window's face and every field take their colours from the new scheme, in
// the present mode; texts, focus, selections and the mode stay as they are. A theme change
// that brings other colours changes the application's palette, which posts this event too.
bool Tmain_form::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::ApplicationPaletteChange)
        follow_color_scheme(this);
    return handled;
}

// --- Focus and keyboard ----------------------------------------------------------------

void Tmain_form::select_next(QWidget* from, bool forward) {
    const auto n = static_cast<std::ptrdiff_t>(tab_order.size());
    const auto it = std::find(tab_order.begin(), tab_order.end(), from);
    if (it == tab_order.end() || n == 0)
        return;
    const std::ptrdiff_t start = it - tab_order.begin();
    for (std::ptrdiff_t step = 1; step < n; ++step) {
        const std::ptrdiff_t i = ((start + (forward ? step : -step)) % n + n) % n;
        QWidget* candidate = tab_order[static_cast<std::size_t>(i)];
        if (candidate->isVisibleTo(this) && candidate->isEnabled() &&
            candidate->focusPolicy() != Qt::NoFocus) {
            candidate->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

// Enter presses the default button, Calculate, wherever the focus is; on Clear it
// presses Clear. Fields and radio buttons pass Enter up to the window.
void Tmain_form::keyPressEvent(QKeyEvent* event) {
    if (is_plain_enter(event)) {
        (focusWidget() == b_clear ? b_clear : b_calc)->click();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool Tmain_form::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && (enter_with_a_modifier_on_calculate(watched, event) ||
                                              arrow_key_on_a_mode_button(watched, event)))
        return true;
    return QWidget::eventFilter(watched, event);
}

// The default button clicks itself on Enter; with a modifier held, Enter does nothing.
bool Tmain_form::enter_with_a_modifier_on_calculate(QObject* watched, QEvent* event) {
    const auto* key = static_cast<QKeyEvent*>(event);
    return watched == b_calc && is_enter(key) && !is_plain_enter(key);
}

// An arrow key on a radio button selects the next mode, and Qt then moves the focus onto
// that radio button, after its handler had given the focus to the mode's field. Let Qt
// act, then run the selected mode's handler again so that its field has the focus.
bool Tmain_form::arrow_key_on_a_mode_button(QObject* watched, QEvent* event) {
    const bool is_radio = watched == rb_mask || watched == rb_masklen || watched == rb_nhosts;
    switch (static_cast<QKeyEvent*>(event)->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        break;
    default:
        return false;
    }
    if (!is_radio)
        return false;
    const bool was_masklen = rb_masklen->isChecked();
    const bool was_nhosts = rb_nhosts->isChecked();
    watched->event(event);
    if (rb_masklen->isChecked() != was_masklen || rb_nhosts->isChecked() != was_nhosts) {
        for (const auto& [radio, handler] : mode_handlers())
            if (radio->isChecked())
                (this->*handler)(radio);
    }
    return true;
}
