// SPDX-License-Identifier: MIT
// The main window: the index list, the 24 offset fields and the swatch strip.

#include "app/vantrel_dlg.h"

#include <QAbstractItemView>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "commands/edit_commands.h"
#include "commands/editor_actions.h"
#include "commands/file_commands.h"
#include "commands/make_distinct.h"
#include "commands/palette_commands.h"
#include "commands/view_commands.h"
#include "document/disk_file_watch.h"
#include "document/editor_state.h"
#include "document/recovery_store.h"
#include "platform/accessible_window.h"
#include "platform/covering_window.h"
#include "platform/editor_settings.h"
#include "platform/file_names.h"
#include "platform/qt_user_prompts.h"
#include "platform/window_placement.h"
#include "resources/dialog_template.h"
#include "resources/resource.h"
#include "resources/resources.h"
#include "swatch.h"
#include "table_merge.h"
#include "widgets/color_view.h"
#include "widgets/offset_fields.h"
#include "widgets/swatch_strip.h"
#include "windows/about_dlg.h"
#include "windows/figure_window.h"
#include "windows/overview_models.h"
#include "windows/overview_window.h"

namespace vantrel {
namespace {

// The strip must hold all eight swatches whole, whatever the font makes of its dialog units.
constexpr int SwatchStripMinimumWidth = 326;
constexpr int SwatchStripMinimumHeight = 32;

const char* const ExitQuestion = QT_TRANSLATE_NOOP(
    "vantrel::CVantrelDlg", "You have unsaved changes. Are you sure you want to exit?");
const char* const ChangedOnDisk =
    QT_TRANSLATE_NOOP("vantrel::CVantrelDlg", "%1 was changed by another program. Reload it?");
const char* const ChangesWillBeLost =
    QT_TRANSLATE_NOOP("vantrel::CVantrelDlg", " Your unsaved changes will be lost.");

QString SwatchDescription(int column, std::uint16_t pixel) {
    return DescribePart(column, SwatchRed(pixel), SwatchGreen(pixel), SwatchBlue(pixel));
}

}  // namespace

QString OffsetFieldName(int column, ColorChannel channel) {
    static const char* const channels[] = {"red", "green", "blue"};
    return QStringLiteral("offset.%1.%2").arg(column).arg(channels[static_cast<int>(channel)]);
}

QString VisionCommandName(ColorVision vision) {
    return QStringLiteral("view.vision.") + QLatin1String(vantrel::Vision(vision).toolName);
}

CVantrelDlg::CVantrelDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      icon_(ProgramIcon()),
      document_(new UniformDocument(this)),
      state_(new EditorState(this)),
      diskWatch_(new DiskFileWatch(this)),
      recovery_(new RecoveryStore(*document_, RecoveryStore::DefaultFolders(), this)),
      beep_([] { QApplication::beep(); }),
      qtPrompts_(std::make_unique<QtUserPrompts>()),
      prompts_(qtPrompts_.get()) {
    const DialogTemplate& dialog = MainDialogTemplate();
    setWindowTitle(TemplateText(dialog.caption));

    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("clientArea"));
    BuildDialogControls(dialog, client_, icon_);

    actions_ = new EditorActions(this, *document_, *state_, [this] { return CommitEditedField(); });
    DeclareCommands();
    QMenuBar* menuBar = BuildMenuBar();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setMenuBar(menuBar);
    layout->addWidget(client_);

