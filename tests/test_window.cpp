// SPDX-License-Identifier: MIT
// The window as a user meets it: start-up state, Tab cycle, Enter, Escape, Calculate,
// Clear and the three input modes.
#include "window_fixture.h"

#include "colors.h"

#include <QSignalSpy>

namespace {

// Reads the Active group whatever state the widget is in, so the disabled null_edit2 can be
// compared in the same way as the enabled fields.
QColor base_of(const QWidget* w) {
    return w->palette().color(QPalette::Active, QPalette::Base);
}
// focusPolicy() combines flag bits, so Qt::TabFocus is masked out. A control that takes focus by
// click alone gives false.
bool tab_stop(const QWidget* w) {
    return (w->focusPolicy() & Qt::TabFocus) != 0;
}

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills the table for the slot of
// the same name, which then runs once per row. The helpers above the slots are plain members, so
// they are not run as tests.
class TestWindow : public QObject {
    Q_OBJECT
    WindowFixture f;

    QRadioButton* radio(Mode mode) const { return f.radio(mode); }
    // The check confirms that the switch took effect. A failing QVERIFY returns from this helper
    // alone: the failure is recorded and the calling test goes on.
    void select_mode(Mode mode) {
        f.select_mode(mode);
        QVERIFY(radio(mode)->isChecked());
    }
    // The order is fixed: network, broadcast, four mask octets, four address octets, length,
    // count. The expected lists in the Enter test have twelve entries in this same order, so a
    // change here means changing every one of them.
    QStringList results() const {
        TQtForm& w = *f.form;
        QStringList out;
        for (QLineEdit* e : std::initializer_list<QLineEdit*>{
                 w.network_addr, w.broadcast_addr, w.mask1, w.mask2, w.mask3, w.mask4, w.ipaddr1,
                 w.ipaddr2, w.ipaddr3, w.ipaddr4, w.masklen, w.nhosts})
            out << e->text();
        return out;
    }
    // Writes the input fields of all three modes, whichever mode is active. setText() also works
    // on a read-only field, so values can be put where a user could not type them.
    void fill(const QStringList& addr, const QStringList& mask, const QString& len,
              const QString& count) {
        TQtForm& w = *f.form;
        TEditEx* const a[] = {w.ipaddr1, w.ipaddr2, w.ipaddr3, w.ipaddr4};
        TEditEx* const m[] = {w.mask1, w.mask2, w.mask3, w.mask4};
        for (int i = 0; i < 4; ++i) {
            // value(i) gives an empty string past the end of the list, so a short or empty list
            // clears the remaining octets.
            a[i]->setText(addr.value(i));
            m[i]->setText(mask.value(i));
        }
        w.masklen->setText(len);
        w.nhosts->setText(count);
    }

private Q_SLOTS:
    // Qt Test calls init() and cleanup() around each test and each data row, so no row inherits
    // text, mode or focus from the one before. If the window fails to open, the test body is not
    // run.
    void init() { QVERIFY(f.open()); }
    void cleanup() { f.close(); }

