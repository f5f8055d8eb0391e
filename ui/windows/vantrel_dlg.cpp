// SPDX-License-Identifier: MIT
// The main window: the index list, the 24 offset fields and the swatch strip.

#include "vantrel_dlg.h"

#include <QAbstractItemView>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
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
#include <QProxyStyle>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "about_dlg.h"
#include "accessible_window.h"
#include "color_view.h"
#include "covering_window.h"
#include "dialog_template.h"
#include "disk_file_watch.h"
#include "editor_actions.h"
#include "editor_settings.h"
#include "editor_state.h"
#include "figure_window.h"
#include "file_names.h"
#include "make_distinct.h"
#include "merge_window.h"
#include "offset_fields.h"
#include "overview_window.h"
#include "palette_commands.h"
#include "qt_user_prompts.h"
#include "recovery_store.h"
#include "resource.h"
#include "resources.h"
#include "swatch.h"
#include "swatch_strip.h"
#include "window_placement.h"

namespace vantrel {
namespace {

// The strip must hold all eight swatches whole, whatever the font makes of its dialog units.
constexpr int SwatchStripMinimumWidth = 326;
constexpr int SwatchStripMinimumHeight = 32;

// QT_TRANSLATE_NOOP only marks these texts for the translators; the words stay English until a use
// passes them through tr(). The context given here must stay the name of the class whose tr()
// looks them up, or the lookup finds no translation and shows the English.
const char* const LoadQuestion = QT_TRANSLATE_NOOP(
    "vantrel::CVantrelDlg",
    "You have unsaved changes which will be lost. Are you sure you want to load a new file?");
const char* const ExitQuestion = QT_TRANSLATE_NOOP(
    "vantrel::CVantrelDlg", "You have unsaved changes. Are you sure you want to exit?");
const char* const UnableToOpen =
    QT_TRANSLATE_NOOP("vantrel::CVantrelDlg", "Error: Unable to open file.");
const char* const UnableToSave =
    QT_TRANSLATE_NOOP("vantrel::CVantrelDlg", "Error: Unable to save file.");
// The %1 is filled with the path by arg() at the point of use, so a translation has to keep it.
const char* const ReadError =
    QT_TRANSLATE_NOOP("vantrel::CVantrelDlg", "An unknown error occurred while accessing %1.");
const char* const DiskFull =
    QT_TRANSLATE_NOOP("vantrel::CVantrelDlg", "Disk full while accessing %1.");
const char* const PasteFault = QT_TRANSLATE_NOOP("vantrel::CVantrelDlg", "Nothing was pasted: %1.");
const char* const NothingToPaste = QT_TRANSLATE_NOOP(
    "vantrel::CVantrelDlg", "Nothing was pasted: the clipboard holds no uniform.");
const char* const ChangedOnDisk =
    QT_TRANSLATE_NOOP("vantrel::CVantrelDlg", "%1 was changed by another program. Reload it?");
// The leading space is needed because AskReloadIfChanged appends this sentence straight to
// ChangedOnDisk.
const char* const ChangesWillBeLost =
    QT_TRANSLATE_NOOP("vantrel::CVantrelDlg", " Your unsaved changes will be lost.");
const char* const ExportOverTable = QT_TRANSLATE_NOOP(
    "vantrel::CVantrelDlg", "The palette would replace the open table. Choose another file.");

// A list that drops down below the box with as many rows as its template allows, where the
// style would cover the screen with a menu-like popup.
class DropDownListStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_ComboBox_Popup) return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// Turns the packed pixel into eight-bit channels by expanding each level. UpdateSwatch and the
// colour picker both use it, so the picker opens on the colour that the swatch stands for before
// any vision is applied.
Rgb8 SwatchRgb(std::uint16_t pixel) {
    return {static_cast<std::uint8_t>(ExpandLevel(SwatchRed(pixel))),
            static_cast<std::uint8_t>(ExpandLevel(SwatchGreen(pixel))),
            static_cast<std::uint8_t>(ExpandLevel(SwatchBlue(pixel)))};
}

// The text is made from the pixel itself and not from the colour after ShownColor, so a screen
// reader hears the same description whichever vision is chosen.
QString SwatchDescription(int column, std::uint16_t pixel) {
    return DescribePart(column, SwatchRed(pixel), SwatchGreen(pixel), SwatchBlue(pixel));
}

}  // namespace