    indexList_ = client_->findChild<QComboBox*>(ControlName(IDC_INDEX_LIST));
    indexList_->setObjectName(QStringLiteral("indexList"));
    indexList_->setModel(new UniformListModel(*document_, indexList_));
    // The dashes above the two unnamed columns read as the parts' names.
    client_->findChild<QLabel*>(ControlName(IDC_CAPTION_COLUMN0))->setAccessibleName(PartName(0));
    client_->findChild<QLabel*>(ControlName(IDC_CAPTION_COLUMN7))
        ->setAccessibleName(PartName(PartColumnCount - 1));
    // Its label's access key goes to the first offset field, yet the label names the list.
    indexList_->setAccessibleName(tr("Uni Index"));
    for (QLabel* label : client_->findChildren<QLabel*>()) {
        if (label->buddy() == client_->findChild<QWidget*>(ControlName(IDC_FIRST_OFFSET_FIELD)))
            LabelForScreenReaders(*label, *indexList_);
    }
    std::array<QLineEdit*, OffsetFieldCount> fields{};
    for (int i = 0; i < OffsetFieldCount; ++i) {
        QLineEdit* field = client_->findChild<QLineEdit*>(ControlName(IDC_FIRST_OFFSET_FIELD + i));
        field->setObjectName(OffsetFieldName(i / ColorChannelCount,
                                             static_cast<ColorChannel>(i % ColorChannelCount)));
        field->setAccessibleName(
            tr("%1 %2 offset")
                .arg(PartName(i / ColorChannelCount), ChannelName(i % ColorChannelCount)));
        fields[i] = field;
    }
    OffsetFields::Handlers handlers;
    handlers.refused = [this] {
        beep_();
        QTimer::singleShot(0, indexList_, [this] {
            if (indexList_->view()->isVisible()) indexList_->hidePopup();
        });
    };
    handlers.committed = [this](int column, ColorChannel channel, int value) {
        OnOffsetCommitted(column, channel, value);
    };
    handlers.nudged = [this](int column, ColorChannel channel, int delta) {
        OnOffsetNudged(column, channel, delta);
    };
    handlers.textsChanged = [this](int column) { UpdateSwatch(column); };
    fields_ = new OffsetFields(fields, std::move(handlers), this);
    // A file dropped on a field opens, as anywhere on the window.
    for (QLineEdit* field : fields) field->setAcceptDrops(false);
    setAcceptDrops(true);
    connect(diskWatch_, &DiskFileWatch::changed, this, [this] {
        reloadPending_ = true;
        if (isActiveWindow()) QTimer::singleShot(0, this, &CVantrelDlg::AskReloadIfChanged);
    });
    connect(recovery_, &RecoveryStore::keepingTrouble, this,
            [this](const QString& message) { prompts_->ShowError(this, message); });

    // The template's owner-drawn control gives the strip its place.
    QWidget* placeholder = client_->findChild<QWidget*>(ControlName(IDC_SWATCH_STRIP));
    swatchStrip_ = new SwatchStrip(client_);
    swatchStrip_->setObjectName(QStringLiteral("swatchStrip"));
    // The swatches stay where the template puts them; their frames go round them.
    constexpr int frame = SwatchStrip::FrameWidth;
    swatchStrip_->setGeometry(placeholder->x() - frame, placeholder->y() - frame,
                              qMax(placeholder->width(), SwatchStripMinimumWidth) + 2 * frame,
                              qMax(placeholder->height(), SwatchStripMinimumHeight) + 2 * frame);
    delete placeholder;
    swatchStrip_->onDoubleClicked = [this](int column) {
        if (actions_->Commit() && HasEntry()) PickPartColor(column);
    };
    // The note of the vision sits right of the index list, in the template's empty corner.
    visionNote_ = new QLabel(client_);
    visionNote_->setObjectName(QStringLiteral("visionNote"));
    visionNote_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    visionNote_->setGeometry(indexList_->geometry().right() + 8, indexList_->y(),
                             swatchStrip_->geometry().right() - indexList_->geometry().right() - 8,
                             indexList_->height());
    visionNote_->hide();
    // Where the strip outgrows its dialog units, the window widens to keep it whole, with a
    // margin on the right as wide as the one on its left.
    client_->setFixedWidth(
        qMax(client_->width(), swatchStrip_->geometry().right() + 1 + swatchStrip_->x()));

