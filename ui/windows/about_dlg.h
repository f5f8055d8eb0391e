// SPDX-License-Identifier: MIT
// The About box.

#pragma once

#include <QDialog>

namespace vantrel {

// The About box: icon, name and version, and an OK button.
class CAboutDlg : public QDialog {
    Q_OBJECT

public:
    explicit CAboutDlg(QWidget* owner = nullptr);
};

}  // namespace vantrel
