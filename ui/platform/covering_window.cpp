// SPDX-License-Identifier: MIT
// Whether another window or popup covers a window, to ask again once it is gone.

#include "platform/covering_window.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <algorithm>

namespace vantrel {
namespace {

// Lives on the covering window and hands the retry to the covered one when it hides.
class RetryOnHide : public QObject {
public:
    RetryOnHide(QWidget* covering, QWidget* covered, std::function<void()> retry)
        : QObject(covering), covered_(covered), retry_(std::move(retry)) {
        covering->installEventFilter(this);
    }

    QWidget* covered() const { return covered_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Hide && covered_) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, covered_, retry_);
            deleteLater();
        }
        return false;
    }

private:
    QPointer<QWidget> covered_;
    std::function<void()> retry_;
};

}  // namespace

bool CoveredByAnotherWindow(QWidget* window, const std::function<void()>& retry) {
    QWidget* covering = QApplication::activePopupWidget();
    // The main window runs modally itself: only another modal window covers it.
    if (!covering && QApplication::activeModalWidget() != window)
        covering = QApplication::activeModalWidget();
    if (!covering) return false;
    const QObjectList& children = covering->children();
    const bool alreadyWaiting =
        std::any_of(children.begin(), children.end(), [window](QObject* child) {
            const auto* waiting = dynamic_cast<RetryOnHide*>(child);
            return waiting && waiting->covered() == window;
        });
    if (!alreadyWaiting) new RetryOnHide(covering, window, retry);
    return true;
}

}  // namespace vantrel
