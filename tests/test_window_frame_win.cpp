// SPDX-License-Identifier: MIT
// The frame Windows gives the window, read off the created window's style: a fixed-size
// window has a single border with no sizing edges, and offers minimise and close but no
// maximise. Qt gives a fixed-size window the sizing frame unless it asks for the dialog
// border, so the window's size alone does not show this.
#include "window_fixture.h"

#include <windows.h>

class TestWindowFrame : public QObject {
    Q_OBJECT
    WindowFixture f;

private Q_SLOTS:
    void init() { QVERIFY(f.open()); }
    void cleanup() { f.close(); }

    void the_frame_has_a_single_border_minimise_and_close_data() {
        QTest::addColumn<qlonglong>("bit");
        QTest::addColumn<bool>("present");
        QTest::newRow("no sizing border") << qlonglong(WS_THICKFRAME) << false;
        QTest::newRow("no maximise button") << qlonglong(WS_MAXIMIZEBOX) << false;
        QTest::newRow("minimise button") << qlonglong(WS_MINIMIZEBOX) << true;
        QTest::newRow("close button (system menu)") << qlonglong(WS_SYSMENU) << true;
    }
    void the_frame_has_a_single_border_minimise_and_close() {
        QFETCH(qlonglong, bit);
        QFETCH(bool, present);
        const auto hwnd = reinterpret_cast<HWND>(f.form->winId());
        const LONG_PTR style = GetWindowLongPtrW(hwnd, GWL_STYLE);
        QVERIFY2(style != 0, "no style read from the window");
        QCOMPARE((style & bit) == bit, present);
    }
};

QTEST_MAIN(TestWindowFrame)
#include "test_window_frame_win.moc"
