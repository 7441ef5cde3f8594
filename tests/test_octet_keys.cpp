// SPDX-License-Identifier: MIT
// The octet rows typed the way people type an address: digits and dots, Backspace to
// correct, arrows to move, pastes and texts set by the program. Every keystroke goes
// through the window; beeps are counted, never assumed.
//
// A case is one table row:
//   start   the mode, the eight octet texts, the focused control and its caret/selection;
//   keys    the keystrokes, one token each (see press());
//   expect  the eight texts, the focused control, caret/selection states, the beeps.
// Texts of a row are written "ipaddr1|ipaddr2|ipaddr3|ipaddr4" (likewise for the mask row).
// A caret/selection state is "|N" (caret at N, nothing selected), "A>C" (selection from
// anchor A to caret C) or "all" (the whole text selected with the caret at its end, as on
// entry); an empty field entered shows "|0".
#include "window_fixture.h"

#include "beep.h"
#include "key_rows.h"

#include <QClipboard>
#include <QSignalSpy>

namespace {

// Both name tables are indexed 0 to 3 from left to right and hold the object names that
// findChild() looks up, so a renamed control in the form has to be renamed here too.
const char* const addr_names[] = {"ipaddr1", "ipaddr2", "ipaddr3", "ipaddr4"};
const char* const mask_names[] = {"mask1", "mask2", "mask3", "mask4"};

// Index must lie in 0 to 3, as nothing checks it before the array is read. For example (false, 2)
// gives "ipaddr3" and (true, 0) gives "mask1".
QString field_name(bool mask_row, int index) {
    return QString::fromLatin1(mask_row ? mask_names[index] : addr_names[index]);
}

QString state_text(int anchor, int caret, int length) {
    return QString::fromStdString(::state_text(anchor, caret, length));
}

QString state_of(const QLineEdit* e) {
    const int caret = e->cursorPosition();
    // Anchor and caret are passed as the same number, so state_text() returns before it looks at
    // the length and the 0 has no effect.
    if (!e->hasSelectedText())
        return state_text(caret, caret, 0);
    // QLineEdit reports the two ends of a selection but not its anchor, so the anchor is taken as
    // the end where the caret is not. A selection from 1 to 3 with the caret at 1 has anchor 3 and
    // reads "3>1".
    const int anchor = caret == e->selectionStart() ? e->selectionEnd() : e->selectionStart();
    return state_text(anchor, caret, static_cast<int>(e->text().size()));
}

// The inverse of state_of(): a state set here reads back as the same string, provided the
// positions fit the text. The text must be in place first, since the line edit clamps a caret
// beyond its end.
void set_state(QLineEdit* e, const QString& state) {
    if (state == u"all") {
        e->selectAll();
    } else if (state.startsWith(u'|')) {
        e->setCursorPosition(state.mid(1).toInt());
    } else {
        const QStringList ends = state.split(u'>');
        const int anchor = ends.value(0).toInt();
        // The second argument is a signed length, and a negative one puts the caret at the left
        // end. "3>1" becomes setSelection(3, -2), which selects characters 1 and 2 with the caret
        // at 1.
        e->setSelection(anchor, ends.value(1).toInt() - anchor);
    }
}

// Rebuilds the form that set_row() splits, so a row can be compared as one string and a failure
// shows the four octets together. Four empty fields give "|||".
QString join(const QStringList& parts) {
    return parts.join(u'|');
}

} // namespace

class TestOctetKeys : public QObject {
    Q_OBJECT
    WindowFixture f;
    // Raised by the observer installed in initTestCase(). Tests that prepare fields first set it
    // back to 0 right before their keys, so that the preparation cannot count.
    int beeps = 0;

    // Gives null for a name the form does not have. The helpers below dereference the result
    // unchecked, so they rely on the names in the two tables above.
    TEditEx* field(const QString& name) const { return f.form->findChild<TEditEx*>(name); }
    TEditEx* field(bool mask_row, int index) const { return field(field_name(mask_row, index)); }

