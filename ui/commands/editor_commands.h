// SPDX-License-Identifier: MIT
// The editor's commands, one row each, and the menu bar made from them.

#pragma once

#include <QString>
#include <functional>

#include "color_science.h"

class QMenuBar;
class QWidget;

namespace vantrel {

class EditorActions;
class EditorState;
class FileSession;
class OffsetEditor;
class UniformDocument;
class UserPrompts;

// What the commands work on: the main window and its parts, and what the window itself does.
struct CommandContext {
    QWidget* owner;
    UniformDocument* document;
    EditorState* state;
    FileSession* files;
    OffsetEditor* offsets;
    // The window's own: its views and its menu.
    std::function<void()> showOverview;
    std::function<void()> showFigure;
    std::function<void()> showWindowMenu;

    // The session's, which tests may replace.
    UserPrompts& Prompts() const;
    bool HasEntry() const;
};

// The object name of the View > Colour Vision command for the vision, as "view.vision.protan".
QString VisionCommandName(ColorVision vision);

// Every command of the editor, once; the menus, the window menu and the keys come from them.
// The context must outlive the actions.
void DeclareEditorCommands(EditorActions& actions, const CommandContext& context);

// Edit > Set Part Colour for the column, starting at the colour its swatch shows.
void PickShownPartColor(const CommandContext& context, int column);

// The menu bar of the commands' places, the recent files on the File menu, following the
// session.
QMenuBar* BuildEditorMenuBar(QWidget* owner, const EditorActions& actions, FileSession& files);

}  // namespace vantrel
