// SPDX-License-Identifier: MIT
// Whether another window or popup covers a window, to ask again once it is gone.

#pragma once

#include <QWidget>
#include <functional>

namespace vantrel {

// Whether another modal window or a popup (a menu, an open list) is over window, so that a
// question must not pop up now. When one is, retry runs once it has closed, posted to window's
// event loop; a window that only lost the activation gets it back with an activation event.
bool CoveredByAnotherWindow(QWidget* window, const std::function<void()>& retry);

}  // namespace vantrel