    void starts_in_netmask_mode_with_every_field_empty() {
        TQtForm& w = *f.form;
        QCOMPARE(w.windowTitle(), QStringLiteral("zumat"));
        QCOMPARE(w.size(), QSize(316, 200));
        // Equal minimum and maximum sizes are what keep the user from resizing the window.
        QCOMPARE(w.minimumSize(), w.maximumSize());
        QVERIFY(!(w.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(w.windowFlags() & Qt::WindowMinimizeButtonHint);
        QCOMPARE(f.focus(), w.ipaddr1);
        QVERIFY(w.rb_mask->isChecked());
        QVERIFY(!w.rb_masklen->isChecked() && !w.rb_nhosts->isChecked());
        for (const QString& text : results())
            QVERIFY(text.isEmpty());
        QVERIFY(w.masklen->isReadOnly() && w.nhosts->isReadOnly());
        QVERIFY(w.network_addr->isReadOnly() && w.broadcast_addr->isReadOnly());
        QVERIFY(!w.null_edit1->isEnabled() && !w.null_edit2->isEnabled());
        // The fields that netmask mode does not take as input have the button face colour, which
        // sets them apart from mask1.
        QCOMPARE(base_of(w.masklen), color_value(clBtnFace));
        QCOMPARE(base_of(w.network_addr), color_value(clBtnFace));
        // The start-up colour is clWindow, while a mode switch paints the active fields clWhite. A
        // later test relies on this difference to tell whether a switch has run.
        QCOMPARE(base_of(w.mask1), color_value(clWindow));
        QVERIFY(w.calculator_for_inspection() != nullptr);
        QCOMPARE(w.calculator_for_inspection()->host_count, 0);
    }

    // Rectangles are relative to the control's parent. An empty caption means that the row checks
    // the position alone.
    void every_control_sits_where_the_window_places_it_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("caption");
        QTest::newRow("ipaddr1") << "ipaddr1" << QRect(100, 13, 31, 15) << "";
        QTest::newRow("mask4") << "mask4" << QRect(205, 38, 31, 15) << "";
        QTest::newRow("null_edit2") << "null_edit2" << QRect(95, 35, 146, 20) << "";
        QTest::newRow("nhosts") << "nhosts" << QRect(95, 85, 71, 20) << "";
        QTest::newRow("broadcast_addr") << "broadcast_addr" << QRect(160, 135, 146, 20) << "";
        QTest::newRow("Label6") << "Label6" << QRect(30, 140, 122, 12)
                                << "ブロードキャストアドレス";
        QTest::newRow("Label7") << "Label7" << QRect(170, 88, 28, 12) << "- 2個";
        QTest::newRow("rb_masklen") << "rb_masklen" << QRect(12, 63, 79, 17) << "マスク長";
        QTest::newRow("b_calc") << "b_calc" << QRect(230, 165, 75, 25) << "計算";
        QTest::newRow("b_clear") << "b_clear" << QRect(150, 165, 75, 25) << "クリア";
    }
    void every_control_sits_where_the_window_places_it() {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QFETCH(QString, caption);
        // Finds the control by its object name. The result is null if no widget has that name, so
        // it is verified before it is used.
        auto* control = f.form->findChild<QWidget*>(name);
        QVERIFY(control);
        QCOMPARE(control->geometry(), geometry);
        // The caption is read as a property by name, so the same line serves labels, radio buttons
        // and push buttons without a cast.
        if (!caption.isEmpty())
            QCOMPARE(control->property("text").toString(), caption);
    }

    void octet_fields_lie_on_top_of_their_frame() {
        TQtForm& w = *f.form;
        // A click in the gap between two slots hits the disabled frame and moves nothing.
        QCOMPARE(w.childAt(133, 20), w.null_edit1);
        // ipaddr1 covers x from 100 to 130, so 115 hits the field while 133 above is already past
        // its right edge.
        QCOMPARE(w.childAt(115, 20), w.ipaddr1);
        // This point is relative to null_edit2, which starts at (95, 35): in the window it is
        // (133, 45), the same gap in the mask row. The focus must stay on ipaddr1, where it was at
        // the start.
        QTest::mouseClick(w.null_edit2, Qt::LeftButton, {}, QPoint(38, 10));
        QCOMPARE(f.focus(), w.ipaddr1);
    }

    void tab_visits_four_controls_in_each_mode_data() {
        QTest::addColumn<int>("mode");
        QTest::newRow("netmask") << int(Netmask);
        QTest::newRow("prefix length") << int(PrefixLength);
        QTest::newRow("count") << int(Count);
    }
    void tab_visits_four_controls_in_each_mode() {
        QFETCH(int, mode);
        TQtForm& w = *f.form;
        select_mode(Mode(mode));
        // The cast gives the nested conditional one common pointer type, QWidget*.
        QWidget* mode_field = mode == Netmask        ? static_cast<QWidget*>(w.mask1)
                              : mode == PrefixLength ? w.masklen
                                                     : w.nhosts;
        // select_mode() has moved the focus to the mode's own field. The walk has to begin at
        // entry 0 of the cycle for the index sums below to hold.
        w.ipaddr1->setFocus();
        const QList<QWidget*> cycle{w.ipaddr1, mode_field, w.b_calc, w.b_clear};
        // Two full rounds: step 1 lands on the mode field, step 4 is back at ipaddr1 (4 % 4 = 0),
        // and step 8 ends there again. The second round shows that the cycle closes.
        for (int i = 1; i <= 8; ++i) {
            f.key(Qt::Key_Tab);
            QCOMPARE(f.focus(), cycle[i % 4]);
        }
        // Backwards from ipaddr1, the first step is 7 % 4 = 3, the Clear button, and step 0
        // returns to ipaddr1. Qt reports Shift+Tab as Key_Backtab with the Shift modifier.
        for (int i = 7; i >= 0; --i) {
            f.key(Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(f.focus(), cycle[i % 4]);
        }
    }

    void tab_into_a_field_selects_its_text() {
        TQtForm& w = *f.form;
        // Netmask mode is active and ipaddr1 has the focus at the start, so a single Tab reaches
        // mask1.
        w.mask1->setText(QStringLiteral("255"));
        f.key(Qt::Key_Tab);
        QCOMPARE(f.focus(), w.mask1);
        QCOMPARE(w.mask1->selectedText(), QStringLiteral("255"));
    }

    // Each row gives the mode, the text of every input field, and the twelve texts that results()
    // must return after Enter.
    void enter_calculates_in_each_mode_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("addr");
        QTest::addColumn<QStringList>("mask");
        QTest::addColumn<QString>("len");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QStringList>("expected");
        const QStringList none{"", "", "", ""};
        // Empty input counts as zero. A prefix length of 0 covers the whole address space, 2^32 =
        // 4294967296 addresses, a count that no longer fits in 32 bits.
        const QStringList empty_result{
            "0.0.0.0", "255.255.255.255", "0", "0", "0", "0", "0", "0", "0", "0",
            "0",       "4294967296"};
        QTest::newRow("netmask, all empty") << int(Netmask) << none << none << ""
                                            << "" << empty_result;
        QTest::newRow("prefix length, all empty") << int(PrefixLength) << none << none << ""
                                                  << "" << empty_result;
        // Here empty input leads to the opposite end: a count of zero gives length 32, a single
        // address, and the count field shows 0.
        QTest::newRow("count, all empty")
            << int(Count) << none << none << ""
            << "" << QStringList{"0.0.0.0", "0.0.0.0", "255", "255", "255", "255",
                                 "0",       "0",       "0",   "0",   "32",  "0"};
        // Length 26 leaves 6 host bits, so blocks hold 2^6 = 64 addresses, and host 10 falls in
        // the block from 0 to 63.
        QTest::newRow("prefix length 26")
            << int(PrefixLength) << QStringList{"192", "168", "1", "10"} << none << "26"
            << "" << QStringList{"192.168.1.0", "192.168.1.63", "255", "255", "255", "192",
                                 "192",         "168",          "1",   "10",  "26",  "64"};
        // The count is rounded up to a power of two: 100 becomes 128 = 2^7, so the length is 32 -
        // 7 = 25 and the last mask octet is 128.
        QTest::newRow("count 100")
            << int(Count) << QStringList{"10", "1", "2", "3"} << none << ""
            << "100" << QStringList{"10.1.2.0", "10.1.2.127", "255", "255", "255", "128",
                                    "10",       "1",          "2",   "3",   "25",  "128"};
        // The lower edge of the same step: 65 is one more than 64 addresses can cover, so it also
        // needs 128.
        QTest::newRow("count 65") << int(Count) << QStringList{"10", "1", "2", "3"} << none << ""
                                  << "65" << QStringList{"10.1.2.0", "10.1.2.127", "255", "255",
                                                         "255",      "128",        "10",  "1",
                                                         "2",        "3",          "25",  "128"};
        // One address needs no host bits, so network and broadcast are both the address itself.
        // The count field then shows 0, not 1.
        QTest::newRow("count 1 is a single address")
            << int(Count) << QStringList{"10", "1", "2", "3"} << none << ""
            << "1" << QStringList{"10.1.2.3", "10.1.2.3", "255", "255", "255", "255",
                                  "10",       "1",        "2",   "3",   "32",  "0"};
        // The number is larger than 2^32 and is held to that limit: length 0 and the full range.
        QTest::newRow("count above the limit")
            << int(Count) << QStringList{"10", "1", "2", "3"} << none << ""
            << "9999999999"
            << QStringList{"0.0.0.0", "255.255.255.255", "0", "0", "0", "0", "10", "1", "2", "3",
                           "0",       "4294967296"};
        QTest::newRow("netmask cut at its first zero bit")
            << int(Netmask) << QStringList{"10", "1", "2", "3"}
            << QStringList{"255", "0", "255", "0"} << ""
            << ""
            << QStringList{"10.0.0.0", "10.255.255.255", "255", "0", "0", "0", "10", "1", "2", "3",
                           "8",        "16777216"};
        // 127 is 01111111 in binary: the very first bit is zero, so the length is 0 although 31
        // one bits follow.
        QTest::newRow("netmask below 128")
            << int(Netmask) << QStringList{"10", "1", "2", "3"}
            << QStringList{"127", "255", "255", "255"} << ""
            << ""
            << QStringList{"0.0.0.0", "255.255.255.255", "0", "0", "0", "0", "10", "1", "2", "3",
                           "0",       "4294967296"};
        // A length beyond 32 is held to 32 and the field is rewritten from 99 to 32.
        QTest::newRow("prefix length above 32")
            << int(PrefixLength) << QStringList{"10", "1", "2", "3"} << none << "99"
            << "" << QStringList{"10.1.2.3", "10.1.2.3", "255", "255", "255", "255",
                                 "10",       "1",        "2",   "3",   "32",  "0"};
        // 010 is read as decimal 10, not as octal 8, and the empty fourth octet becomes 0. The
        // fields are rewritten in their plain form.
        QTest::newRow("leading zeros drop away")
            << int(PrefixLength) << QStringList{"010", "001", "1", ""} << none << "24"
            << "" << QStringList{"10.1.1.0", "10.1.1.255", "255", "255", "255", "0",
                                 "10",       "1",          "1",   "0",   "24",  "256"};
        QTest::newRow("other modes' fields are ignored and overwritten")
            << int(PrefixLength) << QStringList{"192", "168", "1", "10"}
            << QStringList{"1", "2", "3", "4"} << "16"
            << "77" << QStringList{"192.168.0.0", "192.168.255.255",
                                   "255",         "255",
                                   "0",           "0",
                                   "192",         "168",
                                   "1",           "10",
                                   "16",          "65536"};
    }
    void enter_calculates_in_each_mode() {
        QFETCH(int, mode);
        QFETCH(QStringList, addr);
        QFETCH(QStringList, mask);
        QFETCH(QString, len);
        QFETCH(QString, count);
        QFETCH(QStringList, expected);
        select_mode(Mode(mode));
        // Filling comes after the mode switch, so the mode is set with all fields still empty and
        // Enter is the first thing to act on these values.
        fill(addr, mask, len, count);
        // Kept so that the test can show that Enter calculates without moving the focus.
        QWidget* focus_before = f.focus();
        f.key(Qt::Key_Return);
        QCOMPARE(results(), expected);
        QCOMPARE(f.focus(), focus_before);
        QVERIFY(radio(Mode(mode))->isChecked());

        // The three descriptions now agree: calculating again in any mode changes nothing.
        for (Mode again : {Netmask, PrefixLength, Count}) {
            select_mode(again);
            // The keypad key has its own code, Key_Enter, apart from Key_Return on the main
            // keyboard, so this covers the second way to press Enter.
            f.key(Qt::Key_Enter, Qt::KeypadModifier);
            QCOMPARE(results(), expected);
        }
    }

    void enter_reaches_calculate_from_every_kind_of_control() {
        TQtForm& w = *f.form;
        // The list mixes editable and read-only edits, a push button and a radio button, because
        // the focused control gets the key first and each kind could handle it in its own way.
        for (QWidget* where : std::initializer_list<QWidget*>{
                 w.ipaddr3, w.mask4, w.masklen, w.network_addr, w.b_calc, w.rb_nhosts}) {
            // Emptied in each round, so that text found afterwards comes from this key press and
            // not from the round before.
            w.network_addr->clear();
            where->setFocus();
            f.key(Qt::Key_Return);
            QVERIFY2(!w.network_addr->text().isEmpty(), qPrintable(where->objectName()));
        }
    }

    void enter_with_a_modifier_does_nothing() {
        TQtForm& w = *f.form;
        for (QWidget* where : std::initializer_list<QWidget*>{w.ipaddr1, w.b_calc}) {
            where->setFocus();
            for (auto mods : {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier})
                f.key(Qt::Key_Return, mods);
            QVERIFY(w.network_addr->text().isEmpty());
            QVERIFY(w.ipaddr1->text().isEmpty());
        }
    }

    // Calculate writes only the fields whose text changes: a field that already shows its
    // result keeps its caret and its undo history.
    void calculate_leaves_a_field_alone_that_shows_its_result() {
        TQtForm& w = *f.form;
        // The text is typed, not set, because the test needs an undo record in the field. It
        // equals its own result, so Calculate has nothing to write there.
        f.type("192");
        f.key(Qt::Key_Return);
        QCOMPARE(w.ipaddr1->text(), QStringLiteral("192"));
        // With this focus reason QLineEdit does not select its text, as it would on a Tab, so the
        // selection check below is meaningful.
        w.ipaddr1->setFocus(Qt::OtherFocusReason);
        // Position 1 lies inside the text. Writing the text again with setText() would move the
        // caret to the end, position 3, and so be noticed.
        w.ipaddr1->setCursorPosition(1);
        f.key(Qt::Key_Return);
        QCOMPARE(w.ipaddr1->cursorPosition(), 1);
        QVERIFY(!w.ipaddr1->hasSelectedText());
        QVERIFY(w.ipaddr1->CanUndo()); // the typing is still there to undo
    }

    void enter_on_clear_clears() {
        TQtForm& w = *f.form;
        f.key(Qt::Key_Return);
        // Makes sure there is something to clear before Clear is tried.
        QCOMPARE(w.nhosts->text(), QStringLiteral("4294967296"));
        w.b_clear->setFocus();
        // With the focus on Clear, Enter activates that button in place of Calculate. Otherwise
        // the fields would be filled again.
        f.key(Qt::Key_Return);
        for (const QString& text : results())
            QVERIFY(text.isEmpty());
        QCOMPARE(f.focus(), w.ipaddr1);
    }

    void clear_keeps_the_mode() {
        TQtForm& w = *f.form;
        select_mode(PrefixLength);
        w.masklen->setText(QStringLiteral("24"));
        f.key(Qt::Key_Return);
        QTest::mouseClick(w.b_clear, Qt::LeftButton);
        for (const QString& text : results())
            QVERIFY(text.isEmpty());
        QCOMPARE(f.focus(), w.ipaddr1);
        QVERIFY(w.rb_masklen->isChecked());
        // Clear empties the texts but leaves the state set by the mode switch: the length field
        // stays editable and white.
        QVERIFY(!w.masklen->isReadOnly());
        QCOMPARE(base_of(w.masklen), color_value(clWhite));
    }

    // Escape is sent once from an edit and once from a button, since the focused control sees the
    // key before the window does.
    void escape_never_closes_the_window() {
        f.key(Qt::Key_Escape);
        f.form->b_calc->setFocus();
        f.key(Qt::Key_Escape);
        QVERIFY(f.form->isVisible());
    }

    void selecting_a_mode_marks_its_fields_data() {
        QTest::addColumn<int>("mode");
        QTest::newRow("prefix length") << int(PrefixLength);
        QTest::newRow("count") << int(Count);
        QTest::newRow("back to netmask") << int(Netmask);
    }
    void selecting_a_mode_marks_its_fields() {
        QFETCH(int, mode);
        TQtForm& w = *f.form;
        // Every field gets text first, so that a switch that changed or cleared one would show.
        fill({"1", "2", "3", "4"}, {"255", "255", "0", "0"}, "16", "300");
        if (mode == Netmask)
            select_mode(Count);
        // Created after the filling and after the detour through count mode, so it counts changes
        // made by the switch under test alone.
        QSignalSpy changes(w.mask1, &QLineEdit::textChanged);
        select_mode(Mode(mode));

        // Indexed by Mode below, so the entries must keep the order of the enum's values.
        const TColor white_if[] = {mode == Netmask ? clWhite : clBtnFace,
                                   mode == PrefixLength ? clWhite : clBtnFace,
                                   mode == Count ? clWhite : clBtnFace};
        // The frame null_edit2 is coloured along with the four octets that lie on it.
        for (QWidget* m :
             std::initializer_list<QWidget*>{w.mask1, w.mask2, w.mask3, w.mask4, w.null_edit2})
            QCOMPARE(base_of(m), color_value(white_if[Netmask]));
        QCOMPARE(base_of(w.masklen), color_value(white_if[PrefixLength]));
        QCOMPARE(base_of(w.nhosts), color_value(white_if[Count]));
        QCOMPARE(w.masklen->isReadOnly(), mode != PrefixLength);
        QCOMPARE(w.nhosts->isReadOnly(), mode != Count);
        // Unlike the length and count fields, mask1 stays editable in every mode and is merely
        // coloured grey.
        QVERIFY(!w.mask1->isReadOnly());

        QLineEdit* field = mode == Netmask        ? static_cast<QLineEdit*>(w.mask1)
                           : mode == PrefixLength ? w.masklen
                                                  : w.nhosts;
        QCOMPARE(f.focus(), field);
        QCOMPARE(field->selectedText(), field->text());
        // The radio buttons must not be Tab stops after a switch, or the cycle would have more
        // than its four controls.
        QVERIFY(!tab_stop(w.rb_mask) && !tab_stop(w.rb_masklen) && !tab_stop(w.rb_nhosts));

        // Nothing is calculated and no text changes.
        QCOMPARE(changes.count(), 0);
        QCOMPARE(w.network_addr->text(), QString());
        // Any calculation would have replaced 300: by 65536 from the mask or the length 16, or by
        // 512 when rounded up from the count.
        QCOMPARE(w.nhosts->text(), QStringLiteral("300"));
    }

    void typing_replaces_the_selected_mode_field() {
        TQtForm& w = *f.form;
        w.masklen->setText(QStringLiteral("8"));
        // The switch selects the old 8, so typing replaces it. Without the selection the new
        // digits would be added to it.
        select_mode(PrefixLength);
        f.type("24");
        QCOMPARE(w.masklen->text(), QStringLiteral("24"));
        select_mode(Netmask);
        f.type("9");
        QCOMPARE(w.masklen->text(), QStringLiteral("24")); // read-only again
    }

    void result_captions_select_count_mode_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("from");
        QTest::newRow("network, from netmask") << "Label5" << int(Netmask);
        QTest::newRow("broadcast, from prefix length") << "Label6" << int(PrefixLength);
        // In this row the mode does not change, but the click still has to bring the focus to the
        // count field.
        QTest::newRow("network, already in count mode") << "Label5" << int(Count);
    }
    void result_captions_select_count_mode() {
        QFETCH(QString, label);
        QFETCH(int, from);
        TQtForm& w = *f.form;
        select_mode(Mode(from));
        // select_mode() may have left the focus on the count field already. Moving it away makes
        // the focus check below depend on the click.
        w.ipaddr1->setFocus();
        QTest::mouseClick(w.findChild<QWidget*>(label), Qt::LeftButton);
        QVERIFY(w.rb_nhosts->isChecked());
        QVERIFY(!w.rb_mask->isChecked() && !w.rb_masklen->isChecked());
        QCOMPARE(f.focus(), w.nhosts);
        QVERIFY(!w.nhosts->isReadOnly());
        QCOMPARE(base_of(w.nhosts), color_value(clWhite));
    }

