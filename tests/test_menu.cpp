// SPDX-License-Identifier: MIT
// The context menu and the five edit commands: the right button, the context-menu key
// and the Ctrl+X, C, V, A, Z keys in the window's fields and on its buttons.

// Mouse events enter through the window, as a user's do: only there can a right press be
// kept from moving the focus, and only there does a second press become a double click.
#define QTEST_QPA_MOUSE_HANDLING
#include "window_fixture.h"

#include "beep.h"
#include "edit_commands.h"
#include "popup_binding.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QVBoxLayout>

namespace {

QClipboard* clipboard() {
    return QGuiApplication::clipboard();
}
// A null text leaves no text on the clipboard at all.
void set_clipboard(const QString& text) {
    if (text.isNull())
        clipboard()->clear();
    else
        clipboard()->setText(text);
}
QString clipboard_text() {
    const QMimeData* data = clipboard()->mimeData();
    return data != nullptr && data->hasText() ? data->text() : QString();
}

// Counts the key presses of one key that reach a widget.
class KeySpy : public QObject {
public:
    KeySpy(QWidget* watched, Qt::Key key) : key_(key) { watched->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == key_)
            ++count;
        return false;
    }

private:
    Qt::Key key_;
};

} // namespace

class TestMenu : public QObject {
    Q_OBJECT
    WindowFixture f;
    int beeps = 0;

    TQtForm& w() const { return *f.form; }
    const TEditAction* command_named(const QString& name) const {
        for (const TEditAction* command : f.form->logic().ActionList1->actions()) {
            if (QString::fromStdString(command->Name) == name)
                return command;
        }
        return nullptr;
    }
    QLineEdit* field(const QString& name) const { return w().findChild<QLineEdit*>(name); }

    // The five items top to bottom (undo, copy, cut, paste, select all): the item's
    // letter when enabled, "-" when not.
    QString item_states() const {
        QString out;
        const std::pair<QAction*, char> items[] = {
            {w().m_undo, 'U'},  {w().m_copy, 'C'},   {w().m_cut, 'X'},
            {w().m_paste, 'P'}, {w().m_selall, 'A'},
        };
        for (const auto& [item, letter] : items)
            out += item->isEnabled() ? QChar(letter) : QChar('-');
        return out;
    }

    void right_press(QWidget* widget, QPoint pos = {}) {
        QTest::mousePress(widget, Qt::RightButton, {}, pos);
    }
    void right_release(QWidget* widget, QPoint pos = {}) {
        QTest::mouseRelease(widget, Qt::RightButton, {}, pos);
        QTest::lastMouseTimestamp += QTest::mouseDoubleClickInterval; // no double click
    }
    void right_click(QWidget* widget, QPoint pos = {}) {
        right_press(widget, pos);
        right_release(widget, pos);
    }
    void left_click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }
    bool menu_open() const {
        return w().main_menu->isVisible() && QApplication::activePopupWidget() == w().main_menu;
    }
    void close_menu() {
        f.key(Qt::Key_Escape);
        QTRY_VERIFY(!w().main_menu->isVisible());
    }
    // Gives the field the focus and then the selection [start, start + length); a
    // negative start puts the caret at the end.
    void focus_with_selection(QLineEdit* edit, int start, int length) {
        edit->setFocus(Qt::OtherFocusReason);
        if (start < 0)
            edit->end(false);
        else
            edit->setSelection(start, length);
    }
    // A field as the undo rows note it: its text ("(empty)" when it has none) and, in
    // brackets, the selected part.
    static QString shown(const QLineEdit* edit) {
        const QString text = edit->text().isEmpty() ? QStringLiteral("(empty)") : edit->text();
        return edit->hasSelectedText() ? text + u'[' + edit->selectedText() + u']' : text;
    }
    // One key of an undo row: a character types it; ^A, ^X, ^V, ^Y, ^Z are Ctrl+letter,
    // ^+Z is Ctrl+Shift+Z; BS, Del, Home, Left, Right and Enter are those keys, +Ins is
    // Shift+Insert.
    void press(const QString& token) {
        static const QHash<QString, Qt::Key> named{
            {"BS", Qt::Key_Backspace}, {"Del", Qt::Key_Delete},  {"Home", Qt::Key_Home},
            {"Left", Qt::Key_Left},    {"Right", Qt::Key_Right}, {"Enter", Qt::Key_Return}};
        if (named.contains(token))
            f.key(named.value(token));
        else if (token == u"+Ins")
            f.key(Qt::Key_Insert, Qt::ShiftModifier);
        else if (token.startsWith(u"^+"))
            f.key(Qt::Key(token.at(2).unicode()), Qt::ControlModifier | Qt::ShiftModifier);
        else if (token.startsWith(u'^'))
            f.key(Qt::Key(token.at(1).unicode()), Qt::ControlModifier);
        else
            f.type(qPrintable(token));
    }
    void use_count_mode() {
        f.select_mode(Count);
        QVERIFY(w().rb_nhosts->isChecked());
        QVERIFY(!w().nhosts->isReadOnly());
    }

