// SPDX-License-Identifier: MIT
// The Qt front-end's window: its widgets from the window's definition, the window's own
// settings and font, the TControl each widget is to the window's logic, and the way every
// widget event reaches the logic.
#include "qt_form.h"

#include "beep.h"
#include "clipboard_text.h"
#include "colors.h"
#include "edit_command_keys.h"
#include "icon_name.h"
#include "japanese_face.h"
#include "main_form_def.h"
#include "text_fit.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QKeyEvent>

#include <algorithm>

// --- The logic's view of a widget ---------------------------------------------------------

class TQtControl final : public TControl {
public:
    TQtControl(const TControlDef& def, QWidget* widget)
        : def_(def), widget_(widget), edit_(qobject_cast<TEdit*>(widget)),
          button_(qobject_cast<QAbstractButton*>(widget)) {}

    QWidget* widget() const { return widget_; }

    std::string_view Name() const override { return def_.name; }

    bool Focused() const override { return widget_->hasFocus(); }
    void SetFocus() override { widget_->setFocus(Qt::OtherFocusReason); }
    bool CanFocus() const override {
        return widget_->isVisibleTo(widget_->window()) && widget_->isEnabled() &&
               widget_->focusPolicy() != Qt::NoFocus;
    }
    void SetTabStop(bool on) override {
        widget_->setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus);
    }

    std::u16string Text() const override {
        if (edit_ == nullptr)
            return {};
        return edit_->text().toStdU16String();
    }
    void SetText(std::u16string_view text) override {
        if (edit_ != nullptr)
            edit_->setText(QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())));
    }
    int SelStart() const override { return edit_ != nullptr ? edit_->SelStart() : 0; }
    int SelLength() const override {
        return edit_ != nullptr ? static_cast<int>(edit_->selectedText().size()) : 0;
    }
    void SetCaret(int at) override {
        if (edit_ != nullptr)
            edit_->setCursorPosition(at);
    }
    void SelectAll() override {
        if (edit_ != nullptr)
            edit_->selectAll();
    }
    bool ReadOnly() const override { return edit_ != nullptr && edit_->isReadOnly(); }
    void SetReadOnly(bool on) override {
        if (edit_ != nullptr)
            edit_->setReadOnly(on);
    }
    int MaxLength() const override { return def_.max_length; }
    void SetColor(TColor color) override { set_color(widget_, color); }
    bool CanUndo() const override { return edit_ != nullptr && edit_->CanUndo(); }
    void Undo() override {
        if (edit_ != nullptr)
            edit_->Undo();
    }
    void CopyToClipboard() override {
        if (edit_ != nullptr)
            edit_->copy();
    }
    void ReplaceSelection(std::u16string_view text) override {
        if (edit_ != nullptr)
            edit_->ReplaceSelection(
                QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())));
    }

    bool Checked() const override { return button_ != nullptr && button_->isChecked(); }
    void SetChecked() override {
        // An auto-exclusive radio button unchecks the others of its group, and announces a
        // new check with toggled(true), which the window hands to the logic as the click.
        if (button_ != nullptr)
            button_->setChecked(true);
    }

private:
    const TControlDef& def_;
    QWidget* widget_;
    TEdit* edit_;
    QAbstractButton* button_;
};

