// SPDX-License-Identifier: MIT
// How fast the window answers: one Calculate and one digit typed into an octet field,
// beside QLineEdit::setText and a digit typed into a plain QLineEdit as the floor.
//
// Run: bench_response            (wall time per iteration)
//      bench_response -callgrind (instruction counts, steadier on a busy machine)
#include "qt_form.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <memory>

namespace {

// Inputs whose every octet is written back by Calculate: the address octets in a longer
// form than Calculate writes, and a netmask that Calculate turns into 0.0.0.0.
constexpr const char* addr_inputs[] = {"010", "020", "030", "040"};
constexpr const char* mask_inputs[] = {"000", "000", "000", "000"};

} // namespace

class BenchResponse : public QObject {
    Q_OBJECT
    std::unique_ptr<TQtForm> form;
    std::unique_ptr<QWidget> plain_window;
    QLineEdit* plain = nullptr;

    void enter_inputs() {
        form->b_clearClick(form->b_clear);
        TEditEx* const addr[] = {form->ipaddr1, form->ipaddr2, form->ipaddr3, form->ipaddr4};
        TEditEx* const mask[] = {form->mask1, form->mask2, form->mask3, form->mask4};
        for (int i = 0; i < 4; ++i) {
            addr[i]->setText(QString::fromLatin1(addr_inputs[i]));
            mask[i]->setText(QString::fromLatin1(mask_inputs[i]));
        }
    }

    static bool show_and_activate(QWidget* window) {
        window->show();
        window->activateWindow();
        return QTest::qWaitForWindowActive(window);
    }

private Q_SLOTS:
    void initTestCase() {
        form = std::make_unique<TQtForm>();
        main_form = form.get();
        // The floor's line edit looks like an octet field: the window's font (shaping costs
        // differ by font), no frame (Fusion's rounded frame costs more to paint than the
        // text), the same size and alignment. Only the window's rules are missing.
        plain_window = std::make_unique<QWidget>();
        plain_window->setFont(form->font());
        plain_window->resize(form->size());
        plain = new QLineEdit(plain_window.get());
        plain->setFrame(false);
        plain->setGeometry(form->ipaddr1->geometry());
        plain->setAlignment(form->ipaddr1->alignment());
    }

    void cleanupTestCase() {
        main_form = nullptr;
        form.reset();
        plain_window.reset();
    }

    // The floor: one setText that changes the text of a line edit.
    void line_edit_set_text() {
        QVERIFY(show_and_activate(plain_window.get()));
        const QString texts[] = {QStringLiteral("192"), QStringLiteral("10")};
        int i = 0;
        QBENCHMARK {
            plain->setText(texts[i]);
            i ^= 1;
        }
    }

    // Clear and the eight setText calls that put the inputs in place: subtract this from
    // calculate_after_inputs to get one Calculate.
    void inputs_only() {
        QVERIFY(show_and_activate(form.get()));
        QBENCHMARK {
            enter_inputs();
        }
    }

    // The same, followed by one Calculate that writes all twelve fields.
    void calculate_after_inputs() {
        QVERIFY(show_and_activate(form.get()));
        enter_inputs();
        form->b_calcClick(form->b_calc);
        QCOMPARE(form->mask1->text(), QStringLiteral("0"));
        QCOMPARE(form->ipaddr1->text(), QStringLiteral("10"));
        QCOMPARE(form->nhosts->text(), QStringLiteral("4294967296"));
        QBENCHMARK {
            enter_inputs();
            form->b_calcClick(form->b_calc);
        }
    }

    // One digit typed into an octet field whose text is all selected, through the window
    // as a user types it (focus routing, shortcut override, the field's key rules).
    void type_digit_octet_field() {
        QVERIFY(show_and_activate(form.get()));
        form->b_clearClick(form->b_clear);
        form->ipaddr1->setFocus(Qt::OtherFocusReason);
        QCOMPARE(QApplication::focusWidget(), form->ipaddr1);
        const char digits[] = {'1', '2'};
        int i = 0;
        QBENCHMARK {
            form->ipaddr1->selectAll();
            QTest::keyClick(form->windowHandle(), digits[i]);
            i ^= 1;
        }
        QCOMPARE(QApplication::focusWidget(), form->ipaddr1);
        QCOMPARE(form->ipaddr1->text().size(), 1);
    }

    // The same keystroke into a plain QLineEdit in an otherwise empty window.
    void type_digit_line_edit() {
        QVERIFY(show_and_activate(plain_window.get()));
        plain->setFocus(Qt::OtherFocusReason);
        const char digits[] = {'1', '2'};
        int i = 0;
        QBENCHMARK {
            plain->selectAll();
            QTest::keyClick(plain_window->windowHandle(), digits[i]);
            i ^= 1;
        }
        QCOMPARE(plain->text().size(), 1);
    }
};

int main(int argc, char* argv[]) {
    // The path from key to field is the same on every platform; offscreen needs no display.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    BenchResponse bench;
    return QTest::qExec(&bench, argc, argv);
}

#include "bench_response.moc"