    QStringList row_texts(bool mask_row) const {
        QStringList texts;
        for (int i = 0; i < 4; ++i)
            texts << field(mask_row, i)->text();
        return texts;
    }
    // Missing parts become empty texts, so "7" fills the first field and clears the other three.
    // The texts go through setText() and so meet the change rule: a start text of "300" would
    // stand as "255" before the first key.
    void set_row(bool mask_row, const QString& texts) {
        const QStringList parts = texts.split(u'|');
        for (int i = 0; i < 4; ++i)
            field(mask_row, i)->setText(parts.value(i));
    }

    void select_mode(Mode mode) {
        f.select_mode(mode);
        // A failing QVERIFY leaves this helper but not its caller, which then runs on in the wrong
        // mode. The row is reported as failed all the same.
        QVERIFY(f.radio(mode)->isChecked());
    }

    // One keystroke through the window. A token is one character ("1", ".", "a", "!"), or a
    // key name (BS, Del, Left, Right, Up, Down, Home, End, PgUp, PgDown, Ins, F2, F14, Esc,
    // Enter, Tab, Space), each optionally prefixed by S- (Shift), C- (Ctrl) or A- (Alt).
    void press(const QString& token) {
        // Built once, on the first keystroke. The names here are at least two characters long, so
        // none can be mistaken for a token that stands for a single typed character.
        static const QHash<QString, Qt::Key> named{
            {"BS", Qt::Key_Backspace},    {"Del", Qt::Key_Delete},  {"Left", Qt::Key_Left},
            {"Right", Qt::Key_Right},     {"Up", Qt::Key_Up},       {"Down", Qt::Key_Down},
            {"Home", Qt::Key_Home},       {"End", Qt::Key_End},     {"PgUp", Qt::Key_PageUp},
            {"PgDown", Qt::Key_PageDown}, {"Ins", Qt::Key_Insert},  {"F2", Qt::Key_F2},
            {"F14", Qt::Key_F14},         {"Esc", Qt::Key_Escape},  {"Enter", Qt::Key_Return},
            {"Tab", Qt::Key_Tab},         {"Space", Qt::Key_Space},
        };
        Qt::KeyboardModifiers mods;
        QString key = token;
        // Strips one prefix per turn: "C-S-z" gives Ctrl, then Shift, and leaves "z". The size
        // test keeps the lone "-" a typed character. An unknown prefix ends the loop with the
        // token unstripped, and it then fails below as an unknown key.
        while (key.size() > 2 && key[1] == u'-') {
            if (key[0] == u'S')
                mods |= Qt::ShiftModifier;
            else if (key[0] == u'C')
                mods |= Qt::ControlModifier;
            else if (key[0] == u'A')
                mods |= Qt::AltModifier;
            else
                break;
            key = key.mid(2);
        }
        // Names are tried before single characters. A character from 0x80 up needs its own event,
        // because keyClick() with a char derives the key from ASCII: "é" is sent with the key code
        // of its capital, and "ち", beyond Latin-1, with Key_unknown, the text carrying the
        // character in both cases. An unknown token fails the test but leaves only press(), so
        // callers that must stop have to ask for the failure themselves.
        if (named.contains(key))
            QTest::keyClick(f.window(), named.value(key), mods);
        else if (key.size() == 1 && key[0].unicode() >= 0x80) // as a national keyboard types it
            QTest::sendKeyEvent(QTest::Click, f.window(),
                                key[0].unicode() < 0x100 ? Qt::Key(key[0].toUpper().unicode())
                                                         : Qt::Key_unknown,
                                key, mods);
        else if (key.size() == 1)
            QTest::keyClick(f.window(), key[0].toLatin1(), mods);
        else
            QFAIL(qPrintable(QStringLiteral("unknown key token ") + token));
    }

