// SPDX-License-Identifier: MIT
// The main window: the index list, the 24 offset fields and the swatch strip.

#include "app/vantrel_dlg.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QTimer>
#include <QVBoxLayout>

#include "commands/editor_actions.h"
#include "commands/make_distinct.h"
#include "commands/view_commands.h"
#include "document/editor_state.h"
#include "document/file_session.h"
#include "document/uniform_document.h"
#include "platform/accessible_window.h"
#include "platform/editor_words.h"
#include "platform/window_placement.h"
#include "resources/resources.h"
#include "widgets/offset_editor.h"
#include "widgets/swatch_strip.h"
#include "windows/figure_window.h"
#include "windows/overview_models.h"
#include "windows/overview_window.h"

namespace vantrel {
namespace {

// The strip must hold all eight swatches whole, whatever the font makes of its dialog units.
constexpr int SwatchStripMinimumWidth = 326;
constexpr int SwatchStripMinimumHeight = 32;

// A single local file, as File > Open would take it.
QString DroppedFile(const QMimeData* data) {
    if (!data || !data->hasUrls() || data->urls().size() != 1) return QString();
    const QUrl url = data->urls().first();
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

}  // namespace

CVantrelDlg::CVantrelDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      icon_(ProgramIcon()),
      document_(new UniformDocument(this)),
      state_(new EditorState(this)),
      beep_([] { QApplication::beep(); }) {
    // Before anything follows the document, so that no view sees an entry it no longer holds.
    KeepCurrentEntryValid(*state_, *document_);
    const auto gate = [this] { return offsets_->CommitEdited(); };
    files_ = new FileSession(*this, *document_, gate);
    PlaceControls();

    actions_ = new EditorActions(this, *document_, *state_, gate);
    commands_ = {this,
                 document_,
                 state_,
                 files_,
                 offsets_,
                 [this] { ShowOverview(); },
                 [this] { ShowFigure(); },
                 [this] { ShowSystemMenuAtFocus(); }};
    DeclareEditorCommands(*actions_, commands_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setMenuBar(BuildEditorMenuBar(this, *actions_, *files_));
    layout->addWidget(client_);
    systemMenu_ = new QMenu(this);
    systemMenu_->setObjectName(QStringLiteral("systemMenu"));
    actions_->FillMenu(systemMenu_, WindowMenu);
    setWindowIcon(icon_);

    offsets_->Follow(*document_, *state_);
    const auto showCurrentEntry = [this] { indexList_->setCurrentIndex(CurrentEntry()); };
    connect(state_, &EditorState::currentEntryChanged, this, showCurrentEntry);
    connect(document_, &UniformDocument::tableReset, this, showCurrentEntry);
    connect(document_, &UniformDocument::entryCountChanged, this, showCurrentEntry);
    connect(indexList_, &QComboBox::activated, offsets_, &OffsetEditor::ShowEntryAfresh);
    state_->SetCurrentEntry(Table().entryCount > 0 ? 0 : -1);
    showCurrentEntry();
    indexList_->setFocus(Qt::OtherFocusReason);
    RestoreWindowPlacement(*this, QStringLiteral("editor"));
}

CVantrelDlg::~CVantrelDlg() {
    // Deleting the controls moves the focus; by then nothing that follows it may hear of it.
    delete offsets_;
    client_->removeEventFilter(this);
    indexList_->removeEventFilter(this);
}

void CVantrelDlg::PlaceControls() {
    const DialogTemplate& dialog = MainDialogTemplate();
    setWindowTitle(TemplateText(dialog.caption));
    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("clientArea"));
    BuildDialogControls(dialog, client_, icon_,
                        [](QWidget* client) { return new SwatchStrip(client); });

    indexList_ = client_->findChild<QComboBox*>(QStringLiteral("indexList"));
    indexList_->setModel(new UniformListModel(*document_, indexList_));
    // Its label's access key goes to the first offset field, yet the label names the list.
    indexList_->setAccessibleName(tr("Uni Index"));
    std::array<QLineEdit*, OffsetFieldCount> fields{};
    for (int column = 0; column < PartColumnCount; ++column) {
        // The dashes above the two unnamed columns read as the parts' names.
        auto* caption = client_->findChild<QLabel*>(PartCaptionName(column));
        if (!caption->text().front().isLetter()) caption->setAccessibleName(PartName(column));
        for (int channel = 0; channel < ColorChannelCount; ++channel) {
            QLineEdit* field = client_->findChild<QLineEdit*>(
                OffsetFieldName(column, static_cast<ColorChannel>(channel)));
            // A file dropped on a field opens, as anywhere on the window.
            field->setAcceptDrops(false);
            fields[OffsetEditor::IndexOf(column, static_cast<ColorChannel>(channel))] = field;
        }
    }
    for (QLabel* label : client_->findChildren<QLabel*>())
        if (label->buddy() == fields[0]) LabelForScreenReaders(*label, *indexList_);
    setAcceptDrops(true);

    auto* swatchStrip = client_->findChild<SwatchStrip*>(QStringLiteral("swatchStrip"));
    // The swatches stay where the template puts them; their frames go round them.
    constexpr int frame = SwatchStrip::FrameWidth;
    swatchStrip->setGeometry(swatchStrip->x() - frame, swatchStrip->y() - frame,
                             qMax(swatchStrip->width(), SwatchStripMinimumWidth) + 2 * frame,
                             qMax(swatchStrip->height(), SwatchStripMinimumHeight) + 2 * frame);
    swatchStrip->onDoubleClicked = [this](int column) {
        if (actions_->Commit() && CurrentEntry() >= 0) PickShownPartColor(commands_, column);
    };
    // The note of the vision sits right of the index list, in the template's empty corner.
    auto* visionNote = new QLabel(client_);
    visionNote->setObjectName(QStringLiteral("visionNote"));
    visionNote->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    visionNote->setGeometry(indexList_->geometry().right() + 8, indexList_->y(),
                            swatchStrip->geometry().right() - indexList_->geometry().right() - 8,
                            indexList_->height());
    visionNote->hide();
    // Where the strip outgrows its dialog units, the window widens to keep it whole, with a
    // margin on the right as wide as the one on its left.
    client_->setFixedWidth(
        qMax(client_->width(), swatchStrip->geometry().right() + 1 + swatchStrip->x()));

    offsets_ = new OffsetEditor(fields, *swatchStrip, *visionNote, this);
    offsets_->onRefused = [this] {
        beep_();
        QTimer::singleShot(0, indexList_, [this] {
            if (indexList_->view()->isVisible()) indexList_->hidePopup();
        });
    };

    client_->installEventFilter(this);
    // The wheel belongs to the control that has the focus: turned over the list while a value
    // is being typed elsewhere, it would show another entry over that value.
    indexList_->setFocusPolicy(Qt::StrongFocus);
    indexList_->installEventFilter(this);
}

void CVantrelDlg::SetBeep(std::function<void()> beep) { beep_ = std::move(beep); }

void CVantrelDlg::SetUserPrompts(UserPrompts& prompts) { files_->SetUserPrompts(prompts); }

void CVantrelDlg::SetFileWriter(SafeFileWriter& writer) { document_->SetFileWriter(writer); }

const UniformTable& CVantrelDlg::Table() const { return document_->Table(); }

bool CVantrelDlg::IsModified() const { return document_->IsModified(); }

const QString& CVantrelDlg::CurrentPath() const { return document_->Path(); }

int CVantrelDlg::CurrentEntry() const { return state_->CurrentEntry(); }

ColorVision CVantrelDlg::Vision() const { return state_->Vision(); }

void CVantrelDlg::SetVision(ColorVision vision) { state_->SetVision(vision); }

const std::vector<int>& CVantrelDlg::PinnedEntries() const { return state_->PinnedEntries(); }

void CVantrelDlg::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    // Make Distinct's colour tables take a core for a while: not before the window shows.
    if (!firstFramePainted_) {
        firstFramePainted_ = true;
        QTimer::singleShot(0, this, &PrepareMakeDistinct);
    }
}

void CVantrelDlg::dragEnterEvent(QDragEnterEvent* event) {
    if (!DroppedFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void CVantrelDlg::dragMoveEvent(QDragMoveEvent* event) {
    if (!DroppedFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void CVantrelDlg::dropEvent(QDropEvent* event) {
    const QString path = DroppedFile(event->mimeData());
    if (path.isEmpty()) return;
    event->acceptProposedAction();
    // Questions wait until the drag has ended, so that the program it came from goes on.
    QTimer::singleShot(0, this, [this, path] {
        if (files_->MayLoadAnotherFile()) files_->OpenChosen(QFileInfo(path).absoluteFilePath());
    });
}

void CVantrelDlg::ShowOverview() {
    if (!overview_) {
        overview_ = MakeOverview(this, *document_, *state_, actions_->Gate());
        overview_->onEntryChosen = [this](int entry) { return ChooseEntry(entry); };
        overview_->onEditorWanted = [this](bool chosen) {
            raise();
            activateWindow();
            if (chosen) indexList_->setFocus(Qt::OtherFocusReason);
        };
        overview_->onPairChosen = [this](int first, int second) {
            state_->SetPinnedEntries({first, second});
            ShowFigure();
        };
    }
    BringForward(*overview_);
}

void CVantrelDlg::ShowFigure() {
    if (!figure_) {
        figure_ = MakeFigure(this, *document_, *state_);
        figure_->onPartClicked = [this](int column) {
            if (CurrentEntry() < 0) return;
            activateWindow();
            offsets_->Field(column, ColorChannel::Red)->setFocus(Qt::MouseFocusReason);
        };
    }
    BringForward(*figure_);
}

bool CVantrelDlg::ChooseEntry(int entry) {
    if (!actions_->Commit() || entry < 0 || entry >= Table().entryCount) return false;
    offsets_->ShowEntryAfresh(entry);
    return true;
}

void CVantrelDlg::ShowSystemMenuAtFocus() {
    QWidget* focus = QApplication::focusWidget();
    if (!focus || focus->window() != this) focus = client_;
    systemMenu_->popup(focus->mapToGlobal(QPoint(0, focus->height())));
}

void CVantrelDlg::done(int result) {
    if (!actions_->Commit() || !files_->MayEnd()) return;
    SaveWindowPlacement(*this, QStringLiteral("editor"));
    // Each window keeps its place as it closes.
    for (QWidget* window : {static_cast<QWidget*>(overview_), static_cast<QWidget*>(figure_)})
        if (window) window->close();
    QDialog::done(result);
}

void CVantrelDlg::keyPressEvent(QKeyEvent* event) {
    // Without push buttons a dialog does not end on Enter by itself. The index list's open
    // popup and the fields' own handling never pass the keys they use up to here.
    const bool enter = (event->key() == Qt::Key_Return && event->modifiers() == Qt::NoModifier) ||
                       (event->key() == Qt::Key_Enter && event->modifiers() == Qt::KeypadModifier);
    if (enter) {
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool CVantrelDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == indexList_ && event->type() == QEvent::Wheel && !indexList_->hasFocus())
        return true;
    // In the list, the plain keys copy and paste whole uniforms; in a field they are its own.
    if (watched == indexList_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Paste)) {
            actions_->Run(key->matches(QKeySequence::Copy) ? QStringLiteral("edit.copyUniform")
                                                           : QStringLiteral("edit.pasteUniform"));
            return true;
        }
    }
    if (watched == client_ && event->type() == QEvent::ContextMenu) {
        systemMenu_->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace vantrel