    // A press on a caption that is released somewhere else is no click.
    void a_caption_released_elsewhere_selects_nothing() {
        TQtForm& w = *f.form;
        const QPoint on_label = w.Label5->geometry().center();
        // Press and release go to the native window, so Qt itself decides which widget gets them,
        // as with a real mouse.
        QTest::mousePress(f.window(), Qt::LeftButton, {}, on_label);
        // The window is 200 high and the buttons end at y = 190, so y = 195 is below every button
        // and away from the caption.
        QTest::mouseRelease(f.window(), Qt::LeftButton, {}, QPoint(on_label.x(), 195));
        // Moves the test clock on, so that the next press on the same caption is not taken for the
        // second half of a double click.
        QTest::lastMouseTimestamp += QTest::mouseDoubleClickInterval;
        QVERIFY(w.rb_mask->isChecked());
        QCOMPARE(f.focus(), w.ipaddr1);
        // A complete click on the same caption does switch, which shows that the first press
        // missed nothing but its release.
        f.click(w.Label5);
        QVERIFY(w.rb_nhosts->isChecked());
    }

    void clicking_the_current_mode_only_focuses_it() {
        TQtForm& w = *f.form;
        // The point is near the left edge, where a radio button draws its indicator.
        QTest::mouseClick(w.rb_mask, Qt::LeftButton, {}, QPoint(6, 8));
        QVERIFY(w.rb_mask->isChecked());
        QCOMPARE(f.focus(), w.rb_mask);
        // A mode switch would have painted the field clWhite.
        QCOMPARE(base_of(w.mask1), color_value(clWindow)); // no handler ran
        f.key(Qt::Key_Tab);
        QCOMPARE(f.focus(), w.ipaddr1);
    }