    // The table's columns; every case function below fills them through add().
    static void columns() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("addr");
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("want_addr");
        QTest::addColumn<QString>("want_mask");
        QTest::addColumn<QString>("want_focus");
        QTest::addColumn<QString>("want_states");
        QTest::addColumn<int>("want_beeps");
    }
    // The rows of a shared table (tests/rules/key_rows.h) as this test's data.
    static void rows(const TKeyTable& table) {
        columns();
        const auto q = [](const std::string& text) {
            return QString::fromStdString(text);
        };
        for (const TKeyRow& r : table.rows) {
            QTest::newRow(r.name.c_str())
                << int(r.start.mode) << q(r.start.addr) << q(r.start.mask) << q(r.start.focus)
                << q(r.start.state) << q(r.keys) << q(r.expect.addr) << q(r.expect.mask)
                << q(r.expect.focus) << q(r.expect.states) << r.expect.beeps;
        }
    }

    // Runs the current table row.
    void run_case() {
        QFETCH(int, mode);
        QFETCH(QString, addr);
        QFETCH(QString, mask);
        QFETCH(QString, focus);
        QFETCH(QString, state);
        QFETCH(QString, keys);
        QFETCH(QString, want_addr);
        QFETCH(QString, want_mask);
        QFETCH(QString, want_focus);
        QFETCH(QString, want_states);
        QFETCH(int, want_beeps);

        // The order of the preparation matters: texts before focus, so that entering the field can
        // select its text, and focus before caret, because entering would otherwise overwrite the
        // caret set by the case.
        select_mode(Mode(mode));
        set_row(false, addr);
        set_row(true, mask);
        auto* start = f.form->findChild<QWidget*>(focus);
        QVERIFY(start);
        // With the Tab reason a line edit selects its whole text, as when a user tabs in. A case
        // with an empty state starts from just that selection.
        start->setFocus(Qt::TabFocusReason);
        QCOMPARE(f.focus(), start);
        // The start may be a control that is no line edit; the cast then gives null and no caret
        // is set. The row that tabs in from b_clear passes an empty state for this reason.
        if (auto* edit = qobject_cast<QLineEdit*>(start); edit && !state.isEmpty())
            set_state(edit, state);
        beeps = 0;

        // Tokens are separated by spaces, which is why the space character has the name Space.
        for (const QString& token : keys.split(u' ', Qt::SkipEmptyParts)) {
            press(token);
            // A failure inside press() returns only from press(). Without this test the remaining
            // keys would go on and the comparisons below would pile misleading failures onto the
            // one that matters.
            if (QTest::currentTestFailed())
                return;
        }

        // Both rows are compared in every case, including the one the keys were not meant for, so
        // a digit or a move that strays into the other row shows up.
        QCOMPARE(join(row_texts(false)), want_addr);
        QCOMPARE(join(row_texts(true)), want_mask);
        // Guards the next line, which dereferences the focused control. A rule that leaves the
        // window without focus fails here instead of crashing.
        QVERIFY(f.focus());
        QCOMPARE(f.focus()->objectName(), want_focus);
        // The pairs may name fields that no longer have the focus: "ipaddr1:|3 ipaddr2:|0" checks
        // the field that was left as well as the one entered.
        for (const QString& pair : want_states.split(u' ', Qt::SkipEmptyParts)) {
            const QStringList parts = pair.split(u':');
            auto* edit = f.form->findChild<QLineEdit*>(parts.value(0));
            QVERIFY2(edit, qPrintable(pair));
            // The field name is put back in front of the state so that both sides of a failure
            // message tell which field is meant.
            QCOMPARE(parts.value(0) + u':' + state_of(edit), pair);
        }
        QCOMPARE(beeps, want_beeps);
    }

