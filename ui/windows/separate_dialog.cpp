// SPDX-License-Identifier: MIT
// Edit > Separate All...: the search for a table whose uniforms stand apart.

#include "windows/separate_dialog.h"

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <cmath>

#include "document/uniform_document.h"
#include "entry_list.h"
#include "platform/editor_words.h"
#include "widgets/color_view.h"
#include "windows/overview_models.h"

namespace vantrel {
namespace {

// A screen reader reads the result where it shows: the label is named by its text.
void ShowResult(QLabel& label, const QString& text) {
    // Lets the user set a target and uniforms to keep, searches for a better table on a worker
    // thread and lists the changes for approval. Start checks the input, locks it and launches the
    // search; Finished runs back on the dialog's thread, stores result_ and unlocks the input. The
    // two threads share just a cancel flag and a progress count, both atomic. Unticking a change
    // adds that uniform to the kept ones and goes through Start again, while accepting leaves
    // result_ for the caller to read.
    label.setText(text);
    label.setAccessibleName(text);
}

// The worker reports a fraction, kept as a whole number of steps: 0.25 becomes 250.
constexpr int ProgressSteps = 1000;

enum ChangeColumn { UniformColumn, SwatchColumn };

// A table without a pair has no smallest distance.
QString Distance(double distance) {
    if (std::isinf(distance)) return SeparateDialog::tr("none");
    return DistanceString(distance);
}

}  // namespace

// Parts and vision stay fixed for the dialog's life and are only shown as text; the target and the
// kept uniforms can change between searches.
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
    // A screen reader reads the text as its name once there is one; until then, what it is for.
    message_->setAccessibleName(tr("Result"));
    message_->setAccessibleDescription(tr("Result"));
    // A wrapping label can shrink to a very narrow column, so it is held to about 48 characters.
    message_->setMinimumWidth(message_->fontMetrics().averageCharWidth() * 48);
    changes_ = new QTreeWidget;
    changes_->setObjectName(QStringLiteral("separateChanges"));
    changes_->setAccessibleName(tr("Uniforms to change"));
    changes_->setColumnCount(2);
    changes_->setHeaderLabels({tr("Uniform"), tr("Parts before and after")});
    changes_->setRootIsDecorated(false);
    changes_->setItemDelegateForColumn(SwatchColumn, new PairSwatchDelegate(changes_));
    changes_->header()->setStretchLastSection(true);
    changes_->setEnabled(false);
    // The signal comes for any change to an item, such as its text or tool tip, so the column and
    // the check state are tested. Ticking does nothing.
    connect(changes_, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        if (column == UniformColumn && item->checkState(UniformColumn) == Qt::Unchecked)
            Unticked(item);
    });
    auto* changesLabel = new QLabel(tr("&Uniforms to change:"));
    changesLabel->setBuddy(changes_);
    buttons_ = new QDialogButtonBox(QDialogButtonBox::Apply | QDialogButtonBox::Cancel);
    buttons_->button(QDialogButtonBox::Apply)->setText(tr("&Apply"));
    buttons_->button(QDialogButtonBox::Apply)->setEnabled(false);
    // A button with the apply role does not make the button box emit accepted, so it is connected
    // to accept directly.
    connect(buttons_->button(QDialogButtonBox::Apply), &QPushButton::clicked, this,
            &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &SeparateDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(measure);
    layout->addLayout(form);
    layout->addWidget(start_, 0, Qt::AlignLeft);
    layout->addWidget(progress_);
    layout->addWidget(message_);
    layout->addWidget(changesLabel);
    layout->addWidget(changes_, 1);
    layout->addWidget(buttons_);

    // The timer gets its connection in Start, as each search has a progress count of its own.
    poll_ = new QTimer(this);
    poll_->setInterval(50);
    connect(&watcher_, &QFutureWatcher<SeparationResult>::finished, this,
            &SeparateDialog::Finished);
}

// Asks a running search to stop and waits for it, so none outlives the dialog. Before the first
// Start there is no flag to set.
SeparateDialog::~SeparateDialog() {
    if (cancel_) *cancel_ = true;
    watcher_.waitForFinished();
}

