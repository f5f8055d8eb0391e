// SPDX-License-Identifier: MIT
// Edit > Separate All...: the search for a table whose uniforms stand apart.

#include "separate_dialog.h"

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include "color_view.h"
#include "entry_list.h"
#include "uniform_document.h"

namespace vantrel {
namespace {

// A screen reader reads the result where it shows: the label is named by its text.
void ShowResult(QLabel& label, const QString& text) {
    label.setText(text);
    label.setAccessibleName(text);
}

constexpr int ProgressSteps = 1000;

}  // namespace

SeparateDialog::SeparateDialog(const UniformTable& table, PartSet parts, MeasuredVision vision,
                               double target, QWidget* parent)
    : QDialog(parent), table_(table), parts_(parts), vision_(vision) {
    setObjectName(QStringLiteral("separateDialog"));
    setWindowTitle(tr("Separate All"));

    target_ = new QDoubleSpinBox;
    target_->setObjectName(QStringLiteral("separateTarget"));
    target_->setAccessibleName(tr("Target"));
    target_->setRange(0, 100);
    target_->setDecimals(2);
    target_->setValue(target);
    kept_ = new QLineEdit;
    kept_->setObjectName(QStringLiteral("separateKept"));
    kept_->setAccessibleName(tr("Keep uniforms"));
    kept_->setPlaceholderText(tr("for example 0-15,40"));
    QStringList partNames;
    for (const int column : parts.Columns()) partNames << PartName(column);
    auto* measure = new QLabel(
        tr("Parts %1, measured for %2.")
            .arg(partNames.join(QStringLiteral(", ")),
                 vision.IsEveryone() ? tr("everyone") : VisionName(vision.vision()).toLower()));
    measure->setWordWrap(true);
    auto* form = new QFormLayout;
    auto* targetLabel = new QLabel(tr("&Target:"));
    targetLabel->setBuddy(target_);
    auto* keptLabel = new QLabel(tr("&Keep uniforms:"));
    keptLabel->setBuddy(kept_);
    form->addRow(targetLabel, target_);
    form->addRow(keptLabel, kept_);

    start_ = new QPushButton(tr("&Separate"));
    start_->setObjectName(QStringLiteral("separateStart"));
    start_->setDefault(true);
    connect(start_, &QPushButton::clicked, this, &SeparateDialog::Start);
    progress_ = new QProgressBar;
    progress_->setObjectName(QStringLiteral("separateProgress"));
    progress_->setAccessibleName(tr("Progress"));
    progress_->setRange(0, ProgressSteps);
    progress_->setValue(0);
    message_ = new QLabel;
    message_->setObjectName(QStringLiteral("separateResult"));
    message_->setWordWrap(true);
    message_->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    message_->setAccessibleName(tr("Result"));
    buttons_ = new QDialogButtonBox(QDialogButtonBox::Apply | QDialogButtonBox::Cancel);
    buttons_->button(QDialogButtonBox::Apply)->setEnabled(false);
    connect(buttons_->button(QDialogButtonBox::Apply), &QPushButton::clicked, this,
            &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &SeparateDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(measure);
    layout->addLayout(form);
    layout->addWidget(start_, 0, Qt::AlignLeft);
    layout->addWidget(progress_);
    layout->addWidget(message_);
    layout->addWidget(buttons_);

    connect(&watcher_, &QFutureWatcher<SeparationResult>::finished, this,
            &SeparateDialog::Finished);
}

SeparateDialog::~SeparateDialog() {
    if (cancel_) *cancel_ = true;
    watcher_.waitForFinished();
}

void SeparateDialog::Start() {
    const EntryList kept = ParseEntryList(kept_->text().trimmed().toStdString(), table_.entryCount);
    if (!kept_->text().trimmed().isEmpty() && kept.fault != EntryList::Fault::None) {
        switch (kept.fault) {
            case EntryList::Fault::Backwards:
                ShowResult(
                    *message_,
                    tr("The range %1 runs backwards.").arg(QString::fromStdString(kept.item)));
                break;
            case EntryList::Fault::PastEnd:
                ShowResult(*message_, tr("There is no uniform %1; the table has uniforms 0 to %2.")
                                          .arg(QString::fromStdString(kept.item))
                                          .arg(table_.entryCount - 1));
                break;
            default:
                ShowResult(*message_,
                           tr("List the uniforms to keep as numbers and ranges, like 0-15,40."));
        }
        kept_->setFocus(Qt::OtherFocusReason);
        return;
    }
    SeparationOptions options;
    options.parts = parts_;
    options.vision = vision_;
    options.target = target_->value();
    options.kept = kept.entries;
    options.budget = budget_;

    cancel_ = std::make_shared<std::atomic<bool>>(false);
    auto fraction = std::make_shared<std::atomic<int>>(0);
    auto* poll = new QTimer(this);
    poll->setInterval(50);
    connect(poll, &QTimer::timeout, progress_,
            [this, fraction] { progress_->setValue(*fraction); });
    connect(&watcher_, &QFutureWatcher<SeparationResult>::finished, poll, &QObject::deleteLater);
    poll->start();

    for (QWidget* input : {static_cast<QWidget*>(target_), static_cast<QWidget*>(kept_),
                           static_cast<QWidget*>(start_)})
        input->setEnabled(false);
    buttons_->button(QDialogButtonBox::Apply)->setEnabled(false);
    buttons_->button(QDialogButtonBox::Cancel)->setFocus(Qt::OtherFocusReason);
    progress_->setValue(0);
    ShowResult(*message_, tr("Searching..."));
    result_ = {};
    const UniformTable table = table_;
    const std::shared_ptr<std::atomic<bool>> cancel = cancel_;
    watcher_.setFuture(QtConcurrent::run([table, options, cancel, fraction] {
        return SeparateTable(table, options, [cancel, fraction](double done) {
            *fraction = static_cast<int>(done * ProgressSteps);
            return !*cancel;
        });
    }));
}

void SeparateDialog::Finished() {
    if (*cancel_) return;
    result_ = watcher_.result();
    for (QWidget* input : {static_cast<QWidget*>(target_), static_cast<QWidget*>(kept_),
                           static_cast<QWidget*>(start_)})
        input->setEnabled(true);
    progress_->setValue(ProgressSteps);
    const int changed = static_cast<int>(result_.changed.size());
    QString text = changed == 1
                       ? tr("Smallest distance %1 before, %2 after; 1 uniform changed.")
                             .arg(DistanceString(result_.before), DistanceString(result_.after))
                       : tr("Smallest distance %1 before, %2 after; %3 uniforms changed.")
                             .arg(DistanceString(result_.before), DistanceString(result_.after))
                             .arg(changed);
    if (!result_.reached)
        text += QLatin1Char(' ') + tr("The target of %1 was not reached; this is the best found.")
                                       .arg(DistanceString(target_->value()));
    ShowResult(*message_, text);
    QPushButton* apply = buttons_->button(QDialogButtonBox::Apply);
    apply->setEnabled(!result_.changed.empty());
    // The focus moves on from Cancel, and a screen reader says the result with the button.
    QWidget* next = apply->isEnabled() ? static_cast<QWidget*>(apply) : start_;
    next->setAccessibleDescription(text);
    next->setFocus(Qt::OtherFocusReason);
}

void SeparateDialog::reject() {
    // A search cut short is as far as it got, which may be worse than the table: it is dropped.
    if (watcher_.isRunning()) {
        *cancel_ = true;
        watcher_.waitForFinished();
    }
    result_ = {};
    QDialog::reject();
}

}  // namespace vantrel
