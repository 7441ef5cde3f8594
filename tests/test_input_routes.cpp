// SPDX-License-Identifier: MIT
// Input that reaches the window by other ways than plain typing: the input method, drops
// from other programs, clicks on the radio buttons' boxes, Ctrl+H, and the clipboard as the
// edit commands ask it. Runs offscreen and on Xvfb (at scale 1 and 2), where the real font
// decides how wide a caption is drawn.
#include "window_fixture.h"

#include "beep.h"
#include "clipboard_text.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QHash>
#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>
#include <QMimeData>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QThread>

#include <algorithm>

#ifdef Q_OS_UNIX
#include <csignal>
#endif

namespace {

// The program that owns the clipboard, as the edit commands meet it: it counts how often it
// is asked what the clipboard holds, and while it does not answer (on X11: stopped, or slower
// than Qt waits) the question finds no formats at all.
// It also counts the requests for its text, which it may leave unanswered while it still
// answered what it holds (on X11: stopped after the question about the formats).
struct TOwner {
    int asks = 0;
    bool answers = true;
    int text_requests = 0;
    bool sends_text = true;
};
class OwnedMimeData : public QMimeData {
public:
    explicit OwnedMimeData(TOwner* owner) : owner_(owner) {}
    QStringList formats() const override {
        ++owner_->asks;
        return owner_->answers ? QMimeData::formats() : QStringList();
    }

protected:
    QVariant retrieveData(const QString& format, QMetaType type) const override {
        if (format == u"text/plain")
            ++owner_->text_requests;
        return owner_->sends_text ? QMimeData::retrieveData(format, type) : QVariant();
    }

private:
    TOwner* owner_;
};
// Another program puts text on the clipboard; the clipboard owns what it holds. What the
// system asks while it takes the text (Windows lists the formats at once) is no question of
// the window's.
void owner_puts_text(TOwner* owner, const QString& text) {
    auto* data = new OwnedMimeData(owner);
    data->setText(text);
    const int asks = owner->asks;
    QGuiApplication::clipboard()->setMimeData(data);
    owner->asks = asks;
    owner->text_requests = 0;
}
// The same with an image only, as a screenshot tool puts one there.
void owner_puts_image(TOwner* owner) {
    auto* data = new OwnedMimeData(owner);
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    data->setImageData(image);
    const int asks = owner->asks;
    QGuiApplication::clipboard()->setMimeData(data);
    owner->asks = asks;
}

// Another program that owns the X11 clipboard (xclip), which a test stops (SIGSTOP) and
// lets run again (SIGCONT).
class XclipOwner {
public:
    static bool usable() {
#ifdef Q_OS_UNIX
        return QGuiApplication::platformName() == QLatin1String("xcb") && !program().isEmpty();
#else
        return false;
#endif
    }
    ~XclipOwner() {
        end();
    }

    // The owner takes the clipboard with the bytes as its text; true once it holds them.
    bool start(const QByteArray& text) {
        QGuiApplication::clipboard()->clear(); // no owner here that xclip -o would wait for
        if (!file_.open())
            return false;
        file_.write(text);
        file_.close();
        process_.start(program(), args({QStringLiteral("-quiet"), file_.fileName()}));
        if (!process_.waitForStarted())
            return false;
        for (int attempt = 0; attempt < 50; ++attempt) {
            QProcess reader;
            reader.start(program(), args({QStringLiteral("-o")}));
            if (reader.waitForFinished(2000) && reader.readAllStandardOutput() == text)
                return true;
            QThread::msleep(100);
        }
        return false;
    }
#ifdef Q_OS_UNIX
    void stop() {
        ::kill(static_cast<pid_t>(process_.processId()), SIGSTOP);
    }
    void resume() {
        ::kill(static_cast<pid_t>(process_.processId()), SIGCONT);
    }
#else
    void stop() {}
    void resume() {}
#endif
    void end() {
        if (process_.state() == QProcess::NotRunning)
            return;
        process_.kill(); // a stopped process ends too
        process_.waitForFinished();
    }

private:
    static QString program() {
        return QStandardPaths::findExecutable(QStringLiteral("xclip"));
    }
    static QStringList args(const QStringList& more) {
        return QStringList{QStringLiteral("-selection"), QStringLiteral("clipboard")} + more;
    }
    QTemporaryFile file_;
    QProcess process_;
};

QString mode_name(Mode mode) {
    return mode == Netmask        ? QStringLiteral("netmask")
           : mode == PrefixLength ? QStringLiteral("prefix length")
                                  : QStringLiteral("count");
}

} // namespace

class TestInputRoutes : public QObject {
    Q_OBJECT
    WindowFixture f;
    int beeps = 0;

