// SPDX-License-Identifier: MIT
// The editor's command table: each command declared once, with its one gate.

#include "commands/editor_actions.h"

#include <QAction>
#include <QMenu>
#include <QUndoStack>
#include <QWidget>

#include "document/editor_state.h"
#include "document/uniform_document.h"

namespace vantrel {

EditorActions::EditorActions(QWidget* window, UniformDocument& document, EditorState& state,
                             std::function<bool()> commitTypedValue)
    : QObject(window), window_(window), commitTypedValue_(std::move(commitTypedValue)) {
    const auto update = [this] { UpdateEnabled(); };
    connect(&document, &UniformDocument::uniformChanged, this, update);
    connect(&document, &UniformDocument::tableReset, this, update);
    connect(&document, &UniformDocument::savedTableChanged, this, update);
    connect(&document, &UniformDocument::comparedTableChanged, this, update);
    connect(&document, &UniformDocument::entryCountChanged, this, update);
    connect(&document, &UniformDocument::pathChanged, this, update);
    connect(&document, &UniformDocument::editTaken, this, update);
    connect(&document.History(), &QUndoStack::canUndoChanged, this, update);
    connect(&document.History(), &QUndoStack::canRedoChanged, this, update);
    connect(&state, &EditorState::currentEntryChanged, this, update);
    connect(&state, &EditorState::measureChanged, this, update);
}

QAction* EditorActions::Add(EditorCommand command) {
    auto* action = new QAction(command.text, window_);
    action->setObjectName(command.name);
    action->setShortcuts(command.keys);
    if (command.enabled) action->setEnabled(command.enabled());
    // Keys of commands that are on no menu reach the window only as its own actions.
    window_->addAction(action);
    const QString name = command.name;
    connect(action, &QAction::triggered, this, [this, name] { Run(name); });
    entries_.push_back({std::move(command), action});
    return action;
}

QAction* EditorActions::Action(const QString& name) const { return Find(name).action; }

void EditorActions::FillMenu(QMenu* menu, CommandPlace place) const {
    for (const Entry& entry : entries_) {
        if (!(entry.command.places & place)) continue;
        if ((entry.command.flags & SeparatorBefore) && !menu->isEmpty()) menu->addSeparator();
        menu->addAction(entry.action);
    }
}

void EditorActions::Run(const QString& name) {
    const Entry& entry = Find(name);
    const auto allowed = [&entry] { return !entry.command.enabled || entry.command.enabled(); };
    if (!allowed()) return;
    if ((entry.command.flags & CommitsTypedValue) && !commitTypedValue_()) return;
    // Taking the typed value may have changed what the rule sees.
    if (allowed()) entry.command.run();
}

const EditorActions::Entry& EditorActions::Find(const QString& name) const {
    for (const Entry& entry : entries_)
        if (entry.command.name == name) return entry;
    // A name that no row declares is a fault of the program, not of the user.
    qFatal("unknown command %s", qPrintable(name));
}

void EditorActions::UpdateEnabled() {
    for (const Entry& entry : entries_)
        if (entry.command.enabled) entry.action->setEnabled(entry.command.enabled());
}

}  // namespace vantrel