    client_->installEventFilter(this);
    // The wheel belongs to the control that has the focus: turned over the list while a value
    // is being typed elsewhere, it would show another entry over that value.
    indexList_->setFocusPolicy(Qt::StrongFocus);
    indexList_->installEventFilter(this);
    connect(indexList_, &QComboBox::activated, this, &CVantrelDlg::ShowEntry);
    connect(qApp, &QApplication::focusChanged, this, &CVantrelDlg::OnFocusChanged);

    connect(document_, &UniformDocument::offsetChanged, this,
            [this](int entry, int column, ColorChannel channel) {
                if (entry != CurrentEntry()) return;
                fields_->ShowOffset(column, channel,
                                    GetPartOffset(document_->Table(), entry, column, channel));
            });
    connect(document_, &UniformDocument::uniformChanged, this, [this](int entry) {
        if (entry == CurrentEntry()) MarkChangedFields();
    });
    connect(document_, &UniformDocument::comparedTableChanged, this,
            &CVantrelDlg::MarkChangedFields);
    connect(document_, &UniformDocument::entryCountChanged, this, &CVantrelDlg::FollowEntryCount);
    connect(document_, &UniformDocument::tableReset, this, [this] {
        // Pins name uniforms of the file that was open.
        state_->SetPinnedEntries({});
        ShowEntry(Table().entryCount > 0 ? 0 : -1);
    });
    connect(document_, &UniformDocument::stepRevisited, this, &CVantrelDlg::OnStepRevisited);
    connect(state_, &EditorState::currentEntryChanged, this, &CVantrelDlg::ShowCurrentEntry);
    connect(state_, &EditorState::visionChanged, this, [this](ColorVision vision) {
        Command(VisionCommandName(vision))->setChecked(true);
        visionNote_->setText(VisionNote(vision));
        visionNote_->setVisible(vision != ColorVision::Normal);
        swatchStrip_->setAccessibleDescription(visionNote_->isVisibleTo(this) ? visionNote_->text()
                                                                              : QString());
        for (int column = 0; column < PartColumnCount; ++column) UpdateSwatch(column);
    });

    OnInitDialog();
    RestoreWindowPlacement(*this, QStringLiteral("editor"));
}

CVantrelDlg::~CVantrelDlg() {
    // Deleting the controls moves the focus; by then nothing of this class may hear of it.
    disconnect(qApp, &QApplication::focusChanged, this, &CVantrelDlg::OnFocusChanged);
    client_->removeEventFilter(this);
    indexList_->removeEventFilter(this);
}

void CVantrelDlg::SetBeep(std::function<void()> beep) { beep_ = std::move(beep); }

void CVantrelDlg::SetUserPrompts(UserPrompts& prompts) { prompts_ = &prompts; }

void CVantrelDlg::SetFileWriter(SafeFileWriter& writer) { document_->SetFileWriter(writer); }

int CVantrelDlg::CurrentEntry() const { return state_->CurrentEntry(); }

ColorVision CVantrelDlg::Vision() const { return state_->Vision(); }

const std::vector<int>& CVantrelDlg::PinnedEntries() const { return state_->PinnedEntries(); }

bool CVantrelDlg::HasEntry() const { return CurrentEntry() >= 0; }

void CVantrelDlg::OnInitDialog() {
    systemMenu_ = new QMenu(this);
    systemMenu_->setObjectName(QStringLiteral("systemMenu"));
    actions_->FillMenu(systemMenu_, WindowMenu);
    setWindowIcon(icon_);
    ShowEntry(Table().entryCount > 0 ? 0 : -1);
    indexList_->setFocus(Qt::OtherFocusReason);
}

namespace {

// Qt's key for the command where the platform has one, else the common one.
QList<QKeySequence> StandardKeys(QKeySequence::StandardKey key, const QKeySequence& otherwise) {
    const QList<QKeySequence> keys = QKeySequence::keyBindings(key);
    return keys.isEmpty() ? QList<QKeySequence>{otherwise} : keys;
}

}  // namespace

