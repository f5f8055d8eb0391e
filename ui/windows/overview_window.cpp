// SPDX-License-Identifier: MIT
// View > Overview: every uniform with its swatches, and the look-alike pairs.

#include "windows/overview_window.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "document/editor_state.h"
#include "document/uniform_document.h"
#include "part_colors.h"
#include "platform/accessible_window.h"
#include "platform/editor_words.h"
#include "platform/window_placement.h"
#include "widgets/color_view.h"
#include "windows/overview_models.h"
#include "windows/separate_dialog.h"

namespace vantrel {

// Builds a window with two tabs and keeps it in step with the document and the editor's state.
// Settings changed here are written to the state, and the state's signals lead back to
// ShowMeasure, ShowCurrentEntry and the list model, so a change made elsewhere takes the same
// path. Choices of a row or a pair leave through callbacks, each tested before use because its
// owner may not have set it. The widgets must all exist before the first ShowMeasure near the end,
// which touches most of them.
OverviewWindow::OverviewWindow(UniformDocument& document, EditorState& state, QWidget* parent)
    : QWidget(parent, Qt::Window),
      document_(document),
      state_(state),
      uniforms_(new UniformListModel(document, this)),
      lookAlikes_(new LookAlikeModel(document, this)) {
    setObjectName(QStringLiteral("overviewWindow"));
    UpdateTitle();
    connect(&document, &UniformDocument::comparedTableChanged, this, &OverviewWindow::UpdateTitle);
    connect(&document, &UniformDocument::tableReset, this, &OverviewWindow::UpdateTitle);
    ExposeAsWindow(*this);

    uniformList_ = new QListView;
    uniformList_->setObjectName(QStringLiteral("uniformList"));
    uniformList_->setAccessibleName(tr("Uniforms"));
    uniformList_->setModel(uniforms_);
    // A view does not own its delegate, so the delegate gets the list as parent and is deleted
    // with it.
    uniformList_->setItemDelegate(new SwatchRowDelegate(uniformList_));
    // The view measures one row and takes its size for the rest, which holds because
    // SwatchRowDelegate's hint is the same for each index.
    uniformList_->setUniformItemSizes(true);
    uniformList_->setSelectionMode(QAbstractItemView::SingleSelection);
    uniformList_->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* pin = new QAction(tr("&Pin in Figure"), uniformList_);
    pin->setObjectName(QStringLiteral("pinInFigure"));
    pin->setShortcut(QKeySequence(Qt::Key_P));
    // The plain letter P works only while the list itself has the focus, so it does not get in the
    // way of other widgets.
    pin->setShortcutContext(Qt::WidgetShortcut);
    uniformList_->addAction(pin);
    connect(pin, &QAction::triggered, this, [this] { PinCurrentRow(); });
    // Gives true only if the callback accepted the row. An invalid index or an unset callback
    // counts as not chosen and leaves the list where it is.
    const auto chooseEntry = [this](const QModelIndex& index) {
        if (!index.isValid() || !onEntryChosen) return false;
        if (onEntryChosen(index.row())) return true;
        // The list moved to the row clicked; it shows the uniform still being edited.
        ShowCurrentEntry(state_.CurrentEntry());
        return false;
    };
    connect(uniformList_, &QListView::clicked, this, chooseEntry);
    // Unlike a click, activation goes on to the editor even after a refusal, and passes on which
    // of the two it was.
    connect(uniformList_, &QListView::activated, this,
            [this, chooseEntry](const QModelIndex& index) {
                const bool chosen = chooseEntry(index);
                if (index.isValid() && onEditorWanted) onEditorWanted(chosen);
            });

    auto* lookAlikePage = new QWidget;
    auto* partRow = new QHBoxLayout;
    partRow->addWidget(new QLabel(tr("Parts:")));
    for (int column = 0; column < PartColumnCount; ++column) {
        auto* box = new QCheckBox(PartName(column));
        box->setObjectName(QStringLiteral("part%1").arg(column));
        // Set before the signal is connected: the handler reads all the boxes, and those of later
        // columns are still null at this point.
        box->setChecked(state.LookAlikeParts().Contains(column));
        // The set is built anew from all the boxes, so the one that was toggled need not be known.
        connect(box, &QCheckBox::toggled, this, [this] {
            PartSet parts;
            for (int c = 0; c < PartColumnCount; ++c)
                if (partBoxes_[c]->isChecked()) parts.Add(c);
            state_.SetLookAlikeParts(parts);
        });
        partBoxes_[column] = box;
        partRow->addWidget(box);
    }
    partRow->addStretch();
    auto* measureRow = new QHBoxLayout;
    measuredFor_ = new QComboBox;
    measuredFor_->setObjectName(QStringLiteral("measuredFor"));
    // The positions matter: item 0 is the viewed vision and item 1 everyone, both here and in
    // ShowMeasure.
    measuredFor_->addItem(QString());  // the vision of the view, named as it changes
    measuredFor_->addItem(tr("Everyone"));
    auto* measuredForLabel = new QLabel(tr("&Measured for:"));
    measuredForLabel->setBuddy(measuredFor_);
    measuredFor_->setAccessibleName(tr("Measured for"));
    // The activated signal comes from the user's choice only, not from setCurrentIndex, so
    // ShowMeasure can set the index without writing to the state.
    connect(measuredFor_, &QComboBox::activated, this,
            [this](int index) { state_.SetMeasuresForEveryone(index == 1); });
    target_ = new QDoubleSpinBox;
    target_->setObjectName(QStringLiteral("lookAlikeTarget"));
    // Range and decimals come before the value, because the spin box clamps and rounds a value to
    // those in force when it is set.
    target_->setRange(0, 100);
    target_->setDecimals(2);
    target_->setSingleStep(0.5);
    target_->setValue(state.Target());
    target_->setAccessibleName(tr("Target"));
    target_->setAccessibleDescription(tr("Pairs closer than this are marked"));
    auto* targetLabel = new QLabel(tr("&Target:"));
    targetLabel->setBuddy(target_);
    connect(target_, &QDoubleSpinBox::valueChanged, this,
            [this](double target) { state_.SetTarget(target); });
    separateAll_ = new QPushButton(tr("&Separate All..."));
    separateAll_->setObjectName(QStringLiteral("separateAll"));
    connect(separateAll_, &QPushButton::clicked, this, &OverviewWindow::SeparateAll);
    measureRow->addWidget(measuredForLabel);
    measureRow->addWidget(measuredFor_);
    measureRow->addWidget(targetLabel);
    measureRow->addWidget(target_);
    measureRow->addStretch();
    measureRow->addWidget(separateAll_);
    lookAlikeList_ = new QTableView;
    lookAlikeList_->setObjectName(QStringLiteral("lookAlikeList"));
    lookAlikeList_->setAccessibleName(tr("Look-alikes"));
    lookAlikeList_->setModel(lookAlikes_);
    lookAlikeList_->setSelectionBehavior(QAbstractItemView::SelectRows);
    lookAlikeList_->setSelectionMode(QAbstractItemView::SingleSelection);
    lookAlikeList_->verticalHeader()->hide();
    lookAlikeList_->setItemDelegateForColumn(LookAlikeModel::SwatchColumn,
                                             new PairSwatchDelegate(lookAlikeList_));
    lookAlikeList_->horizontalHeader()->setStretchLastSection(true);
    // A row number here is a place in the order of distance, not a uniform, so both uniforms are
    // read through their roles.
    const auto choosePair = [this](const QModelIndex& index) {
        if (!index.isValid() || !onPairChosen) return;
        onPairChosen(index.data(LookAlikeModel::FirstEntryRole).toInt(),
                     index.data(LookAlikeModel::SecondEntryRole).toInt());
    };
    connect(lookAlikeList_, &QTableView::clicked, this, choosePair);
    connect(lookAlikeList_, &QTableView::activated, this, choosePair);
    lookAlikePage->setAccessibleName(tr("Look-alikes"));
    auto* lookAlikeLayout = new QVBoxLayout(lookAlikePage);
    lookAlikeLayout->addLayout(partRow);
    lookAlikeLayout->addLayout(measureRow);
    lookAlikeLayout->addWidget(lookAlikeList_);

    tabs_ = new QTabWidget;
    tabs_->setAccessibleName(tr("Uniforms and look-alikes"));
    tabs_->addTab(uniformList_, tr("&Uniforms"));
    tabs_->addTab(lookAlikePage, tr("&Look-alikes"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    resize(480, 520);

    // The signals report later changes only, so each setting is also applied once by hand.
    uniforms_->SetVision(state.Vision());
    NameViewedVision(state.Vision());
    connect(&state, &EditorState::visionChanged, this, [this](ColorVision vision) {
        uniforms_->SetVision(vision);
        NameViewedVision(vision);
    });
    ShowMeasure();
    connect(&state, &EditorState::measureChanged, this, &OverviewWindow::ShowMeasure);
    ShowCurrentEntry(state.CurrentEntry());
    connect(&state, &EditorState::currentEntryChanged, this, &OverviewWindow::ShowCurrentEntry);
}

// A spontaneous show comes from the window system, as when a minimised window is restored, and
// leaves the focus where it was.
void OverviewWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The arrow keys and Enter work at once: the list has the focus, not the tab bar.
    if (!event->spontaneous()) uniformList_->setFocus(Qt::OtherFocusReason);
}

void OverviewWindow::hideEvent(QHideEvent* event) {
    SaveWindowPlacement(*this, QStringLiteral("overview"));
    QWidget::hideEvent(event);
}

// The model gives an invalid index for an entry without a row, and the list then stays as it is.
// Setting the current index emits neither clicked nor activated, so onEntryChosen is not called
// back.
void OverviewWindow::ShowCurrentEntry(int entry) {
    const QModelIndex index = uniforms_->index(entry, 0);
    if (!index.isValid()) return;
    uniformList_->setCurrentIndex(index);
    uniformList_->scrollTo(index);
}

void OverviewWindow::NameViewedVision(ColorVision vision) {
    measuredFor_->setItemText(0, tr("%1 (as viewed)").arg(VisionName(vision)));
}

// Copies the state's measure into the widgets and then into the model.
void OverviewWindow::ShowMeasure() {
    for (int column = 0; column < PartColumnCount; ++column) {
        // Without the blocker, a box changed here would write a half-updated set to the state.
        // Going from parts 0 and 1 to part 2 alone, unticking box 0 would store part 1 by itself.
        QSignalBlocker quiet(partBoxes_[column]);
        partBoxes_[column]->setChecked(state_.LookAlikeParts().Contains(column));
    }
    measuredFor_->setCurrentIndex(state_.MeasuresForEveryone() ? 1 : 0);
    {
        // The spin box rounds to two decimals; unblocked, it would write the rounded target back
        // to the state.
        QSignalBlocker quiet(target_);
        target_->setValue(state_.Target());
    }
    // Each setter returns at once if its value is unchanged, so a new target alone does not
    // measure the pairs again.
    lookAlikes_->SetParts(state_.LookAlikeParts());
    lookAlikes_->SetVision(state_.Measure());
    lookAlikes_->SetTarget(state_.Target());
    // For a single vision the model leaves this column's cells empty.
    lookAlikeList_->setColumnHidden(LookAlikeModel::VisionColumn, !state_.MeasuresForEveryone());
    separateAll_->setEnabled(!state_.LookAlikeParts().IsEmpty());
    // Once per measure, not after every edit: sizing to the contents asks each row again.
    lookAlikeList_->resizeColumnsToContents();
}

void OverviewWindow::UpdateTitle() {
    const QString compared = document_.ComparedPath();
    setWindowTitle(compared.isEmpty()
                       ? tr("Uniforms")
                       : tr("Uniforms compared with %1").arg(QFileInfo(compared).fileName()));
}

// The list has one row for each entry in table order, so the row is the uniform's number.
void OverviewWindow::PinCurrentRow() {
    const QModelIndex index = uniformList_->currentIndex();
    if (index.isValid()) state_.Pin(index.row());
}

void OverviewWindow::SeparateAll() {
    // Asked before the table is handed to the dialog, so a refusal ends here with no search begun.
    if (onEditWanted && !onEditWanted()) return;
    SeparateDialog dialog(document_.Table(), state_.LookAlikeParts(), state_.Measure(),
                          state_.Target(), this);
    // An accepted result without changes is dropped too, so the document is not told to replace
    // nothing.
    if (dialog.exec() != QDialog::Accepted || dialog.Result().changed.empty()) return;
    // A reference into the dialog, which lives until the end of this method and so outlasts the
    // call below.
    const SeparationResult& result = dialog.Result();
    const int changed = static_cast<int>(result.changed.size());
    document_.ReplaceUniforms(result.table, result.changed,
                              tr("Separate %n uniform(s)", nullptr, changed));
}

}  // namespace vantrel
