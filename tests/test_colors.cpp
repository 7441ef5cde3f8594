// SPDX-License-Identifier: MIT
// Every field stays legible in a light and in a dark colour scheme, in every input mode:
// its text stands out from its background by a contrast ratio of at least 4.5 (WCAG 2).
#include "window_fixture.h"

#include "colors.h"

#include <QStyle>

#include <cmath>

namespace {

// WCAG 2 relative luminance and contrast ratio.
double luminance(const QColor& color) {
    const auto channel = [](double c) {
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = color.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) +
           0.0722 * channel(rgb.blueF());
}
double contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A scheme's colours for the roles the window uses, over Fusion's light palette.
struct Scheme {
    const char* name;
    const char* window;
    const char* base;
    const char* text;
    const char* button;
    const char* button_text;
    const char* highlight;
    const char* highlighted_text;
};
// clang-format off
const Scheme schemes[] = {
    {"light (Fusion)", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
    {"dark (qt6ct darker)", "#222020", "#3d3d3d", "#ffffff", "#424245", "#ffffff", "#12608a", "#f9f9f9"},
    {"dark (Breeze Dark)", "#202326", "#141618", "#fcfcfc", "#292c30", "#fcfcfc", "#3daee9", "#fcfcfc"},
    // Buttons write in a grey of their own, not in the fields' black.
    {"light, button text apart", "#efefef", "#ffffff", "#000000", "#dcdcdc", "#3c3c3c", "#308cc6", "#ffffff"},
};
// clang-format on

QPalette palette_of(const Scheme& scheme) {
    QPalette p = QApplication::style()->standardPalette();
    const std::pair<QPalette::ColorRole, const char*> colors[] = {
        {QPalette::Window, scheme.window},
        {QPalette::WindowText, scheme.text},
        {QPalette::Base, scheme.base},
        {QPalette::Text, scheme.text},
        {QPalette::Button, scheme.button},
        {QPalette::ButtonText, scheme.button_text},
        {QPalette::Highlight, scheme.highlight},
        {QPalette::HighlightedText, scheme.highlighted_text},
    };
    for (const auto& [role, color] : colors) {
        if (color != nullptr)
            p.setColor(role, QColor(QString::fromLatin1(color)));
    }
    return p;
}

} // namespace

class TestColors : public QObject {
    Q_OBJECT
    WindowFixture f;
    QPalette original;

    // Checks every field in the window's present mode; `step` names the mode for messages.
    void check_every_field(const QPalette& app, const QString& step) {
        for (const char* name : field_names) {
            auto* field = f.form->findChild<QLineEdit*>(QString::fromLatin1(name));
            QVERIFY(field);
            const QString where = step + u' ' + QString::fromLatin1(name);
            for (auto group : {QPalette::Active, QPalette::Inactive}) {
                const QPalette& p = field->palette();
                const QColor base = p.color(group, QPalette::Base);
                const QColor text = p.color(group, QPalette::Text);
                const double ratio = contrast(text, base);
                QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("%1: text %2 on %3, ratio %4")
                                                      .arg(where, text.name(), base.name())
                                                      .arg(ratio, 0, 'f', 2)));
                // White, or one of the present scheme's colours: none left from another one.
                QVERIFY2(
                    base == QColor(Qt::white) ||
                        base == app.color(QPalette::Active, QPalette::Button) ||
                        base == app.color(QPalette::Active, QPalette::Base),
                    qPrintable(where +
                               QStringLiteral(": %1 is no colour of the scheme").arg(base.name())));
                if (base == QColor(Qt::white)) {
                    // A white field draws black text, and so a black caret.
                    QVERIFY2(text == QColor(Qt::black), qPrintable(where));
                } else if (base == app.color(QPalette::Active, QPalette::Button)) {
                    // A field in the button-face colour writes in that face's text colour.
                    QVERIFY2(text == app.color(QPalette::Active, QPalette::ButtonText),
                             qPrintable(where));
                }
                // The selection keeps the scheme's own pair of colours, drawn on its own
                // background: it reads as it does everywhere else on the desktop.
                for (auto role : {QPalette::Highlight, QPalette::HighlightedText})
                    QVERIFY2(p.color(group, role) == app.color(group, role), qPrintable(where));
            }
        }
    }
    // Every caption reads on what it is drawn on: the labels and radio buttons in the
    // window's text colour on the window's face, which is the scheme's button face, and the
    // push buttons in their own pair.
    void check_captions(const QPalette& app, const QString& step) {
        const QColor face = f.form->palette().color(QPalette::Active, QPalette::Window);
        QVERIFY2(face == app.color(QPalette::Active, QPalette::Button),
                 qPrintable(step + QStringLiteral(" the window's face is %1").arg(face.name())));
        const auto check = [&](QWidget* caption, const QColor& text, const QColor& background) {
            const double ratio = contrast(text, background);
            QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("%1 %2: text %3 on %4, ratio %5")
                                                  .arg(step, caption->objectName(), text.name(),
                                                       background.name())
                                                  .arg(ratio, 0, 'f', 2)));
        };
        for (QWidget* caption : f.form->findChildren<QWidget*>()) {
            const QPalette& p = caption->palette();
            if (qobject_cast<QLabel*>(caption) || qobject_cast<QRadioButton*>(caption))
                check(caption, p.color(QPalette::Active, QPalette::WindowText), face);
            else if (qobject_cast<QPushButton*>(caption))
                check(caption, p.color(QPalette::Active, QPalette::ButtonText),
                      p.color(QPalette::Active, QPalette::Button));
        }
    }
    // What the user sees besides colours: every field's text, the mode, the focus and the
    // focused field's selection.
    QStringList state() const {
        QStringList seen;
        for (const char* name : field_names)
            seen << f.form->findChild<QLineEdit*>(QString::fromLatin1(name))->text();
        for (QRadioButton* rb : {f.form->rb_mask, f.form->rb_masklen, f.form->rb_nhosts})
            seen << QString::number(rb->isChecked());
        auto* focus = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        seen << (focus ? focus->objectName() : QStringLiteral("no field"));
        if (focus)
            seen << QString::number(focus->selectionStart()) << focus->selectedText()
                 << QString::number(focus->cursorPosition());
        return seen;
    }
    void click(QRadioButton* rb) {
        QTest::mouseClick(rb, Qt::LeftButton, {}, QPoint(6, rb->height() / 2));
        QVERIFY(rb->isChecked());
    }