void CVantrelDlg::DeclareCommands() {
    const auto always = std::function<bool()>();
    const auto hasEntry = [this] { return HasEntry(); };
    const auto saveRule = [this] { return document_->HasBeenEdited() || !CurrentPath().isEmpty(); };
    const std::vector<EditorCommand> commands = {
        {QStringLiteral("file.open"), FileMenu, tr("&Open..."),
         StandardKeys(QKeySequence::Open, Qt::CTRL | Qt::Key_O), CommitsTypedValue,
         [this] {
             const QString path = AskFileToOpen(this, *document_, *prompts_);
             if (!path.isEmpty()) OpenFile(path);
         },
         always},
        {QStringLiteral("file.save"), FileMenu, tr("&Save"),
         StandardKeys(QKeySequence::Save, Qt::CTRL | Qt::Key_S), CommitsTypedValue,
         [this] {
             if (SaveFile(this, *document_, *prompts_)) diskWatch_->Watch(CurrentPath());
         },
         saveRule},
        {QStringLiteral("file.saveAs"), FileMenu, tr("Sa&ve As..."),
         StandardKeys(QKeySequence::SaveAs, Qt::CTRL | Qt::SHIFT | Qt::Key_S), CommitsTypedValue,
         [this] {
             const QString path = SaveFileAs(this, *document_, *prompts_);
             if (!path.isEmpty()) TookFile(path);
         },
         saveRule},
        {QStringLiteral("file.exportPalette"),
         FileMenu,
         tr("&Export Palette..."),
         {},
         SeparatorBefore | CommitsTypedValue,
         [this] { ExportPalette(this, *document_, *prompts_); },
         always},
        {QStringLiteral("file.importPalette"),
         FileMenu,
         tr("&Import Palette..."),
         {},
         CommitsTypedValue,
         [this] { ImportPalette(this, *document_, *prompts_); },
         always},
        {QStringLiteral("file.compareWith"),
         FileMenu,
         tr("Compare &With..."),
         {},
         SeparatorBefore | CommitsTypedValue,
         [this] { CompareWithFile(this, *document_, *prompts_); },
         always},
        {QStringLiteral("file.compareWithDisk"),
         FileMenu,
         tr("Compare With &Disk"),
         {},
         CommitsTypedValue,
         [this] { document_->CompareWithDisk(); },
         [this] { return !document_->ComparedPath().isEmpty(); }},
        {QStringLiteral("file.merge"),
         FileMenu,
         tr("&Merge..."),
         {},
         CommitsTypedValue,
         [this] { MergeFiles(this, *document_, *prompts_, actions_->Gate()); },
         always},
        {QStringLiteral("file.exit"), FileMenu, tr("E&xit"),
         StandardKeys(QKeySequence::Quit, Qt::CTRL | Qt::Key_Q), SeparatorBefore,
         // Posted, so that the menu has closed before the window goes; the question is done()'s.
         [this] {
             QMetaObject::invokeMethod(
                 this, [this] { close(); }, Qt::QueuedConnection);
         },
         always},
        HistoryCommand(HistoryStep::Undo),
        HistoryCommand(HistoryStep::Redo),
        {QStringLiteral("edit.setPartColor"),
         EditMenu,
         tr("Set Part Co&lour..."),
         {},
         SeparatorBefore | CommitsTypedValue,
         [this] {
             const int focused = fields_->IndexOf(QApplication::focusWidget());
             PickPartColor(focused < 0 ? 0 : focused / ColorChannelCount);
         },
         hasEntry},
        {QStringLiteral("edit.revertUniform"),
         EditMenu,
         tr("Re&vert Uniform"),
         {},
         CommitsTypedValue,
         [this] { document_->RevertUniform(CurrentEntry()); },
         [this] { return HasEntry() && document_->UniformDiffersFromSaved(CurrentEntry()); }},
        {QStringLiteral("edit.copyUniform"),
         EditMenu,
         tr("&Copy Uniform"),
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)},
         SeparatorBefore | CommitsTypedValue,
         [this] { CopyUniform(*document_, CurrentEntry()); },
         hasEntry},
        {QStringLiteral("edit.pasteUniform"),
         EditMenu,
         tr("&Paste Uniform"),
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V)},
         CommitsTypedValue,
         [this] { PasteUniforms(this, *document_, *prompts_, CurrentEntry()); },
         hasEntry},
        {QStringLiteral("edit.makeDistinct"),
         EditMenu,
         tr("Make &Distinct"),
         {},
         SeparatorBefore | CommitsTypedValue,
         [this] { MakeCurrentUniformDistinct(this, *document_, *state_, *prompts_); },
         [this] { return HasEntry() && !state_->LookAlikeParts().IsEmpty(); }},
        {QStringLiteral("view.overview"),
         ViewMenu,
         tr("&Overview"),
         {},
         NoFlag,
         [this] { OnViewOverview(); },
         always},
        {QStringLiteral("view.figure"),
         ViewMenu,
         tr("&Figure"),
         {},
         NoFlag,
         [this] { OnViewFigure(); },
         always},
        {QStringLiteral("window.close"),
         WindowMenu,
         tr("&Close"),
         {QKeySequence(Qt::ALT | Qt::Key_F4)},
         NoFlag,
         [this] { close(); },
         always},
        {QStringLiteral("help.about"),
         WindowMenu | HelpMenu,
         LoadResourceString(IDS_ABOUTBOX),
         {},
         SeparatorBefore,
         [this] {
             CAboutDlg about(this);
             about.exec();
         },
         always},
        // The window manager owns the real window menu and may keep Alt+Space; Shift+F10 and
        // the menu key reach ours anyway.
        {QStringLiteral("window.menu"),
         KeysOnly,
         tr("Window Menu"),
         {QKeySequence(Qt::ALT | Qt::Key_Space), QKeySequence(Qt::SHIFT | Qt::Key_F10),
          QKeySequence(Qt::Key_Menu)},
         NoFlag,
         [this] { ShowSystemMenuAtFocus(); },
         always},
    };
    for (const EditorCommand& command : commands) actions_->Add(command);
    for (const VisionInfo& vision : Visions) {
        const ColorVision which = vision.vision;
        QAction* action = actions_->Add({VisionCommandName(which),
                                         ColorVisionMenu,
                                         QCoreApplication::translate("Vision", vision.menuText),
                                         {},
                                         NoFlag,
                                         [this, which] { SetVision(which); },
                                         always});
        action->setCheckable(true);
        action->setChecked(which == Vision());
    }
}

