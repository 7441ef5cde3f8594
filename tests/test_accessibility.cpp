// SPDX-License-Identifier: MIT
// What a screen reader learns of the window: every control's role and name, the captions
// linked to their fields, the window itself as a titled frame with its icon name.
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