void SeparateDialog::Start() {
    const EntryList kept = ParseEntryList(kept_->text().trimmed().toStdString(), table_.entryCount);
    // A blank field is no fault, whatever the parser says of it: it keeps nothing. The other
    // faults are reported before any input is locked, so the user can correct the text at once.
    if (!kept_->text().trimmed().isEmpty() && kept.fault != EntryList::Fault::None) {
        switch (kept.fault) {
            case EntryList::Fault::Backwards:
                ShowMessage(
                    tr("The range %1 runs backwards.").arg(QString::fromStdString(kept.item)));
                break;
            case EntryList::Fault::PastEnd:
                ShowMessage(tr("There is no uniform %1; the table has uniforms 0 to %2.")
                                .arg(QString::fromStdString(kept.item))
                                .arg(table_.entryCount - 1));
                break;
            default:
                ShowMessage(tr("List the uniforms to keep as numbers and ranges, like 0-15,40."));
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

    // A new flag for each search, so one that was told to stop can't be revived by the next. The
    // dialog and the worker share ownership of it.
    cancel_ = std::make_shared<std::atomic<bool>>(false);
    auto fraction = std::make_shared<std::atomic<int>>(0);
    // Drops the previous search's connection, whose lambda holds the old count and would keep
    // setting the bar to it.
    poll_->disconnect();
    connect(poll_, &QTimer::timeout, progress_,
            [this, fraction] { progress_->setValue(*fraction); });
    poll_->start();

    // Locked while the search runs, so that a second one can't start and the fields still match
    // the result when it comes.
    for (QWidget* input : {static_cast<QWidget*>(target_), static_cast<QWidget*>(kept_),
                           static_cast<QWidget*>(start_), static_cast<QWidget*>(changes_)})
        input->setEnabled(false);
    buttons_->button(QDialogButtonBox::Apply)->setEnabled(false);
    // The widget that had the focus may just have been disabled; Cancel is the one button left to
    // use.
    buttons_->button(QDialogButtonBox::Cancel)->setFocus(Qt::OtherFocusReason);
    progress_->setValue(0);
    ShowMessage(tr("Searching..."));
    result_ = {};
    // The worker gets its own copies of the table, the options and the two pointers, and so does
    // not reach into the dialog from its thread.
    const UniformTable table = table_;
    const std::shared_ptr<std::atomic<bool>> cancel = cancel_;
    watcher_.setFuture(QtConcurrent::run([table, options, cancel, fraction] {
        // The callback only stores a number, which the timer carries to the bar on the dialog's
        // thread. Returning false asks the search to stop, so a cancel takes effect at the next
        // report.
        return SeparateTable(table, options, [cancel, fraction](double done) {
            *fraction = static_cast<int>(done * ProgressSteps);
            return !*cancel;
        });
    }));
}

void SeparateDialog::Finished() {
    // Stopped first: a poll still due would set the bar back to the share of the budget used.
    poll_->stop();
    // After a cancel this signal can still arrive once reject has returned; result_ must then stay
    // empty.
    if (*cancel_) return;
    result_ = watcher_.result();
    for (QWidget* input : {static_cast<QWidget*>(target_), static_cast<QWidget*>(kept_),
                           static_cast<QWidget*>(start_), static_cast<QWidget*>(changes_)})
        input->setEnabled(true);
    progress_->setValue(ProgressSteps);
    const int changed = static_cast<int>(result_.changed.size());
    // tr fills in %n and picks the plural form from the count, then arg fills in both distances.
    QString text =
        tr("Smallest distance %1 before, %2 after; %n uniform(s) changed.", nullptr, changed)
            .arg(Distance(result_.before), Distance(result_.after));
    if (!result_.reached)
        text += QLatin1Char(' ') + tr("The target of %1 was not reached; this is the best found.")
                                       .arg(Distance(target_->value()));
    // Two kept uniforms cannot change, and stand apart from the target; the first few are named.
    constexpr int named = 4;
    const int keptCloser = static_cast<int>(result_.keptCloser.size());
    for (int i = 0; i < std::min(named, keptCloser); ++i) {
        const SeparationResult::KeptPair& pair = result_.keptCloser[static_cast<std::size_t>(i)];
        text += QLatin1Char(' ') + tr("%1 and %2 are both kept and stay %3 apart.")
                                       .arg(pair.first)
                                       .arg(pair.second)
                                       .arg(Distance(pair.distance));
    }
    // With seven such pairs, four are named and this sentence counts the other 3; with four or
    // fewer it is left out.
    if (keptCloser > named)
        text += QLatin1Char(' ') +
                tr("%n more pair(s) of kept uniforms stay closer.", nullptr, keptCloser - named);
    ShowMessage(text);
    ListChanges();
    QPushButton* apply = buttons_->button(QDialogButtonBox::Apply);
    apply->setEnabled(!result_.changed.empty());
    // Heard again with the button when the focus moves on to it.
    apply->setAccessibleDescription(text);
    // On the result, so that a screen reader reads it before anything else.
    message_->setFocus(Qt::OtherFocusReason);
}

// The layout is activated first so that the label's width and height are up to date. If the text
// needs 54 pixels and the label has 18, the dialog grows by 36; it is not made smaller for a
// shorter text.
void SeparateDialog::ShowMessage(const QString& text) {
    ShowResult(*message_, text);
    // A wrapped text longer than the label was laid out for grows the dialog rather than being
    // cut off.
    layout()->activate();
    const int wanted = message_->heightForWidth(message_->width());
    if (wanted > message_->height()) resize(width(), height() + wanted - message_->height());
}

void SeparateDialog::ListChanges() {
    // An item without a check state yet counts as unchecked, so setting its text below would look
    // like an untick and start another search.
    const QSignalBlocker quiet(changes_);
    changes_->clear();
    const std::vector<int> columns = parts_.Columns();
    for (const int entry : result_.changed) {
        // Painted in normal vision, whatever vision the search measured for.
        const auto before = ShownPartColors(table_, entry, ColorVision::Normal);
        const auto after = ShownPartColors(result_.table, entry, ColorVision::Normal);
        QVariantList oldColors;
        QVariantList newColors;
        QStringList names;
        for (const int column : columns) {
            // Unchanged parts are left out of both lists, so they stay equally long and the
            // delegate's split falls between before and after. Two changed parts give four
            // swatches: two old, a gap, two new.
            if (table_.entries[entry][column] == result_.table.entries[entry][column]) continue;
            oldColors << before[column];
            newColors << after[column];
            names << PartName(column);
        }
        auto* item = new QTreeWidgetItem(changes_);
        item->setText(UniformColumn, QString::number(entry));
        // The number is stored as data too, so that Unticked need not parse the text.
        item->setData(UniformColumn, Qt::UserRole, entry);
        item->setCheckState(UniformColumn, Qt::Checked);
        // PairSwatchDelegate reads its colours from this role, so the tree has to store them under
        // it.
        item->setData(SwatchColumn, LookAlikeModel::SwatchColorsRole, oldColors + newColors);
        const QString described = tr("%1 change; untick to keep the uniform as it is")
                                      .arg(names.join(QStringLiteral(", ")));
        for (const int column : {UniformColumn, SwatchColumn}) {
            item->setData(column, Qt::AccessibleDescriptionRole, described);
            item->setToolTip(column, described);
        }
    }
    changes_->resizeColumnToContents(UniformColumn);
    if (changes_->topLevelItemCount() > 0) changes_->setCurrentItem(changes_->topLevelItem(0));
}

// Adds the uniform to the text of the kept field, so the user sees it there and can remove it:
// "0-15" and uniform 40 become "0-15,40". The new search begins from the original table, not from
// the last result.
void SeparateDialog::Unticked(QTreeWidgetItem* item) {
    if (watcher_.isRunning()) return;
    // Kept from now on: the search runs again without it.
    const QString entry = QString::number(item->data(UniformColumn, Qt::UserRole).toInt());
    const QString kept = kept_->text().trimmed();
    kept_->setText(kept.isEmpty() ? entry : kept + QLatin1Char(',') + entry);
    Start();
}

// The wait lasts until the worker's next progress report, where it sees the flag. Emptying result_
// also drops a finished search, so a cancelled dialog holds no changes.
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