EditorCommand CVantrelDlg::HistoryCommand(HistoryStep step) {
    const bool undo = step == HistoryStep::Undo;
    const QString name = undo ? QStringLiteral("edit.undo") : QStringLiteral("edit.redo");
    QUndoStack& history = document_->History();
    // The step's name follows the command's, as in "&Undo Body red of uniform 57".
    connect(&history, undo ? &QUndoStack::undoTextChanged : &QUndoStack::redoTextChanged, this,
            [this, step, name](const QString& stepName) {
                Command(name)->setText(HistoryCommandText(step, stepName));
            });
    // A value being typed has its own undo, which comes first.
    return {name,
            EditMenu,
            HistoryCommandText(step),
            undo ? QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Z)}
                 : QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Y),
                                       QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
            NoFlag,
            [this, step] { StepHistory(step, *document_, *fields_); },
            [&history, undo] { return undo ? history.canUndo() : history.canRedo(); }};
}

QMenuBar* CVantrelDlg::BuildMenuBar() {
    auto* menuBar = new QMenuBar(this);
    menuBar->setObjectName(QStringLiteral("menuBar"));
    QMenu* file = menuBar->addMenu(tr("&File"));
    actions_->FillMenu(file, FileMenu);
    AddRecentFileCommands(file);
    actions_->FillMenu(menuBar->addMenu(tr("&Edit")), EditMenu);
    QMenu* view = menuBar->addMenu(tr("&View"));
    actions_->FillMenu(view, ViewMenu);
    view->addSeparator();
    QMenu* visions = view->addMenu(tr("Colour &Vision"));
    visions->setObjectName(QStringLiteral("colourVisionMenu"));
    actions_->FillMenu(visions, ColorVisionMenu);
    auto* group = new QActionGroup(visions);
    for (QAction* action : visions->actions()) group->addAction(action);
    actions_->FillMenu(menuBar->addMenu(tr("&Help")), HelpMenu);
    return menuBar;
}