// The order of construction matters. The template's controls come first because everything after
// looks them up by name, then the commands and menus, the offset fields and the swatch strip, then
// the connections. OnInitDialog runs near the end because filling the list already updates the
// fields, marks and swatches through all of these. The dialog starts with its own Qt prompts, and
// prompts_ merely points at them so that SetUserPrompts can put others in their place.
CVantrelDlg::CVantrelDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      icon_(LoadProgramIcon()),
      document_(new UniformDocument(this)),
      state_(new EditorState(this)),
      diskWatch_(new DiskFileWatch(this)),
      recovery_(new RecoveryStore(*document_, RecoveryStore::DefaultFolder(), this)),
      beep_([] { QApplication::beep(); }),
      qtPrompts_(std::make_unique<QtUserPrompts>()),
      prompts_(qtPrompts_.get()) {
    const DialogTemplate& dialog = MainDialogTemplate();
    setWindowTitle(TemplateText(dialog.caption));

    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("clientArea"));
    BuildDialogControls(dialog, client_, icon_);

    // The callback reaches fields_ through this when it is called, so it can be handed over here
    // although fields_ is only created further down. Nothing may ask for a commit before then.
    actions_ = new EditorActions(this, [this] { return CommitEditedField(); });
    DeclareCommands();
    // BuildMenuBar looks commands up by their numbers and fills the menus from them, so
    // DeclareCommands has to come before it.
    QMenuBar* menuBar = BuildMenuBar();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The window has no size of its own to drag: it takes the size the layout asks for. That is
    // why widening client_ further down is enough to widen the window.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setMenuBar(menuBar);
    layout->addWidget(client_);

    // The names come from the control numbers through ControlName. The results of these lookups
    // are used without a check, so the template must keep controls of these types under these
    // numbers.
    indexList_ = client_->findChild<QComboBox*>(ControlName(IDC_INDEX_LIST));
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
    // QWidget::setStyle does not take ownership of the style, so the list is made its parent and
    // deletes it. The style has to be the list's own, because only this list needs the drop-down
    // form.
    auto* listStyle = new DropDownListStyle;
    listStyle->setParent(indexList_);
    indexList_->setStyle(listStyle);

    // Fields are numbered column by column with the channels side by side, so dividing by the
    // channel count gives the column and the remainder gives the channel. With three channels,
    // field 7 is column 2 (7 / 3) and channel 1 (7 % 3). The control numbers must run on without a
    // gap from IDC_FIRST_OFFSET_FIELD.
    std::array<QLineEdit*, OffsetFieldCount> fields{};
    for (int i = 0; i < OffsetFieldCount; ++i) {
        QLineEdit* field = client_->findChild<QLineEdit*>(ControlName(IDC_FIRST_OFFSET_FIELD + i));
        field->setAccessibleName(
            tr("%1 %2 offset")
                .arg(PartName(i / ColorChannelCount), ChannelName(i % ColorChannelCount)));
        fields[i] = field;
    }
    OffsetFields::Handlers handlers;
    // When a typed value is refused, a click on the index list may be what tried to leave the
    // field. The zero timer runs once the current event is done, so a popup opened by that same
    // click is up by then and can be closed again.
    handlers.refused = [this] {
        beep_();
        QTimer::singleShot(0, indexList_, [this] {
            if (indexList_->view()->isVisible()) indexList_->hidePopup();
        });
    };
    // A committed value goes to the document and not directly to the other views. The document
    // answers with offsetChanged and uniformChanged, and the handlers below refresh fields, marks
    // and figure from the table.
    handlers.committed = [this](int column, ColorChannel channel, int value) {
        OnOffsetCommitted(column, channel, value);
    };
    handlers.nudged = [this](int column, ColorChannel channel, int delta) {
        OnOffsetNudged(column, channel, delta);
    };
    // The swatch follows the texts while they are being typed, before any value reaches the
    // document.
    handlers.textsChanged = [this](int column) { UpdateSwatch(column); };
    fields_ = new OffsetFields(fields, std::move(handlers), this);
    // A file dropped on a field opens, as anywhere on the window.
    for (QLineEdit* field : fields) field->setAcceptDrops(false);
    setAcceptDrops(true);
    // A change on disk is only noted here. If the window is active the question is posted at once,
    // so that it does not run its own event loop inside the watch's signal; otherwise changeEvent
    // asks when the window is next activated.
    connect(diskWatch_, &DiskFileWatch::changed, this, [this] {
        reloadPending_ = true;
        if (isActiveWindow()) QTimer::singleShot(0, this, &CVantrelDlg::AskReloadIfChanged);
    });

    // The template's owner-drawn control gives the strip its place.
    QWidget* placeholder = client_->findChild<QWidget*>(ControlName(IDC_SWATCH_STRIP));
    swatchStrip_ = new SwatchStrip(client_);
    // The strip takes over the placeholder's object name, so looking up IDC_SWATCH_STRIP by name
    // finds the strip once the placeholder is deleted below.
    swatchStrip_->setObjectName(placeholder->objectName());
    // The swatches stay where the template puts them; their frames go round them.
    constexpr int frame = SwatchStrip::FrameWidth;
    // Moving the corner out by one frame and adding two frames to each side leaves the swatches on
    // the placeholder's own corner. A placeholder 300 wide would be raised to 326 and the strip
    // made 326 plus two frames wide.
    swatchStrip_->setGeometry(placeholder->x() - frame, placeholder->y() - frame,
                              qMax(placeholder->width(), SwatchStripMinimumWidth) + 2 * frame,
                              qMax(placeholder->height(), SwatchStripMinimumHeight) + 2 * frame);
    delete placeholder;
    swatchStrip_->onDoubleClicked = [this](int column) {
        // The typed value is committed first because the picker starts from the field texts. If
        // the commit is refused, the picker does not open and the field keeps its text.
        if (actions_->Commit()) PickPartColor(column);
    };
    // The note of the vision sits right of the index list, in the template's empty corner.
    visionNote_ = new QLabel(client_);
    visionNote_->setObjectName(QStringLiteral("visionNote"));
    visionNote_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    visionNote_->setGeometry(indexList_->geometry().right() + 8, indexList_->y(),
                             swatchStrip_->geometry().right() - indexList_->geometry().right() - 8,
                             indexList_->height());
    // The note takes up no notice while the vision is normal; the visionChanged handler shows it
    // for the others.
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
    // QComboBox emits activated only when the user picks a row and not for setCurrentIndex. Code
    // that moves the list itself, such as ChooseEntry and OnStepRevisited, must therefore call
    // OnSelchangeIndexList afterwards.
    connect(indexList_, &QComboBox::activated, this, [this] { OnSelchangeIndexList(); });
    // The signal covers the whole application, so OnFocusChanged has to sort out the moves that
    // concern this window.
    connect(qApp, &QApplication::focusChanged, this, &CVantrelDlg::OnFocusChanged);

    connect(document_, &UniformDocument::offsetChanged, this,
            [this](int entry, int column, ColorChannel channel) {
                // The fields show one uniform only. A change to another one, as from a paste or
                // merge, needs nothing here because ShowEntry reads the table again when that
                // uniform is selected.
                if (entry != CurrentEntry()) return;
                fields_->ShowOffset(column, channel,
                                    GetPartOffset(document_->Table(), entry, column, channel));
            });
    connect(document_, &UniformDocument::uniformChanged, this, [this](int entry) {
        // The marks are refreshed for whichever uniform changed, since its row in the list may
        // turn bold or plain. The figure is redrawn only if it shows that uniform, as the current
        // one or as a pin.
        UpdateDifferenceMarks(entry);
        const std::vector<int>& pins = PinnedEntries();
        if (entry == CurrentEntry() || std::find(pins.begin(), pins.end(), entry) != pins.end())
            UpdateFigure();
        actions_->UpdateEnabled();
    });
    connect(document_, &UniformDocument::comparedTableChanged, this, [this] {
        // A new table to compare with can change the mark of every row, so all of them are gone
        // through and not just the current one.
        for (int entry = 0; entry < indexList_->count(); ++entry) UpdateDifferenceMarks(entry);
        actions_->UpdateEnabled();
    });
    connect(document_, &UniformDocument::entryCountChanged, this, &CVantrelDlg::FollowEntryCount);
    connect(document_, &UniformDocument::tableReset, this, [this] {
        // Pins name uniforms of the file that was open.
        state_->SetPinnedEntries({});
        FillIndexList();
    });
    connect(document_, &UniformDocument::pathChanged, actions_, &EditorActions::UpdateEnabled);
    connect(document_, &UniformDocument::stepRevisited, this, &CVantrelDlg::OnStepRevisited);
    connect(state_, &EditorState::pinnedEntriesChanged, this, &CVantrelDlg::UpdateFigure);
    connect(state_, &EditorState::measureChanged, actions_, &EditorActions::UpdateEnabled);
    PrepareMakeDistinct();
    connect(state_, &EditorState::visionChanged, this, [this](ColorVision vision) {
        // The command numbers of the visions must follow ID_VIEW_VISION_NORMAL in the order of the
        // ColorVision values, as DeclareCommands numbers them the same way. Checking one is
        // enough, because the action group unchecks the one before.
        Command(ID_VIEW_VISION_NORMAL + static_cast<int>(vision))->setChecked(true);
        visionNote_->setText(VisionNote(vision));
        visionNote_->setVisible(vision != ColorVision::Normal);
        // isVisibleTo asks whether the note would show if this window did. Plain isVisible would
        // be false while the window is still hidden, and the description would be lost.
        swatchStrip_->setAccessibleDescription(visionNote_->isVisibleTo(this) ? visionNote_->text()
                                                                              : QString());
        for (int column = 0; column < PartColumnCount; ++column) UpdateSwatch(column);
    });

    // This fills the list and selects the first uniform, which sets off the connections above, so
    // it must stay after them. The window's place is restored last, when its size is settled.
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

