// SPDX-License-Identifier: MIT
// Reports the time from a program's launch to its first painted frame.

#include "first_frame_probe.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace vantrel::bench {
namespace {

constexpr const char* LaunchedVariable = "VANTREL_BENCH_LAUNCHED_NS";

long long MonotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1'000'000'000LL + now.tv_nsec;
}

long long LaunchedNs() {
    const char* text = std::getenv(LaunchedVariable);
    if (!text) {
        std::fprintf(stderr, "%s is not set: start this program through startup_bench\n",
                     LaunchedVariable);
        std::exit(2);
    }
    return std::atoll(text);
}

}  // namespace

FirstFrameProbe::FirstFrameProbe(QApplication& application) : launchedNs_(LaunchedNs()) {
    application.installEventFilter(this);
}

bool FirstFrameProbe::eventFilter(QObject* watched, QEvent* event) {
    if (!painted_ && event->type() == QEvent::Paint && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->isWindow()) {
        painted_ = true;
        // The window paints before its children: the frame is complete once this event and
        // the rest of its repaint have been handled.
        QMetaObject::invokeMethod(this, &FirstFrameProbe::ReportAndExit, Qt::QueuedConnection);
    }
    return false;
}

void FirstFrameProbe::ReportAndExit() {
    std::printf("%lld\n", MonotonicNs() - launchedNs_);
    std::fflush(stdout);
    std::_Exit(0);
}

}  // namespace vantrel::bench