void CVantrelDlg::AddRecentFileCommands(QMenu* file) {
    QAction* exit = Command(QStringLiteral("file.exit"));
    // Exit's separator stands just before it.
    QAction* exitSeparator = file->actions().at(file->actions().indexOf(exit) - 1);
    recentFilesStart_ = file->insertSeparator(exitSeparator);
    for (int i = 0; i < MaxRecentFiles; ++i) {
        auto* recent = new QAction(this);
        recent->setObjectName(QStringLiteral("recentFile%1").arg(i + 1));
        connect(recent, &QAction::triggered, this,
                [this, recent] { OnRecentFile(recent->data().toString()); });
        recentFileCommands_.push_back(recent);
    }
    // There is no status bar to show a status tip; the full path shows as a tool tip too.
    file->setToolTipsVisible(true);
    // Another window may have opened files since.
    connect(file, &QMenu::aboutToShow, this, &CVantrelDlg::UpdateRecentFileCommands);
    UpdateRecentFileCommands();
}

void CVantrelDlg::UpdateRecentFileCommands() {
    const QStringList files = RecentFiles();
    // Only the slots in use are in the menu: screen readers list a menu's hidden items too.
    auto* file = static_cast<QMenu*>(recentFilesStart_->parent());
    for (QAction* recent : recentFileCommands_) file->removeAction(recent);
    QAction* exitSeparator = file->actions().value(file->actions().indexOf(recentFilesStart_) + 1);
    for (int i = 0; i < MaxRecentFiles; ++i) {
        QAction* recent = recentFileCommands_[i];
        const bool used = i < files.size();
        recent->setVisible(used);
        if (!used) continue;
        file->insertAction(exitSeparator, recent);
        const QString path = QDir::toNativeSeparators(files[i]);
        QString name = QFileInfo(files[i]).fileName();
        name.replace('&', QStringLiteral("&&"));
        recent->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(name));
        recent->setStatusTip(path);
        recent->setToolTip(path);
        recent->setData(files[i]);
    }
    recentFilesStart_->setVisible(!files.isEmpty());
}

void CVantrelDlg::OnRecentFile(const QString& path) {
    if (!MayLoadAnotherFile()) return;
    if (!OpenFile(path)) {
        RemoveRecentFile(path);
        UpdateRecentFileCommands();
    }
}

bool CVantrelDlg::MayLoadAnotherFile() {
    return actions_->Commit() && MayDropChanges(this, *document_, *prompts_);
}

void CVantrelDlg::TookFile(const QString& path) {
    diskWatch_->Watch(path);
    reloadPending_ = false;
    AddRecentFile(path);
    UpdateRecentFileCommands();
}

void CVantrelDlg::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && reloadPending_)
        QTimer::singleShot(0, this, &CVantrelDlg::AskReloadIfChanged);
}

void CVantrelDlg::AskReloadIfChanged() {
    if (!reloadPending_ || !isActiveWindow()) return;
    if (CoveredByAnotherWindow(this, [this] { AskReloadIfChanged(); })) return;
    reloadPending_ = false;
    if (!diskWatch_->Changed()) return;
    // Where only the user's own lines changed, nothing of the table is to reload: they are taken
    // as they are now, so that Save keeps them.
    UniformTable onDisk;
    FileLines fileLines;
    if (UniformDocument::ReadTableFile(CurrentPath(), onDisk, &fileLines) ==
            UniformDocument::OpenResult::Opened &&
        CompareTables(onDisk, document_->SavedTable()).empty()) {
        document_->TakeLinesRead(fileLines);
        diskWatch_->TakeAsKnown();
        return;
    }
    QString question = tr(ChangedOnDisk).arg(QDir::toNativeSeparators(CurrentPath()));
    if (IsModified()) question += tr(ChangesWillBeLost);
    if (IsModified() ? prompts_->AskDiscardEdits(this, question)
                     : prompts_->AskYesNo(this, question))
        OpenFile(CurrentPath());
    else
        diskWatch_->TakeAsKnown();
}

