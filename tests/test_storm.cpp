// SPDX-License-Identifier: MIT
// Input storm: a seeded random stream of user events through the window's own event path
// (keys to the window, clicks on the controls, the context menu, pastes, mode switches,
// Calculate, Clear). After every Calculate, however it was pressed, the three descriptions
// of the block agree with each other and with the calculator, and the network and
// broadcast fields agree with the address and netmask fields. A watchdog stops a hung
// storm.
//
// ZUMAT_STORM_SEED replays a run (the seed is printed at the start and on failure);
// ZUMAT_STORM_EVENTS sets the length (default 20000).
#include "qt_form.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <thread>
#include <vector>

namespace {

constexpr std::uint64_t default_seed = 20261215;
constexpr long default_events = 20000;
constexpr int hang_seconds = 120; // far above the slowest single event under the sanitizers
constexpr int big_pastes = 3;     // pastes of up to 1 MB: few, they are slow
constexpr qsizetype big_paste_max = 1 << 20;

// The offscreen platform cannot raise or grab for the context menu and says so at every
// right click; those lines would bury the test's own output.
QtMessageHandler next_handler = nullptr;
void drop_platform_notes(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (!text.startsWith(QLatin1String("This plugin does not support")))
        next_handler(type, context, text);
}

std::uint64_t env_number(const char* name, std::uint64_t fallback) {
    const QByteArray value = qgetenv(name);
    bool ok = false;
    const qulonglong n = value.toULongLong(&ok, 0);
    return ok ? n : fallback;
}

QString dotted(std::uint32_t v) {
    return QStringLiteral("%1.%2.%3.%4")
        .arg(v >> 24)
        .arg(v >> 16 & 255)
        .arg(v >> 8 & 255)
        .arg(v & 255);
}

// The number a field shows, if it is written as Calculate writes numbers: plain decimal,
// no sign, no leading zeros, at most `max`.
bool read_number(const QLineEdit* field, qint64 max, qint64& out) {
    bool ok = false;
    const qint64 v = field->text().toLongLong(&ok, 10);
    if (!ok || v < 0 || v > max || QString::number(v) != field->text())
        return false;
    out = v;
    return true;
}

// The kinds of event the storm sends, with their weights.
enum class Kind {
    Digit,
    Dot,
    Letter,
    OtherChar,
    WideChar,
    Backspace,
    Delete,
    Arrow,
    HomeEnd,
    Tab,
    Backtab,
    Enter,
    Escape,
    Space,
    Shortcut,
    LeftClick,
    RightClick,
    DoubleClick,
    Paste,
    ModeSwitch,
    Calculate,
    Clear,
    MenuKey,
    BigPaste, // not drawn: placed at fixed points of the run
};

struct Weighted {
    Kind kind;
    int weight;
    const char* name;
};

constexpr std::array<Weighted, 24> kinds{{
    {Kind::Digit, 250, "digit"},
    {Kind::Dot, 40, "dot"},
    {Kind::Letter, 40, "letter"},
    {Kind::OtherChar, 30, "other character"},
    {Kind::WideChar, 10, "non-ASCII character"},
    {Kind::Backspace, 40, "Backspace"},
    {Kind::Delete, 30, "Delete"},
    {Kind::Arrow, 60, "arrow"},
    {Kind::HomeEnd, 15, "Home/End"},
    {Kind::Tab, 30, "Tab"},
    {Kind::Backtab, 15, "Shift+Tab"},
    {Kind::Enter, 40, "Enter"},
    {Kind::Escape, 15, "Escape"},
    {Kind::Space, 10, "Space"},
    {Kind::Shortcut, 75, "Ctrl+X/C/V/A/Z"},
    {Kind::LeftClick, 60, "left click"},
    {Kind::RightClick, 40, "right click"},
    {Kind::DoubleClick, 10, "double click"},
    {Kind::Paste, 20, "paste"},
    {Kind::ModeSwitch, 30, "mode switch"},
    {Kind::Calculate, 40, "Calculate"},
    {Kind::Clear, 10, "Clear"},
    {Kind::MenuKey, 10, "Menu key"},
    {Kind::BigPaste, 0, "paste of up to 1 MB"},
}};

constexpr bool kinds_in_order() {
    for (std::size_t i = 0; i < kinds.size(); ++i)
        if (kinds[i].kind != static_cast<Kind>(i))
            return false;
    return true;
}
static_assert(kinds_in_order(), "the table is indexed by Kind");

// What the watchdog may read while the storm runs.
std::atomic<long> progress{0};
std::atomic<int> current_kind{0};
std::uint64_t current_seed = default_seed;

class Watchdog {
public:
    Watchdog()
        : thread([](std::stop_token stop) {
              long seen = -1;
              auto since = std::chrono::steady_clock::now();
              while (!stop.stop_requested()) {
                  std::this_thread::sleep_for(std::chrono::milliseconds(200));
                  const long now = progress.load();
                  if (now != seen) {
                      seen = now;
                      since = std::chrono::steady_clock::now();
                  } else if (std::chrono::steady_clock::now() - since >
                             std::chrono::seconds(hang_seconds)) {
                      std::fprintf(stderr,
                                   "storm: hung for %d s at event %ld (%s); replay with "
                                   "ZUMAT_STORM_SEED=%llu\n",
                                   hang_seconds, now, kinds[current_kind.load()].name,
                                   static_cast<unsigned long long>(current_seed));
                      std::abort();
                  }
              }
          }) {}

private:
    std::jthread thread;
};

class Storm {
public:
    Storm(TQtForm& window, std::uint64_t seed) : w(window), rng(seed) {
        for (QObject* child : w.children())
            if (auto* control = qobject_cast<QWidget*>(child))
                controls.push_back(control);
        edits = {w.ipaddr1, w.ipaddr2, w.ipaddr3, w.ipaddr4, w.mask1,        w.mask2,
                 w.mask3,   w.mask4,   w.masklen, w.nhosts,  w.network_addr, w.broadcast_addr};
        int total = 0;
        for (const Weighted& k : kinds)
            total += k.weight;
        pick_kind = std::uniform_int_distribution<int>(0, total - 1);
    }

