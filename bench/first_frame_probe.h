// SPDX-License-Identifier: MIT
// Reports the time from a program's launch to its first painted frame.

#pragma once

#include <QObject>

class QApplication;

namespace vantrel::bench {

// Watches the whole application for the first paint of a window. When that frame is done it
// prints the nanoseconds since the launcher started the process and ends the process at once,
// so that neither the event loop nor the teardown is part of the figure.
class FirstFrameProbe : public QObject {
    Q_OBJECT

public:
    explicit FirstFrameProbe(QApplication& application);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ReportAndExit();

    long long launchedNs_;
    bool painted_ = false;
};

}  // namespace vantrel::bench