    // A press of the right or middle button focuses nothing; only the left button does.
    void only_the_left_button_moves_the_focus_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("button");
        QTest::newRow("right on Clear") << "b_clear" << int(Qt::RightButton);
        QTest::newRow("middle on Clear") << "b_clear" << int(Qt::MiddleButton);
        QTest::newRow("right on a radio button") << "rb_masklen" << int(Qt::RightButton);
        QTest::newRow("middle on an octet field") << "ipaddr3" << int(Qt::MiddleButton);
        QTest::newRow("middle on the network address") << "network_addr" << int(Qt::MiddleButton);
    }
    void only_the_left_button_moves_the_focus() {
        QFETCH(QString, control);
        QFETCH(int, button);
        TQtForm& w = *f.form;
        // This text is the witness: Clear would remove it, while Calculate keeps 10 as it is.
        w.ipaddr1->setText(QStringLiteral("10"));
        auto* target = w.findChild<QWidget*>(control);
        // The events are sent to the window, so the control's centre is converted to the form's
        // coordinates.
        const QPoint at = target->mapTo(&w, target->rect().center());
        QTest::mouseClick(f.window(), Qt::MouseButton(button), {}, at);
        // Lets any focus change that was queued by the click happen before the focus is checked.
        QCoreApplication::processEvents();
        QCOMPARE(f.focus(), w.ipaddr1);
        QVERIFY(w.rb_mask->isChecked());
        // Enter still calculates: the press did not leave the focus on Clear.
        f.key(Qt::Key_Return);
        QCOMPARE(w.network_addr->text(), QStringLiteral("0.0.0.0"));
        QCOMPARE(w.ipaddr1->text(), QStringLiteral("10"));
        // The left button does focus, on its press (released away so as not to click).
        QTest::mousePress(f.window(), Qt::LeftButton, {}, at);
        QCOMPARE(f.focus(), target);
        QTest::mouseRelease(f.window(), Qt::LeftButton, {}, QPoint(2, 2));
    }

