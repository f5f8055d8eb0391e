#pragma once

#include <QColor>
#include <QString>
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
    // "GIMP Palette (*.gpl)" or "PNG Image (*.png)"; the chosen file's full path, or an empty
    // text when the dialog was cancelled.
    virtual QString GetExportPath(QWidget* owner) = 0;
    // A colour dialog on colour; preview hears each colour the user points at while it is open.
    // True for OK, with colour then the one chosen.
    virtual bool GetColour(QWidget* owner, QColor& colour,
                           const std::function<void(const QColor&)>& preview) = 0;
};

}  // namespace vantrel
