// SPDX-License-Identifier: MIT
// What a screen reader learns of the window: every control's role and name, the captions
// linked to their fields, the window itself as a titled frame with its icon name; and what
// an assistive technology may write into a field: only what the field's own change takes.
#include "window_fixture.h"

#include <QAccessible>
#include <QKeySequence>

namespace {

// Joins the object names at the other end of the label relation with commas. No link gives an
// empty string and a second link gives two names, so comparing with one expected name catches
// both.
QString linked_name(QAccessibleInterface* iface) {
    // A field names the caption labelling it; a caption names the field it labels.
    const auto relation =
        iface->role() == QAccessible::StaticText ? QAccessible::Labelled : QAccessible::Label;
    const auto links = iface->relations(relation);
    QStringList names;
    for (const auto& [other, kind] : links)
        names << other->object()->objectName();
    return names.join(u',');
}

QAccessibleInterface* accessible(QWidget* widget) {
    return QAccessible::queryAccessibleInterface(widget);
}

const QString emoji = QStringLiteral("\U0001F600");
const QString e_acute = QStringLiteral("e\u0301"); // e and a combining acute accent

} // namespace

class TestAccessibility : public QObject {
    Q_OBJECT
    WindowFixture f;

private Q_SLOTS:
    // Qt Test runs init and cleanup around each test function and each data row, so every row
    // starts with its own window. If open() fails, the test body is not run, which is why the
    // tests use f.form unchecked.
    void init() { QVERIFY(f.open()); }
    void cleanup() { f.close(); }