    void alt_with_a_character_types_nothing() {
        TQtForm& w = *f.form;
        QTest::keyClick(f.window(), 'a', Qt::AltModifier);
        // A digit is the telling case: without Alt the field would take it.
        QTest::keyClick(f.window(), '2', Qt::AltModifier);
        QCOMPARE(w.ipaddr1->text(), QString());
        select_mode(PrefixLength);
        QTest::keyClick(f.window(), 'x', Qt::AltModifier);
        QCOMPARE(w.masklen->text(), QString());
    }

    void arrow_keys_on_a_radio_button_switch_the_mode_and_focus_its_field() {
        TQtForm& w = *f.form;
        w.masklen->setText(QStringLiteral("8"));
        // Clicking the current mode puts the focus on the radio button without a switch, which is
        // the state the arrow key needs.
        QTest::mouseClick(w.rb_mask, Qt::LeftButton, {}, QPoint(6, 8));
        QCOMPARE(f.focus(), w.rb_mask);
        f.key(Qt::Key_Down);
        QVERIFY(w.rb_masklen->isChecked());
        // The arrow key checks the next radio button, and the switch then passes the focus on to
        // the field. The old 8 is selected there, so the typed 24 replaces it.
        QCOMPARE(f.focus(), w.masklen);
        f.type("24");
        QCOMPARE(w.masklen->text(), QStringLiteral("24"));
        QVERIFY(!w.masklen->isReadOnly());
    }
};

// Creates the QApplication before the test object, since widgets cannot exist without one.
QTEST_MAIN(TestWindow)
#include "test_window.moc"