namespace {

// A single local file, as File > Open would take it.
QString DroppedFile(const QMimeData* data) {
    if (!data || !data->hasUrls() || data->urls().size() != 1) return QString();
    const QUrl url = data->urls().first();
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

}  // namespace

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
        if (MayLoadAnotherFile()) OpenFile(QFileInfo(path).absoluteFilePath());
    });
}

void CVantrelDlg::SetVision(ColorVision vision) { state_->SetVision(vision); }

void CVantrelDlg::OnViewOverview() {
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
            OnViewFigure();
        };
    }
    BringForward(*overview_);
}

void CVantrelDlg::OnViewFigure() {
    if (!figure_) {
        figure_ = MakeFigure(this, *document_, *state_);
        figure_->onPartClicked = [this](int column) {
            if (!HasEntry()) return;
            activateWindow();
            fields_->Field(column, ColorChannel::Red)->setFocus(Qt::MouseFocusReason);
        };
    }
    BringForward(*figure_);
}

bool CVantrelDlg::ChooseEntry(int entry) {
    if (!actions_->Commit() || entry < 0 || entry >= Table().entryCount) return false;
    ShowEntry(entry);
    return true;
}

void CVantrelDlg::ShowSystemMenu(const QPoint& globalPosition) {
    systemMenu_->popup(globalPosition);
}

void CVantrelDlg::ShowSystemMenuAtFocus() {
    QWidget* focus = QApplication::focusWidget();
    if (!focus || focus->window() != this) focus = client_;
    ShowSystemMenu(focus->mapToGlobal(QPoint(0, focus->height())));
}

QAction* CVantrelDlg::Command(const QString& name) const { return actions_->Action(name); }

bool CVantrelDlg::OpenFile(const QString& path) {
    if (OfferRecovery()) return true;
    const WideText wideText = UniformDocument::WideTextOf(path);
    // Declined, the file stays as it is, and in the recent files: it can still be read. The open
    // file declined on a reload is taken as it is now, as a No to the reload would.
    if (wideText != WideText::None && !AskToOpenConverted(this, *prompts_, path, wideText)) {
        if (path == CurrentPath()) diskWatch_->TakeAsKnown();
        return true;
    }
    const auto result =
        wideText != WideText::None ? document_->OpenConverted(path) : document_->Open(path);
    if (!ReportRead(this, *prompts_, result, path)) return false;
    TookFile(path);
    WarnOfByteOrderMarks(this, *prompts_, {path});
    // Once a session for each file, not at every reload of it.
    if (!notedFiles_.contains(path)) {
        notedFiles_.insert(path);
        NoteReadingSurprises(this, *prompts_, path, FindReadingSurprises(document_->LinesRead()),
                             Table().entryCount);
    }
    return true;
}

namespace {

std::function<void(const RecoveryStore::Recovered&)> RecoveredInto(
    UniformDocument& document, const std::function<void(const QString&)>& tookFile) {
    return [&document, tookFile](const RecoveryStore::Recovered& recovered) {
        document.TakeRecovered(recovered.table, recovered.path, recovered.savedTable,
                               recovered.fileLines);
        if (!recovered.path.isEmpty()) tookFile(recovered.path);
    };
}

}  // namespace

bool CVantrelDlg::RecoverCopy(const QString& copy) {
    return recovery_->RecoverOrphan(
        copy, *prompts_, this,
        RecoveredInto(*document_, [this](const QString& path) { TookFile(path); }));
}

bool CVantrelDlg::OfferRecovery() {
    return recovery_->OfferOrphans(
        *prompts_, this,
        RecoveredInto(*document_, [this](const QString& path) { TookFile(path); }));
}

