// SPDX-License-Identifier: MIT
// For the start-up benchmark: with ZUMAT_BENCH_EXIT_ON_EXPOSE set in the environment, the
// program prints the monotonic clock, in nanoseconds, as soon as its window's first frame
// has been painted and handed to the display, and then ends at once. Without the variable
// nothing happens. Header-only, so that the benchmark's floor windows use the very same
// probe. zumat compiles it in only in the benchmark's build (ZUMAT_BENCH=ON, which defines
// ZUMAT_FIRST_FRAME_PROBE for it): the program users build has no switch that ends it.
#pragma once

#include "first_frame_report.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

class TFirstFrameProbe : public QObject {
public:
    // Watches the top-level widget's native window; call after show().
    static void install_if_asked(QWidget* window) {
        if (!qEnvironmentVariableIsSet("ZUMAT_BENCH_EXIT_ON_EXPOSE"))
            return;
        static TFirstFrameProbe probe;
        window->windowHandle()->installEventFilter(&probe);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Expose || !static_cast<QWindow*>(watched)->isExposed())
            return false;
        watched->removeEventFilter(this);
        // Let the window paint and flush its first frame, then read the clock and end (an
        // orderly exit would also count the tear-down, which in Qt 6.4 even initialises
        // fontconfig for a window that never drew a letter).
        QCoreApplication::sendEvent(watched, event);
        report_first_frame_and_end();
    }
};