// The caller keeps ownership, so the prompts must live as long as the dialog may ask anything. The
// dialog's own Qt prompts stay allocated but are no longer used.
void CVantrelDlg::SetUserPrompts(UserPrompts& prompts) { prompts_ = &prompts; }

// The writer is kept by the document, and the palette export borrows it from there through
// Writer(), so one setting serves saving and exporting alike.
void CVantrelDlg::SetFileWriter(SafeFileWriter& writer) { document_->SetFileWriter(writer); }

int CVantrelDlg::CurrentEntry() const { return state_->CurrentEntry(); }

ColorVision CVantrelDlg::Vision() const { return state_->Vision(); }

const std::vector<int>& CVantrelDlg::PinnedEntries() const { return state_->PinnedEntries(); }

// The current entry is -1 when the table has no uniforms, because that is the index an empty combo
// box reports and OnSelchangeIndexList passes it on. Handlers that read the current uniform check
// this first.
bool CVantrelDlg::HasEntry() const { return CurrentEntry() >= 0; }

// Runs once, from the constructor. The system menu is filled from the declared commands, and
// FillIndexList also selects uniform 0 and so fills the offset fields.
void CVantrelDlg::OnInitDialog() {
    systemMenu_ = new QMenu(this);
    systemMenu_->setObjectName(QStringLiteral("systemMenu"));
    actions_->FillMenu(systemMenu_, WindowMenu);
    setWindowIcon(icon_);
    FillIndexList();
    indexList_->setFocus(Qt::OtherFocusReason);
}

namespace {

// Qt's key for the command where the platform has one, else the common one.
QList<QKeySequence> StandardKeys(QKeySequence::StandardKey key, const QKeySequence& otherwise) {
    // keyBindings returns an empty list where the platform defines no key. On Windows, for
    // example, Quit has none, so Exit gets Ctrl+Q from the second argument.
    const QList<QKeySequence> keys = QKeySequence::keyBindings(key);
    return keys.isEmpty() ? QList<QKeySequence>{otherwise} : keys;
}

}  // namespace

// Each entry gives the command's number, its menus, text and keys, its flags, the work to do and
// the rule for when it is enabled. The order here is the order in the menus. CommitsTypedValue is
// set where the command has to see the value still being typed. Undo and Redo leave it out because
// they act on that typing first, and Exit because done() commits by itself.
void CVantrelDlg::DeclareCommands() {
    // An empty function stands for having no rule, so the command stays available.
    const auto always = std::function<bool()>();
    const auto hasEntry = [this] { return HasEntry(); };
    // A new table without a file cannot be saved until it has been edited. Once a file is open,
    // saving is offered even if nothing has changed.
    const auto saveRule = [this] { return document_->HasBeenEdited() || !CurrentPath().isEmpty(); };
    const std::vector<EditorCommand> commands = {
        {ID_FILE_OPEN, FileMenu, tr("&Open..."),
         StandardKeys(QKeySequence::Open, Qt::CTRL | Qt::Key_O), CommitsTypedValue,
         [this] { OnFileOpen(); }, always},
        {ID_FILE_SAVE, FileMenu, tr("&Save"),
         StandardKeys(QKeySequence::Save, Qt::CTRL | Qt::Key_S), CommitsTypedValue,
         [this] { OnFileSave(); }, saveRule},
        {ID_FILE_SAVE_AS, FileMenu, tr("Sa&ve As..."),
         StandardKeys(QKeySequence::SaveAs, Qt::CTRL | Qt::SHIFT | Qt::Key_S), CommitsTypedValue,
         [this] { OnFileSaveAs(); }, saveRule},
        {ID_FILE_EXPORT_PALETTE,
         FileMenu,
         tr("&Export Palette..."),
         {},
         SeparatorBefore | CommitsTypedValue,
         [this] { OnFileExportPalette(); },
         always},
        {ID_FILE_IMPORT_PALETTE,
         FileMenu,
         tr("&Import Palette..."),
         {},
         CommitsTypedValue,
         [this] { ImportPalette(this, *document_, *prompts_); },
         always},
        {ID_FILE_COMPARE_WITH,
         FileMenu,
         tr("Compare &With..."),
         {},
         SeparatorBefore | CommitsTypedValue,
         [this] { OnFileCompareWith(); },
         always},
        {ID_FILE_COMPARE_WITH_DISK,
         FileMenu,
         tr("Compare With &Disk"),
         {},
         CommitsTypedValue,
         [this] { document_->CompareWithDisk(); },
         [this] { return !document_->ComparedPath().isEmpty(); }},
        {ID_FILE_MERGE,
         FileMenu,
         tr("&Merge..."),
         {},
         CommitsTypedValue,
         [this] { OnFileMerge(); },
         always},
        {ID_FILE_EXIT, FileMenu, tr("E&xit"),
         StandardKeys(QKeySequence::Quit, Qt::CTRL | Qt::Key_Q), SeparatorBefore,
         [this] { OnFileExit(); }, always},
        // A value being typed has its own undo, which comes first.
        {ID_EDIT_UNDO,
         EditMenu,
         tr("&Undo"),
         {QKeySequence(Qt::CTRL | Qt::Key_Z)},
         NoFlag,
         [this] { OnEditUndo(); },
         [this] { return document_->History().canUndo(); }},
        {ID_EDIT_REDO,
         EditMenu,
         tr("&Redo"),
         {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
         NoFlag,
         [this] { OnEditRedo(); },
         [this] { return document_->History().canRedo(); }},
        {ID_EDIT_SET_PART_COLOR,
         EditMenu,
         tr("Set Part Co&lour..."),
         {},
         SeparatorBefore | CommitsTypedValue,
         [this] { OnEditSetPartColor(); },
         hasEntry},
        {ID_EDIT_REVERT_UNIFORM,
         EditMenu,
         tr("Re&vert Uniform"),
         {},
         CommitsTypedValue,
         [this] { OnEditRevertUniform(); },
         [this] { return HasEntry() && document_->UniformDiffersFromSaved(CurrentEntry()); }},
        {ID_EDIT_COPY_UNIFORM,
         EditMenu,
         tr("&Copy Uniform"),
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)},
         SeparatorBefore | CommitsTypedValue,
         [this] { OnEditCopyUniform(); },
         hasEntry},
        {ID_EDIT_PASTE_UNIFORM,
         EditMenu,
         tr("&Paste Uniform"),
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V)},
         CommitsTypedValue,
         [this] { OnEditPasteUniform(); },
         hasEntry},
        {ID_EDIT_MAKE_DISTINCT,
         EditMenu,
         tr("Make &Distinct"),
         {},
         SeparatorBefore | CommitsTypedValue,
         [this] { MakeCurrentUniformDistinct(this, *document_, *state_, *prompts_); },
         [this] { return HasEntry() && !state_->LookAlikeParts().IsEmpty(); }},
        {ID_VIEW_OVERVIEW,
         ViewMenu,
         tr("&Overview"),
         {},
         NoFlag,
         [this] { OnViewOverview(); },
         always},
        {ID_VIEW_FIGURE, ViewMenu, tr("&Figure"), {}, NoFlag, [this] { OnViewFigure(); }, always},
        {SC_CLOSE,
         WindowMenu,
         tr("&Close"),
         {QKeySequence(Qt::ALT | Qt::Key_F4)},
         SystemCommand,
         [this] { OnSysCommand(SC_CLOSE); },
         always},
        {IDM_ABOUTBOX,
         WindowMenu | HelpMenu,
         LoadResourceString(IDS_ABOUTBOX),
         {},
         SeparatorBefore | SystemCommand,
         [this] { OnSysCommand(IDM_ABOUTBOX); },
         always},
        // The window manager owns the real window menu and may keep Alt+Space; Shift+F10 and
        // the menu key reach ours anyway.
        {ID_WINDOW_MENU,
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
        // The value is copied so that the lambda below can hold it after the loop has ended.
        const ColorVision which = vision.vision;
        QAction* action = actions_->Add({ID_VIEW_VISION_NORMAL + static_cast<int>(which),
                                         ColorVisionMenu,
                                         QCoreApplication::translate("Vision", vision.menuText),
                                         {},
                                         NoFlag,
                                         [this, which] { SetVision(which); },
                                         always});
        action->setCheckable(true);
        // This sets the check for the vision in force at the start; the visionChanged handler
        // moves it from then on.
        action->setChecked(which == Vision());
    }
    actions_->UpdateEnabled();
}