namespace {

// A plain QWidget reads as a filler to a screen reader; the window reads as a frame,
// named by its title (by its icon name while minimised).
QAccessibleInterface* window_accessible(const QString& class_name, QObject* object) {
    if (class_name == QLatin1String(TQtForm::staticMetaObject.className()) &&
        object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    return nullptr;
}

// The font a menu takes from the desktop, as it was before the first window made its own
// font the application's; every property set, so that it resolves to nothing else.
const QFont& desktop_menu_font() {
    static const QFont font = [] {
        QFont menu = QApplication::font("QMenu");
        menu.setResolveMask(QFont::AllPropertiesResolved);
        return menu;
    }();
    return font;
}

TMouseButton mouse_button(Qt::MouseButton button) {
    switch (button) {
    case Qt::RightButton:
        return mbRight;
    case Qt::MiddleButton:
        return mbMiddle;
    default:
        return mbLeft;
    }
}

TShiftState shift_state(Qt::KeyboardModifiers modifiers) {
    int state = 0;
    if (modifiers & Qt::ShiftModifier)
        state |= ssShift;
    if (modifiers & Qt::AltModifier)
        state |= ssAlt;
    if (modifiers & Qt::ControlModifier)
        state |= ssCtrl;
    return static_cast<TShiftState>(state);
}

bool is_enter(const QKeyEvent* event) {
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

// The widget member of the Qt window that holds a control of that name.
template <class Widget>
void store(QWidget* widget, const char* name, const char* wanted, Widget*& member) {
    if (std::string_view(name) == wanted)
        member = static_cast<Widget*>(widget);
}

} // namespace

// --- Building the window ---------------------------------------------------------------------

TQtForm::TQtForm(QWidget* parent) : QWidget(parent), form(*this) {
    [[maybe_unused]] static const bool factory_installed =
        (QAccessible::installFactory(window_accessible), true);
    build_window();
    build_menu();
    bind_events();
    main_menu->setFont(desktop_menu_font());
    form.created();
}

TQtForm::~TQtForm() {
    // The logic's controls go first: nothing may reach a widget the window is destroying.
    form.main_form_on_destroy(nullptr);
    for (const TControlDef& def : main_form_def.controls)
        form.*def.member = nullptr;
}

void TQtForm::build_window() {
    const TFormDef& def = main_form_def;
    setWindowTitle(QString::fromUtf8(def.caption));
    keep_icon_name(this, QString::fromUtf8(def.caption)); // what task bars show once minimised
    // A fixed size alone still gets the sizing frame on Windows; the dialog-frame hint gives
    // the single border there (X11's platform ignores it: the size hints say it all).
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(def.client_width, def.client_height);

    const QString face = QString::fromUtf8(def.font_face);
    QFont::insertSubstitutions(face, japanese_face_substitutes());
    // Name an installed face straight away: for a face that is not installed Qt asks
    // fontconfig for a fallback list on every script the window writes in, which costs
    // as much as drawing the whole window. The installed families are looked up in Qt's
    // own list; QFontDatabase::hasFamily would first have fontconfig resolve each name
    // through its whole configuration.
    const QStringList installed = QFontDatabase::families();
    QString family = face;
    for (const QString& candidate : QStringList{face} + QFont::substitutes(face)) {
        const auto found = std::find_if(installed.begin(), installed.end(), [&](const QString& f) {
            return f.compare(candidate, Qt::CaseInsensitive) == 0;
        });
        if (found != installed.end()) {
            family = *found; // as the font spells it (QFont keeps substitutes lower case)
            break;
        }
    }
    QFont font(family);
    font.setPixelSize(def.font_pixel_size);
    // What the window's font resolves to anyway: the desktop's font with this face and size.
    font = font.resolve(QApplication::font());
    // Every control takes the window's font, but a QLineEdit first lays out its empty text
    // in the application's font, which would load a second font just for that. Make the
    // window's font the application's before any control exists. The context menu, a
    // window of its own, keeps the desktop's font (the constructor gives it back to it).
    desktop_menu_font();
    QApplication::setFont(font);
    setFont(font);
    set_window_color(this, clBtnFace);

    std::vector<std::pair<int, QWidget*>> focus_order;
    for (const TControlDef& control : def.controls) {
        QWidget* widget = create_control(control);
        if (control.tab_position >= 0)
            focus_order.emplace_back(control.tab_position, widget);
    }
    // A caption names its field for a screen reader. Without a '&' in the caption a buddy
    // adds no access key, and a click on the caption still does what it did.
    for (const TControlDef& control : def.controls) {
        if (*control.buddy != '\0')
            static_cast<QLabel*>(findChild<QWidget*>(QString::fromUtf8(control.name)))
                ->setBuddy(findChild<QWidget*>(QString::fromUtf8(control.buddy)));
    }
    std::sort(focus_order.begin(), focus_order.end());
    for (std::size_t i = 1; i < focus_order.size(); ++i)
        setTabOrder(focus_order[i - 1].second, focus_order[i].second);
}

// Makes one control as its definition says, and the logic's TControl over it.
QWidget* TQtForm::create_control(const TControlDef& def) {
    QWidget* control = nullptr;
    const QString caption = QString::fromUtf8(def.caption);
    switch (def.kind) {
    case TControlKind::Label: {
        auto* label = new TLabel(caption, this);
        connect(label, &TLabel::clicked, this, [this, label] { form.clicked(control_of(label)); });
        control = label;
        break;
    }
    case TControlKind::Button: {
        auto* button = new QPushButton(caption, this);
        button->setDefault(def.is_default);
        connect(button, &QPushButton::clicked, this,
                [this, button] { form.clicked(control_of(button)); });
        control = button;
        break;
    }
    case TControlKind::RadioButton: {
        auto* radio = new TRadioButton(caption, this);
        radio->setChecked(def.checked);
        connect(radio, &QRadioButton::toggled, this, [this, radio](bool on) {
            if (on)
                form.clicked(control_of(radio));
        });
        control = radio;
        break;
    }
    case TControlKind::Edit:
    case TControlKind::EditEx: {
        TEdit* edit = nullptr;
        if (def.kind == TControlKind::EditEx) {
            auto* edit_ex = new TEditEx(this);
            edit_ex->SetProps(def.ex);
            edit = edit_ex;
        } else {
            edit = new TEdit(this);
        }
        edit->setFrame(def.framed);
        // A field without a frame lies on a frame field of its own colour. Filling its
        // own background in that colour makes it opaque, and Qt stops repainting the
        // frame field under it on every keystroke; the pixels stay the same.
        edit->setAutoFillBackground(!def.framed);
        if (def.max_length > 0)
            edit->setMaxLength(def.max_length);
        edit->setReadOnly(def.read_only);
        edit->setEnabled(def.enabled);
        edit->SetImeMode(imDisable);
        set_color(edit, def.color);
        control = edit;
        break;
    }
    }
    control->setObjectName(QString::fromUtf8(def.name));
    control->setGeometry(def.left, def.top, def.width, def.height);
    if (def.tab_position >= 0)
        control->setFocusPolicy(def.tab_stop ? Qt::StrongFocus : Qt::ClickFocus);
    if (auto* edit = qobject_cast<QLineEdit*>(control); edit && *def.widest != '\0')
        fit_text(edit, QString::fromUtf8(def.widest));
    if (*def.accessible_name != '\0')
        control->setAccessibleName(QString::fromUtf8(def.accessible_name));
    if (*def.description != '\0')
        control->setAccessibleDescription(QString::fromUtf8(def.description));

    auto adapter = std::make_unique<TQtControl>(def, control);
    form.*def.member = adapter.get();
    controls.push_back(std::move(adapter));

    store(control, def.name, "ipaddr1", ipaddr1);
    store(control, def.name, "ipaddr2", ipaddr2);
    store(control, def.name, "ipaddr3", ipaddr3);
    store(control, def.name, "ipaddr4", ipaddr4);
    store(control, def.name, "mask1", mask1);
    store(control, def.name, "mask2", mask2);
    store(control, def.name, "mask3", mask3);
    store(control, def.name, "mask4", mask4);
    store(control, def.name, "masklen", masklen);
    store(control, def.name, "nhosts", nhosts);
    store(control, def.name, "Label1", Label1);
    store(control, def.name, "Label5", Label5);
    store(control, def.name, "Label6", Label6);
    store(control, def.name, "Label7", Label7);
    store(control, def.name, "null_edit1", null_edit1);
    store(control, def.name, "null_edit2", null_edit2);
    store(control, def.name, "network_addr", network_addr);
    store(control, def.name, "broadcast_addr", broadcast_addr);
    store(control, def.name, "b_calc", b_calc);
    store(control, def.name, "b_clear", b_clear);
    store(control, def.name, "rb_mask", rb_mask);
    store(control, def.name, "rb_masklen", rb_masklen);
    store(control, def.name, "rb_nhosts", rb_nhosts);
    return control;
}

void TQtForm::build_menu() {
    const TFormDef& def = main_form_def;
    main_menu = new QMenu(this);
    main_menu->setObjectName(QString::fromUtf8(def.menu));
    for (const TMenuItem& item : form.main_menu->items) {
        auto* action = new QAction(main_menu);
        action->setObjectName(QString::fromStdString(item.Name));
        if (item.command != nullptr) {
            const std::string shortcut = ShortCutToText(item.command->ShortCut);
            // A menu draws the text after the tab at the right, as the shortcut's name. The
            // shortcut itself is not registered with Qt: the popup binding takes the keys.
            action->setText(QString::fromStdString(shortcut.empty()
                                                       ? item.command->Caption
                                                       : item.command->Caption + '\t' + shortcut));
            action->setEnabled(form.ActionList1->offered(item.command));
            connect(action, &QAction::triggered, this,
                    [this, index = item.index] { form.menu_item_chosen(index); });
        } else {
            action->setSeparator(true);
        }
        main_menu->addAction(action);
        const std::string& name = item.Name;
        if (name == "m_undo")
            m_undo = action;
        else if (name == "m_sep2")
            m_sep2 = action;
        else if (name == "m_copy")
            m_copy = action;
        else if (name == "m_cut")
            m_cut = action;
        else if (name == "m_paste")
            m_paste = action;
        else if (name == "m_sep")
            m_sep = action;
        else if (name == "m_selall")
            m_selall = action;
    }

    menu_binding = new TPopupBinding(main_menu, this);
    for (const TControlDef& control : def.controls) {
        QWidget* widget = findChild<QWidget*>(QString::fromUtf8(control.name));
        if (control.has_menu)
            menu_binding->attach(static_cast<QLineEdit*>(widget));
        else if (control.kind == TControlKind::Button || control.kind == TControlKind::RadioButton)
            menu_binding->attach_bystander(widget);
    }
    menu_binding->on_shortcut = [this](QWidget* control, int shortcut) {
        return form.shortcut(control_of(control), shortcut);
    };
    menu_binding->on_opening = [this](QLineEdit* field) {
        form.menu_opening(control_of(field));
    };
}

void TQtForm::bind_events() {
    for (const auto& control : controls) {
        auto* edit = qobject_cast<TEdit*>(control->widget());
        if (edit == nullptr)
            continue;
        TControl* logic_control = control.get();
        // After the field's own change slot, which its constructor connected first: a text
        // the change rule writes is then a text written by the program (see TEdit).
        connect(edit, &QLineEdit::textChanged, this,
                [this, logic_control] { form.changed(logic_control); });
        edit->OnKeyDown = [this, logic_control](TEdit&, std::uint16_t& key) {
            form.key_down(logic_control, key);
        };
        edit->OnKeyPress = [this, logic_control](TEdit&, char& key) {
            form.key_press(logic_control, key);
        };
        edit->OnPasteText = [logic_control](TEdit&, const QString& text) {
            paste_into(*logic_control, text.toStdU16String());
        };
        edit->OnMouseDown = [this, logic_control](TEdit&, Qt::MouseButton button,
                                                  Qt::KeyboardModifiers shift, int x, int y) {
            form.mouse_down(logic_control, mouse_button(button), shift_state(shift), x, y);
        };
    }
    b_calc->installEventFilter(this);
    for (QRadioButton* rb : {rb_mask, rb_masklen, rb_nhosts})
        rb->installEventFilter(this);
}

TControl* TQtForm::control_of(const QObject* widget) const {
    const auto it = std::find_if(controls.begin(), controls.end(), [widget](const auto& control) {
        return control->widget() == widget;
    });
    return it != controls.end() ? it->get() : nullptr;
}

// --- TWindowServices -------------------------------------------------------------------------

void TQtForm::Beep() {
    system_beep();
}
bool TQtForm::ClipboardHasText() {
    return clipboard_text::holds_text();
}
std::u16string TQtForm::ClipboardText() {
    return clipboard_text::text().toStdU16String();
}
void TQtForm::PasteRequested() {
    clipboard_text::paste_requested();
}
void TQtForm::ShowMenuItemEnabled(int item, bool enabled) {
    // Called while the logic builds its command list, before the menu exists.
    if (main_menu == nullptr)
        return;
    const QList<QAction*> items = main_menu->actions();
    if (item >= 0 && item < items.size())
        items[item]->setEnabled(enabled);
}

// --- Window events ---------------------------------------------------------------------------

// The desktop's colour scheme changed while the window is open (light to dark, say, by
// the hour): the window's face and every field take their colours from the new scheme, in
// the present mode; texts, focus, selections and the mode stay as they are. A theme change
// that brings other colours changes the application's palette, which posts this event too.
bool TQtForm::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::ApplicationPaletteChange)
        follow_color_scheme(this);
    return handled;
}

