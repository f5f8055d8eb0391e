// SPDX-License-Identifier: MIT
// The editor's command table: each command declared once, with its one gate.

#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <vector>

class QAction;
class QMenu;
class QWidget;

namespace vantrel {

class EditorState;
class UniformDocument;

// Where a command shows: bits, since About is on the Help menu and on the window's own menu.
enum CommandPlace : unsigned {
    KeysOnly = 0,
    FileMenu = 1u << 0,
    EditMenu = 1u << 1,
    ViewMenu = 1u << 2,
    HelpMenu = 1u << 3,
    WindowMenu = 1u << 4,  // the window's context menu: Close and About
    ColorVisionMenu = 1u << 5,
};

enum CommandFlag : unsigned {
    NoFlag = 0,
    SeparatorBefore = 1u << 0,    // in each menu it shows on
    CommitsTypedValue = 1u << 1,  // runs only once the value being typed is taken
};

// One command of the editor, declared once: its name ("file.open", which is also its action's
// object name), where it shows, what it says, its keys, when it may run and what it does.
struct EditorCommand {
    QString name;
    unsigned places;
    QString text;
    QList<QKeySequence> keys;
    unsigned flags;
    std::function<void()> run;
    std::function<bool()> enabled = {};  // none: always
};

// The actions made from the editor's command table, with the one gate every command passes.
// Each action is enabled as its rule says, asked again whenever the document, its history or
// the editor's state change; the rule is asked once more when the command runs.
class EditorActions : public QObject {
    Q_OBJECT

public:
    // commitTypedValue runs before every command that needs the typed value taken; false, when
    // the value was refused, stops the command.
    EditorActions(QWidget* window, UniformDocument& document, EditorState& state,
                  std::function<bool()> commitTypedValue);

    QAction* Add(EditorCommand command);
    // Names that no command has are a programming error: the program stops.
    QAction* Action(const QString& name) const;
    // Adds the commands of the place to the menu, in the table's order.
    void FillMenu(QMenu* menu, CommandPlace place) const;
    // Runs the command as its menu item would, through the gate.
    void Run(const QString& name);
    // Runs any other work of the window (a recent file, a dropped one) through the same gate.
    bool Commit() { return commitTypedValue_(); }
    const std::function<bool()>& Gate() const { return commitTypedValue_; }

private:
    struct Entry {
        EditorCommand command;
        QAction* action;
    };

    const Entry& Find(const QString& name) const;
    void UpdateEnabled();

    QWidget* window_;
    std::function<bool()> commitTypedValue_;
    std::vector<Entry> entries_;
};

}  // namespace vantrel