// The File menu must be filled before the recent files are added, because they are placed by
// looking for Exit and the separator in front of it.
QMenuBar* CVantrelDlg::BuildMenuBar() {
    auto* menuBar = new QMenuBar(this);
    menuBar->setObjectName(QStringLiteral("menuBar"));
    QMenu* file = menuBar->addMenu(tr("&File"));
    actions_->FillMenu(file, FileMenu);
    AddRecentFileCommands(file);
    actions_->FillMenu(menuBar->addMenu(tr("&Edit")), EditMenu);
    FollowHistory(Command(ID_EDIT_UNDO), Command(ID_EDIT_REDO));
    QMenu* view = menuBar->addMenu(tr("&View"));
    actions_->FillMenu(view, ViewMenu);
    view->addSeparator();
    QMenu* visions = view->addMenu(tr("Colour &Vision"));
    visions->setObjectName(QStringLiteral("colourVisionMenu"));
    actions_->FillMenu(visions, ColorVisionMenu);
    // An action group is exclusive by default, so the visions behave like radio buttons and
    // checking one clears the rest.
    auto* group = new QActionGroup(visions);
    for (QAction* action : visions->actions()) group->addAction(action);
    actions_->FillMenu(menuBar->addMenu(tr("&Help")), HelpMenu);
    return menuBar;
}

// The undo stack reports an empty step name when there is nothing left to undo or redo, and the
// command then goes back to its bare text.
void CVantrelDlg::FollowHistory(QAction* undo, QAction* redo) {
    QUndoStack& history = document_->History();
    // The step's name follows the command's, as in "&Undo Body red of uniform 57".
    connect(&history, &QUndoStack::undoTextChanged, undo, [undo](const QString& step) {
        undo->setText(step.isEmpty() ? tr("&Undo") : tr("&Undo %1").arg(step));
    });
    connect(&history, &QUndoStack::redoTextChanged, redo, [redo](const QString& step) {
        redo->setText(step.isEmpty() ? tr("&Redo") : tr("&Redo %1").arg(step));
    });
    // These two signals are needed beside the document's own, because undoing or redoing can
    // change whether a further step is available, and the rules of both commands ask the stack.
    connect(&history, &QUndoStack::canUndoChanged, actions_, &EditorActions::UpdateEnabled);
    connect(&history, &QUndoStack::canRedoChanged, actions_, &EditorActions::UpdateEnabled);
}

void CVantrelDlg::AddRecentFileCommands(QMenu* file) {
    QAction* exit = Command(ID_FILE_EXIT);
    // Exit's separator stands just before it.
    QAction* exitSeparator = file->actions().at(file->actions().indexOf(exit) - 1);
    // The new separator opens the recent files and Exit's own closes them, so the menu reads:
    // other commands, recentFilesStart_, the files, Exit's separator, Exit.
    recentFilesStart_ = file->insertSeparator(exitSeparator);
    // The actions are made once and reused. Each reads its path from data() when it is triggered,
    // so filling a slot with another file needs no new connection.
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

// Rebuilds the block between the two separators from the stored list. All slots are taken out
// first and the ones in use put back in order, which keeps the numbering right when files move up,
// are added or drop out.
void CVantrelDlg::UpdateRecentFileCommands() {
    const QStringList files = RecentFiles();
    // Only the slots in use are in the menu: screen readers list a menu's hidden items too.
    auto* file = static_cast<QMenu*>(recentFilesStart_->parent());
    // removeAction only takes an action out of the menu; the actions belong to the window and live
    // on for the next time.
    for (QAction* recent : recentFileCommands_) file->removeAction(recent);
    // This lookup works only after the loop above: with the recent files gone, the item right
    // after the opening separator is Exit's separator. Inserting each file before it keeps them in
    // list order.
    QAction* exitSeparator = file->actions().value(file->actions().indexOf(recentFilesStart_) + 1);
    for (int i = 0; i < MaxRecentFiles; ++i) {
        QAction* recent = recentFileCommands_[i];
        const bool used = i < files.size();
        recent->setVisible(used);
        if (!used) continue;
        file->insertAction(exitSeparator, recent);
        const QString path = QDir::toNativeSeparators(files[i]);
        QString name = QFileInfo(files[i]).fileName();
        // A single & would mark an access key and vanish from the menu. Doubled it is shown as it
        // is, so "a&b" becomes "a&&b" and reads "a&b".
        name.replace('&', QStringLiteral("&&"));
        // The & before the number makes that digit the access key, so the first file can be chosen
        // with 1.
        recent->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(name));
        recent->setStatusTip(path);
        recent->setToolTip(path);
        // The path is kept as the list holds it, while the tips show it with the platform's
        // separators.
        recent->setData(files[i]);
    }
    // With no recent files the opening separator is hidden, or it would stand next to Exit's.
    recentFilesStart_->setVisible(!files.isEmpty());
}

