// SPDX-License-Identifier: MIT
// The questions, messages and file dialogs the editor shows, replaceable by tests.

#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace vantrel {

enum class RecoveryAnswer { Recover, Discard, Later };

// The questions, messages and file dialogs the editor shows, so that tests can answer them.
// Every box is modal to its owner and bears the application's name as its caption.
class UserPrompts {
public:
    virtual ~UserPrompts() = default;

    // Yes and No, in that order, Yes the default; no icon. True for Yes.
    virtual bool AskYesNo(QWidget* owner, const QString& question) = 0;
    // A question whose Yes throws the user's edits away: Yes and No as AskYesNo shows them, but
    // No the default, and Escape and the close box answer No, so that a key pressed once too
    // often keeps the work. True for Yes.
    virtual bool AskDiscardEdits(QWidget* owner, const QString& question) = 0;
    // Recover (the default), Discard and Later, in that order; the question icon. Escape and
    // the close box answer Later.
    virtual RecoveryAnswer AskRecover(QWidget* owner, const QString& question) = 0;
    // OK, no icon.
    virtual void ShowMessage(QWidget* owner, const QString& message) = 0;
    // OK, the stop icon.
    virtual void ShowError(QWidget* owner, const QString& message) = 0;
    // The chosen file's full path, or an empty text when the dialog was cancelled.
    virtual QString GetOpenPath(QWidget* owner) = 0;
    virtual QString GetSaveAsPath(QWidget* owner) = 0;
    // A palette format or "PNG Image (*.png)"; the chosen file's full path, or an empty text
    // when the dialog was cancelled.
    virtual QString GetExportPath(QWidget* owner) = 0;
    // An existing palette file of any format read back, or an empty text.
    virtual QString GetImportPath(QWidget* owner) = 0;
    // An existing table file other than the document's, for the purpose the caption names; or
    // an empty text.
    virtual QString GetTablePath(QWidget* owner, const QString& caption) = 0;
    // One or more existing table files, in the order chosen; none when cancelled.
    virtual QStringList GetTablePaths(QWidget* owner, const QString& caption) = 0;
    // A colour dialog on colour; preview hears each colour the user points at while it is open.
    // True for OK, with colour then the one chosen.
    virtual bool GetColor(QWidget* owner, QColor& color,
                          const std::function<void(const QColor&)>& preview) = 0;
};

}  // namespace vantrel
