/*
 * Builds a window with two tabs, a list of uniforms and a table of look-alike pairs, each fed by a
 * model over the document. Choices go out through callbacks that the owner sets, and an entry may
 * be refused there. The current entry and colour vision come back in through EditorState's
 * signals, so the list follows the state and does not decide it. Its title names the file compared
 * with, if there is one.
 */
#include "overview_window.h"

#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QShowEvent>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "accessible_window.h"
#include "editor_state.h"
#include "overview_models.h"
#include "part_colors.h"
#include "uniform_document.h"
#include "window_placement.h"

namespace vantrel {

// The models are children of the window; the pages and lists get their parents when they are added
// to the tabs and layouts.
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
    uniformList_->setItemDelegate(new SwatchRowDelegate(uniformList_));
    // Lets the view measure one row and use that height for all, so every row has to be equally
    // tall.
    uniformList_->setUniformItemSizes(true);
    uniformList_->setSelectionMode(QAbstractItemView::SingleSelection);
    uniformList_->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* pin = new QAction(tr("&Pin in Figure"), uniformList_);
    pin->setObjectName(QStringLiteral("pinInFigure"));
    pin->setShortcut(QKeySequence(Qt::Key_P));
    // P acts only while the list itself has the focus, so it does not take the key from other
    // widgets.
    pin->setShortcutContext(Qt::WidgetShortcut);
    uniformList_->addAction(pin);
    connect(pin, &QAction::triggered, this, [this] { PinCurrentRow(); });
    // A row number in this list is the entry number. Returns whether the entry was accepted; an
    // invalid index or an unset callback counts as not chosen.
    const auto chooseEntry = [this](const QModelIndex& index) {
        if (!index.isValid() || !onEntryChosen) return false;
        if (onEntryChosen(index.row())) return true;
        // The list moved to the row clicked; it shows the uniform still being edited.
        ShowCurrentEntry(state_.CurrentEntry());
        return false;
    };
    connect(uniformList_, &QListView::clicked, this, chooseEntry);
    // Activation, by Enter for one, also asks for the editor, and does so after a refusal too: the
    // callback learns from chosen which of the two happened.
    connect(uniformList_, &QListView::activated, this, [this, chooseEntry](const QModelIndex& index) {
        const bool chosen = chooseEntry(index);
        if (index.isValid() && onEditorWanted) onEditorWanted(chosen);
    });

    auto* lookAlikePage = new QWidget;
    auto* partRow = new QHBoxLayout;
    partRow->addWidget(new QLabel(tr("Parts:")));
    for (int column = 0; column < PartColumnCount; ++column) {
        auto* box = new QCheckBox(PartName(column));
        box->setObjectName(QStringLiteral("part%1").arg(column));
        // Set before toggled is connected, so filling in the starting state does not send the
        // parts back to the model while partBoxes_ is still incomplete.
        box->setChecked(lookAlikes_->parts().Contains(column));
        connect(box, &QCheckBox::toggled, this, [this] {
            // The set is built afresh from all the boxes: with only boxes 0 and 2 ticked, it holds
            // columns 0 and 2 whichever was toggled last.
            PartSet parts;
            for (int c = 0; c < PartColumnCount; ++c)
                if (partBoxes_[c]->isChecked()) parts.Add(c);
            lookAlikes_->SetParts(parts);
        });
        partBoxes_[column] = box;
        partRow->addWidget(box);
    }
    partRow->addStretch();
    lookAlikeList_ = new QTableView;
    lookAlikeList_->setObjectName(QStringLiteral("lookAlikeList"));
    lookAlikeList_->setAccessibleName(tr("Look-alikes"));
    lookAlikeList_->setModel(lookAlikes_);
    lookAlikeList_->setSelectionBehavior(QAbstractItemView::SelectRows);
    lookAlikeList_->setSelectionMode(QAbstractItemView::SingleSelection);
    lookAlikeList_->verticalHeader()->hide();
    lookAlikeList_->horizontalHeader()->setStretchLastSection(true);
    const auto choosePair = [this](const QModelIndex& index) {
        if (!index.isValid() || !onPairChosen) return;
        // A row here stands for a pair, so both entries come from the model's roles and not from
        // the row number.
        onPairChosen(index.data(LookAlikeModel::FirstEntryRole).toInt(),
                     index.data(LookAlikeModel::SecondEntryRole).toInt());
    };
    connect(lookAlikeList_, &QTableView::clicked, this, choosePair);
    connect(lookAlikeList_, &QTableView::activated, this, choosePair);
    auto* lookAlikeLayout = new QVBoxLayout(lookAlikePage);
    lookAlikeLayout->addLayout(partRow);
    lookAlikeLayout->addWidget(lookAlikeList_);

    tabs_ = new QTabWidget;
    tabs_->setAccessibleName(tr("Uniforms and look-alikes"));
    tabs_->addTab(uniformList_, tr("&Uniforms"));
    tabs_->addTab(lookAlikePage, tr("&Look-alikes"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    resize(480, 520);

    // The state signals only changes, so its present vision and entry are applied once by hand.
    SetVision(state.Vision());
    connect(&state, &EditorState::visionChanged, this, &OverviewWindow::SetVision);
    ShowCurrentEntry(state.CurrentEntry());
    connect(&state, &EditorState::currentEntryChanged, this, &OverviewWindow::ShowCurrentEntry);
}

void OverviewWindow::showEvent(QShowEvent* event) {
    // Spontaneous show events come from the window system, as when a minimized window is restored;
    // the focus then stays where the user left it.
    QWidget::showEvent(event);
    // The arrow keys and Enter work at once: the list has the focus, not the tab bar.
    if (!event->spontaneous()) uniformList_->setFocus(Qt::OtherFocusReason);
}

// The placement is saved on every hide, not just at the end of the program.
void OverviewWindow::hideEvent(QHideEvent* event) {
    SaveWindowPlacement(*this, QStringLiteral("overview"));
    QWidget::hideEvent(event);
}

// Setting the current index emits neither clicked nor activated, so following the state does not
// call onEntryChosen again. An entry the model has no row for leaves the list as it is.
void OverviewWindow::ShowCurrentEntry(int entry) {
    const QModelIndex index = uniforms_->index(entry, 0);
    if (!index.isValid()) return;
    uniformList_->setCurrentIndex(index);
    uniformList_->scrollTo(index);
}

void OverviewWindow::SetVision(ColorVision vision) {
    // Both models are told, whichever tab is in front, so switching tabs shows the same colours.
    uniforms_->SetVision(vision);
    lookAlikes_->SetVision(vision);
}

void OverviewWindow::UpdateTitle() {
    const QString compared = document_.ComparedPath();
    setWindowTitle(compared.isEmpty()
                       ? QStringLiteral("Uniforms")
                       : tr("Uniforms compared with %1").arg(QFileInfo(compared).fileName()));
}

// Pins the row with the keyboard cursor, which need not be the entry being edited if the arrow
// keys have moved on.
void OverviewWindow::PinCurrentRow() {
    const QModelIndex index = uniformList_->currentIndex();
    if (index.isValid()) state_.Pin(index.row());
}

}  // namespace vantrel
