// SPDX-License-Identifier: MIT
// Every field shows its widest value whole, in the font the window really uses. Run on a
// real X server at scale factors 1, 1.5 and 2 (QT_SCALE_FACTOR), where the fonts are the
// installed ones.
#include "window_fixture.h"

#include <QFontInfo>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {

// The width QLineEdit lays its text out in: the style's contents rectangle, less the text
// margins, less the 2 px QLineEdit keeps free on each side.
int text_line_width(const QLineEdit* field) {
    QStyleOptionFrame option;
    option.initFrom(field);
    option.rect = field->rect();
    option.lineWidth = field->hasFrame() ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth,
                                                                       &option, field)
                                         : 0;
    const QRect contents =
        field->style()->subElementRect(QStyle::SE_LineEditContents, &option, field);
    return contents.marginsRemoved(field->textMargins()).width() - 2 * 2;
}

// The first and last columns of an image that hold ink: pixels clearly darker than the
// background colour, looked for only inside `area`.
std::pair<int, int> ink_columns(const QImage& image, const QRect& area, const QColor& background) {
    int first = -1;
    int last = -1;
    for (int x = area.left(); x <= area.right(); ++x) {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            if (qGray(background.rgb()) - qGray(image.pixel(x, y)) > 96) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
        }
    }
    return {first, last};
}

} // namespace

class TestFieldText : public QObject {
    Q_OBJECT
    WindowFixture f;

private Q_SLOTS:
    void init() { QVERIFY(f.open()); }
    void cleanup() { f.close(); }

    void the_window_writes_in_the_installed_japanese_face() {
        QCOMPARE(QFontInfo(f.form->nhosts->font()).family(), QStringLiteral("IPAPGothic"));
        QCOMPARE(f.form->nhosts->font().pixelSize(), 12);
        QCOMPARE(f.form->size(), QSize(316, 200));
        QCOMPARE(f.form->nhosts->geometry(), QRect(95, 85, 71, 20));
    }

    void the_widest_value_fits_the_text_area_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("widest");
        for (const char* name :
             {"ipaddr1", "ipaddr2", "ipaddr3", "ipaddr4", "mask1", "mask2", "mask3", "mask4"})
            QTest::newRow(name) << name << "255";
        QTest::newRow("masklen") << "masklen"
                                 << "32";
        QTest::newRow("nhosts") << "nhosts"
                                << "4294967296";
        QTest::newRow("network_addr") << "network_addr"
                                      << "255.255.255.255";
        QTest::newRow("broadcast_addr") << "broadcast_addr"
                                        << "255.255.255.255";
    }
    void the_widest_value_fits_the_text_area() {
        QFETCH(QString, field);
        QFETCH(QString, widest);
        auto* edit = f.form->findChild<QLineEdit*>(field);
        QVERIFY(edit);
        const int advance = QFontMetrics(edit->font()).horizontalAdvance(widest);
        // QLineEdit scrolls a text whose width plus one pixel exceeds its line.
        QVERIFY2(advance + 1 <= text_line_width(edit),
                 qPrintable(QStringLiteral("%1 needs %2 px, the line is %3 px")
                                .arg(widest)
                                .arg(advance + 1)
                                .arg(text_line_width(edit))));
    }

    // To fit a value, a field changes no more than it must: first it gives the 2 px margins
    // inside its line back to the text, then it sets the letters closer, one pixel at a
    // time. So the field stands at the first of these steps at which its widest value fits.
    void a_field_squeezes_its_text_no_more_than_needed_data() {
        the_widest_value_fits_the_text_area_data();
    }
    void a_field_squeezes_its_text_no_more_than_needed() {
        QFETCH(QString, field);
        QFETCH(QString, widest);
        auto* edit = f.form->findChild<QLineEdit*>(field);
        QVERIFY(edit);
        const QMargins margins = edit->textMargins();
        // The line without any margin given back.
        const int plain_line = text_line_width(edit) + margins.left() + margins.right();
        struct Step {
            int given_back; // px on each side
            int closer;     // px between letters
        };
        const Step steps[] = {{0, 0}, {2, 0}, {2, 1}, {2, 2}};
        const auto fits = [&](const Step& step) {
            QFont font = edit->font();
            font.setLetterSpacing(QFont::AbsoluteSpacing, -step.closer);
            return QFontMetrics(font).horizontalAdvance(widest) + 1 <=
                   plain_line + 2 * step.given_back;
        };
        const Step now = {-margins.left(), -qRound(edit->font().letterSpacing())};
        const QString where = QStringLiteral("%1 px given back, letters %2 px closer")
                                  .arg(now.given_back)
                                  .arg(now.closer);
        QVERIFY2(margins.top() == 0 && margins.bottom() == 0 && margins.right() == margins.left(),
                 qPrintable(where));
        bool reached = false;
        for (const Step& step : steps) {
            if (step.given_back == now.given_back && step.closer == now.closer) {
                reached = true;
                break;
            }
            QVERIFY2(!fits(step), qPrintable(where + QStringLiteral(", but %1 px and %2 px fit")
                                                         .arg(step.given_back)
                                                         .arg(step.closer)));
        }
        QVERIFY2(reached, qPrintable(where + QStringLiteral(": no step of fit_text")));
    }

    // Enter on the empty window calculates /0: the block holds 4294967296 addresses, and
    // every one of its ten digits shows, the first one too.
    void the_block_size_of_slash_0_shows_its_first_digit() {
        TQtForm& w = *f.form;
        f.key(Qt::Key_Return);
        QCOMPARE(w.nhosts->text(), QStringLiteral("4294967296"));

        const QImage shown = w.nhosts->grab().toImage();
        const qreal dpr = shown.devicePixelRatio();
        const QColor background = w.nhosts->palette().color(QPalette::Base);
        // Inside the frame only, so that the frame's lines count as no ink.
        const QRect inside =
            QRect(QPoint(0, 0), shown.size())
                .adjusted(qCeil(2 * dpr), qCeil(2 * dpr), -qCeil(2 * dpr), -qCeil(2 * dpr));
        const auto [first, last] = ink_columns(shown, inside, background);
        QVERIFY(first >= 0);

        // The same text drawn whole in the field's font and colours, for the ink it makes.
        QImage whole(QSize(200, 40) * dpr, QImage::Format_RGB32);
        whole.setDevicePixelRatio(dpr);
        whole.fill(background);
        {
            QPainter painter(&whole);
            painter.setFont(w.nhosts->font());
            painter.setPen(w.nhosts->palette().color(QPalette::Text));
            painter.drawText(QPointF(20, 25), w.nhosts->text());
        }
        const auto [whole_first, whole_last] =
            ink_columns(whole, QRect(QPoint(0, 0), whole.size()), background);
        QVERIFY(whole_first >= 0);
        const int shown_width = last - first + 1;
        const int whole_width = whole_last - whole_first + 1;
        if (qAbs(shown_width - whole_width) > 1) {
            shown.save(QStringLiteral("nhosts_shown.png"));
            QFAIL(qPrintable(QStringLiteral("ink %1 px wide, the whole text makes %2 px "
                                            "(grab saved as nhosts_shown.png)")
                                 .arg(shown_width)
                                 .arg(whole_width)));
        }
    }
};

QTEST_MAIN(TestFieldText)
#include "test_field_text.moc"
