// SPDX-License-Identifier: MIT
// Times an action of the editor until its widgets are painted.

#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>
#include <set>
#include <vector>

namespace vantrel::bench {

// Times an action to the screen: runs it, then the event loop until every watched widget has
// been painted since the action began.
class PaintWatcher : public QObject {
public:
    explicit PaintWatcher(const std::vector<QWidget*>& watched) : count_(watched.size()) {
        for (QWidget* widget : watched) widget->installEventFilter(this);
    }
    explicit PaintWatcher(QWidget* watched) : PaintWatcher(std::vector<QWidget*>{watched}) {}

    template <typename Action>
    void UntilPainted(Action&& action) {
        painted_.clear();
        action();
        while (painted_.size() < count_) QCoreApplication::processEvents();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) painted_.insert(watched);
        return false;
    }

private:
    std::size_t count_;
    std::set<QObject*> painted_;
};

}  // namespace vantrel::bench
