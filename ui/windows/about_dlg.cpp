// SPDX-License-Identifier: MIT
// The About box.

#include "windows/about_dlg.h"

#include <QPushButton>

#include "resources/dialog_template.h"
#include "resources/resources.h"

namespace vantrel {

// Builds a fixed-size dialog from a template: the controls go into a child widget, whose size then
// sets the dialog's, and they must include a button named "ok", since its click is connected to
// accept.
CAboutDlg::CAboutDlg(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    const DialogTemplate& dialog = AboutDialogTemplate();
    setWindowTitle(TemplateText(dialog.caption));
    auto* client = new QWidget(this);
    BuildDialogControls(dialog, client, ProgramIcon());
    setFixedSize(client->size());
    connect(findChild<QPushButton*>(QStringLiteral("ok")), &QPushButton::clicked, this,
            &QDialog::accept);
}

}  // namespace vantrel
