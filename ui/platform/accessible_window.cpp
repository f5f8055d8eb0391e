// SPDX-License-Identifier: MIT
// Screen readers: roles, names and descriptions of the editor's own widgets.

#include "platform/accessible_window.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QWidget>

namespace vantrel {
namespace {

const char WindowProperty[] = "vantrelAccessibleWindow";

// Qt asks this factory about objects of many kinds. Null for everything without the property
// leaves those to Qt's other factories.
QAccessibleInterface* WindowInterface(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget || !widget->property(WindowProperty).toBool()) return nullptr;
    return new QAccessibleWidget(widget, QAccessible::Window);
}

// Sends a label's access key to a widget other than its buddy.
class AccessKeyTarget : public QObject {
public:
    // Being a child of the label, the filter is deleted with it.
    AccessKeyTarget(QLabel& label, QWidget* target) : QObject(&label), target_(target) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        // With no target, or one since deleted, the label handles the key itself and focuses its
        // buddy.
        if (event->type() != QEvent::Shortcut || !target_) return false;
        target_->setFocus(Qt::ShortcutFocusReason);
        // Marks the focus change as made by keyboard, as the label would have; returning true
        // keeps the label from moving the focus on to its buddy.
        static_cast<QWidget*>(watched)->window()->setAttribute(Qt::WA_KeyboardFocusChange);
        return true;
    }

private:
    QPointer<QWidget> target_;
};

}  // namespace

void LabelForScreenReaders(QLabel& label, QWidget& control) {
    // Read before setBuddy replaces it.
    QWidget* keyTarget = label.buddy();
    label.setBuddy(&control);
    label.installEventFilter(new AccessKeyTarget(label, keyTarget));
}

void ExposeAsWindow(QWidget& window) {
    // The static makes the installation happen once, however many windows are exposed.
    static const bool installed = [] {
        QAccessible::installFactory(WindowInterface);
        return true;
    }();
    (void)installed;
    window.setProperty(WindowProperty, true);
}

}  // namespace vantrel