void CVantrelDlg::PickPartColor(int column) {
    const Rgb8 shown = SwatchRgb(FieldsPixel(column));
    vantrel::PickPartColor(this, *document_, *prompts_, CurrentEntry(), column,
                           QColor(shown.red, shown.green, shown.blue),
                           [this, column](std::uint16_t pixel) { ShowSwatch(column, pixel); });
    UpdateSwatch(column);
}

void CVantrelDlg::done(int result) {
    if (!actions_->Commit()) return;
    if (IsModified() && !prompts_->AskDiscardEdits(this, tr(ExitQuestion))) return;
    recovery_->Discard();
    SaveWindowPlacement(*this, QStringLiteral("editor"));
    // Each window keeps its place as it closes.
    for (QWidget* window : {static_cast<QWidget*>(overview_), static_cast<QWidget*>(figure_)})
        if (window) window->close();
    QDialog::done(result);
}

bool CVantrelDlg::CommitEditedField() { return fields_->CommitEdited(); }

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
        ShowSystemMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void CVantrelDlg::ShowEntry(int entry) {
    if (entry == CurrentEntry())
        ShowCurrentEntry();
    else
        state_->SetCurrentEntry(entry);
}

void CVantrelDlg::FollowEntryCount() {
    const int entry = std::min(CurrentEntry(), Table().entryCount - 1);
    ShowEntry(std::max(entry, Table().entryCount > 0 ? 0 : -1));
}

void CVantrelDlg::ShowCurrentEntry() {
    const int entry = CurrentEntry();
    indexList_->setCurrentIndex(entry);
    fields_->ShowEntry(Table(), entry);
    MarkChangedFields();
}

void CVantrelDlg::OnOffsetCommitted(int column, ColorChannel channel, int value) {
    if (!HasEntry()) return;
    document_->SetOffset(CurrentEntry(), column, channel, value);
}

void CVantrelDlg::OnOffsetNudged(int column, ColorChannel channel, int delta) {
    if (!HasEntry()) return;
    const int stored = GetPartOffset(Table(), CurrentEntry(), column, channel);
    const int nudged = std::clamp(stored + delta, OffsetMin, OffsetMax);
    if (nudged == stored) return;
    document_->NudgeOffset(CurrentEntry(), column, channel, nudged);
}

void CVantrelDlg::OnStepRevisited(int entry, int column, ColorChannel channel) {
    if (entry != CurrentEntry()) ShowEntry(entry);
    fields_->Field(column, channel)->setFocus(Qt::OtherFocusReason);
}

void CVantrelDlg::OnFocusChanged(QWidget* old, QWidget* now) {
    // Only a move to another control of this window commits: a menu or another window
    // taking the focus does not.
    if (!now || now->window() != this || qobject_cast<QMenuBar*>(now)) return;
    if (old != now) document_->EndNudges();
    fields_->FocusMoved(old, now);
}

std::uint16_t CVantrelDlg::FieldsPixel(int column) const {
    const auto text = [this, column](ColorChannel channel) {
        return fields_->Field(column, channel)->text().toStdString();
    };
    return SwatchPixel(column, text(ColorChannel::Red), text(ColorChannel::Green),
                       text(ColorChannel::Blue));
}

void CVantrelDlg::UpdateSwatch(int column) { ShowSwatch(column, FieldsPixel(column)); }

void CVantrelDlg::ShowSwatch(int column, std::uint16_t pixel) {
    swatchStrip_->SetColor(column, ShownColor(SwatchRgb(pixel), Vision()),
                           SwatchDescription(column, pixel));
}

void CVantrelDlg::MarkChangedFields() {
    const int entry = CurrentEntry();
    if (entry < 0) return;
    for (int column = 0; column < PartColumnCount; ++column) {
        for (int channel = 0; channel < ColorChannelCount; ++channel) {
            const auto c = static_cast<ColorChannel>(channel);
            fields_->MarkChanged(column, c, document_->OffsetDiffers(entry, column, c));
        }
    }
}

}  // namespace vantrel
