// SPDX-License-Identifier: MIT
// The editor's command table: each command declared once, with its one gate.

#include "editor_actions.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

#include "dialog_template.h"

namespace vantrel {

EditorActions::EditorActions(QWidget* window, std::function<bool()> commitTypedValue)
    : QObject(window), window_(window), commitTypedValue_(std::move(commitTypedValue)) {}

QAction* EditorActions::Add(EditorCommand command) {
    auto* action = new QAction(command.text, window_);
    action->setObjectName(command.flags & SystemCommand
                              ? QStringLiteral("syscommand%1").arg(command.id)
                              : CommandName(command.id));
    action->setShortcuts(command.keys);
    // Keys of commands that are on no menu reach the window only as its own actions.
    window_->addAction(action);
    const int id = command.id;
    connect(action, &QAction::triggered, this, [this, id] { Run(id); });
    entries_.push_back({std::move(command), action});
    return action;
}

QAction* EditorActions::Action(int id) const {
    for (const Entry& entry : entries_)
        if (entry.command.id == id) return entry.action;
    return nullptr;
}

void EditorActions::FillMenu(QMenu* menu, CommandPlace place) const {
    for (const Entry& entry : entries_) {
        if (!(entry.command.places & place)) continue;
        if ((entry.command.flags & SeparatorBefore) && !menu->isEmpty()) menu->addSeparator();
        menu->addAction(entry.action);
    }
}

void EditorActions::Run(int id) {
    for (const Entry& entry : entries_) {
        if (entry.command.id != id) continue;
        if (!entry.action->isEnabled()) return;
        if ((entry.command.flags & CommitsTypedValue) && !commitTypedValue_()) return;
        entry.command.run();
        UpdateEnabled();
        return;
    }
}

void EditorActions::UpdateEnabled() {
    for (const Entry& entry : entries_)
        if (entry.command.enabled) entry.action->setEnabled(entry.command.enabled());
}

}  // namespace vantrel
