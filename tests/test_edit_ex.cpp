// SPDX-License-Identifier: MIT
// TEditEx: its three switches, digits-only typing, and the edit's select-on-entry.
#include "qt_edit_ex.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHash>
#include <QInputMethodEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

class TestEditEx : public QObject {
    Q_OBJECT
    QWidget* host = nullptr;
    TEditEx* edit = nullptr;
    TEditEx* other = nullptr;

    // A key token: a character types it; Home, End, Left, Right, BS, Del, Ins are those
    // keys; S- in front holds Shift, C- Ctrl.
    void press(QString key) {
        static const QHash<QString, Qt::Key> named{
            {"Home", Qt::Key_Home},   {"End", Qt::Key_End},      {"Left", Qt::Key_Left},
            {"Right", Qt::Key_Right}, {"BS", Qt::Key_Backspace}, {"Del", Qt::Key_Delete},
            {"Ins", Qt::Key_Insert}};
        Qt::KeyboardModifiers mods;
        if (key.startsWith(u"S-"))
            mods = Qt::ShiftModifier;
        else if (key.startsWith(u"C-"))
            mods = Qt::ControlModifier;
        if (mods != Qt::NoModifier)
            key = key.mid(2);
        if (named.contains(key))
            QTest::keyClick(edit, named.value(key), mods);
        else
            QTest::keyClick(edit, key[0].toLatin1(), mods);
    }

private Q_SLOTS:
    void init() {
        host = new QWidget;
        auto* layout = new QVBoxLayout(host);
        edit = new TEditEx(host);
        other = new TEditEx(host);
        layout->addWidget(edit);
        layout->addWidget(other);
        host->show();
        host->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(host));
        edit->setFocus();
    }
    void cleanup() { delete host; }

    void starts_as_a_plain_edit() {
        QCOMPARE(edit->Alignment(), eaLeft);
        QVERIFY(!edit->DigitOnly());
        QVERIFY(!edit->Password());
        QVERIFY(edit->alignment() & Qt::AlignLeft);
        QTest::keyClicks(edit, QStringLiteral("a1 ."));
        QCOMPARE(edit->text(), QStringLiteral("a1 ."));
        QCOMPARE(edit->displayText(), edit->text());
    }

    void alignment_data() {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("horizontal");
        QTest::newRow("left") << int(eaLeft) << int(Qt::AlignLeft);
        QTest::newRow("center") << int(eaCenter) << int(Qt::AlignHCenter);
        QTest::newRow("right") << int(eaRight) << int(Qt::AlignRight);
    }
    void alignment() {
        QFETCH(int, value);
        QFETCH(int, horizontal);
        edit->SetAlignment(eaRight);
        edit->SetAlignment(TAlignAttrib(value));
        QCOMPARE(int(edit->alignment() & Qt::AlignHorizontal_Mask), horizontal);
        QCOMPARE(edit->property("Alignment").value<TAlignAttrib>(), TAlignAttrib(value));
    }

    void digits_only_filters_typing_but_not_paste_or_code() {
        edit->SetDigitOnly(true);
        QTest::keyClicks(edit, QStringLiteral("1a.2 -3"));
        QCOMPARE(edit->text(), QStringLiteral("123"));
        QTest::keyClick(edit, Qt::Key_Backspace);
        QCOMPARE(edit->text(), QStringLiteral("12"));
        QApplication::clipboard()->setText(QStringLiteral("x9"));
        edit->paste();
        QCOMPARE(edit->text(), QStringLiteral("12x9"));
        edit->setText(QStringLiteral("abc"));
        QCOMPARE(edit->text(), QStringLiteral("abc"));
    }

    void password_masks_the_text() {
        edit->setText(QStringLiteral("secret"));
        edit->SetPassword(true);
        QCOMPARE(edit->echoMode(), QLineEdit::Password);
        QVERIFY(edit->displayText() != edit->text());
        edit->SetPassword(false);
        QCOMPARE(edit->displayText(), QStringLiteral("secret"));
    }

    // Writing any switch, even to the value it has, keeps the field's state and raises no
    // change signal.
    void writing_a_switch_keeps_the_field_data() {
        QTest::addColumn<int>("which");
        QTest::newRow("Alignment") << 0;
        QTest::newRow("DigitOnly") << 1;
        QTest::newRow("DigitOnly again") << 2;
        QTest::newRow("Password") << 3;
    }
    void writing_a_switch_keeps_the_field() {
        QFETCH(int, which);
        edit->SetImeMode(imDisable);
        edit->SetDigitOnly(true);
        edit->setMaxLength(5);
        QTest::keyClicks(edit, QStringLiteral("42"));
        edit->setReadOnly(true);
        QVERIFY(edit->isModified());
        QSignalSpy changes(edit, &QLineEdit::textChanged);
        switch (which) {
        case 0:
            edit->SetAlignment(eaCenter);
            break;
        case 1:
            edit->SetDigitOnly(false);
            break;
        case 2:
            edit->SetDigitOnly(true);
            break;
        case 3:
            edit->SetPassword(true);
            break;
        }
        QCOMPARE(edit->text(), QStringLiteral("42"));
        QVERIFY(edit->isReadOnly());
        QCOMPARE(edit->maxLength(), 5);
        QVERIFY(edit->isModified());
        QVERIFY(edit->hasFocus());
        QVERIFY(!edit->testAttribute(Qt::WA_InputMethodEnabled));
        QCOMPARE(changes.count(), 0);
    }

    void input_method_stays_off_when_made_editable() {
        edit->SetImeMode(imDisable);
        edit->setReadOnly(true);
        edit->setReadOnly(false);
        QVERIFY(!edit->testAttribute(Qt::WA_InputMethodEnabled));
        other->setReadOnly(true);
        other->setReadOnly(false);
        QVERIFY(other->testAttribute(Qt::WA_InputMethodEnabled)); // imDontCare: Qt decides
    }

    void entering_selects_all_except_by_left_click_data() {
        QTest::addColumn<int>("how");
        QTest::addColumn<bool>("selected");
        QTest::newRow("Tab") << 0 << true;
        QTest::newRow("from code") << 1 << true;
        QTest::newRow("left click") << 2 << false;
    }
    void entering_selects_all_except_by_left_click() {
        QFETCH(int, how);
        QFETCH(bool, selected);
        other->setText(QStringLiteral("168"));
        if (how == 0)
            QTest::keyClick(edit, Qt::Key_Tab);
        else if (how == 1)
            other->setFocus(Qt::OtherFocusReason);
        else
            QTest::mouseClick(other, Qt::LeftButton, {}, QPoint(5, other->height() / 2));
        QVERIFY(other->hasFocus());
        QCOMPARE(other->hasSelectedText(), selected);
        if (selected)
            QCOMPARE(other->selectedText(), QStringLiteral("168"));
    }

    void key_handlers_see_native_codes_and_can_drop_the_key() {
        std::vector<std::uint16_t> downs;
        std::vector<int> presses;
        edit->OnKeyDown = [&](TEdit&, std::uint16_t& key) {
            downs.push_back(key);
        };
        edit->OnKeyPress = [&](TEdit&, char& key) {
            presses.push_back(key);
            if (key == 'x')
                key = 0;
        };
        QTest::keyClick(edit, Qt::Key_A);
        QTest::keyClick(edit, Qt::Key_X);
        QTest::keyClick(edit, Qt::Key_Left);
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClick(edit, Qt::Key_Escape);
        QTest::keyClick(edit, Qt::Key_B, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(downs, (std::vector<std::uint16_t>{'A', 'X', 37, 46, 8, 27, 'B'}));
        QCOMPARE(presses, (std::vector<int>{'a', 'x', 8, 27, 2}));
        QCOMPARE(edit->text(), QString()); // "a" typed, caret moved before it, Delete removed it
    }

    // A key the key-down handler drops goes no further: it types nothing and raises no
    // key-press event.
    void a_key_dropped_on_key_down_types_nothing() {
        std::vector<int> presses;
        edit->OnKeyDown = [](TEdit&, std::uint16_t& key) {
            if (key == '7')
                key = 0;
        };
        edit->OnKeyPress = [&](TEdit&, char& key) {
            presses.push_back(key);
        };
        QTest::keyClick(edit, Qt::Key_7);
        QTest::keyClick(edit, Qt::Key_8);
        QCOMPARE(edit->text(), QStringLiteral("8"));
        QCOMPARE(presses, std::vector<int>{'8'});
    }

    // Keys that move the caret or delete step over whole characters, never between the two
    // halves of a character outside the basic plane (an emoji pasted in). With a selection,
    // Ctrl+Delete and Ctrl+Backspace delete the selection only; without one, Ctrl+Delete
    // deletes to the end of the line (as the native single-line edit does) and
    // Ctrl+Backspace to the start of the word. A read-only field changes and selects
    // nothing. Keys: key tokens (press).
    void keys_act_on_whole_characters_and_the_selection_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("read_only");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("selected");
        const QString emoji = QStringLiteral("\U0001F600");
        QTest::newRow("select all, Left, 5") << emoji << false << "C-a Left 5"
                                             << "5" + emoji << 1 << "";
        QTest::newRow("Shift+Home, Right, 5")
            << emoji << false << "End S-Home Right 5" << emoji + "5" << 3 << "";
        QTest::newRow("Left from the end") << "1" + emoji << false << "End Left 2"
                                           << "12" + emoji << 2 << "";
        QTest::newRow("Backspace takes a whole emoji") << "1" + emoji << false << "End BS"
                                                       << "1" << 1 << "";
        QTest::newRow("Delete takes a whole emoji") << emoji + "1" << false << "Home Del"
                                                    << "1" << 0 << "";
        QTest::newRow("Ctrl+Delete without a selection: to the end of the line")
            << "12 34" << false << "Home Right C-Del"
            << "1" << 1 << "";
        QTest::newRow("Ctrl+Backspace without a selection: to the start of the word")
            << "12 34" << false << "End Left C-BS"
            << "12 4" << 3 << "";
        QTest::newRow("Ctrl+Delete over a selection")
            << "12 34" << false << "Home S-Right S-Right C-Del"
            << " 34" << 0 << "";
        QTest::newRow("Ctrl+Backspace over a selection") << "12 34" << false << "End S-Left C-BS"
                                                         << "12 3" << 4 << "";
        QTest::newRow("read-only: Ctrl+Delete") << "12 34" << true << "Home Right C-Del"
                                                << "12 34" << 1 << "";
        QTest::newRow("read-only: Ctrl+Backspace") << "12 34" << true << "End Left C-BS"
                                                   << "12 34" << 4 << "";
    }
    void keys_act_on_whole_characters_and_the_selection() {
        QFETCH(QString, text);
        QFETCH(bool, read_only);
        QFETCH(QString, keys);
        QFETCH(QString, after);
        QFETCH(int, caret);
        QFETCH(QString, selected);
        edit->setText(text);
        edit->setReadOnly(read_only);
        for (const QString& key : keys.split(u' '))
            press(key);
        QCOMPARE(edit->text(), after);
        QCOMPARE(edit->cursorPosition(), caret);
        QCOMPARE(edit->selectedText(), selected);
    }

    // Outside a window there is no window's paste rule: an assistive technology's text
    // replaces the selection as it comes, as far as the maximum length lets whole characters
    // in, and a read-only field takes none of it.
    void an_assistive_write_without_a_window_data() {
        QTest::addColumn<bool>("read_only");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("after");
        QTest::newRow("a line break stays") << false << "1\n2"
                                            << "1\n2";
        QTest::newRow("an emoji past the maximum length stays out whole")
            << false << QStringLiteral("12\U0001F600") << "12";
        QTest::newRow("read-only") << true << "12"
                                   << "";
    }
    void an_assistive_write_without_a_window() {
        QFETCH(bool, read_only);
        QFETCH(QString, text);
        QFETCH(QString, after);
        edit->setMaxLength(3);
        edit->setReadOnly(read_only);
        QAccessible::queryAccessibleInterface(edit)->editableTextInterface()->insertText(0, text);
        QCOMPARE(edit->text(), after);
    }

    // The edit's one undo history is its record: none of its changes leaves anything in
    // QLineEdit's own history, so QLineEdit's undo() (which a menu of Qt's would offer)
    // finds nothing to undo, while the edit's Undo has the change. The field starts as "12"
    // with the caret at the end; steps: key tokens (press), or im:t, which commits t through
    // the input method, im2:t in place of the two characters before the caret; pre:t starts
    // composing t; selall, paste, cut and undo do what the window's edit commands ask of the
    // edit (select all, the selection replaced by the clipboard's text or cut, Undo).
    void the_edit_keeps_no_second_undo_history_data() {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("after");
        const auto row = [](const char* name, const char* steps, const char* after) {
            QTest::newRow(name) << QString::fromUtf8(steps) << QString::fromUtf8(after);
        };
        row("typing", "3 4", "1234");
        row("paste", "paste", "12pasted");
        row("cut", "selall cut", "");
        row("Shift+Delete", "selall S-Del", "");
        row("Backspace", "BS", "1");
        row("an input-method commit", "im:か", "12か");
        row("an input-method commit in place of text", "im2:か", "か");
        row("a composition over the selection", "selall pre:か", "");
        row("Undo after typing", "3 undo", "12");
    }
    void the_edit_keeps_no_second_undo_history() {
        QFETCH(QString, steps);
        QFETCH(QString, after);
        QApplication::clipboard()->setText(QStringLiteral("pasted"));
        edit->setText(QStringLiteral("12"));
        edit->end(false);
        for (const QString& step : steps.split(u' ')) {
            if (step.startsWith(u"im") || step.startsWith(u"pre:")) {
                const QString text = step.section(u':', 1);
                QInputMethodEvent event(step.startsWith(u"pre:") ? text : QString(), {});
                if (step.startsWith(u"im2:"))
                    event.setCommitString(text, -2, 2);
                else if (step.startsWith(u"im:"))
                    event.setCommitString(text);
                QCoreApplication::sendEvent(edit, &event);
            } else if (step == u"selall") {
                edit->selectAll();
            } else if (step == u"paste") {
                edit->ReplaceSelection(QApplication::clipboard()->text());
            } else if (step == u"cut") {
                edit->copy();
                edit->ReplaceSelection(QString());
            } else if (step == u"undo") {
                edit->Undo();
            } else {
                press(step);
            }
        }
        QCOMPARE(edit->text(), after);
        QVERIFY(edit->CanUndo());
        QVERIFY(!edit->isUndoAvailable());
        edit->undo();
        QCOMPARE(edit->text(), after);
    }

    // The edit has no menu of Qt's own, and so no way into QLineEdit's undo history: the
    // context-menu event, from the keyboard or the mouse, opens nothing.
    void the_edit_has_no_menu_of_its_own() {
        edit->setText(QStringLiteral("12"));
        QTest::keyClick(edit, Qt::Key_End);
        QTest::keyClick(edit, Qt::Key_3);
        bool opened = false;
        QTimer::singleShot(200, [&opened] {
            if (QWidget* popup = QApplication::activePopupWidget()) {
                opened = true;
                popup->close();
            }
        });
        for (const auto reason : {QContextMenuEvent::Keyboard, QContextMenuEvent::Mouse}) {
            QContextMenuEvent event(reason, QPoint(2, 2), edit->mapToGlobal(QPoint(2, 2)));
            QCoreApplication::sendEvent(edit, &event);
        }
        QTest::qWait(300);
        QVERIFY(!opened);
        QCOMPARE(edit->text(), QStringLiteral("123"));
    }

    // A field that takes the input method still ends an unfinished composition when the
    // focus leaves: nothing of it stays drawn, and nothing of it is committed.
    void a_composition_ends_when_the_focus_leaves() {
        other->setFocus();
        const QImage empty = edit->grab().toImage();
        edit->setFocus();
        QInputMethodEvent preedit(QStringLiteral("かな"), {});
        QCoreApplication::sendEvent(edit, &preedit);
        other->setFocus();
        QCOMPARE(edit->text(), QString());
        QCOMPARE(edit->grab().toImage(), empty);
    }

    void the_input_method_is_refused_when_disabled_or_read_only() {
        edit->setText(QStringLiteral("1"));
        edit->end(false);
        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral("か"));
        QCoreApplication::sendEvent(edit, &commit);
        QCOMPARE(edit->text(), QStringLiteral("1か"));
        edit->SetImeMode(imDisable);
        QVERIFY(!edit->inputMethodQuery(Qt::ImEnabled).toBool());
        QCoreApplication::sendEvent(edit, &commit);
        QCOMPARE(edit->text(), QStringLiteral("1か"));
        other->setReadOnly(true);
        other->setFocus();
        QVERIFY(!other->inputMethodQuery(Qt::ImEnabled).toBool());
        QCoreApplication::sendEvent(other, &commit);
        QCOMPARE(other->text(), QString());
        other->setReadOnly(false);
        QVERIFY(other->inputMethodQuery(Qt::ImEnabled).toBool());
    }

    // The window coming back to the front returns the field as it was: the caret stays
    // where it stood and nothing gets selected.
    void the_field_keeps_its_caret_when_its_window_comes_back() {
        edit->setText(QStringLiteral("1234"));
        edit->setCursorPosition(2);
        QWidget elsewhere;
        elsewhere.show();
        elsewhere.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
        host->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(host));
        QCOMPARE(QApplication::focusWidget(), edit);
        QVERIFY(!edit->hasSelectedText());
        QCOMPARE(edit->cursorPosition(), 2);
    }
};

QTEST_MAIN(TestEditEx)
#include "test_edit_ex.moc"