    TQtForm& w() { return *f.form; }
    QList<QLineEdit*> edit_fields() { return w().findChildren<QLineEdit*>(); }

    // Drags text from another program onto a point of the window and lets it go there.
    // Returns whether the window took the drop.
    bool drop_text(QWidget* onto, const QString& text) {
        QMimeData data;
        data.setText(text);
        const QPointF at = onto->mapTo(f.form.get(), onto->rect().center());
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(f.window(), &enter);
        if (!enter.isAccepted())
            return false; // the other program is told the drop is refused and lets go
        QDragMoveEvent move(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(f.window(), &move);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(f.window(), &drop);
        return drop.isAccepted();
    }

    struct Outcome {
        QString focus, text, ipaddr1;
        int caret = -1, beeps = 0;
    };
    // One key in the field, with 192 in ipaddr1 and the caret at the end of the field's text.
    void press_in_fresh_window(Mode mode, const QString& field, const QString& text, Qt::Key key,
                               Qt::KeyboardModifiers mods, Outcome& out) {
        f.close();
        QVERIFY(f.open());
        beeps = 0;
        f.select_mode(mode);
        w().ipaddr1->setText(QStringLiteral("192"));
        auto* target = w().findChild<QLineEdit*>(field);
        target->setText(text);
        target->setFocus(Qt::OtherFocusReason);
        target->setCursorPosition(int(text.size()));
        f.key(key, mods);
        const auto* focused = qobject_cast<QLineEdit*>(f.focus());
        out = {f.focus()->objectName(), target->text(), w().ipaddr1->text(),
               focused ? focused->cursorPosition() : -1, beeps};
    }

    // Paste keys: ^V is Ctrl+V, +Ins Shift+Insert.
    void press_paste_keys(const QString& keys) {
        for (const QString& key : keys.split(u' ')) {
            if (key == u"^V")
                f.key(Qt::Key_V, Qt::ControlModifier);
            else
                f.key(Qt::Key_Insert, Qt::ShiftModifier);
        }
    }
    // Opens the context menu with the Menu key and closes it: what it showed of Paste,
    // "enabled" or "disabled" (or that it did not open or close).
    QString paste_in_menu() {
        f.key(Qt::Key_Menu);
        if (!QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }))
            return QStringLiteral("no menu");
        const QString shown =
            w().m_paste->isEnabled() ? QStringLiteral("enabled") : QStringLiteral("disabled");
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        if (!QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }))
            return QStringLiteral("still open");
        return shown;
    }

