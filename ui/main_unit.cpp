#include "main_unit.h"

#include "colors.h"
#include "convert.h"
#include "main_form_def.h"
#include "text_fit.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QFont>
#include <QFontDatabase>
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

void set_tab_stop(QWidget* control, bool on) {
    control->setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus);
}

QWidget* create_control(const TControlDef& def, QWidget* parent) {
    const QString caption = QString::fromUtf8(def.caption);
    QWidget* control = nullptr;
    switch (def.kind) {
    case TControlDef::Label:
        control = new TLabel(caption, parent);
        break;
    case TControlDef::Edit:
    case TControlDef::EditEx: {
        TEdit* edit = nullptr;
        if (def.kind == TControlDef::EditEx) {
            auto* edit_ex = new TEditEx(parent);
            edit_ex->SetAlignment(def.alignment);
            edit_ex->SetDigitOnly(def.digit_only);
            edit = edit_ex;
        } else {
            edit = new TEdit(parent);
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
        edit->setContextMenuPolicy(Qt::NoContextMenu);
        set_color(edit, def.color);
        control = edit;
        break;
    }
    case TControlDef::Button: {
        auto* button = new QPushButton(caption, parent);
        button->setDefault(def.is_default);
        control = button;
        break;
    }
    case TControlDef::RadioButton: {
        auto* radio = new TRadioButton(caption, parent);
        radio->setChecked(def.checked);
        control = radio;
        break;
    }
    }
    control->setObjectName(QString::fromUtf8(def.name));
    control->setGeometry(def.left, def.top, def.width, def.height);
    if (def.kind != TControlDef::Label)
        set_tab_stop(control, def.tab_stop);
    if (auto* edit = qobject_cast<QLineEdit*>(control); edit && *def.widest != '\0')
        fit_text(edit, QString::fromUtf8(def.widest));
    if (*def.accessible_name != '\0')
        control->setAccessibleName(QString::fromUtf8(def.accessible_name));
    if (*def.description != '\0')
        control->setAccessibleDescription(QString::fromUtf8(def.description));
    return control;
}

// A plain QWidget reads as a filler to a screen reader; the window reads as a frame,
// named by its title (by its icon name while minimised).
QAccessibleInterface* window_accessible(const QString& class_name, QObject* object) {
    if (class_name == QLatin1String(Tmain_form::staticMetaObject.className()) &&
        object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    return nullptr;
}

bool is_plain_enter(const QKeyEvent* event) {
    return (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
           !(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
}

bool is_enter(const QKeyEvent* event) {
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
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

} // namespace

Tmain_form::Tmain_form(QWidget* parent) : QWidget(parent) {
    [[maybe_unused]] static const bool factory_installed =
        (QAccessible::installFactory(window_accessible), true);
    build_controls();
    bind_handlers();
    build_menu();
    main_menu->setFont(desktop_menu_font());
    FormCreate(this);
}

Tmain_form::~Tmain_form() {
    main_form_on_destroy(this);
}

void Tmain_form::build_controls() {
    const TFormDef& def = main_form_def;
    setWindowTitle(QString::fromUtf8(def.caption));
    setWindowIconText(QString::fromUtf8(def.caption)); // what task bars show once minimised
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(def.client_width, def.client_height);

    const QString face = QString::fromUtf8(def.font_face);
    QFont::insertSubstitutions(face,
                               {QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP"),
                                QStringLiteral("VL PGothic")});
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
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, color_value(clBtnFace));
    setPalette(palette);

    for (const TControlDef& control : def.controls)
        create_control(control, this);
    // A caption names its field for a screen reader. Without a '&' in the caption a buddy
    // adds no access key, and a click on the caption still does what it did.
    for (const TControlDef& control : def.controls) {
        if (*control.buddy != '\0')
            findChild<QLabel*>(QString::fromUtf8(control.name))
                ->setBuddy(findChild<QWidget*>(QString::fromUtf8(control.buddy)));
    }

    ipaddr1 = findChild<TEditEx*>(QStringLiteral("ipaddr1"));
    ipaddr2 = findChild<TEditEx*>(QStringLiteral("ipaddr2"));
    ipaddr3 = findChild<TEditEx*>(QStringLiteral("ipaddr3"));
    ipaddr4 = findChild<TEditEx*>(QStringLiteral("ipaddr4"));
    mask1 = findChild<TEditEx*>(QStringLiteral("mask1"));
    mask2 = findChild<TEditEx*>(QStringLiteral("mask2"));
    mask3 = findChild<TEditEx*>(QStringLiteral("mask3"));
    mask4 = findChild<TEditEx*>(QStringLiteral("mask4"));
    masklen = findChild<TEditEx*>(QStringLiteral("masklen"));
    nhosts = findChild<TEditEx*>(QStringLiteral("nhosts"));
    Label1 = findChild<TLabel*>(QStringLiteral("Label1"));
    Label5 = findChild<TLabel*>(QStringLiteral("Label5"));
    Label6 = findChild<TLabel*>(QStringLiteral("Label6"));
    null_edit1 = findChild<TEdit*>(QStringLiteral("null_edit1"));
    null_edit2 = findChild<TEdit*>(QStringLiteral("null_edit2"));
    network_addr = findChild<TEdit*>(QStringLiteral("network_addr"));
    broadcast_addr = findChild<TEdit*>(QStringLiteral("broadcast_addr"));
    b_calc = findChild<QPushButton*>(QStringLiteral("b_calc"));
    b_clear = findChild<QPushButton*>(QStringLiteral("b_clear"));
    Label7 = findChild<TLabel*>(QStringLiteral("Label7"));
    rb_mask = findChild<TRadioButton*>(QStringLiteral("rb_mask"));
    rb_masklen = findChild<TRadioButton*>(QStringLiteral("rb_masklen"));
    rb_nhosts = findChild<TRadioButton*>(QStringLiteral("rb_nhosts"));

    for (const char* name : def.tab_order)
        tab_order.push_back(findChild<QWidget*>(QString::fromUtf8(name)));
    for (std::size_t i = 1; i < tab_order.size(); ++i)
        setTabOrder(tab_order[i - 1], tab_order[i]);
}

std::array<Tmain_form::TModeHandler, 3> Tmain_form::mode_handlers() const {
    return {{{rb_mask, &Tmain_form::rb_maskClick},
             {rb_masklen, &Tmain_form::rb_masklenClick},
             {rb_nhosts, &Tmain_form::rb_nhostsClick}}};
}

void Tmain_form::bind_handlers() {
    struct OctetBinding {
        TEditEx* field;
        void (Tmain_form::*on_change)(QObject*);
        void (Tmain_form::*on_key_down)(QObject*, std::uint16_t&);
        void (Tmain_form::*on_key_press)(QObject*, char&);
    };
    const OctetBinding octets[] = {
        {ipaddr1, &Tmain_form::ipaddr1_on_chenge, &Tmain_form::ipaddr1_on_key_down,
         &Tmain_form::ipaddr1_on_key_press},
        {ipaddr2, &Tmain_form::ipaddr2_on_change, &Tmain_form::ipaddr2_on_key_down,
         &Tmain_form::ipaddr2_on_key_press},
        {ipaddr3, &Tmain_form::ipaddr3_on_change, &Tmain_form::ipaddr3_on_key_down,
         &Tmain_form::ipaddr3_on_key_press},
        {ipaddr4, &Tmain_form::ipaddr4_on_change, &Tmain_form::ipaddr4_on_key_down,
         &Tmain_form::ipaddr4_on_key_press},
        {mask1, &Tmain_form::mask1_on_change, &Tmain_form::mask1_on_key_down,
         &Tmain_form::mask1_on_key_press},
        {mask2, &Tmain_form::mask2_on_change, &Tmain_form::mask2_on_key_down,
         &Tmain_form::mask2_on_key_press},
        {mask3, &Tmain_form::mask3_on_change, &Tmain_form::mask3_on_key_down,
         &Tmain_form::mask3_on_key_press},
        {mask4, &Tmain_form::mask4_on_change, &Tmain_form::mask4_on_key_down,
         &Tmain_form::mask4_on_key_press},
    };
    for (const OctetBinding& b : octets) {
        TEditEx* field = b.field;
        const auto on_change = b.on_change;
        connect(field, &QLineEdit::textChanged, this,
                [this, field, on_change] { (this->*on_change)(field); });
        field->OnKeyDown = [this, on_key_down = b.on_key_down](TEdit& sender, std::uint16_t& key) {
            (this->*on_key_down)(&sender, key);
        };
        field->OnKeyPress = [this, on_key_press = b.on_key_press](TEdit& sender, char& key) {
            (this->*on_key_press)(&sender, key);
        };
    }

    connect(b_calc, &QPushButton::clicked, this, [this] { b_calcClick(b_calc); });
    connect(b_clear, &QPushButton::clicked, this, [this] { b_clearClick(b_clear); });
    for (const auto& [radio, handler] : mode_handlers()) {
        connect(radio, &QRadioButton::toggled, this,
                [this, radio = radio, handler = handler](bool on) {
                    if (on)
                        (this->*handler)(radio);
                });
    }
    connect(Label5, &TLabel::clicked, this, [this] { rb_nhostsClick(Label5); });
    connect(Label6, &TLabel::clicked, this, [this] { rb_nhostsClick(Label6); });

    b_calc->installEventFilter(this);
    for (QRadioButton* rb : {rb_mask, rb_masklen, rb_nhosts})
        rb->installEventFilter(this);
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
    // The default button clicks itself on Enter; with a modifier held, Enter does nothing.
    if (watched == b_calc && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (is_enter(key) && !is_plain_enter(key))
            return true;
    }
    // An arrow key on a radio button selects the next mode, and Qt then moves the focus onto
    // that radio button, after its handler had given the focus to the mode's field. Let Qt
    // act, then run the selected mode's handler again so that its field has the focus.
    const bool is_radio = watched == rb_mask || watched == rb_masklen || watched == rb_nhosts;
    if (is_radio && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down: {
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
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}