    void the_window_reads_as_a_frame_titled_zumat() {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(f.form.get());
        QVERIFY(iface);
        QCOMPARE(iface->role(), QAccessible::Window);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("zumat"));
        QCOMPARE(f.form->windowTitle(), QStringLiteral("zumat"));
        // Task bars that list minimised windows show the icon name.
        QCOMPARE(f.form->windowIconText(), QStringLiteral("zumat"));
    }

    // One row per control, with the exact name expected; an empty linked column asserts that the
    // control has no label relation at all.
    void every_control_has_its_role_name_and_caption_data() {
        QTest::addColumn<QString>("control");
        // A value streamed into a row must have exactly its column's type, hence the int(...)
        // around the QAccessible roles below.
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("linked"); // the other end of its label relation
        const int text = QAccessible::EditableText;
        const int label = QAccessible::StaticText;
        QTest::newRow("Label1") << "Label1" << label << "IPアドレス"
                                << "ipaddr1";
        QTest::newRow("null_edit1") << "null_edit1" << text << ""
                                    << "";
        QTest::newRow("ipaddr1") << "ipaddr1" << text << "IPアドレス 第1オクテット"
                                 << "Label1";
        // The caption is linked to the first octet field alone, so the other three are told apart
        // by their own names and have no relation.
        QTest::newRow("ipaddr2") << "ipaddr2" << text << "IPアドレス 第2オクテット"
                                 << "";
        QTest::newRow("ipaddr3") << "ipaddr3" << text << "IPアドレス 第3オクテット"
                                 << "";
        QTest::newRow("ipaddr4") << "ipaddr4" << text << "IPアドレス 第4オクテット"
                                 << "";
        QTest::newRow("rb_mask") << "rb_mask" << int(QAccessible::RadioButton) << "ネットマスク"
                                 << "";
        QTest::newRow("null_edit2") << "null_edit2" << text << ""
                                    << "";
        QTest::newRow("mask1") << "mask1" << text << "ネットマスク 第1オクテット"
                               << "";
        QTest::newRow("mask2") << "mask2" << text << "ネットマスク 第2オクテット"
                               << "";
        QTest::newRow("mask3") << "mask3" << text << "ネットマスク 第3オクテット"
                               << "";
        QTest::newRow("mask4") << "mask4" << text << "ネットマスク 第4オクテット"
                               << "";
        QTest::newRow("rb_masklen") << "rb_masklen" << int(QAccessible::RadioButton) << "マスク長"
                                    << "";
        // Shares its name with rb_masklen; the role tells the two apart. nhosts and rb_nhosts are
        // paired the same way.
        QTest::newRow("masklen") << "masklen" << text << "マスク長"
                                 << "";
        QTest::newRow("rb_nhosts") << "rb_nhosts" << int(QAccessible::RadioButton) << "ホスト数"
                                   << "";
        QTest::newRow("nhosts") << "nhosts" << text << "ホスト数"
                                << "";
        QTest::newRow("Label7") << "Label7" << label << "- 2個"
                                << "";
        // The link is checked from both ends: this row expects network_addr and that field's row
        // expects Label5, as with Label6 and broadcast_addr.
        QTest::newRow("Label5") << "Label5" << label << "ネットワークアドレス"
                                << "network_addr";
        QTest::newRow("network_addr") << "network_addr" << text << "ネットワークアドレス"
                                      << "Label5";
        QTest::newRow("Label6") << "Label6" << label << "ブロードキャストアドレス"
                                << "broadcast_addr";
        QTest::newRow("broadcast_addr") << "broadcast_addr" << text << "ブロードキャストアドレス"
                                        << "Label6";
        QTest::newRow("b_clear") << "b_clear" << int(QAccessible::Button) << "クリア"
                                 << "";
        QTest::newRow("b_calc") << "b_calc" << int(QAccessible::Button) << "計算"
                                << "";
    }
    void every_control_has_its_role_name_and_caption() {
        QFETCH(QString, control);
        QFETCH(int, role);
        QFETCH(QString, name);
        QFETCH(QString, linked);
        // Controls are looked up by object name, so renaming one in the form fails its row here.
        auto* widget = f.form->findChild<QWidget*>(control);
        QVERIFY(widget);
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
        QVERIFY(iface);
        QCOMPARE(int(iface->role()), role);
        QCOMPARE(iface->text(QAccessible::Name), name);
        QCOMPARE(linked_name(iface), linked);
        // The controls must be direct children of the form in the accessibility tree; a container
        // with an interface of its own between them would fail this.
        QCOMPARE(iface->parent()->object(), f.form.get());
        // Captions carry no access key, linked or not.
        const QString caption = widget->property("text").toString();
        // A caption such as "&Name" would yield Alt+N and fail. The text is read through the
        // property system, so labels, buttons and fields need no casts.
        QVERIFY2(QKeySequence::mnemonic(caption).isEmpty(), qPrintable(caption));
    }

    void the_twelve_fields_have_distinct_names() {
        QStringList names;
        for (const char* name : field_names) {
            auto* field = f.form->findChild<QWidget*>(QString::fromLatin1(name));
            names << QAccessible::queryAccessibleInterface(field)->text(QAccessible::Name);
        }
        // A single empty name would still be unique, so it needs its own check.
        QVERIFY(!names.contains(QString()));
        // The set drops duplicates: twelve names with two alike would leave eleven.
        QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), names.size());
    }

    void the_block_size_says_what_it_counts() {
        QAccessibleInterface* nhosts = QAccessible::queryAccessibleInterface(f.form->nhosts);
        // The note is looked for in the description, since the table above pins the name to the
        // bare caption.
        const QString description = nhosts->text(QAccessible::Description);
        // The block size counts the network and broadcast addresses: two fewer are hosts.
        QVERIFY2(description.contains(QStringLiteral("ネットワークアドレス")) &&
                     description.contains(QStringLiteral("ブロードキャストアドレス")) &&
                     description.contains(QStringLiteral("2個少ない")),
                 qPrintable(description));
        QAccessibleInterface* masklen = QAccessible::queryAccessibleInterface(f.form->masklen);
        QVERIFY(masklen->text(QAccessible::Description).contains(QStringLiteral("0～32")));
    }

    // What a screen reader reads of a field: its text, its length, the caret, the selection
    // and whether it may be edited.
    void a_field_reads_its_text_caret_and_state_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("editable");
        QTest::newRow("ipaddr2") << int(Netmask) << "ipaddr2" << true;
        QTest::newRow("nhosts in count mode") << int(Count) << "nhosts" << true;
        QTest::newRow("read-only nhosts") << int(Netmask) << "nhosts" << false;
        QTest::newRow("network_addr") << int(Netmask) << "network_addr" << false;
    }
    void a_field_reads_its_text_caret_and_state() {
        QFETCH(int, mode);
        QFETCH(QString, field);
        QFETCH(bool, editable);
        f.select_mode(Mode(mode));
        auto* edit = f.form->findChild<QLineEdit*>(field);
        edit->setText(QStringLiteral("192"));
        edit->setFocus(Qt::OtherFocusReason);
        edit->setSelection(1, 2);
        QAccessibleInterface* iface = accessible(edit);
        QAccessibleTextInterface* text = iface->textInterface();
        QVERIFY(text != nullptr);
        QCOMPARE(iface->text(QAccessible::Value), QStringLiteral("192"));
        QCOMPARE(text->characterCount(), 3);
        QCOMPARE(text->text(0, 3), QStringLiteral("192"));
        QCOMPARE(text->cursorPosition(), 3);
        QCOMPARE(text->selectionCount(), 1);
        int start = -1, end = -1;
        text->selection(0, &start, &end);
        QCOMPARE(std::pair(start, end), std::pair(1, 3));
        // Every field reads as editable text; a read-only one says so as well.
        QVERIFY(iface->state().editable);
        QCOMPARE(bool(iface->state().readOnly), !editable);
        QVERIFY(iface->state().focused);
        QVERIFY(iface->editableTextInterface() != nullptr);
    }

    // An assistive technology's write (AT-SPI's SetTextContents, InsertText, DeleteText,
    // and CutText and PasteText, which delete and insert) is a change of the field's own:
    // nothing in a read-only field; in an editable one what a paste of the same text gives
    // (the first line, up to a NUL, as many whole characters as the maximum length takes),
    // and then the window's change rule. Calls: set:T (SetTextContents), value:T (the
    // interface's value), ins:N:T (insert at N), del:N:M (delete from N to M), rep:N:M:T.
    void an_assistive_write_is_the_fields_own_change_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("after");
        const auto row = [](const char* name, Mode mode, const char* field, const QString& before,
                            const QString& call, const QString& after) {
            QTest::newRow(name) << int(mode) << field << before << call << after;
        };
        row("network_addr takes no text", Netmask, "network_addr", "0.0.0.0", "set:1\n2",
            "0.0.0.0");
        row("network_addr takes no insert", Netmask, "network_addr", "0.0.0.0", "ins:0:991\n2",
            "0.0.0.0");
        row("network_addr loses nothing", Netmask, "network_addr", "0.0.0.0", "del:0:2", "0.0.0.0");
        row("read-only nhosts takes no text", Netmask, "nhosts", "4294967296", "set:65536",
            "4294967296");
        row("read-only nhosts takes no value", Netmask, "nhosts", "4294967296", "value:65536",
            "4294967296");
        row("an octet takes the first line", Netmask, "ipaddr1", "", "set:7\n8", "7");
        row("an octet's value takes the first line", Netmask, "ipaddr1", "", "value:7\n8", "7");
        row("an octet's change rule makes 300 255", Netmask, "ipaddr1", "", "set:300", "255");
        row("an inserted 9 makes 31 255", Netmask, "ipaddr3", "31", "ins:2:9", "255");
        row("an emoji past the maximum length stays out whole", Netmask, "ipaddr1", "",
            "set:12" + emoji, "12");
        row("the maximum length of masklen", PrefixLength, "masklen", "", "set:123", "12");
        row("a NUL ends the text", Count, "nhosts", "", QStringLiteral("set:12") + QChar(0) + " 34",
            "12");
        row("an insert at the caret's place", Count, "nhosts", "12", "ins:1:5", "152");
        row("an insert inside an emoji goes before it", Count, "nhosts", emoji, "ins:1:5",
            "5" + emoji);
        row("a delete inside an emoji takes it whole", Count, "nhosts", emoji + "1", "del:1:2",
            "1");
        row("a replacement", Count, "nhosts", "12", "rep:0:1:99", "992");
        row("an empty text clears the field", Count, "nhosts", "12", "set:", "");
        row("a line break first keeps the text", Count, "nhosts", "12", "set:\n9", "12");
    }
    void an_assistive_write_is_the_fields_own_change() {
        QFETCH(int, mode);
        QFETCH(QString, field);
        QFETCH(QString, before);
        QFETCH(QString, call);
        QFETCH(QString, after);
        f.select_mode(Mode(mode));
        auto* edit = f.form->findChild<QLineEdit*>(field);
        edit->setText(before);
        edit->setCursorPosition(1);
        QAccessibleInterface* iface = accessible(edit);
        QAccessibleEditableTextInterface* editable = iface->editableTextInterface();
        QVERIFY(editable != nullptr);
        const QStringList parts = call.split(u':');
        const QString& kind = parts[0];
        if (kind == u"set")
            editable->replaceText(0, iface->textInterface()->characterCount(), call.mid(4));
        else if (kind == u"value")
            iface->setText(QAccessible::Value, call.mid(6));
        else if (kind == u"ins")
            editable->insertText(parts[1].toInt(), call.section(u':', 2));
        else if (kind == u"del")
            editable->deleteText(parts[1].toInt(), parts[2].toInt());
        else if (kind == u"rep")
            editable->replaceText(parts[1].toInt(), parts[2].toInt(), call.section(u':', 3));
        QCOMPARE(edit->text(), after);
        if (edit->isReadOnly()) { // its caret stays too, and nothing gets selected
            QCOMPARE(edit->cursorPosition(), 1);
            QVERIFY(!edit->hasSelectedText());
        }
    }

    // The write is the field's one change: Ctrl+Z undoes it, and Calculate reads it.
    void an_assistive_write_can_be_undone() {
        f.select_mode(Count);
        QAccessibleInterface* iface = accessible(f.form->nhosts);
        iface->editableTextInterface()->insertText(0, QStringLiteral("1000\n5"));
        QCOMPARE(f.form->nhosts->text(), QStringLiteral("1000"));
        f.key(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f.form->nhosts->text(), QString());
        f.key(Qt::Key_Z, Qt::ControlModifier);
        f.key(Qt::Key_Return);
        QCOMPARE(f.form->nhosts->text(), QStringLiteral("1024"));
    }

    // A caret or a selection an assistive technology sets stands between whole characters,
    // so what is typed next never lands inside one.
    void an_assistive_caret_stands_between_whole_characters_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("after");
        QTest::newRow("caret inside an emoji") << emoji << "caret:1"
                                               << "5" + emoji;
        QTest::newRow("caret between a letter and its accent") << e_acute << "caret:1"
                                                               << "5" + e_acute;
        QTest::newRow("selection ending inside an emoji") << "1" + emoji << "select:0:2"
                                                          << "5";
        QTest::newRow("selection starting inside an emoji") << emoji + "1"
                                                            << "select:1:3"
                                                            << "5";
    }
    void an_assistive_caret_stands_between_whole_characters() {
        QFETCH(QString, text);
        QFETCH(QString, call);
        QFETCH(QString, after);
        f.select_mode(Count);
        f.form->nhosts->setText(text);
        QAccessibleTextInterface* iface = accessible(f.form->nhosts)->textInterface();
        const QStringList parts = call.split(u':');
        if (parts[0] == u"caret")
            iface->setCursorPosition(parts[1].toInt());
        else
            iface->setSelection(0, parts[1].toInt(), parts[2].toInt());
        f.type("5");
        QCOMPARE(f.form->nhosts->text(), after);
    }

    // Linking a caption to its field changes nothing of what a click on it does.
    void a_linked_result_caption_still_selects_count_mode_data() {
        QTest::addColumn<QString>("label");
        QTest::newRow("Label5") << "Label5";
        QTest::newRow("Label6") << "Label6";
    }
    void a_linked_result_caption_still_selects_count_mode() {
        QFETCH(QString, label);
        auto* caption = f.form->findChild<QLabel*>(label);
        // Without a buddy the test could pass for an unlinked caption and prove nothing about
        // linking.
        QVERIFY(caption->buddy());
        QTest::mouseClick(caption, Qt::LeftButton);
        QVERIFY(f.form->rb_nhosts->isChecked());
        // The buddies are result fields, so focus on nhosts shows that the click did not go to the
        // linked field.
        QCOMPARE(f.focus(), f.form->nhosts);
    }
};

// Makes a main() that creates the application object widgets need. The test class is declared in a
// .cpp, so its moc output is included after it.
QTEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