    TQtForm& w;
    std::mt19937_64 rng;
    std::vector<QWidget*> controls;
    std::vector<QLineEdit*> edits;
    std::uniform_int_distribution<int> pick_kind;
    QString failure; // the first broken invariant, with the fields as they stood
    std::array<long, 3> checked_per_mode{}; // Calculates checked in netmask, prefix, count mode

    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }

    Kind draw() {
        int r = pick_kind(rng);
        for (const Weighted& k : kinds) {
            if (r < k.weight)
                return k.kind;
            r -= k.weight;
        }
        return Kind::Digit;
    }

    QWindow* window() const { return w.windowHandle(); }

    void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(window(), k, mods);
    }
    void character(char c) { QTest::keyClick(window(), c); }
    void text_key(const QString& text) {
        QTest::sendKeyEvent(QTest::Click, window(), Qt::Key_unknown, text, Qt::NoModifier);
    }

    QPoint point_in(const QWidget* control) {
        const QRect r = control->rect();
        return {below(qMax(1, r.width())), below(qMax(1, r.height()))};
    }

    // A right click may open the context menu: pick one of its items with the mouse or
    // the keyboard, or leave it with Escape, or not at all; then close whatever popup is
    // still open so that the storm goes on.
    void after_right_click() {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            const QList<QAction*> actions = menu->actions();
            switch (below(4)) {
            case 0:
                if (!actions.isEmpty()) {
                    QAction* action = actions[below(static_cast<int>(actions.size()))];
                    const QRect r = menu->actionGeometry(action);
                    if (r.isValid())
                        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, r.center());
                }
                break;
            case 1:
                for (int down = below(6); down > 0; --down)
                    QTest::keyClick(menu, Qt::Key_Down);
                QTest::keyClick(menu, Qt::Key_Return);
                break;
            case 2:
                QTest::keyClick(menu, Qt::Key_Escape);
                break;
            default:
                break;
            }
        }
        close_popups();
        // A desktop gives the activation back to the window when its popup closes. The
        // offscreen platform makes the closed popup the active window instead (its news
        // arrives late, so let it arrive first), and the keys would go nowhere. The
        // window's QWindow still counts itself active then, so the request goes to it.
        QCoreApplication::processEvents();
        if (!w.isActiveWindow()) {
            w.windowHandle()->requestActivate();
            if (!QTest::qWaitFor([this] { return w.isActiveWindow(); }, 5000))
                fail(QStringLiteral("the window could not be activated again"));
        }
    }

    static void close_popups() {
        for (int i = 0; i < 8 && QApplication::activePopupWidget(); ++i)
            QApplication::activePopupWidget()->close();
    }

    void click(QWidget* control, Qt::MouseButton button) {
        // A popup opened from a nested event loop would block the click: close it from a
        // timer as well. Nothing is left over when the menu opens without one.
        if (button == Qt::RightButton)
            QTimer::singleShot(0, &w, &Storm::close_popups);
        QTest::mouseClick(control, button, Qt::NoModifier, point_in(control));
        if (button == Qt::RightButton)
            after_right_click();
    }

    QString random_text(int max_length) {
        static const QString alphabet = QStringLiteral("0123456789012345678901234567890123456789"
                                                       "....  -+$xX0x,abcFF\t\n\u3042\uff11");
        const int n = below(max_length + 1);
        QString text;
        text.reserve(n);
        for (int i = 0; i < n; ++i)
            text += alphabet[below(static_cast<int>(alphabet.size()))];
        return text;
    }

    void paste(const QString& text) {
        QApplication::clipboard()->setText(text);
        key(Qt::Key_V, Qt::ControlModifier);
    }

    void send(Kind kind) {
        switch (kind) {
        case Kind::Digit:
            character(static_cast<char>('0' + below(10)));
            break;
        case Kind::Dot:
            character('.');
            break;
        case Kind::Letter:
            character(static_cast<char>((below(2) ? 'a' : 'A') + below(26)));
            break;
        case Kind::OtherChar:
            character(" -+$,/:;!~"[below(10)]);
            break;
        case Kind::WideChar: {
            static const QString wide[] = {QStringLiteral("\uff11"), QStringLiteral("\u3042"),
                                           QStringLiteral("\u00e9"), QStringLiteral("\u0663")};
            text_key(wide[below(4)]);
            break;
        }
        case Kind::Backspace:
            key(Qt::Key_Backspace);
            break;
        case Kind::Delete:
            key(Qt::Key_Delete);
            break;
        case Kind::Arrow: {
            static const Qt::Key arrows[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down};
            key(arrows[below(4)], below(4) == 0 ? Qt::ShiftModifier : Qt::NoModifier);
            break;
        }
        case Kind::HomeEnd:
            key(below(2) ? Qt::Key_Home : Qt::Key_End);
            break;
        case Kind::Tab:
            key(Qt::Key_Tab);
            break;
        case Kind::Backtab:
            key(Qt::Key_Backtab, Qt::ShiftModifier);
            break;
        case Kind::Enter:
            key(below(4) == 0 ? Qt::Key_Enter : Qt::Key_Return);
            break;
        case Kind::Escape:
            key(Qt::Key_Escape);
            break;
        case Kind::Space:
            key(Qt::Key_Space);
            break;
        case Kind::Shortcut: {
            static const Qt::Key letters[] = {Qt::Key_X, Qt::Key_C, Qt::Key_V, Qt::Key_A,
                                              Qt::Key_Z};
            key(letters[below(5)], Qt::ControlModifier);
            break;
        }
        case Kind::LeftClick:
            click(controls[static_cast<std::size_t>(below(static_cast<int>(controls.size())))],
                  Qt::LeftButton);
            break;
        case Kind::RightClick:
            click(controls[static_cast<std::size_t>(below(static_cast<int>(controls.size())))],
                  Qt::RightButton);
            break;
        case Kind::DoubleClick: {
            QWidget* control =
                controls[static_cast<std::size_t>(below(static_cast<int>(controls.size())))];
            const Qt::MouseButton button = below(2) ? Qt::LeftButton : Qt::RightButton;
            if (button == Qt::RightButton)
                QTimer::singleShot(0, &w, &Storm::close_popups);
            QTest::mouseDClick(control, button, Qt::NoModifier, point_in(control));
            after_right_click();
            break;
        }
        case Kind::Paste:
            paste(random_text(below(8) == 0 ? 4000 : 24));
            break;
        case Kind::ModeSwitch: {
            QRadioButton* const modes[] = {w.rb_mask, w.rb_masklen, w.rb_nhosts};
            click(modes[below(3)], Qt::LeftButton);
            break;
        }
        case Kind::Calculate:
            click(w.b_calc, Qt::LeftButton);
            break;
        case Kind::Clear:
            click(w.b_clear, Qt::LeftButton);
            break;
        case Kind::MenuKey:
            // No closing timer here: the key's own event processing would run it.
            key(Qt::Key_Menu);
            after_right_click();
            break;
        case Kind::BigPaste: {
            // Into an edit field, the largest one exactly 1 MB.
            click(edits[static_cast<std::size_t>(below(static_cast<int>(edits.size())))],
                  Qt::LeftButton);
            QString text = random_text(0);
            const qsizetype size = below(2) ? big_paste_max : 1 + below(big_paste_max);
            text.reserve(size);
            while (text.size() < size)
                text += random_text(64);
            text.truncate(size);
            paste(text);
            break;
        }
        }
    }

    void fail(const QString& what) {
        if (failure.isEmpty())
            failure = what + QStringLiteral("\n  fields: ") + fields();
    }

    QString fields() const {
        QStringList parts;
        for (const QLineEdit* e : edits)
            parts << e->objectName() + QStringLiteral("=\"") + e->text().left(40) +
                         QStringLiteral("\"");
        return parts.join(QLatin1Char(' '));
    }

    // Runs right after every Calculate, however it was pressed.
    void check_calculation() {
        const TZumat* z = w.calculator_for_inspection();
        if (!z)
            return fail(QStringLiteral("Calculate ran without a calculator"));

        const std::array<QLineEdit*, 4> addr_fields{w.ipaddr1, w.ipaddr2, w.ipaddr3, w.ipaddr4};
        const std::array<QLineEdit*, 4> mask_fields{w.mask1, w.mask2, w.mask3, w.mask4};
        std::uint32_t addr = 0;
        std::uint32_t mask = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            qint64 a = 0;
            qint64 m = 0;
            if (!read_number(addr_fields[i], 255, a) || !read_number(mask_fields[i], 255, m))
                return fail(QStringLiteral("an octet field is not an octet after Calculate"));
            if (a != z->addr_octet[i] || m != z->mask_octet[i])
                return fail(QStringLiteral("octet fields differ from the calculator"));
            addr = addr << 8 | static_cast<std::uint32_t>(a);
            mask = mask << 8 | static_cast<std::uint32_t>(m);
        }

        qint64 len = 0;
        qint64 count = 0;
        if (!read_number(w.masklen, 32, len) || !read_number(w.nhosts, qint64{1} << 32, count))
            return fail(QStringLiteral("prefix length or block size is not a number"));
        if (len != z->mask_len || count != z->host_count)
            return fail(QStringLiteral("prefix length or block size differs from the calculator"));
        if (mask != (len == 0 ? 0u : 0xFFFFFFFFu << (32 - len)))
            return fail(QStringLiteral("netmask fields and prefix length disagree"));
        if (count != (len == 32 ? 0 : qint64{1} << (32 - len)))
            return fail(QStringLiteral("block size and prefix length disagree"));

        const QString network = dotted(addr & mask);
        const QString broadcast = dotted(addr | ~mask);
        if (w.network_addr->text() != network || w.broadcast_addr->text() != broadcast)
            return fail(QStringLiteral("network or broadcast field disagrees with the address "
                                       "and netmask fields (expected %1 and %2)")
                            .arg(network, broadcast));
        if (QString::fromStdString(z->network_text()) != network ||
            QString::fromStdString(z->broadcast_text()) != broadcast)
            return fail(QStringLiteral("network or broadcast differs from the calculator"));

        const std::size_t mode = w.rb_mask->isChecked() ? 0 : w.rb_masklen->isChecked() ? 1 : 2;
        ++checked_per_mode[mode];
    }
};

} // namespace