private Q_SLOTS:
    void init() {
        beeps = 0;
        set_beep_observer([this] { ++beeps; });
        QVERIFY(f.open());
    }
    void cleanup() {
        f.close();
        set_beep_observer({});
    }

    // --- Input method ------------------------------------------------------------------

    void no_field_takes_the_input_method_data() {
        QTest::addColumn<int>("mode");
        for (Mode mode : {Netmask, PrefixLength, Count})
            QTest::newRow(qPrintable(mode_name(mode))) << int(mode);
    }
    void no_field_takes_the_input_method() {
        QFETCH(int, mode);
        f.select_mode(Mode(mode));
        const QList<QLineEdit*> fields = edit_fields();
        QCOMPARE(fields.size(), 14); // the twelve fields and the two frame fields
        for (QLineEdit* field : fields) {
            const QByteArray name = field->objectName().toUtf8();
            field->setText(QStringLiteral("7"));
            if (field->isEnabled())
                field->setFocus(Qt::OtherFocusReason);
            QInputMethodQueryEvent query(Qt::ImEnabled);
            QCoreApplication::sendEvent(field, &query);
            QVERIFY2(!query.value(Qt::ImEnabled).toBool(), name);

            QInputMethodEvent preedit(QStringLiteral("か"), {});
            QCoreApplication::sendEvent(field, &preedit);
            QInputMethodEvent commit;
            commit.setCommitString(QStringLiteral("か1"));
            QCoreApplication::sendEvent(field, &commit);
            QVERIFY2(field->text() == u"7", name + " holds " + field->text().toUtf8());
        }
    }

    // With a real input method (tests/ime_xvfb.sh starts ibus with the Japanese engine
    // anthy): its hiragana mode turned on, k a 1 typed into ipaddr1 gives neither a
    // composition nor kana, only the digit; the letters beep.
    void a_real_input_method_composes_nothing() {
        if (!qEnvironmentVariableIsSet("ZUMAT_TEST_INPUT_METHOD"))
            QSKIP("needs a running input method (tests/ime_xvfb.sh)");
        QCOMPARE(f.focus(), w().ipaddr1);
        const auto xdotool = [](const QStringList& args) {
            QCOMPARE(QProcess::execute(QStringLiteral("xdotool"), args), 0);
        };
        xdotool({"key", "ctrl+j"}); // anthy: hiragana on
        xdotool({"type", "--delay", "100", "ka1"});
        QTRY_COMPARE(w().ipaddr1->text(), QStringLiteral("1"));
        QTest::qWait(500); // anything the input method still had to send has arrived
        QCOMPARE(w().ipaddr1->text(), QStringLiteral("1"));
        QCOMPARE(beeps, 3); // Ctrl+J, k and a
    }

    // --- Radio buttons -----------------------------------------------------------------

    // Points of a radio button's 79 x 17 box: on the indicator, on the caption, to the
    // right of the caption, and the corners.
    void a_click_anywhere_in_a_radio_button_selects_it_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QPoint>("at");
        const std::pair<Mode, Mode> switches[] = {
            {Netmask, PrefixLength}, {Netmask, Count}, {Count, Netmask}};
        const std::pair<const char*, QPoint> points[] = {
            {"indicator", QPoint(6, 8)},         {"caption", QPoint(30, 8)},
            {"right of caption", QPoint(84, 8)}, {"top left", QPoint(0, 0)},
            {"top right", QPoint(78, 0)},        {"bottom right", QPoint(78, 16)},
        };
        for (const auto& [from, to] : switches) {
            for (const auto& [where, at] : points) {
                QTest::addRow("%s to %s, %s", qPrintable(mode_name(from)),
                              qPrintable(mode_name(to)), where)
                    << int(from) << int(to) << at;
            }
        }
    }
    void a_click_anywhere_in_a_radio_button_selects_it() {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QPoint, at);
        QRadioButton* rb = f.radio(Mode(to));
        if (at.x() >= rb->width())
            at.setX(rb->width() - 1); // the box is 79 wide at every scale
        f.select_mode(Mode(from));
        QVERIFY(f.radio(Mode(from))->isChecked());
        f.click(rb, at);
        QVERIFY(rb->isChecked());
        QCOMPARE(f.focus(), f.mode_field(Mode(to)));
    }

    // A click on the radio button of the mode already selected only focuses it; the radio
    // buttons stay out of the Tab cycle all the same.
    void a_focused_radio_button_never_becomes_a_tab_stop_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QPoint>("at");
        for (Mode mode : {Netmask, PrefixLength, Count}) {
            QTest::addRow("%s, on the caption", qPrintable(mode_name(mode)))
                << int(mode) << QPoint(30, 8);
            QTest::addRow("%s, right of the caption", qPrintable(mode_name(mode)))
                << int(mode) << QPoint(78, 8);
        }
    }
    void a_focused_radio_button_never_becomes_a_tab_stop() {
        QFETCH(int, mode);
        QFETCH(QPoint, at);
        f.select_mode(Mode(mode));
        QRadioButton* rb = f.radio(Mode(mode));
        f.click(rb, at);
        QCOMPARE(f.focus(), rb);
        f.click(w().b_clear);
        QCOMPARE(f.focus(), w().ipaddr1);
        const QList<QWidget*> cycle{f.mode_field(Mode(mode)), w().b_calc, w().b_clear, w().ipaddr1};
        for (int round = 0; round < 2; ++round) {
            for (QWidget* expected : cycle) {
                f.key(Qt::Key_Tab);
                QCOMPARE(f.focus(), expected);
            }
        }
        // The click that focused the radio button still lets Tab go on from it.
        f.click(rb, at);
        f.key(Qt::Key_Tab);
        QCOMPARE(f.focus(), w().ipaddr1);
    }

    // --- Drops -------------------------------------------------------------------------

    void no_field_takes_a_drop_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::newRow("letters on an address field") << int(Netmask) << "ipaddr2"
                                                     << "abc";
        QTest::newRow("a big number on a netmask field") << int(Netmask) << "mask3"
                                                         << "999";
        QTest::newRow("digits on the editable prefix length") << int(PrefixLength) << "masklen"
                                                              << "12";
        QTest::newRow("digits on the editable count") << int(Count) << "nhosts"
                                                      << "12";
        QTest::newRow("digits on the network address") << int(Netmask) << "network_addr"
                                                       << "1";
    }
    void no_field_takes_a_drop() {
        QFETCH(int, mode);
        QFETCH(QString, field);
        QFETCH(QString, text);
        f.select_mode(Mode(mode));
        auto* target = w().findChild<QLineEdit*>(field);
        target->setText(QStringLiteral("5"));
        QVERIFY(!drop_text(target, text));
        QCOMPARE(target->text(), QStringLiteral("5"));
    }

    // --- Ctrl+H ------------------------------------------------------------------------

    // Ctrl+H does whatever Backspace does, in every kind of field: the same text, focus,
    // caret and beeps afterwards.
    void ctrl_h_is_backspace_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("focus_after");
        QTest::addColumn<QString>("text_after");
        QTest::newRow("octet with text") << int(Netmask) << "ipaddr2"
                                         << "16"
                                         << "ipaddr2"
                                         << "1";
        QTest::newRow("empty octet moves back") << int(Netmask) << "ipaddr2"
                                                << ""
                                                << "ipaddr1"
                                                << "";
        QTest::newRow("empty first octet") << int(Netmask) << "mask1"
                                           << ""
                                           << "mask1"
                                           << "";
        QTest::newRow("prefix length") << int(PrefixLength) << "masklen"
                                       << "24"
                                       << "masklen"
                                       << "2";
        QTest::newRow("count") << int(Count) << "nhosts"
                               << "100"
                               << "nhosts"
                               << "10";
        QTest::newRow("read-only count") << int(Netmask) << "nhosts"
                                         << "100"
                                         << "nhosts"
                                         << "100";
        QTest::newRow("network address") << int(Netmask) << "network_addr"
                                         << "1.2.3.4"
                                         << "network_addr"
                                         << "1.2.3.4";
    }
    void ctrl_h_is_backspace() {
        QFETCH(int, mode);
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, focus_after);
        QFETCH(QString, text_after);
        Outcome backspace, ctrl_h;
        press_in_fresh_window(Mode(mode), field, text, Qt::Key_Backspace, {}, backspace);
        press_in_fresh_window(Mode(mode), field, text, Qt::Key_H, Qt::ControlModifier, ctrl_h);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(ctrl_h.focus, focus_after);
        QCOMPARE(ctrl_h.text, text_after);
        QCOMPARE(ctrl_h.focus, backspace.focus);
        QCOMPARE(ctrl_h.text, backspace.text);
        QCOMPARE(ctrl_h.ipaddr1, backspace.ipaddr1);
        QCOMPARE(ctrl_h.caret, backspace.caret);
        QCOMPARE(ctrl_h.beeps, backspace.beeps);
    }

    // --- Whole characters ----------------------------------------------------------------

    // A field's caret keys and deleting keys act on whole characters, a letter with its
    // combining accent being one: Left and Right step over it, with a selection or without,
    // and Delete takes it; Backspace takes the last code point only, so that an accent can be
    // typed again. A typed character replaces a selection of the same text and the caret
    // goes on after it. A character beyond ASCII is no digit: an octet field beeps and takes
    // nothing. The field's text is written by the program first; keys: a character types
    // it, ^A is Ctrl+A, S- holds Shift, End, Home, Left, Right, BS and Del are those keys.
    void keys_act_on_whole_characters_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("beeps");
        const QString e_acute = QStringLiteral("e\u0301");
        const auto row = [](const char* name, Mode mode, const char* field, const QString& text,
                            const char* keys, const QString& after, int beeps = 0) {
            QTest::newRow(name) << int(mode) << field << text << keys << after << beeps;
        };
        row("Left over a selection steps over the accent", Count, "nhosts", e_acute,
            "End S-Left Left 1", "1" + e_acute);
        row("Right over a selection steps over the accent", Count, "nhosts", e_acute + e_acute,
            "Home S-Right Right 5", e_acute + e_acute + "5");
        row("Left keeps the accent on its letter", Count, "nhosts", e_acute, "End Left 1",
            "1" + e_acute);
        row("Right keeps the accent on its letter", Count, "nhosts", e_acute, "Home Right 1",
            e_acute + "1");
        row("Delete takes the letter with its accent", Count, "nhosts", e_acute + "1", "Home Del",
            "1");
        row("Backspace takes the accent alone", Count, "nhosts", e_acute, "End BS", "e");
        row("the same digit typed over the selection moves the caret on", Count, "nhosts", "",
            "1 ^A 1 2", "12");
        row("a dotless i in an octet beeps", Netmask, "ipaddr2", "", "\u0131", "", 1);
        row("a dotless i in the count is dropped", Count, "nhosts", "7", "End \u0131", "7");
    }
    void keys_act_on_whole_characters() {
        QFETCH(int, mode);
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, keys);
        QFETCH(QString, after);
        QFETCH(int, beeps);
        f.select_mode(Mode(mode));
        auto* edit = w().findChild<QLineEdit*>(field);
        edit->setText(text);
        edit->setFocus(Qt::OtherFocusReason);
        this->beeps = 0;
        static const QHash<QString, Qt::Key> named{
            {"End", Qt::Key_End},     {"Home", Qt::Key_Home},    {"Left", Qt::Key_Left},
            {"Right", Qt::Key_Right}, {"BS", Qt::Key_Backspace}, {"Del", Qt::Key_Delete}};
        for (QString key : keys.split(u' ')) {
            Qt::KeyboardModifiers mods;
            if (key.startsWith(u"S-")) {
                mods = Qt::ShiftModifier;
                key = key.mid(2);
            }
            if (named.contains(key))
                f.key(named.value(key), mods);
            else if (key == u"^A")
                f.key(Qt::Key_A, Qt::ControlModifier);
            else if (key.front().unicode() < 0x80)
                f.type(qPrintable(key));
            else // a key of another layout, which types the character
                QTest::sendKeyEvent(QTest::Click, f.window(), Qt::Key_unknown, key, mods);
        }
        QCOMPARE(edit->text(), after);
        QCOMPARE(this->beeps, beeps);
        QCOMPARE(f.focus(), edit);
    }

    // --- Clipboard ---------------------------------------------------------------------

    // On X11 asking the clipboard means asking the program that owns it, which may be slow
    // or have stopped answering, and other programs may change the clipboard a thousand
    // times a second. A change costs nothing: the owner is asked when a command needs to
    // know (a shortcut, the menu), once per change, and never per key.
    void the_clipboard_is_asked_only_when_a_command_needs_it() {
        TOwner owner;
        w().ipaddr1->setText(QStringLiteral("5"));
        w().ipaddr1->setFocus(Qt::OtherFocusReason);
        owner_puts_text(&owner, QStringLiteral("0"));
        f.key(Qt::Key_A, Qt::ControlModifier); // the commands have looked at the clipboard
        owner.asks = 0;
        for (int change = 0; change < 1000; ++change)
            owner_puts_text(&owner, QString::number(change % 100));
        f.type("1");
        QCOMPARE(owner.asks, 0);

        f.key(Qt::Key_A, Qt::ControlModifier); // the commands look at the clipboard
        QCOMPARE(owner.asks, 1);
        QCOMPARE(w().ipaddr1->selectedText(), QStringLiteral("1")); // typed over "5"
        f.key(Qt::Key_Z, Qt::ControlModifier);
        f.key(Qt::Key_A, Qt::ControlModifier);
        f.type("1");
        f.key(Qt::Key_Menu);
        QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
        QVERIFY(w().m_paste->isEnabled());
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
        QCOMPARE(owner.asks, 1);

        // Paste itself reads the clipboard, and still follows its content.
        w().ipaddr1->selectAll();
        f.key(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(w().ipaddr1->text(), QStringLiteral("99"));
        QGuiApplication::clipboard()->setMimeData(new QMimeData);
        w().ipaddr2->setFocus(Qt::OtherFocusReason);
        f.key(Qt::Key_V, Qt::ControlModifier);
        QVERIFY(!w().m_paste->isEnabled());
        QCOMPARE(w().ipaddr2->text(), QString());
    }

    // An owner that did not answer in time is asked again only when the user asks to
    // paste: neither the menu nor the other commands' keys wait for it a second time, and
    // Paste shows disabled meanwhile. Once it answers, that paste pastes.
    void an_owner_that_did_not_answer_is_asked_again_only_to_paste() {
        TOwner owner;
        owner.answers = false;
        owner_puts_text(&owner, QStringLiteral("42"));
        w().ipaddr1->setText(QStringLiteral("5"));
        w().ipaddr1->setFocus(Qt::OtherFocusReason);
        QCOMPARE(paste_in_menu(), QStringLiteral("disabled"));
        QCOMPARE(owner.asks, 1);
        w().ipaddr1->deselect(); // Copy and Cut find nothing to put on the clipboard
        for (const Qt::Key key : {Qt::Key_C, Qt::Key_X, Qt::Key_A, Qt::Key_Z})
            f.key(key, Qt::ControlModifier);
        QCOMPARE(paste_in_menu(), QStringLiteral("disabled"));
        QCOMPARE(owner.asks, 1);

        // Later than presses in a row would be: a paste of its own.
        QTest::qWait(clipboard_text::one_request_gap_ms + 100);
        f.key(Qt::Key_V, Qt::ControlModifier); // asked once more, still no answer
        QCOMPARE(w().ipaddr1->text(), QStringLiteral("5"));
        QCOMPARE(owner.asks, 2);

        owner.answers = true;
        QCOMPARE(paste_in_menu(), QStringLiteral("disabled")); // nobody asked to paste since
        QCOMPARE(owner.asks, 2);
        w().ipaddr1->selectAll();
        QTest::qWait(clipboard_text::one_request_gap_ms + 100);
        f.key(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(w().ipaddr1->text(), QStringLiteral("42"));
        QCOMPARE(owner.asks, 3);
        QCOMPARE(paste_in_menu(), QStringLiteral("enabled"));
        QCOMPARE(owner.asks, 3); // an answer is kept until the clipboard changes
    }

    // Paste keys pressed in a row are one request for the owner: pressed while it did not
    // answer, or right after, they ask it no more, whichever paste key and however many.
    // The menu after them asks nothing either.
    void presses_in_a_row_ask_a_silent_owner_once_data() {
        QTest::addColumn<QString>("keys");
        QTest::newRow("three Ctrl+V") << "^V ^V ^V";
        QTest::newRow("three Shift+Insert") << "+Ins +Ins +Ins";
        QTest::newRow("Shift+Insert, then Ctrl+V twice") << "+Ins ^V ^V";
    }
    void presses_in_a_row_ask_a_silent_owner_once() {
        QFETCH(QString, keys);
        TOwner owner;
        owner.answers = false;
        owner_puts_text(&owner, QStringLiteral("42"));
        w().ipaddr1->setText(QStringLiteral("5"));
        w().ipaddr1->setFocus(Qt::OtherFocusReason);
        press_paste_keys(keys);
        QCOMPARE(owner.asks, 1);
        QCOMPARE(w().ipaddr1->text(), QStringLiteral("5"));
        QCOMPARE(paste_in_menu(), QStringLiteral("disabled"));
        QCOMPARE(owner.asks, 1);
    }

    // Presses in a row are one request however long the row: the quiet time after the
    // unanswered question starts again with each press, so presses closer together than
    // the gap, for longer than the gap in all, still ask the owner once.
    void a_long_row_of_presses_asks_a_silent_owner_once() {
        TOwner owner;
        owner.answers = false;
        owner_puts_text(&owner, QStringLiteral("42"));
        w().ipaddr1->setFocus(Qt::OtherFocusReason);
        const int apart = clipboard_text::one_request_gap_ms * 2 / 5;
        for (int press = 0; press < 5; ++press) {
            f.key(Qt::Key_V, Qt::ControlModifier);
            QTest::qWait(apart);
        }
        QCOMPARE(owner.asks, 1);
    }

    // An owner that said it holds a text and then sends none (on X11: stopped after it
    // listed its formats) is an owner that gave no answer: the paste presses in a row ask
    // for the text once, and the menu after them shows Paste disabled and asks nothing.
    void an_owner_that_sends_no_text_is_asked_once_data() {
        QTest::addColumn<QString>("keys");
        QTest::newRow("three Ctrl+V") << "^V ^V ^V";
        QTest::newRow("Shift+Insert, then Ctrl+V twice") << "+Ins ^V ^V";
    }
    void an_owner_that_sends_no_text_is_asked_once() {
        QFETCH(QString, keys);
        TOwner owner;
        owner_puts_text(&owner, QStringLiteral("42"));
        w().ipaddr1->setText(QStringLiteral("5"));
        w().ipaddr1->setFocus(Qt::OtherFocusReason);
        f.key(Qt::Key_A, Qt::ControlModifier); // asked: a text
        QCOMPARE(owner.asks, 1);
        owner.answers = false;
        owner.sends_text = false;
        press_paste_keys(keys);
        QCOMPARE(w().ipaddr1->text(), QStringLiteral("5"));
        QCOMPARE(owner.text_requests, 1);
        QCOMPARE(paste_in_menu(), QStringLiteral("disabled"));
        QCOMPARE(owner.asks, 1);
        QCOMPARE(owner.text_requests, 1);
    }

    // The X11 primary selection (what is selected anywhere) is no clipboard content: its
    // changes leave the clipboard's answer as it was.
    void a_new_primary_selection_asks_the_clipboard_nothing() {
        if (!QGuiApplication::clipboard()->supportsSelection())
            QSKIP("the platform has no primary selection");
        TOwner owner;
        owner_puts_text(&owner, QStringLiteral("42"));
        w().ipaddr1->setFocus(Qt::OtherFocusReason);
        f.key(Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(owner.asks, 1);
        for (int change = 0; change < 3; ++change)
            QGuiApplication::clipboard()->setText(QString::number(change), QClipboard::Selection);
        QTest::qWait(200); // what the X server says of the new selection has arrived
        f.key(Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(owner.asks, 1);
    }

    // An owner that answered is asked once per content: the paste itself asks no more.
    void an_owner_that_answered_is_asked_once_data() {
        QTest::addColumn<bool>("image");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("after");
        QTest::newRow("text, one Ctrl+V") << false << "^V"
                                          << "42";
        QTest::newRow("text, one Shift+Insert") << false << "+Ins"
                                                << "42";
        QTest::newRow("an image only, two Ctrl+V") << true << "^V ^V"
                                                   << "5";
        QTest::newRow("an image only, Shift+Insert and Ctrl+V") << true << "+Ins ^V"
                                                                << "5";
    }
    void an_owner_that_answered_is_asked_once() {
        QFETCH(bool, image);
        QFETCH(QString, keys);
        QFETCH(QString, after);
        TOwner owner;
        if (image)
            owner_puts_image(&owner);
        else
            owner_puts_text(&owner, QStringLiteral("42"));
        w().ipaddr1->setText(QStringLiteral("5"));
        w().ipaddr1->setFocus(Qt::OtherFocusReason);
        w().ipaddr1->selectAll();
        press_paste_keys(keys);
        QCOMPARE(w().ipaddr1->text(), after);
        QCOMPARE(owner.asks, 1);
    }

    // On X11, with another program's help (xclip): it takes the clipboard and stops
    // (SIGSTOP) while the window is idle. The window waits for nothing: a digit typed right
    // then is there at once. (Qt waits 5 s for an owner that does not answer, twice for a
    // question about text.) The first menu then waits for the owner once; after that the
    // menu and every command key but Ctrl+V cost no wait, and once the owner runs again
    // Ctrl+V pastes its text.
    void a_stopped_clipboard_owner_is_waited_for_once() {
        if (!XclipOwner::usable())
            QSKIP("needs X11 and xclip, the other program that owns the clipboard");
        w().ipaddr1->setFocus(Qt::OtherFocusReason);
        f.key(Qt::Key_A, Qt::ControlModifier); // the commands have looked at the clipboard
        // Until the owner has the clipboard, the window's event loop does not run: it learns
        // of the new owner only once the owner is stopped.
        XclipOwner owner;
        QVERIFY(owner.start("42"));
        owner.stop();

        const auto ms = [](const auto& act) {
            QElapsedTimer timer;
            timer.start();
            act();
            return timer.elapsed();
        };
        // A stall is Qt's 5 s wait for the owner; a bound far below it and far above a
        // keystroke's cost tells one apart on a loaded machine.
        const auto no_stall = [](const char* what, qint64 elapsed) {
            qInfo("%s: %lld ms", what, static_cast<long long>(elapsed));
            return elapsed < 2500;
        };
        const auto menu = [this] {
            QCOMPARE(paste_in_menu(), QStringLiteral("disabled"));
        };

        const qint64 idle_and_digit = ms([&] {
            QTest::qWait(300); // idle: the window hears of the clipboard's new owner
            f.type("7");
        });
        QCOMPARE(w().ipaddr1->text(), QStringLiteral("7"));
        QVERIFY(no_stall("idle 300 ms, then a digit", idle_and_digit));
        qInfo("the first menu, which asks the owner: %lld ms", static_cast<long long>(ms(menu)));
        w().ipaddr1->deselect(); // Copy and Cut put nothing on the clipboard
        QVERIFY(no_stall("Ctrl+C", ms([&] { f.key(Qt::Key_C, Qt::ControlModifier); })));
        QVERIFY(no_stall("Ctrl+X", ms([&] { f.key(Qt::Key_X, Qt::ControlModifier); })));
        QVERIFY(no_stall("Ctrl+A", ms([&] { f.key(Qt::Key_A, Qt::ControlModifier); })));
        QVERIFY(no_stall("Ctrl+Z", ms([&] { f.key(Qt::Key_Z, Qt::ControlModifier); })));
        QVERIFY(no_stall("the menu again", ms(menu)));
        QVERIFY(no_stall("a digit", ms([&] { f.type("8"); })));

        // The paste keys, each a new request (pressed later than the gap that makes presses
        // one request): Shift+Insert is the Paste command and waits once at most; three
        // Ctrl+V in a row are one request and wait once at most; the menu after them waits
        // for nothing. (Before, Shift+Insert waited 15 s and each Ctrl+V 5 s.)
        const auto one_wait_at_most = [](const char* what, qint64 elapsed) {
            qInfo("%s: %lld ms", what, static_cast<long long>(elapsed));
            return elapsed < 7500; // one of Qt's 5 s waits, not two
        };
        const QString typed = w().ipaddr1->text();
        w().ipaddr1->selectAll();
        QTest::qWait(clipboard_text::one_request_gap_ms + 200);
        QVERIFY(one_wait_at_most("Shift+Insert",
                                 ms([&] { f.key(Qt::Key_Insert, Qt::ShiftModifier); })));
        QTest::qWait(clipboard_text::one_request_gap_ms + 200);
        QVERIFY(one_wait_at_most("three Ctrl+V in a row", ms([&] {
                                     for (int press = 0; press < 3; ++press)
                                         f.key(Qt::Key_V, Qt::ControlModifier);
                                 })));
        QVERIFY(no_stall("the menu after them", ms(menu)));
        QCOMPARE(w().ipaddr1->text(), typed);

        owner.resume();
        // The owner first answers the questions that waited for it; the window lets those
        // late answers go by before asking anew, as a person's next key would, later than
        // the presses that went unanswered.
        QTest::qWait(std::max(300, clipboard_text::one_request_gap_ms + 200));
        w().ipaddr1->selectAll();
        qInfo("Ctrl+V once the owner answers: %lld ms",
              static_cast<long long>(ms([&] { f.key(Qt::Key_V, Qt::ControlModifier); })));
        owner.end();
        QCOMPARE(w().ipaddr1->text(), QStringLiteral("42"));
    }

    // An owner that answered what it holds and then stopped, met by each paste door: it
    // still lists a text, but its text never comes. The first paste waits for the text
    // once; the presses in a row with it and a digit typed then wait for nothing, and the
    // menu right after opens at once with Paste disabled, as for an owner stopped from the
    // start. (Before, each Ctrl+V waited 5 s and Paste stayed enabled.)
    void an_owner_that_stops_after_answering_is_waited_for_once_data() {
        QTest::addColumn<QString>("door");
        QTest::newRow("Ctrl+V") << "Ctrl+V";
        QTest::newRow("Shift+Insert") << "Shift+Insert";
        QTest::newRow("the menu's Paste") << "menu";
    }
    void an_owner_that_stops_after_answering_is_waited_for_once() {
        QFETCH(QString, door);
        if (!XclipOwner::usable())
            QSKIP("needs X11 and xclip, the other program that owns the clipboard");
        w().ipaddr1->setText(QStringLiteral("5"));
        w().ipaddr1->setFocus(Qt::OtherFocusReason);
        XclipOwner owner;
        QVERIFY(owner.start("42"));
        QTest::qWait(300);                     // the window hears of the new owner
        f.key(Qt::Key_A, Qt::ControlModifier); // asks what the clipboard holds: a text
        owner.stop();

        QElapsedTimer timer;
        timer.start();
        if (door == u"menu") {
            f.key(Qt::Key_Menu);
            QVERIFY(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }));
            QVERIFY(w().m_paste->isEnabled()); // the owner answered that it holds a text
            QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_P);
            qInfo("the menu's Paste: %lld ms", static_cast<long long>(timer.elapsed()));
        } else {
            for (int press = 0; press < 3; ++press) {
                if (door == u"Ctrl+V")
                    f.key(Qt::Key_V, Qt::ControlModifier);
                else
                    f.key(Qt::Key_Insert, Qt::ShiftModifier);
                qInfo("%s, press %d: %lld ms since the first", qPrintable(door), press + 1,
                      static_cast<long long>(timer.elapsed()));
            }
        }
        f.type("7");
        const qint64 presses = timer.elapsed();
        QCOMPARE(w().ipaddr1->text(), QStringLiteral("7"));
        QVERIFY2(presses < 6000,
                 qPrintable(QStringLiteral("%1 ms: more than one wait").arg(presses)));

        timer.restart();
        QCOMPARE(paste_in_menu(), QStringLiteral("disabled"));
        const qint64 menu = timer.elapsed();
        qInfo("the menu right after, opened and closed: %lld ms", static_cast<long long>(menu));
        QVERIFY2(menu < 2500, "the menu waited for the owner");
        owner.end();
    }

    // The native edit's clipboard text ends at its first NUL; X11 hands the text over whole
    // (the owner here sends "12", a NUL and " 34"), and the paste ends at the NUL.
    void a_paste_from_another_program_ends_at_a_nul() {
        if (!XclipOwner::usable())
            QSKIP("needs X11 and xclip, the other program that owns the clipboard");
        f.select_mode(Count);
        XclipOwner owner;
        QVERIFY(owner.start(QByteArray("12\0 34", 6)));
        QTest::qWait(300); // the window hears of the new owner
        f.key(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(w().nhosts->text(), QStringLiteral("12"));
        owner.end();
    }
};

QTEST_MAIN(TestInputRoutes)
#include "test_input_routes.moc"
