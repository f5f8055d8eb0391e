// SPDX-License-Identifier: MIT
// Screen readers: roles, names and descriptions of the editor's own widgets.

#include "accessible_window.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace vantrel {
namespace {

const char WindowProperty[] = "vantrelAccessibleWindow";

QAccessibleInterface* WindowInterface(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget || !widget->property(WindowProperty).toBool()) return nullptr;
    return new QAccessibleWidget(widget, QAccessible::Window);
}

}  // namespace

void ExposeAsWindow(QWidget& window) {
    static const bool installed = [] {
        QAccessible::installFactory(WindowInterface);
        return true;
    }();
    (void)installed;
    window.setProperty(WindowProperty, true);
}

}  // namespace vantrel