// Enter reaches the window from every field and button: the logic presses the default
// button (or Clear).
void TQtForm::keyPressEvent(QKeyEvent* event) {
    if (is_enter(event)) {
        form.enter_pressed(shift_state(event->modifiers()));
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool TQtForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && (enter_with_a_modifier_on_calculate(watched, event) ||
                                              arrow_key_on_a_mode_button(watched, event)))
        return true;
    return QWidget::eventFilter(watched, event);
}

// A default QPushButton clicks itself on Enter even with a modifier held; the window's
// rule is the logic's, which the window's own Enter handling asks.
bool TQtForm::enter_with_a_modifier_on_calculate(QObject* watched, QEvent* event) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (watched != b_calc || !is_enter(key))
        return false;
    form.enter_pressed(shift_state(key->modifiers()));
    return true;
}

// An arrow key on a radio button selects the next mode, and Qt then moves the focus onto
// that radio button, after its handler had given the focus to the mode's field. Let Qt
// act, then hand the selected mode's click to the logic again so that its field has the
// focus.
bool TQtForm::arrow_key_on_a_mode_button(QObject* watched, QEvent* event) {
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
        for (QRadioButton* radio : {rb_mask, rb_masklen, rb_nhosts})
            if (radio->isChecked())
                form.clicked(control_of(radio));
    }
    return true;
}