private Q_SLOTS:
    void initTestCase() { original = QApplication::palette(); }
    void cleanup() {
        f.close();
        QApplication::setPalette(original);
    }

    void every_field_reads_in_every_mode_data() {
        QTest::addColumn<QPalette>("palette");
        for (const Scheme& scheme : schemes)
            QTest::newRow(scheme.name) << palette_of(scheme);
    }
    void every_field_reads_in_every_mode() {
        QFETCH(QPalette, palette);
        QApplication::setPalette(palette);
        QVERIFY(f.open());
        TQtForm& w = *f.form;
        f.key(Qt::Key_Return); // every field shows a value

        check_every_field(palette, QStringLiteral("netmask mode at start:"));
        click(w.rb_masklen);
        check_every_field(palette, QStringLiteral("prefix-length mode:"));
        click(w.rb_nhosts);
        check_every_field(palette, QStringLiteral("count mode:"));
        click(w.rb_mask);
        check_every_field(palette, QStringLiteral("netmask mode again:"));
        QCOMPARE(w.mask1->palette().color(QPalette::Base), QColor(Qt::white));
    }

    // Desktops switch between light and dark while programs run. The window follows the
    // switch in every mode: each field and caption reads in the new scheme, and nothing
    // but the colours changes.
    void a_live_scheme_change_recolours_everything_data() {
        QTest::addColumn<int>("mode");
        QTest::newRow("netmask mode") << int(Netmask);
        QTest::newRow("prefix-length mode") << int(PrefixLength);
        QTest::newRow("count mode") << int(Count);
    }
    void a_live_scheme_change_recolours_everything() {
        QFETCH(int, mode);
        const QPalette light = palette_of(schemes[0]);
        QApplication::setPalette(light);
        QVERIFY(f.open());
        f.key(Qt::Key_Return); // every field shows a value
        f.select_mode(Mode(mode));
        f.mode_field(Mode(mode))->setSelection(1, 1);
        const QStringList before = state();

        for (const QPalette& scheme :
             {palette_of(schemes[2]), light, palette_of(schemes[1]), light}) {
            QApplication::setPalette(scheme);
            QCoreApplication::processEvents(); // Qt tells the widgets from its event loop
            const QString step = QStringLiteral("%1 after a switch to %2:")
                                     .arg(QString::fromLatin1(QTest::currentDataTag()),
                                          scheme.color(QPalette::Base).name());
            check_every_field(scheme, step);
            check_captions(scheme, step);
            QCOMPARE(state(), before);
        }
    }
};

QTEST_MAIN(TestColors)
#include "test_colors.moc"
