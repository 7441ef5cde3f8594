// SPDX-License-Identifier: MIT
// Building the window: its controls from the window's definition (main_form_def.cpp),
// the window's own settings and font, and the wiring of every handler. The behaviour the
// handlers carry is in main_unit.cpp, main_octets.cpp and main_menu.cpp.
#include "main_unit.h"

#include "colors.h"
#include "icon_name.h"
#include "japanese_face.h"
#include "main_form_def.h"
#include "text_fit.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QFont>
#include <QFontDatabase>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Makes one control as its definition says, in the member that holds it.
QWidget* create_control(Tmain_form& form, const TControlDef& def) {
    QWidget* control = def.member.create(form, &form);
    const QString caption = QString::fromUtf8(def.caption);
    if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(caption);
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->setText(caption);
    if (auto* button = qobject_cast<QPushButton*>(control))
        button->setDefault(def.is_default);
    if (auto* radio = qobject_cast<QRadioButton*>(control))
        radio->setChecked(def.checked);
    if (auto* edit_ex = qobject_cast<TEditEx*>(control)) {
        edit_ex->SetAlignment(def.alignment);
        edit_ex->SetDigitOnly(def.digit_only);
    }
    if (auto* edit = qobject_cast<TEdit*>(control)) {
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
    }
    control->setObjectName(QString::fromUtf8(def.name));
    control->setGeometry(def.left, def.top, def.width, def.height);
    if (def.tab_position >= 0)
        Tmain_form::set_tab_stop(control, def.tab_stop);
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

    // Building a control fills its member.
    std::vector<std::pair<int, QWidget*>> focus_order;
    for (const TControlDef& control : def.controls) {
        QWidget* widget = create_control(*this, control);
        if (control.tab_position >= 0)
            focus_order.emplace_back(control.tab_position, widget);
    }
    // A caption names its field for a screen reader. Without a '&' in the caption a buddy
    // adds no access key, and a click on the caption still does what it did.
    for (const TControlDef& control : def.controls) {
        if (control.buddy != nullptr)
            static_cast<QLabel*>(control.member.get(*this))->setBuddy(control.buddy(*this));
    }

    std::sort(focus_order.begin(), focus_order.end());
    for (const auto& [position, widget] : focus_order)
        tab_order.push_back(widget);
    for (std::size_t i = 1; i < tab_order.size(); ++i)
        setTabOrder(tab_order[i - 1], tab_order[i]);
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
        // After the field's own change slot, which its constructor connected first: the
        // "255" the change rule writes is then a text written by the program (see TEdit).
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