class TestStorm : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { next_handler = qInstallMessageHandler(drop_platform_notes); }
    void storm();
};

void TestStorm::storm() {
    const std::uint64_t seed = env_number("ZUMAT_STORM_SEED", default_seed);
    const auto events = static_cast<long>(env_number("ZUMAT_STORM_EVENTS", default_events));
    current_seed = seed;
    std::printf("storm: seed %llu, %ld events\n", static_cast<unsigned long long>(seed), events);
    std::fflush(stdout);

    TQtForm w;
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));

    Storm storm(w, seed);
    connect(w.b_calc, &QPushButton::clicked, this, [&storm] { storm.check_calculation(); });
    const Watchdog watchdog;

    const auto where = [&](long i, Kind kind) {
        return QStringLiteral("event %1 of %2 (%3), seed %4; replay with ZUMAT_STORM_SEED=%4")
            .arg(i)
            .arg(events)
            .arg(QLatin1String(kinds[static_cast<std::size_t>(kind)].name))
            .arg(seed);
    };

    // Every control once with each button first, then the random stream.
    std::vector<std::pair<QWidget*, Qt::MouseButton>> sweep;
    for (QWidget* control : storm.controls)
        for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton})
            sweep.emplace_back(control, button);

    for (long i = 0; i < events; ++i) {
        Kind kind = Kind::LeftClick;
        if (i < static_cast<long>(sweep.size()))
            kind = sweep[static_cast<std::size_t>(i)].second == Qt::LeftButton ? Kind::LeftClick
                                                                               : Kind::RightClick;
        else if (i % (events / (big_pastes + 1)) == 0)
            kind = Kind::BigPaste;
        else
            kind = storm.draw();
        current_kind = static_cast<int>(kind);

        if (i < static_cast<long>(sweep.size()))
            storm.click(sweep[static_cast<std::size_t>(i)].first,
                        sweep[static_cast<std::size_t>(i)].second);
        else
            storm.send(kind);
        progress = i + 1;
        if (i % 64 == 0)
            QCoreApplication::processEvents();

        QVERIFY2(storm.failure.isEmpty(),
                 qPrintable(storm.failure + QStringLiteral("\n  at ") + where(i, kind)));
        QVERIFY2(w.isVisible(),
                 qPrintable(QStringLiteral("the window closed at ") + where(i, kind)));
        // Otherwise the rest of the storm would type into nothing.
        QVERIFY2(w.isActiveWindow(),
                 qPrintable(QStringLiteral("the window lost the activation at ") + where(i, kind)));
        QVERIFY2(w.rb_mask->isChecked() + w.rb_masklen->isChecked() + w.rb_nhosts->isChecked() == 1,
                 qPrintable(QStringLiteral("not exactly one mode selected at ") + where(i, kind)));
    }
    Storm::close_popups();

    // The invariants above only mean something if Calculate ran in every mode.
    for (std::size_t mode = 0; mode < 3; ++mode)
        QVERIFY2(
            storm.checked_per_mode[mode] > 0,
            qPrintable(QStringLiteral("no Calculate in mode %1 (seed %2)").arg(mode).arg(seed)));
    std::printf("storm: %ld events, Calculate checked %ld/%ld/%ld times "
                "(netmask/prefix/count mode)\n",
                events, storm.checked_per_mode[0], storm.checked_per_mode[1],
                storm.checked_per_mode[2]);
}

QTEST_MAIN(TestStorm)
#include "test_storm.moc"