private Q_SLOTS:
    void initTestCase() {
        // The observer holds a pointer to this object, and one observer serves the whole run. That
        // is why it is taken away again in cleanupTestCase(), before the object is gone.
        set_beep_observer([this] { ++beeps; });
    }
    void cleanupTestCase() { set_beep_observer({}); }
    void init() {
        QVERIFY(f.open());
        // The clipboard outlives the window and is shared by the whole run, so a text copied in
        // one row would reach the next. The row that presses Ctrl+V with an empty clipboard
        // depends on this.
        QApplication::clipboard()->clear();
        beeps = 0;
    }
    void cleanup() { f.close(); }

    // --- Digits and dots ---------------------------------------------------------------

    void digits_and_dots_data() { rows(key_table("digits_and_dots")); }
    void digits_and_dots() { run_case(); }

    // The count is taken before the keystroke, whatever part of the text is selected.
    void typing_over_a_selection_data() { rows(key_table("typing_over_a_selection")); }
    void typing_over_a_selection() { run_case(); }

    // --- Backspace -----------------------------------------------------------------------

    void backspace_data() { rows(key_table("backspace")); }
    void backspace() { run_case(); }

    // --- Left and Right at every caret position ----------------------------------------

    void arrows_data() { rows(key_table("arrows")); }
    void arrows() { run_case(); }

    // --- Refused characters and keys that type nothing --------------------------------

    void refused_and_silent_keys_data() { rows(key_table("refused_and_silent_keys")); }
    void refused_and_silent_keys() { run_case(); }

    // Enter and Tab belong to the window; the five edit-command keys belong to the edit
    // commands. None of them reaches the rules: no beep, no move by a rule.
    void keys_that_never_reach_the_rules_data() {
        rows(key_table("keys_that_never_reach_the_rules"));
    }
    void keys_that_never_reach_the_rules() { run_case(); }

    void copy_through_ctrl_c_still_works() {
        TQtForm& w = *f.form;
        w.ipaddr3->setText(QStringLiteral("172"));
        w.ipaddr3->setFocus(Qt::TabFocusReason);
        press(QStringLiteral("C-c"));
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("172"));
        QCOMPARE(beeps, 0);
    }

    // The edit control alone, without the window's menu: the five edit-command keys skip
    // the key events and leave the text as it is (the window's command list acts on them);
    // Ctrl+Z typed as a character (Ctrl+Shift+Z) is the edit's own undo.
    void edit_command_keys_skip_the_key_events() {
        QWidget host;
        TEditEx edit(&host);
        edit.SetDigitOnly(true);
        std::vector<int> seen;
        edit.OnKeyDown = [&](TEdit&, std::uint16_t& key) {
            seen.push_back(key);
        };
        edit.OnKeyPress = [&](TEdit&, char& key) {
            seen.push_back(key);
        };
        host.show();
        host.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&host));
        edit.setFocus();
        edit.setText(QStringLiteral("172"));
        QWindow* window = host.windowHandle();
        QApplication::clipboard()->setText(QStringLiteral("9"));

        QTest::keyClick(window, Qt::Key_End);
        for (Qt::Key key : {Qt::Key_A, Qt::Key_C, Qt::Key_X, Qt::Key_V, Qt::Key_Z})
            QTest::keyClick(window, key, Qt::ControlModifier);
        QTest::keyClick(window, Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(edit.text(), QStringLiteral("172"));
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("9"));
        QCOMPARE(seen, std::vector<int>{VK_END}); // End alone reached the key events

        // With Shift held they are no edit-command keys: Ctrl+Shift+Z types character 26,
        // the edit's own undo; here there is nothing to undo.
        QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(seen, (std::vector<int>{VK_END, 'Z', 26}));
        QCOMPARE(edit.text(), QStringLiteral("172"));
        QCOMPARE(beeps, 0);
    }

    // --- Both rows in all three input modes --------------------------------------------

    void both_rows_in_each_mode_data() { rows(key_table("both_rows_in_each_mode")); }
    void both_rows_in_each_mode() { run_case(); }

    // Fields without the rules: digits only and their maximum lengths, no move; only the
    // length's own refusal beeps.
    void fields_without_the_rules_data() { rows(key_table("fields_without_the_rules")); }
    void fields_without_the_rules() {
        run_case();
        QFETCH(QString, focus);
        QFETCH(QString, keys);
        const QString want = keys.startsWith(u'9') ? QStringLiteral("99") : QStringLiteral("10");
        QCOMPARE(f.form->findChild<QLineEdit*>(focus)->text(), want);
    }

    // Without a key rule a control character reaches the edit itself, which acts on two:
    // Backspace's, and Ctrl+Z's, which toggles its undo record (Shift held or not). It has
    // no redo, and none of the other Ctrl+letter keys deletes anything, whatever the
    // platform's own key bindings say (X11 deletes with Ctrl+U, Ctrl+K and Ctrl+D, and
    // undoes with F14). Shift+Insert pastes; Ctrl+Shift+Insert, a paste on X11 only, does
    // not (on X11 it pastes the selection). The clipboard holds "7", the X11 selection "8".
    void control_keys_in_fields_without_the_rules_data() {
        // These rows need the text of the field itself, which the common table does not have.
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("want_text");
        QTest::addColumn<QString>("want_state");
        const auto row = [](const char* name, Mode mode, const char* field, const char* keys,
                            const char* want_text, const char* want_state) {
            QTest::newRow(name) << int(mode) << field << keys << want_text << want_state;
        };
        row("Ctrl+Y after Ctrl+Z brings nothing back", Count, "nhosts", "1 2 C-z C-y", "", "|0");
        // Typing 12 and undoing it empties the field; the second undo key toggles back to 12, and
        // the restored text comes back selected.
        row("Ctrl+Shift+Z after Ctrl+Z puts the text back", Count, "nhosts", "1 2 C-z C-S-z", "12",
            "all");
        row("masklen: Ctrl+Z, Ctrl+Y, Ctrl+Shift+Z", PrefixLength, "masklen", "1 2 C-z C-y C-S-z",
            "12", "all");
        // The first Ctrl+Shift+Z already undoes, since without a rule it acts like Ctrl+Z. Ctrl+Y
        // changes nothing, and the second Ctrl+Shift+Z puts 12 back.
        row("masklen: Ctrl+Shift+Z twice toggles twice", PrefixLength, "masklen",
            "1 2 C-S-z C-y C-S-z", "12", "all");
        row("Ctrl+U deletes nothing", Count, "nhosts", "1 2 3 C-u", "123", "|3");
        row("Ctrl+K deletes nothing", Count, "nhosts", "1 2 3 Home C-k", "123", "|0");
        row("Ctrl+D deletes nothing", Count, "nhosts", "1 2 3 Home C-d", "123", "|0");
        row("F14 undoes nothing", Count, "nhosts", "1 2 F14", "12", "|2");
        row("Shift+Insert pastes", Count, "nhosts", "1 S-Ins", "17", "|2");
        // With a selection, Delete, Ctrl+Delete and Ctrl+Backspace take the selection and
        // nothing else; Shift+Delete cuts it.
        row("Delete takes the selection", Count, "nhosts", "1 2 3 4 S-Left S-Left Del", "12", "|2");
        row("Ctrl+Delete takes a selection at the end", Count, "nhosts",
            "1 2 3 4 S-Left S-Left C-Del", "12", "|2");
        row("Ctrl+Delete takes a selection at the start", Count, "nhosts",
            "1 2 3 4 Home S-Right S-Right C-Del", "34", "|0");
        row("Ctrl+Backspace takes a selection at the start", Count, "nhosts",
            "1 2 3 4 Home S-Right S-Right C-BS", "34", "|0");
        row("Ctrl+Backspace takes a selection at the end", Count, "nhosts",
            "1 2 3 4 S-Left S-Left C-BS", "12", "|2");
        // The cut leaves 12 and puts 34 in the clipboard in place of the 7. Pasting at the start
        // gives 3412, which proves that the text was cut and not merely deleted.
        row("Shift+Delete cuts the selection", Count, "nhosts",
            "1 2 3 4 S-Left S-Left S-Del Home S-Ins", "3412", "|2");
        row("Ctrl+Shift+Insert pastes nothing", Count, "nhosts", "1 C-S-Ins", "1", "|1");
    }
    void control_keys_in_fields_without_the_rules() {
        QFETCH(int, mode);
        QFETCH(QString, name);
        QFETCH(QString, keys);
        QFETCH(QString, want_text);
        QFETCH(QString, want_state);
        select_mode(Mode(mode));
        // Set here because init() has just cleared the clipboard. The two different digits tell
        // which of the two sources a paste took.
        QApplication::clipboard()->setText(QStringLiteral("7"));
        QApplication::clipboard()->setText(QStringLiteral("8"), QClipboard::Selection);
        auto* edit = f.form->findChild<QLineEdit*>(name);
        edit->setFocus(Qt::TabFocusReason);
        beeps = 0;

        // Empty parts are not skipped here, so the keys must be separated by single spaces; a
        // double one would give an empty token, which press() reports as unknown.
        for (const QString& token : keys.split(u' '))
            press(token);
        QCOMPARE(edit->text(), want_text);
        QCOMPARE(state_of(edit), want_state);
        QCOMPARE(f.focus(), edit);
        QCOMPARE(beeps, 0);
    }

    // --- The change rule: a value above 255 becomes 255, from any source ---------------

    // A paste through the window's Ctrl+V.
    void paste_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("clip");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("changes"); // 2: the pasted text, then "255" once
        const auto row = [](const QString& name, const QString& field, const char* before,
                            const char* clip, const char* after, int changes) {
            QTest::newRow(qPrintable(name))
                << field << QString::fromLatin1(before) << QString::fromLatin1(clip)
                << QString::fromLatin1(after) << changes;
        };
        for (const bool mask_row : {false, true})
            for (int i = 0; i < 4; ++i)
                row("999 into an empty " + field_name(mask_row, i), field_name(mask_row, i), "",
                    "999", "255", 2);
        row("300", "ipaddr2", "", "300", "255", 2);
        row("256", "mask3", "", "256", "255", 2);
        row("9 after 99", "ipaddr2", "99", "9", "255", 2);
        row("255 stays", "ipaddr2", "", "255", "255", 1);
        row("0 stays", "ipaddr2", "", "0", "0", 1);
        row("007 stays", "ipaddr2", "", "007", "007", 1);
        row("not a number stays", "ipaddr2", "", "abc", "abc", 1);
        row("1.2 stays", "ipaddr2", "", "1.2", "1.2", 1);
        row("negative stays", "mask2", "", "-99", "-99", 1);
        row("hexadecimal 255 stays", "ipaddr2", "", "$FF", "$FF", 1);
        row("cut to three characters", "ipaddr4", "", "12345", "123", 1);
    }
    void paste() {
        QFETCH(QString, field);
        QFETCH(QString, before);
        QFETCH(QString, clip);
        QFETCH(QString, after);
        QFETCH(int, changes);
        TEditEx* edit = this->field(field);
        edit->setText(before);
        edit->setFocus(Qt::OtherFocusReason);
        edit->setCursorPosition(static_cast<int>(before.size()));
        QApplication::clipboard()->setText(clip);
        QSignalSpy spy(edit, &QLineEdit::textChanged);
        f.key(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(edit->text(), after);
        QCOMPARE(spy.count(), changes);
        QCOMPARE(f.focus(), edit); // a paste moves no focus
        QCOMPARE(beeps, 0);
    }

    void text_set_by_the_program_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("changes");
        QTest::newRow("300") << "300"
                             << "255" << 2;
        QTest::newRow("256") << "256"
                             << "255" << 2;
        QTest::newRow("255") << "255"
                             << "255" << 1;
        QTest::newRow("x1") << "x1"
                            << "x1" << 1;
        // The fields are empty in a new window, and setting the text they already have sends no
        // change signal.
        QTest::newRow("empty") << ""
                               << "" << 0;
    }
    void text_set_by_the_program() {
        QFETCH(QString, text);
        QFETCH(QString, after);
        QFETCH(int, changes);
        for (const bool mask_row : {false, true}) {
            for (int i = 0; i < 4; ++i) {
                // A new spy for each field keeps the counts apart; one field that corrects its
                // text twice cannot be hidden by another.
                TEditEx* edit = field(mask_row, i);
                QSignalSpy spy(edit, &QLineEdit::textChanged);
                edit->setText(text);
                QCOMPARE(edit->text(), after);
                QCOMPARE(spy.count(), changes); // "300", then "255" once: one re-entry
            }
        }
        QCOMPARE(beeps, 0);
    }

    // --- The maximum length ------------------------------------------------------------

    // A character refused because the field is full beeps once and changes nothing; a key
    // the octet rules refuse beeps once, by the rules alone; typing over a selection is no
    // refusal.
    void a_full_field_refuses_a_character_with_one_beep_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("want_text");
        QTest::addColumn<QString>("want_state");
        QTest::addColumn<QString>("want_focus");
        QTest::addColumn<int>("want_beeps");
        const auto row = [](const char* name, Mode mode, const char* field, const char* text,
                            const char* state, const char* keys, const char* want_text,
                            const char* want_state, const char* want_focus, int want_beeps) {
            QTest::newRow(name) << int(mode) << field << text << state << keys << want_text
                                << want_state << want_focus << want_beeps;
        };
        // The maximum length applies to the whole text, so this row and the next expect the same
        // refusal with the caret at the end and inside, and the caret stays put.
        row("5 into ipaddr2 holding 192, caret at the end", Netmask, "ipaddr2", "192", "|3", "5",
            "192", "|3", "ipaddr2", 1);
        row("5 into ipaddr2 holding 192, caret inside", Netmask, "ipaddr2", "192", "|1", "5", "192",
            "|1", "ipaddr2", 1);
        row("4 into ipaddr4 holding 123", Netmask, "ipaddr4", "123", "|3", "4", "123", "|3",
            "ipaddr4", 1);
        row("each refused digit beeps once", Netmask, "ipaddr4", "123", "|3", "4 5 6", "123", "|3",
            "ipaddr4", 3);
        row("0 into mask4 holding 255", Count, "mask4", "255", "|3", "0", "255", "|3", "mask4", 1);
        row("3 into masklen holding 12", PrefixLength, "masklen", "12", "|2", "3", "12", "|2",
            "masklen", 1);
        row("an 11th digit into nhosts", Count, "nhosts", "1234567890", "|10", "1", "1234567890",
            "|10", "nhosts", 1);
        // Two reasons to refuse meet here, the letter and the full field. The expected single beep
        // shows that the rule takes the character away before the length is looked at.
        row("a letter in a full octet field: the rule's beep only", Netmask, "ipaddr4", "123", "|3",
            "x", "123", "|3", "ipaddr4", 1);
        row("a letter in a full masklen: refused as no digit, silently", PrefixLength, "masklen",
            "12", "|2", "x", "12", "|2", "masklen", 0);
        // A dot adds no character, so a full field does not refuse it; it moves on as it would
        // from a shorter text.
        row("a dot in a full ipaddr2 moves on", Netmask, "ipaddr2", "192", "|3", ".", "192", "|3",
            "ipaddr3", 0);
        row("Backspace in a full field deletes", Netmask, "ipaddr4", "123", "|3", "BS", "12", "|2",
            "ipaddr4", 0);
        // The field held three characters before the key, so the digit replaces them and stays, in
        // contrast to a digit over a two-digit text.
        row("a digit over the whole text of ipaddr2", Netmask, "ipaddr2", "192", "all", "5", "5",
            "|1", "ipaddr2", 0);
        // Replacing the 2 of 123 keeps the length at three, so nothing is refused: the text
        // becomes 193 with the caret after the 9.
        row("a digit over part of the text of ipaddr4", Netmask, "ipaddr4", "123", "1>2", "9",
            "193", "|2", "ipaddr4", 0);
        row("a digit over the text of masklen", PrefixLength, "masklen", "12", "all", "3", "3",
            "|1", "masklen", 0);
        row("a digit over the text of nhosts", Count, "nhosts", "1234567890", "all", "5", "5", "|1",
            "nhosts", 0);
        // A read-only field takes no typed character, silently, whatever its length: there is
        // no length to refuse at.
        row("5 into read-only masklen holding 24", Netmask, "masklen", "24", "|2", "5", "24", "|2",
            "masklen", 0);
        row("5 into read-only masklen holding 8", Netmask, "masklen", "8", "|1", "5", "8", "|1",
            "masklen", 0);
        row("5 over the selected text of read-only masklen", Netmask, "masklen", "24", "all", "5",
            "24", "all", "masklen", 0);
        row("an 11th digit into read-only nhosts", PrefixLength, "nhosts", "1234567890", "|10",
            "1 2", "1234567890", "|10", "nhosts", 0);
        row("a digit into read-only nhosts holding 12", PrefixLength, "nhosts", "12", "|2", "3",
            "12", "|2", "nhosts", 0);
    }
    void a_full_field_refuses_a_character_with_one_beep() {
        QFETCH(int, mode);
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QString, state);
        QFETCH(QString, keys);
        QFETCH(QString, want_text);
        QFETCH(QString, want_state);
        QFETCH(QString, want_focus);
        QFETCH(int, want_beeps);
        // The mode also decides which of masklen and nhosts is read-only, so it is part of the
        // case and must be chosen before the keys.
        select_mode(Mode(mode));
        auto* edit = f.form->findChild<QLineEdit*>(name);
        // Set by the program, which works on a read-only field as well; that is how the read-only
        // rows get their text.
        edit->setText(text);
        edit->setFocus(Qt::TabFocusReason);
        // Has to follow setFocus(), because entering with the Tab reason selects the whole text
        // and would replace the state given by the row.
        set_state(edit, state);
        beeps = 0;

        for (const QString& token : keys.split(u' '))
            press(token);
        QCOMPARE(edit->text(), want_text);
        QCOMPARE(state_of(edit), want_state);
        QCOMPARE(f.focus()->objectName(), want_focus);
        QCOMPARE(beeps, want_beeps);
    }

    // --- The caret after a text written by the program ---------------------------------

    // A text the program writes into the focused field (the change rule's 255, Calculate,
    // the 255 after a paste) leaves the caret before the first character, nothing
    // selected: the next key acts there.
    void a_written_text_leaves_the_caret_at_the_start_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("want_state");
        QTest::addColumn<QString>("next");
        QTest::addColumn<QString>("want_after");
        const auto row = [](const char* name, Mode mode, const char* field, const char* keys,
                            const char* written, const char* want_state, const char* next,
                            const char* want_after) {
            QTest::newRow(name) << int(mode) << field << keys << written << want_state << next
                                << want_after;
        };
        // The rows that type three octet digits use the fourth field of a row, because in another
        // field the third digit would move the focus on and the next key would act elsewhere.
        row("300 in ipaddr4 becomes 255; Backspace then changes nothing", Netmask, "ipaddr4",
            "3 0 0", "255", "|0", "BS", "255");
        // The next key makes the caret visible in the text: Delete at 0 turns 255 into 55, while a
        // caret at the end would leave it unchanged.
        row("999 in mask4 becomes 255; Delete takes the first 2", Netmask, "mask4", "9 9 9", "255",
            "|0", "Del", "55");
        // Here an earlier field can be used, because a paste moves no focus. Ctrl+V takes the 999
        // that the test puts in the clipboard.
        row("999 pasted into ipaddr2 becomes 255", Netmask, "ipaddr2", "C-v", "255", "|0", "BS",
            "255");
        // Calculating rewrites 010 as 10. The caret goes to 0, so Delete takes the 1 and leaves 0.
        row("Calculate writes 10 over 010 in ipaddr4", Netmask, "ipaddr4", "0 1 0 Enter", "10",
            "|0", "Del", "0");
        row("Calculate writes 32 over 40 in masklen", PrefixLength, "masklen", "4 0 Enter", "32",
            "|0", "Del", "2");
        // The requested 100 is written back as 128, and the 9 typed at position 0 gives 9128, not
        // 1289.
        row("Calculate writes 128 over 100 in nhosts; 9 goes in front", Count, "nhosts",
            "1 0 0 Enter", "128", "|0", "9", "9128");
        // Typed text that the program leaves as it is keeps the caret where typing left it.
        row("255 typed into ipaddr4 stays, caret after it", Netmask, "ipaddr4", "2 5 5", "255",
            "|3", "BS", "25");
    }
    void a_written_text_leaves_the_caret_at_the_start() {
        QFETCH(int, mode);
        QFETCH(QString, name);
        QFETCH(QString, keys);
        QFETCH(QString, written);
        QFETCH(QString, want_state);
        QFETCH(QString, next);
        QFETCH(QString, want_after);
        select_mode(Mode(mode));
        QApplication::clipboard()->setText(QStringLiteral("999"));
        auto* edit = f.form->findChild<QLineEdit*>(name);
        edit->setFocus(Qt::TabFocusReason);

        for (const QString& token : keys.split(u' '))
            press(token);
        // The field must still have the focus, as press() sends its keys to the window; otherwise
        // the next key would test another control.
        QCOMPARE(f.focus(), edit);
        QCOMPARE(edit->text(), written);
        QCOMPARE(state_of(edit), want_state);
        // Shows that the reported caret is the one the line edit really uses for the next key.
        press(next);
        QCOMPARE(edit->text(), want_after);
        QCOMPARE(beeps, 0);
    }
};

// Supplies main() with a QApplication and runs the slots. The generated moc source is included
// after it because the class is defined in this source file and must be complete before that code
// is compiled.
QTEST_MAIN(TestOctetKeys)
#include "test_octet_keys.moc"
