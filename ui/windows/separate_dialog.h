// SPDX-License-Identifier: MIT
// Edit > Separate All...: the search for a table whose uniforms stand apart.

#pragma once

#include <QDialog>
#include <QFutureWatcher>
#include <atomic>
#include <memory>

#include "separation.h"

class QDialogButtonBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

namespace vantrel {

// "Separate All": the target and the uniforms to keep, then the search, on another thread with
// a progress bar and Cancel, then what it found: the smallest distance and the uniforms it would
// change, each ticked, with its changed parts' old and new swatches. Unticking one keeps it as it
// is: it joins the uniforms to keep and the search runs again. Apply accepts the dialog;
// Result() is then what to apply.
//
// Children found by name: "separateTarget", "separateKept", "separateStart", "separateProgress",
// "separateResult", "separateChanges", and the box's Apply and Cancel buttons.
class SeparateDialog : public QDialog {
    Q_OBJECT

public:
    SeparateDialog(const UniformTable& table, PartSet parts, MeasuredVision vision, double target,
                   QWidget* parent = nullptr);
    ~SeparateDialog() override;

    bool IsRunning() const { return watcher_.isRunning(); }
    const SeparationResult& Result() const { return result_; }
    // Work for one search; tests lower it to see the dialog while it runs, or to finish quickly.
    void SetBudget(std::uint64_t budget) { budget_ = budget; }

    void reject() override;

private:
    void Start();
    void Finished();
    void ShowMessage(const QString& text);
    void ListChanges();
    void Unticked(QTreeWidgetItem* item);

    const UniformTable table_;
    const PartSet parts_;
    const MeasuredVision vision_;
    std::uint64_t budget_ = 0;
    QDoubleSpinBox* target_ = nullptr;
    QLineEdit* kept_ = nullptr;
    QPushButton* start_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QLabel* message_ = nullptr;
    QTreeWidget* changes_ = nullptr;
    QDialogButtonBox* buttons_ = nullptr;
    QTimer* poll_ = nullptr;
    QFutureWatcher<SeparationResult> watcher_;
    // Shared with the search, which may outlive a cancelled wait by a moment.
    std::shared_ptr<std::atomic<bool>> cancel_;
    SeparationResult result_;
};

}  // namespace vantrel