// A file that cannot be opened is dropped from the list after the message. The path comes in as a
// copy of the action's data, so rewriting the slots in UpdateRecentFileCommands does not disturb
// it.
void CVantrelDlg::OnRecentFile(const QString& path) {
    if (!MayLoadAnotherFile()) return;
    if (!OpenFile(path)) {
        RemoveRecentFile(path);
        UpdateRecentFileCommands();
    }
}

// The commit comes first, so that a value still being typed counts among the unsaved changes. If
// it is refused the answer is no, and nothing is loaded. Callers go on to OpenFile, which does not
// ask again.
bool CVantrelDlg::MayLoadAnotherFile() {
    if (!actions_->Commit()) return false;
    return !IsModified() || prompts_->AskYesNo(this, tr(LoadQuestion));
}

// Follows every successful open, Save As and recovery that has a path. A reload still pending
// belonged to the file before, so it is dropped once the watch is on the new one.
void CVantrelDlg::TookFile(const QString& path) {
    diskWatch_->Watch(path);
    reloadPending_ = false;
    AddRecentFile(path);
    UpdateRecentFileCommands();
}

void CVantrelDlg::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // The question is posted and not asked here, so that the activation is finished before a modal
    // window opens.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && reloadPending_)
        QTimer::singleShot(0, this, &CVantrelDlg::AskReloadIfChanged);
}

void CVantrelDlg::AskReloadIfChanged() {
    // The watch and changeEvent may both have posted a call. The first one to ask clears
    // reloadPending_, and the second then returns here.
    if (!reloadPending_ || !isActiveWindow()) return;
    // reloadPending_ is left set on this way out, so that a call made through the callback can
    // still ask.
    if (CoveredByAnotherWindow(this, [this] { AskReloadIfChanged(); })) return;
    // Cleared before the question appears, so that another change arriving while it is open sets
    // the flag again and is not lost.
    reloadPending_ = false;
    // Time may have passed since the signal, so the watch is asked about the file as it is now.
    if (!diskWatch_->Changed()) return;
    QString question = tr(ChangedOnDisk).arg(QDir::toNativeSeparators(CurrentPath()));
    if (IsModified()) question += tr(ChangesWillBeLost);
    // Yes goes straight to OpenFile, because the question has already warned of unsaved changes.
    // No makes the file's present state the known one, so that the same change does not bring the
    // question back.
    if (prompts_->AskYesNo(this, question))
        OpenFile(CurrentPath());
    else
        diskWatch_->TakeAsKnown();
}

