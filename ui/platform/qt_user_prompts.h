// SPDX-License-Identifier: MIT
// The questions, messages and file dialogs as Qt's own boxes show them.

#pragma once

#include "platform/user_prompts.h"

namespace vantrel {

// QMessageBox and Qt's own QFileDialog, the same on every desktop: "Text Files (*.txt)" first,
// "All Files (*.*)" listing every file, "UniformColor.txt" proposed, "txt" added to a name
// typed without an extension.
class QtUserPrompts : public UserPrompts {
public:
    bool AskYesNo(QWidget* owner, const QString& question) override;
    bool AskDiscardEdits(QWidget* owner, const QString& question) override;
    RecoveryAnswer AskRecover(QWidget* owner, const QString& question) override;
    void ShowMessage(QWidget* owner, const QString& message) override;
    void ShowError(QWidget* owner, const QString& message) override;
    QString GetOpenPath(QWidget* owner) override;
    QString GetSaveAsPath(QWidget* owner) override;
    QString GetExportPath(QWidget* owner) override;
    QString GetImportPath(QWidget* owner) override;
    QString GetTablePath(QWidget* owner, const QString& caption) override;
    QStringList GetTablePaths(QWidget* owner, const QString& caption) override;
    // Qt's own colour dialog, not the desktop's, named "colourDialog".
    bool GetColor(QWidget* owner, QColor& color,
                  const std::function<void(const QColor&)>& preview) override;
};

}  // namespace vantrel