private Q_SLOTS:
    void init() {
        set_clipboard(QString());
        beeps = 0;
        set_beep_observer([this] { ++beeps; });
        QVERIFY(f.open());
    }
    void cleanup() {
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        f.close();
        set_beep_observer({});
    }

    void commands_and_items_show_their_captions_shortcuts_and_hints_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("shortcut");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("hint");
        QTest::newRow("undo") << "EditUndo"
                              << "m_undo"
                              << "元に戻す(&U)"
                              << "Ctrl+Z" << 16474 << "元に戻す|直前の変更を元に戻す";
        QTest::newRow("copy") << "EditCopy"
                              << "m_copy"
                              << "コピー(&C)"
                              << "Ctrl+C" << 16451 << "コピー|選択範囲をクリップボードにコピー";
        QTest::newRow("cut") << "EditCut"
                             << "m_cut"
                             << "切り取り(&T)"
                             << "Ctrl+X" << 16472
                             << "切り取り|選択部分を切り取り、クリップボードに送る";
        QTest::newRow("paste") << "EditPaste"
                               << "m_paste"
                               << "貼り付け(&P)"
                               << "Ctrl+V" << 16470 << "貼り付け|クリップボードの内容を貼り付ける";
        QTest::newRow("select all")
            << "EditSelectAll"
            << "m_selall"
            << "すべてを選択(&A)"
            << "Ctrl+A" << 16449 << "すべてを選択|ドキュメント全体を選択する";
    }
    void commands_and_items_show_their_captions_shortcuts_and_hints() {
        QFETCH(QString, command);
        QFETCH(QString, item);
        QFETCH(QString, caption);
        QFETCH(QString, shortcut);
        QFETCH(int, stored);
        QFETCH(QString, hint);
        const TEditAction* cmd = command_named(command);
        auto* menu_item = w().main_menu->findChild<QAction*>(item);
        QVERIFY(cmd != nullptr && menu_item != nullptr);
        QCOMPARE(QString::fromStdString(cmd->Caption), caption);
        QCOMPARE(cmd->ShortCut, stored);
        QCOMPARE(QString::fromStdString(cmd->Hint), hint);
        QCOMPARE(QString::fromStdString(cmd->Category), QStringLiteral("編集"));
        // The menu draws the part after the tab at the right.
        QCOMPARE(menu_item->text(), caption + u'\t' + shortcut);
        QVERIFY(w().logic().ActionList1->enabled(cmd));
        QVERIFY(menu_item->isEnabled());
    }

    void menu_and_command_list_keep_their_order() {
        QStringList items;
        for (const QAction* item : w().main_menu->actions())
            items << item->objectName() + (item->isSeparator() ? "|" : "");
        QCOMPARE(items.join(' '), "m_undo m_sep2| m_copy m_cut m_paste m_sep| m_selall");
        QStringList commands;
        for (const TEditAction* cmd : w().logic().ActionList1->actions())
            commands << QString::fromStdString(cmd->Name);
        QCOMPARE(commands.join(' '), "EditCut EditCopy EditPaste EditSelectAll EditUndo");
    }

    // Each row: the field with its text, the field that has the focus first and its
    // selection, the clipboard; then what the menu shows and what the field has selected
    // once it opened.
    void right_click_opens_the_menu_with_the_states_a_user_expects_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("focus_first");
        QTest::addColumn<int>("sel_start");
        QTest::addColumn<int>("sel_length");
        QTest::addColumn<QString>("clip");
        QTest::addColumn<QString>("states");
        QTest::addColumn<QString>("selected");
        const QString none; // no text on the clipboard
        QTest::newRow("empty field, text on clipboard") << "ipaddr1"
                                                        << ""
                                                        << "ipaddr1" << 0 << 0 << "10"
                                                        << "---P-"
                                                        << "";
        QTest::newRow("empty field, clipboard without text")
            << "ipaddr1"
            << ""
            << "ipaddr1" << 0 << 0 << none << "-----"
            << "";
        QTest::newRow("part of the text selected") << "ipaddr1"
                                                   << "12"
                                                   << "ipaddr1" << 1 << 1 << none << "-CX-A"
                                                   << "2";
        QTest::newRow("caret only") << "ipaddr1"
                                    << "12"
                                    << "ipaddr1" << -1 << 0 << "1"
                                    << "---PA"
                                    << "";
        QTest::newRow("focus moves on release, whole text selected") << "mask1"
                                                                     << "255"
                                                                     << "ipaddr1" << -1 << 0 << "1"
                                                                     << "-CXPA"
                                                                     << "255";
        QTest::newRow("read-only nhosts, empty") << "nhosts"
                                                 << ""
                                                 << "ipaddr1" << -1 << 0 << "1"
                                                 << "---P-"
                                                 << "";
        QTest::newRow("read-only broadcast_addr offers cut and paste")
            << "broadcast_addr"
            << "10.0.0.255"
            << "ipaddr1" << -1 << 0 << "1"
            << "-CXPA"
            << "10.0.0.255";
        QTest::newRow("right press on network_addr disables cut and paste")
            << "network_addr"
            << "10.0.0.0"
            << "ipaddr1" << -1 << 0 << "1"
            << "-C--A"
            << "10.0.0.0";
        QTest::newRow("empty network_addr: nothing enabled") << "network_addr"
                                                             << ""
                                                             << "ipaddr1" << -1 << 0 << "1"
                                                             << "-----"
                                                             << "";
    }
    void right_click_opens_the_menu_with_the_states_a_user_expects() {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QString, focus_first);
        QFETCH(int, sel_start);
        QFETCH(int, sel_length);
        QFETCH(QString, clip);
        QFETCH(QString, states);
        QFETCH(QString, selected);
        QLineEdit* edit = field(name);
        QLineEdit* first = field(focus_first);
        edit->setText(text);
        set_clipboard(clip);
        focus_with_selection(first, sel_start, sel_length);
        const QString first_selection = first->selectedText();

        right_press(edit);
        // The press leaves the focus, and its selection, where they were.
        QCOMPARE(f.focus(), first);
        QCOMPARE(first->selectedText(), first_selection);
        QVERIFY(!menu_open());

        right_release(edit);
        QVERIFY(menu_open());
        QCOMPARE(f.focus(), edit);
        QCOMPARE(edit->selectedText(), selected);
        QCOMPARE(w().main_menu->pos(), edit->mapToGlobal(edit->rect().center()));
        QCOMPARE(item_states(), states);
        close_menu();
        QCOMPARE(f.focus(), edit);
        QCOMPARE(edit->text(), text);
    }

    // With the menu open, a right click on another field only closes it (Qt swallows the
    // click that closes a popup); the focus stays, and the next right click opens the
    // menu on the new field.
    void right_click_with_the_menu_open_closes_it() {
        w().mask1->setText("255");
        right_click(w().broadcast_addr); // the menu lies below and right of mask1
        QVERIFY(menu_open());
        QVERIFY(!w().main_menu->geometry().contains(w().mask1->mapToGlobal(QPoint(0, 0))));
        right_click(w().mask1);
        QVERIFY(!w().main_menu->isVisible());
        QCOMPARE(f.focus(), w().broadcast_addr);
        QCOMPARE(w().mask1->focusPolicy(), Qt::StrongFocus);

        right_click(w().mask1);
        QVERIFY(menu_open());
        QCOMPARE(f.focus(), w().mask1);
        QCOMPARE(w().mask1->selectedText(), "255");
    }

    // A right click is a press and a release over the field, with no other button held:
    // a release outside the field, or a right click while the left button is down (a
    // selection being dragged), opens no menu and leaves the field as it was.
    void only_a_whole_right_click_opens_the_menu_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("released outside the field") << "outside";
        QTest::newRow("with the left button held") << "left held";
    }
    void only_a_whole_right_click_opens_the_menu() {
        QFETCH(QString, how);
        set_clipboard("1");
        QLineEdit* edit = w().mask2;
        edit->setText("25");
        const QPoint inside = edit->mapTo(f.form.get(), edit->rect().center());
        if (how == u"outside") {
            QTest::mousePress(f.window(), Qt::RightButton, {}, inside);
            QTest::mouseRelease(f.window(), Qt::RightButton, {}, QPoint(5, 195));
        } else {
            QTest::mousePress(f.window(), Qt::LeftButton, {}, inside);
            QTest::mousePress(f.window(), Qt::RightButton, {}, inside);
            QTest::mouseRelease(f.window(), Qt::RightButton, {}, inside);
            QVERIFY(!menu_open());
            QTest::mouseRelease(f.window(), Qt::LeftButton, {}, inside);
        }
        QTest::lastMouseTimestamp += QTest::mouseDoubleClickInterval;
        QVERIFY(!menu_open());
        QCOMPARE(QApplication::activePopupWidget(), nullptr);
        QCOMPARE(edit->text(), "25");
    }

    void right_click_elsewhere_shows_no_menu_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QPoint>("pos");
        QTest::newRow("label") << "Label1" << QPoint();
        QTest::newRow("button") << "b_calc" << QPoint();
        QTest::newRow("radio button") << "rb_masklen" << QPoint();
        QTest::newRow("frame of the address box") << "null_edit1" << QPoint(2, 2);
        QTest::newRow("window background") << "" << QPoint(5, 195);
    }
    void right_click_elsewhere_shows_no_menu() {
        QFETCH(QString, name);
        QFETCH(QPoint, pos);
        QWidget* target = name.isEmpty() ? f.form.get() : w().findChild<QWidget*>(name);
        QVERIFY(target != nullptr);
        right_click(target, pos);
        QVERIFY(!w().main_menu->isVisible());
        QCOMPARE(QApplication::activePopupWidget(), nullptr);
    }

    void context_menu_key_opens_the_menu_at_the_field_corner() {
        w().ipaddr2->setText("7");
        set_clipboard("1");
        w().ipaddr2->setFocus(Qt::OtherFocusReason); // selects all on entry
        f.key(Qt::Key_Menu);
        QVERIFY(menu_open());
        QCOMPARE(w().main_menu->pos(), w().ipaddr2->mapToGlobal(QPoint(0, 0)));
        QCOMPARE(item_states(), "-CXPA");
        close_menu();
        QCOMPARE(f.focus(), w().ipaddr2);
        QCOMPARE(w().ipaddr2->selectedText(), "7");
    }

    // The Menu key and Shift+F10 open the focused field's menu at its top-left corner, in
    // every field that carries it; no mouse-press handler runs (on network_addr, the one
    // it has would disable Cut and Paste). On a button or a radio button nothing opens.
    void keyboard_opens_the_focused_fields_menu_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("mods");
        QTest::addColumn<bool>("opens");
        const std::pair<const char*, std::pair<Qt::Key, Qt::KeyboardModifiers>> keys[] = {
            {"Menu", {Qt::Key_Menu, Qt::NoModifier}},
            {"Shift+F10", {Qt::Key_F10, Qt::ShiftModifier}}};
        for (const char* name : field_names)
            for (const auto& [key_name, key] : keys)
                QTest::addRow("%s %s", name, key_name)
                    << name << int(key.first) << int(key.second) << true;
        // The event a platform sends for its own menu key (key -1): the same menu.
        for (const char* name : {"ipaddr1", "mask4", "nhosts", "network_addr"})
            QTest::addRow("%s keyboard context-menu event", name) << name << -1 << 0 << true;
        for (const char* name : {"b_calc", "b_clear", "rb_mask", "rb_nhosts"})
            for (const auto& [key_name, key] : keys)
                QTest::addRow("%s %s", name, key_name)
                    << name << int(key.first) << int(key.second) << false;
        // F10 alone and with Ctrl as well are no menu keys.
        const std::pair<const char*, std::pair<Qt::Key, Qt::KeyboardModifiers>> others[] = {
            {"F10", {Qt::Key_F10, Qt::NoModifier}},
            {"Ctrl+Shift+F10", {Qt::Key_F10, Qt::ControlModifier | Qt::ShiftModifier}},
            {"Ctrl+F10", {Qt::Key_F10, Qt::ControlModifier}}};
        for (const char* name : {"ipaddr1", "mask4", "masklen", "nhosts", "network_addr"})
            for (const auto& [key_name, key] : others)
                QTest::addRow("%s %s", name, key_name)
                    << name << int(key.first) << int(key.second) << false;
    }
    void keyboard_opens_the_focused_fields_menu() {
        QFETCH(QString, name);
        QFETCH(int, key);
        QFETCH(int, mods);
        QFETCH(bool, opens);
        set_clipboard("1");
        auto* control = w().findChild<QWidget*>(name);
        QVERIFY(control);
        auto* edit = qobject_cast<QLineEdit*>(control);
        control->setFocus(Qt::OtherFocusReason);
        if (edit) {
            edit->setText("10");
            edit->selectAll();
        }

        if (key == -1) {
            QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(),
                                    control->mapToGlobal(QPoint()));
            QCoreApplication::sendEvent(control, &event);
        } else {
            f.key(Qt::Key(key), Qt::KeyboardModifiers(mods));
        }
        if (!opens) {
            QVERIFY(!w().main_menu->isVisible());
            QCOMPARE(QApplication::activePopupWidget(), nullptr);
            QCOMPARE(f.focus(), control);
            return;
        }
        QVERIFY(menu_open());
        QCOMPARE(w().main_menu->pos(), edit->mapToGlobal(QPoint(0, 0)));
        QCOMPARE(item_states(), "-CXPA");
        if (key == -1)
            return; // sent past the window: it is the menu that counts here
        close_menu();
        QCOMPARE(f.focus(), edit);
        QCOMPARE(edit->selectedText(), "10");
    }

    // Closing the menu gives the field back as it was: its caret stays, nothing is selected.
    void closing_the_menu_keeps_the_fields_caret() {
        w().ipaddr2->setText("123");
        focus_with_selection(w().ipaddr2, 1, 0);
        f.key(Qt::Key_Menu);
        QVERIFY(menu_open());
        close_menu();
        QCOMPARE(f.focus(), w().ipaddr2);
        QVERIFY(!w().ipaddr2->hasSelectedText());
        QCOMPARE(w().ipaddr2->cursorPosition(), 1);
    }

    // The middle button pastes nothing, the X11 primary selection included (only a real X
    // server has one: this runs on Xvfb too).
    void the_middle_button_pastes_nothing() {
        clipboard()->setText("77", QClipboard::Selection);
        for (QLineEdit* edit : std::initializer_list<QLineEdit*>{w().ipaddr1, w().network_addr}) {
            QTest::mouseClick(f.window(), Qt::MiddleButton, {},
                              edit->mapTo(f.form.get(), edit->rect().center()));
            QTest::lastMouseTimestamp += QTest::mouseDoubleClickInterval;
            QCOMPARE(edit->text(), QString());
        }
        use_count_mode();
        left_click(w().nhosts);
        QTest::mouseClick(w().nhosts, Qt::MiddleButton);
        QCOMPARE(w().nhosts->text(), QString());
    }

    // The key runs no mouse-press handler: items set by the last press on network_addr
    // keep their flags, and a left press there gives Cut and Paste back.
    void context_menu_key_on_network_addr_keeps_what_the_last_press_set() {
        w().network_addr->setText("10.0.0.0");
        set_clipboard("1");
        right_click(w().network_addr);
        QCOMPARE(item_states(), "-C--A");
        close_menu();
        f.key(Qt::Key_Menu);
        QVERIFY(menu_open());
        QCOMPARE(item_states(), "-C--A");
        close_menu();

        left_click(w().network_addr);
        f.key(Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(w().network_addr->selectedText(), "10.0.0.0");
        f.key(Qt::Key_Menu);
        QCOMPARE(item_states(), "-CXPA");
    }

    // The previous menu, on an empty field, left the Cut command disabled. A right press
    // on network_addr disables the Cut item; taking the focus selects the text, the Cut
    // command turns enabled and its item follows. Paste's command did not change, so its
    // item stays as the press left it.
    void cut_item_follows_its_command_after_a_right_press_on_network_addr() {
        set_clipboard("1");
        right_click(w().ipaddr1);
        QCOMPARE(item_states(), "---P-");
        close_menu();
        w().network_addr->setText("10.0.0.0");
        right_click(w().network_addr);
        QCOMPARE(item_states(), "-CX-A");
    }

    // Cut and Paste disabled by a right press on network_addr are disabled for that field
    // only: they come back as soon as the commands are worked out for another field, by
    // key or by menu, so one right press does not leave Paste dead in every field.
    void paste_works_again_in_other_fields_after_a_right_press_on_network_addr() {
        use_count_mode();
        set_clipboard("77");
        right_click(w().network_addr);
        QCOMPARE(item_states(), "-----");
        close_menu();

        left_click(w().nhosts);
        f.key(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(w().nhosts->text(), "77");

        right_click(w().network_addr);
        QCOMPARE(item_states(), "-----");
        close_menu();
        set_clipboard("5");
        right_click(w().nhosts); // takes the focus, all selected
        QCOMPARE(w().nhosts->selectedText(), "77");
        QVERIFY(w().m_paste->isEnabled());
        QVERIFY(w().m_cut->isEnabled());
        QTest::keyClick(w().main_menu, Qt::Key_P);
        QVERIFY(!w().main_menu->isVisible());
        QCOMPARE(w().nhosts->text(), "5");
    }

    // In a field the key is the menu's: the command runs if its item is enabled and the
    // field never sees the key. On a read-only field the text never changes; Cut there
    // still copies.
    void shortcut_in_a_field_runs_its_command_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("sel_start");
        QTest::addColumn<int>("sel_length");
        QTest::addColumn<QString>("clip");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("clip_after");
        QTest::addColumn<QString>("selected_after");
        const QString none;
        QTest::newRow("Ctrl+C copies the selection")
            << "ipaddr1"
            << "12" << 0 << 1 << none << int(Qt::Key_C) << "12"
            << "1"
            << "1";
        QTest::newRow("Ctrl+X moves the selection")
            << "ipaddr1"
            << "12" << 1 << 1 << "old" << int(Qt::Key_X) << "1"
            << "2"
            << "";
        QTest::newRow("Ctrl+X with nothing selected")
            << "ipaddr1"
            << "12" << -1 << 0 << "old" << int(Qt::Key_X) << "12"
            << "old"
            << "";
        QTest::newRow("Ctrl+V replaces the selection")
            << "ipaddr1"
            << "12" << 1 << 1 << "4" << int(Qt::Key_V) << "14"
            << "4"
            << "";
        QTest::newRow("Ctrl+V without text on the clipboard")
            << "ipaddr1"
            << "12" << 1 << 1 << none << int(Qt::Key_V) << "12" << none << "2";
        QTest::newRow("Ctrl+A selects all")
            << "mask2"
            << "12" << -1 << 0 << none << int(Qt::Key_A) << "12" << none << "12";
        QTest::newRow("Ctrl+A in an empty field")
            << "mask2"
            << "" << -1 << 0 << none << int(Qt::Key_A) << "" << none << "";
        QTest::newRow("Ctrl+Z with nothing to undo")
            << "ipaddr1"
            << "12" << -1 << 0 << none << int(Qt::Key_Z) << "12" << none << "";
        QTest::newRow("Ctrl+X on read-only network_addr copies")
            << "network_addr"
            << "10.0.0.0" << 0 << 8 << "old" << int(Qt::Key_X) << "10.0.0.0"
            << "10.0.0.0"
            << "10.0.0.0";
        QTest::newRow("Ctrl+V on read-only broadcast_addr")
            << "broadcast_addr"
            << "10.0.0.255" << 0 << 2 << "9" << int(Qt::Key_V) << "10.0.0.255"
            << "9"
            << "10";
    }
    void shortcut_in_a_field_runs_its_command() {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(int, sel_start);
        QFETCH(int, sel_length);
        QFETCH(QString, clip);
        QFETCH(int, key);
        QFETCH(QString, after);
        QFETCH(QString, clip_after);
        QFETCH(QString, selected_after);
        QLineEdit* edit = field(name);
        edit->setText(text);
        set_clipboard(clip);
        focus_with_selection(edit, sel_start, sel_length);
        KeySpy window_spy(f.form.get(), Qt::Key(key));

        f.key(Qt::Key(key), Qt::ControlModifier);
        QCOMPARE(edit->text(), after);
        QCOMPARE(clipboard_text(), clip_after);
        QCOMPARE(edit->selectedText(), selected_after);
        QCOMPARE(f.focus(), edit);
        QCOMPARE(window_spy.count, 0); // consumed, even when the command did nothing
        QCOMPARE(beeps, 0);
    }

    // Copy's three keys: Ctrl+C, Ctrl+Insert, and Ctrl+Insert on the keypad (its 0 with
    // Num Lock off).
    void every_copy_key_copies_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("mods");
        QTest::newRow("Ctrl+C") << int(Qt::Key_C) << int(Qt::ControlModifier);
        QTest::newRow("Ctrl+Insert") << int(Qt::Key_Insert) << int(Qt::ControlModifier);
        QTest::newRow("Ctrl+Insert on the keypad")
            << int(Qt::Key_Insert) << int(Qt::ControlModifier | Qt::KeypadModifier);
    }
    void every_copy_key_copies() {
        QFETCH(int, key);
        QFETCH(int, mods);
        set_clipboard("old");
        w().ipaddr3->setText("168");
        focus_with_selection(w().ipaddr3, 1, 2);
        f.key(Qt::Key(key), Qt::KeyboardModifiers(mods));
        QCOMPARE(clipboard_text(), "68");
        QCOMPARE(w().ipaddr3->text(), "168");
        QCOMPARE(beeps, 0);
    }

    // A right press on network_addr disables the Cut item; Ctrl+X there then does nothing,
    // though the Cut command itself is enabled.
    void shortcut_obeys_the_item_not_the_command() {
        w().network_addr->setText("10.0.0.0");
        set_clipboard("old");
        right_click(w().network_addr);
        close_menu();
        QCOMPARE(w().network_addr->selectedText(), "10.0.0.0");
        f.key(Qt::Key_X, Qt::ControlModifier);
        QVERIFY(w().logic().ActionList1->enabled(w().logic().EditCut));
        QVERIFY(!w().m_cut->isEnabled());
        QCOMPARE(clipboard_text(), "old");
    }

    void shortcut_on_a_button_does_nothing_and_goes_on_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("key");
        for (const char* name : {"b_calc", "b_clear", "rb_mask"}) {
            for (const int key : {Qt::Key_X, Qt::Key_C, Qt::Key_V, Qt::Key_A, Qt::Key_Z})
                QTest::addRow("%s Ctrl+%c", name, char(key)) << name << key;
        }
    }
    void shortcut_on_a_button_does_nothing_and_goes_on() {
        QFETCH(QString, name);
        QFETCH(int, key);
        w().ipaddr1->setText("12");
        w().ipaddr1->selectAll();
        set_clipboard("7");
        auto* control = w().findChild<QWidget*>(name);
        control->setFocus(Qt::OtherFocusReason);
        KeySpy window_spy(f.form.get(), Qt::Key(key));

        f.key(Qt::Key(key), Qt::ControlModifier);
        QCOMPARE(f.focus(), control);
        QCOMPARE(w().ipaddr1->text(), "12");
        QCOMPARE(clipboard_text(), "7");
        QCOMPARE(window_spy.count, 1); // the button passed it up to the window
        QCOMPARE(beeps, 0);
    }

    // The octet rule applies to whatever changes the text, a paste included.
    void paste_of_300_becomes_255() {
        set_clipboard("300");
        w().ipaddr1->setFocus(Qt::OtherFocusReason);
        f.key(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(w().ipaddr1->text(), "255");
    }

    // Ctrl+V, Shift+Insert and the menu's Paste are one command: the same clipboard text,
    // the same enabled rule. A copied file (only a URI list on the clipboard) is no text. A
    // single-line field takes what comes before the first line break of the text, as a
    // native single-line edit does.
    void every_paste_is_the_paste_command_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QByteArray>("clip");
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("offered");
        QTest::addColumn<QString>("before"); // the field's text, selected by the focus
        for (const char* path : {"Ctrl+V", "Shift+Insert", "menu"}) {
            const auto row = [path](const char* what, Mode mode, const char* field,
                                    const char* format, const QByteArray& clip, const char* after,
                                    bool offered, const char* before = "") {
                QTest::addRow("%s: %s", path, what)
                    << path << int(mode) << field << format << clip << QString::fromUtf8(after)
                    << offered << before;
            };
            const QByteArray file = "file:///home/user/report.txt";
            row("a copied file into ipaddr1", Netmask, "ipaddr1", "text/uri-list", file, "", false);
            row("a copied file into nhosts", Count, "nhosts", "text/uri-list", file, "", false);
            row("10 and LF into ipaddr1", Netmask, "ipaddr1", "text/plain", "10\n", "10", true);
            row("8 and CR LF into masklen", PrefixLength, "masklen", "text/plain", "8\r\n", "8",
                true);
            row("two lines into nhosts", Count, "nhosts", "text/plain", "12\n34", "12", true);
            row("a lone CR ends the line too", Count, "nhosts", "text/plain", "56\r78", "56", true);
            row("a line break first pastes nothing", Count, "nhosts", "text/plain", "\n9", "",
                true);
            row("a line break first keeps the selection", Count, "nhosts", "text/plain", "\n9",
                "12", true, "12");
            row("a NUL ends the text", Count, "nhosts", "text/plain", QByteArray("12\0 34", 6),
                "12", true);
            row("an emoji past the maximum length stays out whole", Netmask, "ipaddr1",
                "text/plain", "12\U0001F600", "12", true);
        }
    }
    void every_paste_is_the_paste_command() {
        QFETCH(QString, path);
        QFETCH(int, mode);
        QFETCH(QString, name);
        QFETCH(QString, format);
        QFETCH(QByteArray, clip);
        QFETCH(QString, after);
        QFETCH(bool, offered);
        QFETCH(QString, before);
        if (mode != Netmask)
            f.select_mode(Mode(mode));
        auto* data = new QMimeData;
        data->setData(format, clip);
        clipboard()->setMimeData(data);
        QLineEdit* edit = field(name);
        edit->setText(before);
        w().ipaddr2->setFocus(Qt::OtherFocusReason);
        edit->setFocus(Qt::OtherFocusReason); // entered anew: the whole text selected

        if (path == u"Ctrl+V") {
            f.key(Qt::Key_V, Qt::ControlModifier);
        } else if (path == u"Shift+Insert") {
            f.key(Qt::Key_Insert, Qt::ShiftModifier);
        } else {
            f.key(Qt::Key_Menu);
            QVERIFY(menu_open());
            QCOMPARE(w().m_paste->isEnabled(), offered);
            if (offered)
                QTest::keyClick(w().main_menu, Qt::Key_P);
            else
                close_menu();
        }
        QCOMPARE(edit->text(), after);
        QCOMPARE(w().logic().ActionList1->enabled(w().logic().EditPaste), offered);
        QCOMPARE(f.focus(), edit);
        QCOMPARE(beeps, 0);
    }

    // What was pasted before the line break is what Calculate reads.
    void calculate_reads_a_pasted_line_without_its_line_break() {
        f.select_mode(PrefixLength);
        set_clipboard("10\n");
        w().ipaddr1->setFocus(Qt::OtherFocusReason);
        f.key(Qt::Key_V, Qt::ControlModifier);
        w().ipaddr2->setText("1");
        w().ipaddr3->setText("2");
        w().ipaddr4->setText("3");
        set_clipboard("24\r\n");
        w().masklen->setFocus(Qt::OtherFocusReason);
        f.key(Qt::Key_Insert, Qt::ShiftModifier);
        f.key(Qt::Key_Return);
        QCOMPARE(w().network_addr->text(), "10.1.2.0");
        QCOMPARE(w().masklen->text(), "24");
    }

    void undo_reverts_typing() {
        w().ipaddr1->setFocus(Qt::OtherFocusReason);
        f.type("12");
        QCOMPARE(w().ipaddr1->text(), "12");
        right_click(w().ipaddr1);
        QCOMPARE(item_states(), "U---A");
        QTest::keyClick(w().main_menu, Qt::Key_U);
        QVERIFY(!w().main_menu->isVisible());
        QCOMPARE(w().ipaddr1->text(), "");

        // Typed where the undone text was, 4 replaces it as one change: Undo puts 12 back.
        f.type("4");
        f.key(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(w().ipaddr1->text(), "12");
    }

    // A field keeps one record of its last change, and Undo swaps it with the text: a
    // second Undo puts back what the first took away, and Undo stays enabled. A typed run
    // is one change; typing over a selection or where the text was taken out joins the
    // taking out; runs of Backspaces or Deletes are one change each; a paste or a cut is a
    // change of its own; a text written by the program leaves nothing to undo.
    // Each row types its keys into the field, noting the field after each ^Z, ^+Z, ^Y and
    // U (the menu's Undo, from the context-menu key: "menu:" when the item was enabled and
    // chosen, "grey:" when it was disabled), and at each "=".
    void undo_swaps_the_last_change_back_and_forth_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("clip");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("undos");
        const auto row = [](const char* name, Mode mode, const char* field, const char* clip,
                            const char* keys, const char* undos) {
            QTest::newRow(name) << int(mode) << field << clip << keys << undos;
        };
        row("12, then 7 over it: Undo toggles between them", Netmask, "ipaddr4", "",
            "1 2 ^A 7 ^Z ^Z ^Z", "12[12] 7[7] 12[12]");
        row("the menu's Undo twice", Netmask, "ipaddr1", "", "5 U U", "menu:(empty) menu:5[5]");
        row("a run of Backspaces is one change", Count, "nhosts", "", "1 2 3 4 BS BS ^Z ^Z",
            "1234[34] 12");
        row("a run of Deletes is one change", Count, "nhosts", "", "1 2 3 4 Home Del Del ^Z",
            "1234[12]");
        row("typing where Backspace took out joins it", Count, "nhosts", "", "1 2 3 BS 9 ^Z ^Z",
            "123[3] 129[9]");
        row("typing where Undo took a run out joins it", Count, "nhosts", "", "1 2 ^Z 5 ^Z",
            "(empty) 12[12]");
        row("typing elsewhere starts a new change", Count, "nhosts", "", "1 2 Left 3 ^Z ^Z",
            "12 132[3]");
        row("a paste is a change of its own", Count, "nhosts", "45", "1 2 ^V ^Z ^Z", "12 1245[45]");
        row("a cut is a change of its own", Count, "nhosts", "", "1 2 3 ^A ^X ^Z ^Z",
            "123[123] (empty)");
        row("a paste by Shift+Insert is a change of its own", Count, "nhosts", "2", "1 +Ins = ^Z",
            "12 1");
        // Both 0s of 100 look alike: the one Undo puts back, and selects, is the one Delete
        // took, so 5 typed over it gives 150, not 105.
        row("Undo selects the character Delete took", Count, "nhosts", "",
            "1 0 0 Home Right Del ^Z 5 =", "100[0] 150");
        row("Undo selects the character Backspace took", Count, "nhosts", "",
            "1 0 0 Home Right Right BS ^Z 5 =", "100[0] 150");
        row("Calculate leaves nothing to undo", Count, "nhosts", "", "1 0 0 Enter ^Z U",
            "128 grey:128");
        row("the change rule's 255 leaves nothing to undo", Netmask, "ipaddr4", "", "3 0 0 ^Z U",
            "255 grey:255");
        row("Ctrl+Shift+Z toggles as Ctrl+Z does, Ctrl+Y does nothing", Count, "nhosts", "",
            "1 2 ^+Z ^Y ^+Z", "(empty) (empty) 12[12]");
        row("Undo after Backspace and a cut undoes the cut only", Count, "nhosts", "",
            "1 2 3 BS ^A ^X ^Z", "12[12]");
        row("Undo after typing over all and Backspace puts back what Backspace took", Count,
            "nhosts", "", "1 2 ^A 7 BS ^Z", "7[7]");
        row("no redo in masklen", PrefixLength, "masklen", "", "1 2 ^Z ^Y ^+Z ^+Z",
            "(empty) (empty) 12[12] (empty)");
    }
    void undo_swaps_the_last_change_back_and_forth() {
        QFETCH(int, mode);
        QFETCH(QString, name);
        QFETCH(QString, clip);
        QFETCH(QString, keys);
        QFETCH(QString, undos);
        if (mode != Netmask)
            f.select_mode(Mode(mode));
        set_clipboard(clip.isEmpty() ? QString() : clip); // empty: no text at all
        QLineEdit* edit = field(name);
        edit->setFocus(Qt::OtherFocusReason);

        QStringList seen;
        for (const QString& token : keys.split(u' ')) {
            if (token == u"U") {
                f.key(Qt::Key_Menu);
                QVERIFY(menu_open());
                const bool enabled = w().m_undo->isEnabled();
                if (enabled)
                    QTest::keyClick(w().main_menu, Qt::Key_U);
                else
                    close_menu();
                QVERIFY(!w().main_menu->isVisible());
                seen << (enabled ? QStringLiteral("menu:") : QStringLiteral("grey:")) + shown(edit);
                continue;
            }
            if (token == u"=") {
                seen << shown(edit);
                continue;
            }
            press(token);
            if (token == u"^Z" || token == u"^+Z" || token == u"^Y")
                seen << shown(edit);
        }
        QCOMPARE(seen.join(u' '), undos);
        QCOMPARE(f.focus(), edit);
        QCOMPARE(beeps, 0);
    }

    // Typed in the count field, which then turns read-only with the netmask mode: the
    // history is there, but Undo neither shows nor changes the text.
    void undo_leaves_a_read_only_field_alone() {
        use_count_mode();
        f.type("12");
        QCOMPARE(w().nhosts->text(), "12");
        f.select_mode(Netmask);
        QVERIFY(w().nhosts->isReadOnly());
        right_click(w().nhosts);
        QVERIFY(!w().m_undo->isEnabled());
        close_menu();
        f.key(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(w().nhosts->text(), "12");
    }

    // A field's mouse-down handler runs on each press, the second press of a double click
    // included, which Qt delivers as a double-click event only.
    void mouse_down_handler_sees_both_presses_of_a_double_click() {
        QWidget host;
        auto* layout = new QVBoxLayout(&host);
        auto* one = new TEdit(&host);
        auto* two = new TEdit(&host);
        layout->addWidget(one);
        layout->addWidget(two);
        QMenu menu;
        menu.addAction(QString());
        TPopupBinding binding(&menu);
        binding.attach(one);
        binding.attach(two);
        QList<Qt::MouseButton> presses;
        two->OnMouseDown = [&presses](TEdit&, Qt::MouseButton button, Qt::KeyboardModifiers, int,
                                      int) {
            presses << button;
        };
        host.show();
        host.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&host));

        QTest::mouseDClick(two, Qt::LeftButton);
        QCOMPARE(presses, (QList<Qt::MouseButton>{Qt::LeftButton, Qt::LeftButton}));
        presses.clear();
        one->setFocus(Qt::OtherFocusReason);
        QTest::mousePress(two, Qt::MiddleButton);
        QTest::mouseRelease(two, Qt::MiddleButton);
        QCOMPARE(presses, QList<Qt::MouseButton>{Qt::MiddleButton});
    }
};

QTEST_MAIN(TestMenu)
#include "test_menu.moc"