namespace {

// A single local file, as File > Open would take it.
QString DroppedFile(const QMimeData* data) {
    // An empty result means that the drop is not for this window: several files at once, a web
    // address or plain text. All three drag handlers go by this.
    if (!data || !data->hasUrls() || data->urls().size() != 1) return QString();
    const QUrl url = data->urls().first();
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

}  // namespace

void CVantrelDlg::dragEnterEvent(QDragEnterEvent* event) {
    if (!DroppedFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void CVantrelDlg::dragMoveEvent(QDragMoveEvent* event) {
    if (!DroppedFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void CVantrelDlg::dropEvent(QDropEvent* event) {
    const QString path = DroppedFile(event->mimeData());
    // A drop that is not taken is left without accepting it, so the source is not told that it was
    // used.
    if (path.isEmpty()) return;
    event->acceptProposedAction();
    // Questions wait until the drag has ended, so that the program it came from goes on.
    QTimer::singleShot(0, this, [this, path] {
        if (MayLoadAnotherFile()) OpenFile(QFileInfo(path).absoluteFilePath());
    });
}

void CVantrelDlg::SetVision(ColorVision vision) { state_->SetVision(vision); }

// The window is made the first time it is wanted and only brought forward after that. Its
// callbacks lead back here, so the overview never selects or pins a uniform by itself.
void CVantrelDlg::OnViewOverview() {
    if (!overview_) {
        overview_ = new OverviewWindow(*document_, *state_, this);
        // The result tells the overview whether the choice took effect; it is false when a typed
        // value is refused.
        overview_->onEntryChosen = [this](int entry) { return ChooseEntry(entry); };
        overview_->onEditorWanted = [this](bool chosen) {
            raise();
            activateWindow();
            if (chosen) indexList_->setFocus(Qt::OtherFocusReason);
        };
        overview_->onPairChosen = [this](int first, int second) {
            // The pair is pinned before the figure opens, so a figure window made just now already
            // shows both.
            state_->SetPinnedEntries({first, second});
            OnViewFigure();
        };
        overview_->onEditWanted = [this] { return actions_->Commit(); };
        if (!RestoreWindowPlacement(*overview_, QStringLiteral("overview")))
            PlaceWindowBeside(*overview_, *this);
    }
    overview_->show();
    overview_->raise();
    overview_->activateWindow();
}

void CVantrelDlg::OnViewFigure() {
    if (!figure_) {
        figure_ = new FigureWindow(this);
        // The connection below only reports later changes, so a new window has to be given the
        // present vision first.
        figure_->SetVision(Vision());
        connect(state_, &EditorState::visionChanged, figure_, &FigureWindow::SetVision);
        // A click on a part leads to its red field. Moving the focus there goes through
        // OnFocusChanged, so a value typed elsewhere is committed in the usual way.
        figure_->onPartClicked = [this](int column) {
            if (!HasEntry()) return;
            activateWindow();
            fields_->Field(column, ColorChannel::Red)->setFocus(Qt::MouseFocusReason);
        };
        figure_->onClearPins = [this] { state_->SetPinnedEntries({}); };
        if (!RestoreWindowPlacement(*figure_, QStringLiteral("figure")))
            PlaceWindowBeside(*figure_, *this, BesideSide::BelowThenAbove);
        // Earlier calls returned at once because there was no window to fill, so the new one is
        // filled here before it is shown.
        UpdateFigure();
    }
    figure_->show();
    figure_->raise();
    figure_->activateWindow();
}

void CVantrelDlg::UpdateFigure() {
    // The figure is optional, and callers report changes without checking whether its window was
    // ever opened.
    if (!figure_) return;
    std::vector<FigureWindow::Figure> figures;
    // The range check leaves out -1 for an empty table and pins whose uniform went when the table
    // became shorter.
    const auto add = [&](int entry) {
        if (entry < 0 || entry >= Table().entryCount) return;
        FigureWindow::Figure figure{entry, {}};
        for (int column = 0; column < PartColumnCount; ++column)
            figure.offsets[column] = GetPartOffsets(Table(), entry, column);
        figures.push_back(figure);
    };
    // The current uniform comes first and a pin equal to it is not repeated. With uniform 5
    // selected and pins 3 and 5, the figures are 5 and then 3.
    add(CurrentEntry());
    for (int entry : PinnedEntries()) {
        if (entry != CurrentEntry()) add(entry);
    }
    figure_->SetFigures(figures);
}

bool CVantrelDlg::ChooseEntry(int entry) {
    // The commit has to come before the list moves, because the fields will then show another
    // uniform's values over the typed text. On false the selection is as it was.
    if (!actions_->Commit() || entry < 0 || entry >= indexList_->count()) return false;
    indexList_->setCurrentIndex(entry);
    OnSelchangeIndexList();
    return true;
}

void CVantrelDlg::OnFileExportPalette() {
    const QString path = prompts_->GetExportPath(this);
    // An empty path means that the user cancelled, here and after the other file prompts.
    if (path.isEmpty()) return;
    // By name too: where another program removed the table's file, a palette put there would
    // be taken for the table by a reload or a later Open.
    const bool overTable =
        SameRegularFile(path, CurrentPath()) ||
        (!CurrentPath().isEmpty() &&
         QFileInfo(path).absoluteFilePath() == QFileInfo(CurrentPath()).absoluteFilePath());
    // There is no choice to overwrite: the user is told and has to start the export again with
    // another name.
    if (overTable) {
        prompts_->ShowMessage(this, tr(ExportOverTable));
        return;
    }
    // The bytes come from the table in memory, unsaved changes included. The document keeps its
    // path and its modified state.
    const auto result = document_->Writer().Write(path, ExportedPaletteBytes(Table(), path));
    if (result != SafeFileWriter::Result::Written)
        ReportWriteFailure(result, path, tr(UnableToSave));
}

// Reads into the caller's table and leaves the open document alone. On false the user has already
// been told, so the caller just returns.
bool CVantrelDlg::ReadOtherTable(const QString& path, UniformTable& table) {
    return ReportRead(UniformDocument::ReadTableFile(path, table), path);
}

void CVantrelDlg::OnFileCompareWith() {
    const QString path = prompts_->GetTablePath(this, tr("Compare With"));
    if (path.isEmpty()) return;
    UniformTable other;
    if (ReadOtherTable(path, other)) document_->CompareWith(other, path);
}

// All the files are chosen and read before the open table is touched, so cancelling either prompt
// or failing on any one file leaves the document as it was.
void CVantrelDlg::OnFileMerge() {
    const QString basePath = prompts_->GetTablePath(this, tr("Merge: Choose the Base"));
    if (basePath.isEmpty()) return;
    const QStringList modPaths = prompts_->GetTablePaths(this, tr("Merge: Choose the Mods"));
    if (modPaths.isEmpty()) return;
    UniformTable base;
    if (!ReadOtherTable(basePath, base)) return;
    // Sized in advance so that each file is read in place. Tables and names share one order, which
    // lets the merge window name the mod behind a conflict.
    std::vector<UniformTable> mods(modPaths.size());
    QStringList modNames;
    for (int mod = 0; mod < modPaths.size(); ++mod) {
        if (!ReadOtherTable(modPaths[mod], mods[mod])) return;
        modNames << QFileInfo(modPaths[mod]).fileName();
    }
    const MergeResult merged = MergeTables(base, mods);
    document_->ReplaceTable(merged.table, tr("Merge"));
    // The conflicts of an earlier merge are settled by this one.
    for (MergeWindow* earlier : findChildren<MergeWindow*>()) earlier->close();
    if (merged.conflicts.empty()) return;
    // The window is a child of this one, which is how findChildren above finds it at the next
    // merge.
    auto* window = new MergeWindow(*document_, merged.conflicts, modNames, this);
    PlaceWindowBeside(*window, *this);
    window->show();
    window->raise();
    window->activateWindow();
}

void CVantrelDlg::ShowSystemMenu(const QPoint& globalPosition) {
    systemMenu_->popup(globalPosition);
}

// Used when the menu is asked for by key. It opens at the lower left corner of the focused
// control, or of the client area if the focus is nowhere or in another window.
void CVantrelDlg::ShowSystemMenuAtFocus() {
    QWidget* focus = QApplication::focusWidget();
    if (!focus || focus->window() != this) focus = client_;
    ShowSystemMenu(focus->mapToGlobal(QPoint(0, focus->height())));
}

void CVantrelDlg::OnSysCommand(int command) {
    // The low four bits are masked off before the comparison, as Windows keeps them for its own
    // use in system commands: 0x0013 would compare as 0x0010. IDM_ABOUTBOX must therefore have
    // those bits clear.
    if ((command & 0xFFF0) == IDM_ABOUTBOX) {
        CAboutDlg about(this);
        about.exec();
    } else if (command == SC_CLOSE) {
        close();
    }
}

QAction* CVantrelDlg::Command(int command) const { return actions_->Action(command); }

void CVantrelDlg::OnFileOpen() {
    // There is no commit here because the command carries CommitsTypedValue; MayLoadAnotherFile is
    // for the ways in that bypass the command.
    if (IsModified() && !prompts_->AskYesNo(this, tr(LoadQuestion))) return;
    const QString path = prompts_->GetOpenPath(this);
    if (path.isEmpty()) return;
    OpenFile(path);
}

// Work left over for recovery is offered first, and if it is taken it replaces the file asked for.
// That counts as success, so OnRecentFile keeps the path in its list. Callers must have settled
// the question of unsaved changes before.
bool CVantrelDlg::OpenFile(const QString& path) {
    if (OfferRecovery()) return true;
    if (!ReportRead(document_->Open(path), path)) return false;
    TookFile(path);
    return true;
}

// Turns the result into a message where one is due and into a plain yes or no for the caller.
// OpenFile and ReadOtherTable share it, so that the main table and the ones for comparing and
// merging fail in the same words.
bool CVantrelDlg::ReportRead(UniformDocument::OpenResult result, const QString& path) {
    switch (result) {
        case UniformDocument::OpenResult::CannotOpen:
            prompts_->ShowMessage(this, tr(UnableToOpen));
            return false;
        case UniformDocument::OpenResult::ReadFailed:
            prompts_->ShowError(this, tr(ReadError).arg(path));
            return false;
        case UniformDocument::OpenResult::Opened:
            break;
    }
    return true;
}

// The callback puts the recovered table into the document together with its path and its last
// saved state. Work that never had a file has an empty path, so there is nothing to watch or to
// list.
bool CVantrelDlg::OfferRecovery() {
    return recovery_->OfferOrphans(
        *prompts_, this, [this](const RecoveryStore::Recovered& recovered) {
            document_->TakeRecovered(recovered.table, recovered.path, recovered.savedTable);
            if (!recovered.path.isEmpty()) TookFile(recovered.path);
        });
}

void CVantrelDlg::OnFileSave() {
    // Save writes over the file it came from and never creates one.
    const QString path = CurrentPath();
    // With an error code status() does not throw; for a missing file it gives a status that
    // exists() answers with false, which leads to the message below.
    std::error_code ignored;
    const auto target = std::filesystem::status(NativeFileName(path), ignored);
    if (path.isEmpty() || !std::filesystem::exists(target) ||
        std::filesystem::is_directory(target)) {
        prompts_->ShowMessage(this, tr(UnableToSave));
        return;
    }
    // After a successful write the watch starts afresh on the file, or this program's own save
    // would look like a change made by another one.
    const auto result = document_->SaveTo(path);
    if (result == SafeFileWriter::Result::Written)
        diskWatch_->Watch(path);
    else
        ReportWriteFailure(result, path, tr(UnableToSave));
}

// Unlike Save this may create the file. On success the new path is treated like an opened one:
// watched and put among the recent files.
void CVantrelDlg::OnFileSaveAs() {
    const QString path = prompts_->GetSaveAsPath(this);
    if (path.isEmpty()) return;
    const auto result = document_->SaveTo(path);
    if (result == SafeFileWriter::Result::Written)
        TookFile(path);
    else
        ReportWriteFailure(result, path, tr(UnableToOpen));
}

// The caller passes the words for a file that could not be opened, as Save and Save As differ
// there. Anything else is reported as a full disk, so it must not be called with Written.
void CVantrelDlg::ReportWriteFailure(SafeFileWriter::Result result, const QString& path,
                                     const QString& unableToOpen) {
    if (result == SafeFileWriter::Result::OpenFailed)
        prompts_->ShowMessage(this, unableToOpen);
    else
        prompts_->ShowError(this, tr(DiskFull).arg(path));
}

void CVantrelDlg::OnFileExit() {
    // Posted, so that the menu has closed before the window goes; the question is done()'s.
    QMetaObject::invokeMethod(
        this, [this] { OnSysCommand(SC_CLOSE); }, Qt::QueuedConnection);
}

void CVantrelDlg::OnEditUndo() {
    // While a field holds typed text, undo works inside that field, and the document's history is
    // reached only when no such text is left.
    if (QLineEdit* typed = fields_->FieldWithTypedText()) {
        typed->undo();
        return;
    }
    // A run of nudges is ended before the history moves, here and in redo.
    document_->EndNudges();
    document_->History().undo();
}

void CVantrelDlg::OnEditRedo() {
    if (QLineEdit* typed = fields_->FieldWithTypedText()) {
        typed->redo();
        return;
    }
    document_->EndNudges();
    document_->History().redo();
}

void CVantrelDlg::OnEditSetPartColor() {
    const int focused = fields_->IndexOf(QApplication::focusWidget());
    // With no offset field focused the index is -1 and the first column is used. Field 7 gives
    // column 2 with three channels per column.
    PickPartColor(focused < 0 ? 0 : focused / ColorChannelCount);
}

// The pointed colour is previewed in the strip only. The table is changed once, at the end, and
// only if the user accepts.
void CVantrelDlg::PickPartColor(int column) {
    if (!HasEntry()) return;
    // Taken before the picker runs, so that the colour goes to the uniform it was opened for.
    const int entry = CurrentEntry();
    const Rgb8 stored = SwatchRgb(FieldsPixel(column));
    QColor color(stored.red, stored.green, stored.blue);
    // The colour is turned into offsets and back into a pixel, so the preview shows what the part
    // can really take on and not the exact colour pointed at.
    const auto pixelFor = [column](const QColor& chosen) {
        return SwatchPixel(column,
                           OffsetsForColor(column, chosen.red(), chosen.green(), chosen.blue()));
    };
    const bool chosen = prompts_->GetColor(this, color, [&](const QColor& pointed) {
        const std::uint16_t pixel = pixelFor(pointed);
        swatchStrip_->SetColor(column, ShownColor(SwatchRgb(pixel), Vision()),
                               SwatchDescription(column, pixel));
    });
    // Puts the swatch back to what the fields say, which undoes the preview after a cancel. After
    // an accept, the change to the document brings in the new colour.
    UpdateSwatch(column);
    if (!chosen) return;
    document_->SetPartOffsets(entry, column,
                              OffsetsForColor(column, color.red(), color.green(), color.blue()));
}

void CVantrelDlg::OnEditRevertUniform() {
    if (HasEntry() && document_->UniformDiffersFromSaved(CurrentEntry()))
        document_->RevertUniform(CurrentEntry());
}

void CVantrelDlg::OnEditCopyUniform() {
    if (!HasEntry()) return;
    // The copy is text, so it can also be pasted outside the program, and it is read back by
    // ReadPastedUniforms.
    QGuiApplication::clipboard()->setText(UniformLine(Table().entries[CurrentEntry()]));
}

void CVantrelDlg::OnEditPasteUniform() {
    if (!HasEntry()) return;
    const PastedUniforms pasted = ReadPastedUniforms(QGuiApplication::clipboard()->text());
    // The clipboard is read as a whole before anything is written, so text with a fault changes
    // nothing. Text without a fault but also without a uniform gets its own message.
    if (!pasted.fault.isEmpty()) {
        prompts_->ShowMessage(this, tr(PasteFault).arg(pasted.fault));
        return;
    }
    if (pasted.uniforms.empty()) {
        prompts_->ShowMessage(this, tr(NothingToPaste));
        return;
    }
    document_->PasteUniforms(CurrentEntry(), pasted.uniforms);
}

// QDialog brings accept(), reject() and closing the window through here, so this is the one place
// that asks about leaving. Returning before QDialog::done keeps the window open. The recovery copy
// is discarded only after the user has agreed, since until then the work may still be needed.
void CVantrelDlg::done(int result) {
    if (!actions_->Commit()) return;
    if (IsModified() && !prompts_->AskYesNo(this, tr(ExitQuestion))) return;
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
        // Ends in done(), which commits the typed value and asks about unsaved changes. Escape
        // gets there as well, through QDialog's own key handling.
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Returning true stops the event here, and false lets it go on to the control.
bool CVantrelDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == indexList_ && event->type() == QEvent::Wheel && !indexList_->hasFocus())
        return true;
    // In the list, the plain keys copy and paste whole uniforms; in a field they are its own.
    if (watched == indexList_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Paste)) {
            actions_->Run(key->matches(QKeySequence::Copy) ? ID_EDIT_COPY_UNIFORM
                                                           : ID_EDIT_PASTE_UNIFORM);
            return true;
        }
    }
    // Only right clicks that no control has used come up to the client area; a field shows its own
    // editing menu instead.
    if (watched == client_ && event->type() == QEvent::ContextMenu) {
        ShowSystemMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Builds the list anew after a table was opened or replaced and selects uniform 0. A row's
// position is its uniform's number, which the rest of the class relies on.
void CVantrelDlg::FillIndexList() {
    {
        // Blocked so that the clearing and adding do not report selections of a half-filled list.
        // The single call at the end does that work once.
        const QSignalBlocker blocker(indexList_);
        indexList_->clear();
        for (int entry = 0; entry < Table().entryCount; ++entry)
            indexList_->addItem(QString::number(entry));
        // On an empty list this leaves the index at -1, which stands for no uniform.
        indexList_->setCurrentIndex(0);
    }
    for (int entry = 0; entry < indexList_->count(); ++entry) UpdateDifferenceMarks(entry);
    OnSelchangeIndexList();
}

// Keeps the selection where it can when uniforms are added or removed. If 57 was selected and 40
// uniforms are left, min(57, 39) selects 39. Starting from an empty table, -1 is raised to 0 as
// soon as there is a uniform, and with none left it stays -1.
void CVantrelDlg::FollowEntryCount() {
    const int entry = std::min(CurrentEntry(), Table().entryCount - 1);
    {
        const QSignalBlocker blocker(indexList_);
        // Rows come and go only at the end, so the rest keep their numbers and the list need not
        // be rebuilt.
        while (indexList_->count() > Table().entryCount)
            indexList_->removeItem(indexList_->count() - 1);
        while (indexList_->count() < Table().entryCount)
            indexList_->addItem(QString::number(indexList_->count()));
        indexList_->setCurrentIndex(std::max(entry, Table().entryCount > 0 ? 0 : -1));
    }
    for (int e = 0; e < indexList_->count(); ++e) UpdateDifferenceMarks(e);
    OnSelchangeIndexList();
}

// Brings everything in line with the selected row. The state must have the new entry before the
// marks and the figure are updated, because both read CurrentEntry(). With an empty list the entry
// is -1 and the marks are skipped.
void CVantrelDlg::OnSelchangeIndexList() {
    const int entry = indexList_->currentIndex();
    fields_->ShowEntry(Table(), entry);
    state_->SetCurrentEntry(entry);
    if (entry >= 0) UpdateDifferenceMarks(entry);
    UpdateFigure();
    actions_->UpdateEnabled();
}

void CVantrelDlg::EnableSaveCommands() { actions_->UpdateEnabled(); }

bool CVantrelDlg::OnKillfocusOffsetField(int id) {
    // Control numbers start at IDC_FIRST_OFFSET_FIELD, so the difference is the field's index.
    return fields_->Commit(id - IDC_FIRST_OFFSET_FIELD);
}

void CVantrelDlg::OnOffsetCommitted(int column, ColorChannel channel, int value) {
    if (!HasEntry()) return;
    document_->SetOffset(CurrentEntry(), column, channel, value);
    EnableSaveCommands();
}

// A nudge starts from the stored offset and not from the text in the field. The result is held
// within the limits: from OffsetMax - 2, a nudge of 5 gives OffsetMax.
void CVantrelDlg::OnOffsetNudged(int column, ColorChannel channel, int delta) {
    if (!HasEntry()) return;
    const int stored = GetPartOffset(Table(), CurrentEntry(), column, channel);
    const int nudged = std::clamp(stored + delta, OffsetMin, OffsetMax);
    // At a limit nothing would change, so the document is not asked to record a step.
    if (nudged == stored) return;
    document_->NudgeOffset(CurrentEntry(), column, channel, nudged);
}

// After an undo or redo this shows where the change was made. The uniform has to be selected
// first, since the fields only ever show the current one, and then the focus goes to the changed
// field.
void CVantrelDlg::OnStepRevisited(int entry, int column, ColorChannel channel) {
    if (entry != CurrentEntry()) {
        indexList_->setCurrentIndex(entry);
        OnSelchangeIndexList();
    }
    fields_->Field(column, channel)->setFocus(Qt::OtherFocusReason);
}

void CVantrelDlg::OnFocusChanged(QWidget* old, QWidget* now) {
    // Only a move to another control of this window commits: a menu or another window
    // taking the focus does not.
    if (!now || now->window() != this || qobject_cast<QMenuBar*>(now)) return;
    if (old != now) document_->EndNudges();
    fields_->FocusMoved(old, now);
}

// Reads the texts in the fields and not the table, so the pixel reflects a value that is still
// being typed.
std::uint16_t CVantrelDlg::FieldsPixel(int column) const {
    const auto text = [this, column](ColorChannel channel) {
        return fields_->Field(column, channel)->text().toStdString();
    };
    return SwatchPixel(column, text(ColorChannel::Red), text(ColorChannel::Green),
                       text(ColorChannel::Blue));
}

void CVantrelDlg::UpdateSwatch(int column) {
    const std::uint16_t pixel = FieldsPixel(column);
    swatchStrip_->SetColor(column, ShownColor(SwatchRgb(pixel), Vision()),
                           SwatchDescription(column, pixel));
}

void CVantrelDlg::UpdateDifferenceMarks(int entry) {
    // A change may be reported for a uniform that has no row in the list yet; the row gets its
    // mark when the list catches up.
    if (entry >= indexList_->count()) return;
    const bool differs = document_->UniformDiffers(entry);
    QFont font = indexList_->font();
    font.setBold(differs);
    // An empty value removes the row's own font, so an unchanged uniform falls back to the font of
    // the list.
    indexList_->setItemData(entry, differs ? QVariant(font) : QVariant(), Qt::FontRole);
    // The row shows a bare number and, at most, bold type. The name and description say the same
    // in words for screen readers.
    indexList_->setItemData(entry, UniformName(entry), Qt::AccessibleTextRole);
    indexList_->setItemData(entry, UniformDescription(Table(), entry, differs),
                            Qt::AccessibleDescriptionRole);
    // The fields belong to the current uniform, so for any other the row is all there is to mark.
    if (entry != CurrentEntry()) return;
    for (int column = 0; column < PartColumnCount; ++column) {
        for (int channel = 0; channel < ColorChannelCount; ++channel) {
            const auto c = static_cast<ColorChannel>(channel);
            fields_->MarkChanged(column, c, document_->OffsetDiffers(entry, column, c));
        }
    }
}

}  // namespace vantrel
