/*
 * Joins the main window's controls to the open uniform document. A field, the colour dialog, a
 * paste or an undo changes the document, and the document's signals then refresh the fields, the
 * bold marks and the figure. currentEntry_ ties the parts together: it follows the index list
 * through OnSelchangeIndexList and is -1 while the list is empty. The file commands and those that
 * act on a uniform first call CommitEditedField and give up when it returns false, so that a value
 * still being typed is neither lost nor left out.
 */
#include "vantrel_dlg.h"

#include <QAbstractItemView>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QImage>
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
#include "colour_view.h"
#include "covering_window.h"
#include "dialog_template.h"
#include "disk_file_watch.h"
#include "editor_settings.h"
#include "figure_window.h"
#include "file_names.h"
#include "gimp_palette.h"
#include "offset_fields.h"
#include "overview_window.h"
#include "qt_user_prompts.h"
#include "resource.h"
#include "resources.h"
#include "swatch.h"
#include "swatch_strip.h"

namespace vantrel {
namespace {

// The strip must hold all eight swatches whole, whatever the font makes of its dialog units.
constexpr int SwatchStripMinimumWidth = 326;
constexpr int SwatchStripMinimumHeight = 32;

QString SystemCommandName(int command) { return QStringLiteral("syscommand%1").arg(command); }

const char* const LoadQuestion =
    "You have unsaved changes which will be lost. Are you sure you want to load a new file?";
const char* const ExitQuestion = "You have unsaved changes. Are you sure you want to exit?";
const char* const UnableToOpen = "Error: Unable to open file.";
const char* const UnableToSave = "Error: Unable to save file.";
const char* const ReadError = "An unknown error occurred while accessing %1.";
const char* const DiskFull = "Disk full while accessing %1.";
const char* const PasteFault = "Nothing was pasted: %1.";
const char* const NothingToPaste = "Nothing was pasted: the clipboard holds no uniform.";
const char* const ExportOverTable =
    "The palette would replace the open table. Choose another file.";
const char* const ChangedOnDisk = "%1 was changed by another program. Reload it?";
const char* const ChangesWillBeLost = " Your unsaved changes will be lost.";

// In pixels: with eight parts the picture is 8 * 16 = 128 pixels wide.
constexpr int PaletteSquareSize = 16;
// With the current uniform added, the figure window shows at most four figures.
constexpr std::size_t MaxPinnedEntries = 3;

// One row per uniform, one square per part, as the swatches paint them.
QByteArray PaletteImage(const UniformTable& table) {
    // An empty table still gives one black row, because a QImage of height 0 is null and could not
    // be saved.
    QImage image(PartColumnCount * PaletteSquareSize,
                 qMax(1, table.entryCount) * PaletteSquareSize, QImage::Format_RGB32);
    image.fill(Qt::black);
    for (int entry = 0; entry < table.entryCount; ++entry) {
        for (int column = 0; column < PartColumnCount; ++column) {
            const Rgb8 colour = PartRgb(table, entry, column);
            const QRgb pixel = qRgb(colour.red, colour.green, colour.blue);
            for (int y = 0; y < PaletteSquareSize; ++y) {
                auto* line = reinterpret_cast<QRgb*>(image.scanLine(entry * PaletteSquareSize + y));
                std::fill(line + column * PaletteSquareSize,
                          line + (column + 1) * PaletteSquareSize, pixel);
            }
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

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

// Takes the three levels out of the 16-bit pixel and widens each one for use in an 8-bit colour.
Rgb8 SwatchRgb(std::uint16_t pixel) {
    return {static_cast<std::uint8_t>(ExpandLevel(SwatchRed(pixel))),
            static_cast<std::uint8_t>(ExpandLevel(SwatchGreen(pixel))),
            static_cast<std::uint8_t>(ExpandLevel(SwatchBlue(pixel)))};
}

// The levels are given as the pixel holds them, before ExpandLevel, and the colour vision in use
// does not alter them. Each arg() fills the lowest marker left, so the calls must keep the order
// of the numbers.
QString SwatchDescription(int column, std::uint16_t pixel) {
    return QStringLiteral("%1: red %2, green %3, blue %4")
        .arg(PartName(column))
        .arg(SwatchRed(pixel))
        .arg(SwatchGreen(pixel))
        .arg(SwatchBlue(pixel));
}

}  // namespace

// The order of the body matters: controls and menus come first, then the handlers and connections
// that use them, and OnInitDialog last. prompts_ points at the window's own prompts until
// SetUserPrompts replaces them.
CVantrelDlg::CVantrelDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      icon_(LoadProgramIcon()),
      document_(new UniformDocument(this)),
      diskWatch_(new DiskFileWatch(this)),
      beep_([] { QApplication::beep(); }),
      qtPrompts_(std::make_unique<QtUserPrompts>()),
      prompts_(qtPrompts_.get()) {
    const DialogTemplate& dialog = MainDialogTemplate();
    setWindowTitle(QString::fromLatin1(dialog.caption));

    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("clientArea"));
    // The controls made here are found again below by object name, so the template must hold a
    // control for each id that is looked up.
    BuildDialogControls(dialog, client_, icon_);

    QMenuBar* menuBar =
        BuildMenuBar(MainMenuTemplate(), this, [this](int command) { OnCommand(command); });
    menuBar->setObjectName(QStringLiteral("menuBar"));
    // Both calls look up Exit, so the menu bar must be built already. Both also insert in front of
    // Exit, so their order puts the recent files below Export Palette.
    AddExportCommand(menuBar);
    AddRecentFileCommands(menuBar);
    BuildEditMenu(menuBar->addMenu(tr("&Edit")));
    BuildViewMenu(menuBar->addMenu(tr("&View")));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The window takes the size of its contents and cannot be resized by hand; when the client
    // area is widened further down, the window follows.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setMenuBar(menuBar);
    layout->addWidget(client_);

    indexList_ = client_->findChild<QComboBox*>(ControlName(IDC_INDEX_LIST));
    auto* listStyle = new DropDownListStyle;
    // setStyle does not take ownership, so the list is made the style's parent and deletes it.
    listStyle->setParent(indexList_);
    indexList_->setStyle(listStyle);

    std::array<QLineEdit*, OffsetFieldCount> fields{};
    for (int i = 0; i < OffsetFieldCount; ++i) {
        // The ids run without a gap, column by column, with the channels inside each column. With
        // three channels, index 7 is column 2 and channel 1.
        QLineEdit* field = client_->findChild<QLineEdit*>(ControlName(IDC_FIRST_OFFSET_FIELD + i));
        field->setAccessibleName(
            QStringLiteral("%1 %2 offset")
                .arg(PartName(i / ColorChannelCount),
                     QString::fromLatin1(ChannelNames[i % ColorChannelCount])));
        fields[i] = field;
    }
    OffsetFields::Handlers handlers;
    // When a click on the list is what left the field, its popup may open only after this handler
    // has returned, so the check for it waits for the event loop. beep_ is read at each call,
    // which lets SetBeep take effect after the handlers are made.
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
        // The flag keeps the report until the window is active; changeEvent picks it up then.
        // Where the window is active already, the timer lets the watch finish its signal before a
        // question box opens.
        reloadPending_ = true;
        if (isActiveWindow()) QTimer::singleShot(0, this, &CVantrelDlg::AskReloadIfChanged);
    });

    // The template's owner-drawn control gives the strip its place.
    QWidget* placeholder = client_->findChild<QWidget*>(ControlName(IDC_SWATCH_STRIP));
    swatchStrip_ = new SwatchStrip(client_);
    // The strip takes over the placeholder's name, so a search by control name finds the strip
    // once the placeholder is deleted.
    swatchStrip_->setObjectName(placeholder->objectName());
    swatchStrip_->setGeometry(placeholder->x(), placeholder->y(),
                              qMax(placeholder->width(), SwatchStripMinimumWidth),
                              qMax(placeholder->height(), SwatchStripMinimumHeight));
    delete placeholder;
    swatchStrip_->onDoubleClicked = [this](int column) { PickPartColour(column); };
    // The note of the vision sits right of the index list, in the template's empty corner.
    visionNote_ = new QLabel(client_);
    visionNote_->setObjectName(QStringLiteral("visionNote"));
    visionNote_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // QRect::right() is the last pixel inside the rectangle: a list that ends at 99 and a strip
    // that ends at 334 give a note at 107 that is 227 wide.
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
    // activated comes only from the user's choice, not from setCurrentIndex, so code that sets the
    // index calls OnSelchangeIndexList itself.
    connect(indexList_, &QComboBox::activated, this, [this] { OnSelchangeIndexList(); });
    connect(qApp, &QApplication::focusChanged, this, &CVantrelDlg::OnFocusChanged);

    // The fields show the current entry alone. A change to another entry needs nothing here, as
    // ShowEntry reads the table afresh when that entry is chosen.
    connect(document_, &UniformDocument::offsetChanged, this,
            [this](int entry, int column, ColorChannel channel) {
                if (entry != currentEntry_) return;
                fields_->ShowOffset(column, channel,
                                    GetPartOffset(document_->Table(), entry, column, channel));
            });
    // The list shows marks for all entries, so they are refreshed whichever one changed; the
    // figure is redrawn only for an entry it may be showing.
    connect(document_, &UniformDocument::uniformChanged, this, [this](int entry) {
        UpdateDifferenceMarks(entry);
        if (entry == currentEntry_ || std::find(pins_.begin(), pins_.end(), entry) != pins_.end())
            UpdateFigure();
    });
    // A new saved table changes what the entries are compared with, so any mark may change
    // although no offset did.
    connect(document_, &UniformDocument::savedTableChanged, this, [this] {
        for (int entry = 0; entry < indexList_->count(); ++entry) UpdateDifferenceMarks(entry);
    });
    connect(document_, &UniformDocument::tableReset, this, [this] {
        // Pins name uniforms of the file that was open.
        pins_.clear();
        // This ends in UpdateFigure, which is why the pins must be gone before: otherwise the old
        // numbers would be drawn from the new table.
        FillIndexList();
    });
    connect(document_, &UniformDocument::stepRevisited, this, &CVantrelDlg::OnStepRevisited);

    // Filling the list reaches the fields, the swatches and the edit commands, so all of them must
    // exist by now.
    OnInitDialog();
}

CVantrelDlg::~CVantrelDlg() {
    // Deleting the controls moves the focus; by then nothing of this class may hear of it.
    disconnect(qApp, &QApplication::focusChanged, this, &CVantrelDlg::OnFocusChanged);
    // The base class deletes the controls after the members of this class are gone, so their last
    // events must no longer be sent to this filter.
    client_->removeEventFilter(this);
    indexList_->removeEventFilter(this);
}

void CVantrelDlg::SetBeep(std::function<void()> beep) { beep_ = std::move(beep); }

// Only the address is kept: the prompts must live as long as the window uses them.
void CVantrelDlg::SetUserPrompts(UserPrompts& prompts) { prompts_ = &prompts; }

// The window keeps no writer of its own; OnFileExportPalette asks the document for the one to use.
void CVantrelDlg::SetFileWriter(SafeFileWriter& writer) { document_->SetFileWriter(writer); }

// Builds the system menu with its keys, then fills the list, which selects the first entry and
// brings the rest of the window into line with it.
void CVantrelDlg::OnInitDialog() {
    systemMenu_ = new QMenu(this);
    systemMenu_->setObjectName(QStringLiteral("systemMenu"));
    QAction* close = systemMenu_->addAction(tr("&Close"));
    close->setObjectName(SystemCommandName(SC_CLOSE));
    close->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
    // The system menu hangs in no menu bar, so Alt+F4 works only because the action is added to
    // the window as well.
    addAction(close);
    connect(close, &QAction::triggered, this, [this] { OnSysCommand(SC_CLOSE); });
    const QString aboutText = LoadResourceString(IDS_ABOUTBOX);
    // Without the text the menu holds Close alone, with no separator below it.
    if (!aboutText.isEmpty()) {
        systemMenu_->addSeparator();
        QAction* about = systemMenu_->addAction(aboutText);
        about->setObjectName(SystemCommandName(IDM_ABOUTBOX));
        connect(about, &QAction::triggered, this, [this] { OnSysCommand(IDM_ABOUTBOX); });
    }
    // The window manager owns the real window menu; Alt+Space reaches ours where it lets the
    // key through.
    auto* systemMenuKey = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Space), this);
    connect(systemMenuKey, &QShortcut::activated, this,
            [this] { ShowSystemMenu(mapToGlobal(QPoint(0, 0))); });

    setWindowIcon(icon_);
    FillIndexList();
    indexList_->setFocus(Qt::OtherFocusReason);
}

void CVantrelDlg::BuildEditMenu(QMenu* edit) {
    // The stack's own actions keep their text and enabled state in step with the history. Only
    // what they trigger is replaced, by OnEditUndo and OnEditRedo.
    QUndoStack& history = document_->History();
    QAction* undo = history.createUndoAction(this, tr("&Undo"));
    QAction* redo = history.createRedoAction(this, tr("&Redo"));
    // A value being typed has its own undo, which comes first.
    disconnect(undo, &QAction::triggered, &history, &QUndoStack::undo);
    disconnect(redo, &QAction::triggered, &history, &QUndoStack::redo);
    connect(undo, &QAction::triggered, this, [this] { OnEditUndo(); });
    connect(redo, &QAction::triggered, this, [this] { OnEditRedo(); });
    undo->setObjectName(CommandName(ID_EDIT_UNDO));
    redo->setObjectName(CommandName(ID_EDIT_REDO));
    undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y),
                        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    edit->addAction(undo);
    edit->addAction(redo);
    edit->addSeparator();
    QAction* colour = edit->addAction(tr("Set Part Co&lour..."));
    colour->setObjectName(CommandName(ID_EDIT_SET_PART_COLOUR));
    connect(colour, &QAction::triggered, this, [this] { OnCommand(ID_EDIT_SET_PART_COLOUR); });
    QAction* revert = edit->addAction(tr("Re&vert Uniform"));
    revert->setObjectName(CommandName(ID_EDIT_REVERT_UNIFORM));
    connect(revert, &QAction::triggered, this, [this] { OnCommand(ID_EDIT_REVERT_UNIFORM); });
    edit->addSeparator();
    QAction* copy = edit->addAction(tr("&Copy Uniform"));
    copy->setObjectName(CommandName(ID_EDIT_COPY_UNIFORM));
    // Shift keeps this command and Paste Uniform apart from the plain keys, which work on the text
    // in a field and, through eventFilter, on whole uniforms while the list has the focus.
    copy->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    connect(copy, &QAction::triggered, this, [this] { OnCommand(ID_EDIT_COPY_UNIFORM); });
    QAction* paste = edit->addAction(tr("&Paste Uniform"));
    paste->setObjectName(CommandName(ID_EDIT_PASTE_UNIFORM));
    paste->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V));
    connect(paste, &QAction::triggered, this, [this] { OnCommand(ID_EDIT_PASTE_UNIFORM); });
}

void CVantrelDlg::AddExportCommand(QMenuBar* menuBar) {
    // The first menu of the bar is taken for the File menu, and Exit is found by its object name;
    // the template must provide both.
    QMenu* file = menuBar->actions().first()->menu();
    QAction* exit = Command(ID_FILE_EXIT);
    QAction* exportPalette = new QAction(tr("&Export Palette..."), this);
    exportPalette->setObjectName(CommandName(ID_FILE_EXPORT_PALETTE));
    connect(exportPalette, &QAction::triggered, this, [this] { OnCommand(ID_FILE_EXPORT_PALETTE); });
    file->insertSeparator(exit);
    file->insertAction(exit, exportPalette);
    file->insertSeparator(exit);
}

void CVantrelDlg::AddRecentFileCommands(QMenuBar* menuBar) {
    QMenu* file = menuBar->actions().first()->menu();
    QAction* exit = Command(ID_FILE_EXIT);
    // The slots are made once; UpdateRecentFileCommands then shows, hides and relabels them. The
    // path is read from the action's data when it is triggered, so a slot can stand for another
    // file later.
    for (int i = 0; i < MaxRecentFiles; ++i) {
        auto* recent = new QAction(this);
        recent->setObjectName(QStringLiteral("recentFile%1").arg(i + 1));
        connect(recent, &QAction::triggered, this,
                [this, recent] { OnRecentFile(recent->data().toString()); });
        file->insertAction(exit, recent);
        recentFileCommands_.push_back(recent);
    }
    recentFilesEnd_ = file->insertSeparator(exit);
    // There is no status bar to show a status tip; the full path shows as a tool tip too.
    file->setToolTipsVisible(true);
    // Another window may have opened files since.
    connect(file, &QMenu::aboutToShow, this, &CVantrelDlg::UpdateRecentFileCommands);
    UpdateRecentFileCommands();
}

// Reads the list afresh on each call. Slots beyond its end are hidden but keep their old text and
// data, and files beyond MaxRecentFiles get no slot.
void CVantrelDlg::UpdateRecentFileCommands() {
    const QStringList files = RecentFiles();
    for (int i = 0; i < MaxRecentFiles; ++i) {
        QAction* recent = recentFileCommands_[i];
        const bool used = i < files.size();
        recent->setVisible(used);
        if (!used) continue;
        const QString path = QDir::toNativeSeparators(files[i]);
        QString name = QFileInfo(files[i]).fileName();
        // A single ampersand would mark a shortcut letter: "R&D.tab" becomes "R&&D.tab", which the
        // menu shows as "R&D.tab".
        name.replace('&', QStringLiteral("&&"));
        // The name goes in last, so that a marker such as "%2" inside it is left as it is.
        recent->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(name));
        recent->setStatusTip(path);
        recent->setToolTip(path);
        // The data keeps the path as the list stores it; the native separators are for display
        // only.
        recent->setData(files[i]);
    }
    recentFilesEnd_->setVisible(!files.isEmpty());
}

void CVantrelDlg::OnRecentFile(const QString& path) {
    if (!MayLoadAnotherFile()) return;
    // A file that does not open leaves the list. When the user chooses to keep the unsaved
    // changes, the method has returned before this and the entry stays.
    if (!OpenFile(path)) {
        RemoveRecentFile(path);
        UpdateRecentFileCommands();
    }
}

// The commit comes first because the value being typed may be the very change that makes the table
// modified. True means the open table may be replaced.
bool CVantrelDlg::MayLoadAnotherFile() {
    if (!CommitEditedField()) return false;
    return !IsModified() || prompts_->AskYesNo(this, QString::fromLatin1(LoadQuestion));
}

// Follows a successful open or Save As. A report still pending concerned the file as it was
// before, so it is dropped together with the old watch.
void CVantrelDlg::TookFile(const QString& path) {
    diskWatch_->Watch(path);
    reloadPending_ = false;
    AddRecentFile(path);
    UpdateRecentFileCommands();
}

void CVantrelDlg::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // Activation is still under way here; the timer lets it finish before a modal question takes
    // it away again.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && reloadPending_)
        QTimer::singleShot(0, this, &CVantrelDlg::AskReloadIfChanged);
}

// More than one timer may lead here, and the window may have lost activation since the timer was
// set, so both conditions are tested again.
void CVantrelDlg::AskReloadIfChanged() {
    if (!reloadPending_ || !isActiveWindow()) return;
    // While another window covers this one the flag stays set, and the callback leads back here to
    // try again.
    if (CoveredByAnotherWindow(this, [this] { AskReloadIfChanged(); })) return;
    // Cleared before the question is shown: closing the box activates this window again, and
    // changeEvent would otherwise ask a second time.
    reloadPending_ = false;
    // A pending report can be out of date, since OnFileSave renews the watch without clearing the
    // flag.
    if (!diskWatch_->Changed()) return;
    QString question =
        QString::fromLatin1(ChangedOnDisk).arg(QDir::toNativeSeparators(CurrentPath()));
    if (IsModified()) question += QString::fromLatin1(ChangesWillBeLost);
    // The file is loaded without MayLoadAnotherFile, because this question has already warned of
    // the unsaved changes. On No, the watch is told to take the file as it now stands as known.
    if (prompts_->AskYesNo(this, question))
        OpenFile(CurrentPath());
    else
        diskWatch_->TakeAsKnown();
}

namespace {

// A single local file, as File > Open would take it.
QString DroppedFile(const QMimeData* data) {
    // No file, several files or a remote address give an empty text, which the callers take as a
    // refusal. Dragging and dropping both ask here, so that the cursor promises what the drop will
    // do.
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
    if (path.isEmpty()) return;
    event->acceptProposedAction();
    // Questions wait until the drag has ended, so that the program it came from goes on.
    QTimer::singleShot(0, this, [this, path] {
        if (MayLoadAnotherFile()) OpenFile(QFileInfo(path).absoluteFilePath());
    });
}

void CVantrelDlg::BuildViewMenu(QMenu* view) {
    QAction* overview = view->addAction(tr("&Overview"));
    overview->setObjectName(CommandName(ID_VIEW_OVERVIEW));
    connect(overview, &QAction::triggered, this, [this] { OnCommand(ID_VIEW_OVERVIEW); });
    QAction* figure = view->addAction(tr("&Figure"));
    figure->setObjectName(CommandName(ID_VIEW_FIGURE));
    connect(figure, &QAction::triggered, this, [this] { OnCommand(ID_VIEW_FIGURE); });
    view->addSeparator();
    QMenu* visions = view->addMenu(tr("Colour &Vision"));
    visions->setObjectName(QStringLiteral("colourVisionMenu"));
    // An action group is exclusive by default, so checking one vision unchecks the one before;
    // SetVision relies on this.
    auto* group = new QActionGroup(visions);
    // Indexed by the value of ColorVision, as the command ids are counted from
    // ID_VIEW_VISION_NORMAL, so the texts must keep the order of the enumeration.
    const char* const texts[] = {"&Normal", "&Protanopia", "&Deuteranopia", "&Tritanopia"};
    for (const ColorVision vision : AllColorVisions) {
        QAction* action = visions->addAction(tr(texts[static_cast<int>(vision)]));
        action->setObjectName(CommandName(ID_VIEW_VISION_NORMAL + static_cast<int>(vision)));
        action->setCheckable(true);
        action->setChecked(vision == vision_);
        group->addAction(action);
        connect(action, &QAction::triggered, this, [this, vision] { SetVision(vision); });
    }
}

void CVantrelDlg::SetVision(ColorVision vision) {
    vision_ = vision;
    // setChecked does not emit triggered, so this does not lead back into SetVision, and a call
    // from code moves the check mark too.
    Command(ID_VIEW_VISION_NORMAL + static_cast<int>(vision))->setChecked(true);
    visionNote_->setText(QStringLiteral("Seen with %1").arg(VisionName(vision).toLower()));
    visionNote_->setVisible(vision != ColorVision::Normal);
    // Only the colours shown change; the swatches are worked out again from the fields and the
    // table is not touched. A window that is not open yet takes vision_ when it is made.
    for (int column = 0; column < PartColumnCount; ++column) UpdateSwatch(column);
    if (overview_) overview_->SetVision(vision);
    if (figure_) figure_->SetVision(vision);
}

void CVantrelDlg::OnViewOverview() {
    if (!overview_) {
        overview_ = new OverviewWindow(*document_, this);
        overview_->SetVision(vision_);
        overview_->onEntryChosen = [this](int entry) { ChooseEntry(entry); };
        overview_->onEntryPinned = [this](int entry) {
            // Pinning an entry again moves it to the end, and PinEntries drops from the front.
            // From 4, 7, 2, pinning 4 gives 7, 2, 4, and pinning 9 after that gives 2, 4, 9.
            std::vector<int> pins = pins_;
            pins.erase(std::remove(pins.begin(), pins.end(), entry), pins.end());
            pins.push_back(entry);
            PinEntries(pins);
        };
        overview_->onPairChosen = [this](int first, int second) {
            // The pair replaces all earlier pins, so that the figure shows these two, beside the
            // current uniform where that is another one.
            PinEntries({first, second});
            OnViewFigure();
        };
        // Beside the main window, where the desktop allows.
        overview_->move(frameGeometry().topRight() + QPoint(8, 0));
    }
    overview_->SetCurrentEntry(currentEntry_);
    overview_->show();
    overview_->raise();
    overview_->activateWindow();
}

void CVantrelDlg::OnViewFigure() {
    if (!figure_) {
        figure_ = new FigureWindow(this);
        figure_->SetVision(vision_);
        figure_->onPartClicked = [this](int column) {
            if (currentEntry_ < 0) return;
            // The click left the figure window active, so the main window must be activated for
            // the field to get the keyboard.
            activateWindow();
            fields_->Field(column, ColorChannel::Red)->setFocus(Qt::MouseFocusReason);
        };
        figure_->onClearPins = [this] { PinEntries({}); };
        figure_->move(frameGeometry().bottomLeft() + QPoint(0, 8));
        // UpdateFigure does nothing while there is no figure window, so a new one has to be filled
        // here.
        UpdateFigure();
    }
    figure_->show();
    figure_->raise();
    figure_->activateWindow();
}

void CVantrelDlg::UpdateFigure() {
    if (!figure_) return;
    std::vector<FigureWindow::Figure> figures;
    const auto add = [&](int entry) {
        // Leaves out -1, the current entry of an empty table, and a number past the table's end.
        if (entry < 0 || entry >= Table().entryCount) return;
        FigureWindow::Figure figure{entry, {}};
        for (int column = 0; column < PartColumnCount; ++column)
            figure.offsets[column] = GetPartOffsets(Table(), entry, column);
        figures.push_back(figure);
    };
    // The current uniform comes first, then the pins in their order without it: current 2 with
    // pins 4, 2, 9 gives 2, 4, 9.
    add(currentEntry_);
    for (int entry : pins_) {
        if (entry != currentEntry_) add(entry);
    }
    figure_->SetFigures(figures);
}

void CVantrelDlg::ChooseEntry(int entry) {
    // The commit has to come before the list moves, because OnOffsetCommitted writes to
    // currentEntry_.
    if (!CommitEditedField() || entry < 0 || entry >= indexList_->count()) {
        // The overview moved to the row clicked; it shows the uniform still being edited.
        if (overview_) overview_->SetCurrentEntry(currentEntry_);
        return;
    }
    indexList_->setCurrentIndex(entry);
    OnSelchangeIndexList();
}

void CVantrelDlg::PinEntries(std::vector<int> entries) {
    // Keeps the newest at the end: of 1, 2, 3, 4, 5 the last three stay.
    if (entries.size() > MaxPinnedEntries)
        entries.erase(entries.begin(), entries.end() - MaxPinnedEntries);
    pins_ = std::move(entries);
    UpdateFigure();
}

void CVantrelDlg::OnFileExportPalette() {
    if (!CommitEditedField()) return;
    const QString path = prompts_->GetExportPath(this);
    if (path.isEmpty()) return;
    if (SameRegularFile(path, CurrentPath())) {
        prompts_->ShowMessage(this, QString::fromLatin1(ExportOverTable));
        return;
    }
    const QFileInfo target(path);
    // The suffix decides, in capitals or not: "Team.PNG" becomes a picture, and any other name a
    // GIMP palette. For "team.v2.gpl" the palette is given "team.v2".
    const QByteArray bytes =
        target.suffix().compare(QLatin1String("png"), Qt::CaseInsensitive) == 0
            ? PaletteImage(Table())
            : QByteArray::fromStdString(GimpPalette(Table(), target.completeBaseName().toStdString()));
    // An export leaves the document's path, the watch and the recent files as they were, whether
    // it succeeds or not.
    const auto result = document_->Writer().Write(path, bytes);
    if (result != SafeFileWriter::Result::Written)
        ReportWriteFailure(result, path, QString::fromLatin1(UnableToSave));
}

void CVantrelDlg::ShowSystemMenu(const QPoint& globalPosition) {
    systemMenu_->popup(globalPosition);
}

void CVantrelDlg::OnSysCommand(int command) {
    // The low four bits are masked off, as is the custom for Windows system commands: 0x13 &
    // 0xFFF0 is 0x10.
    if ((command & 0xFFF0) == IDM_ABOUTBOX) {
        CAboutDlg about(this);
        about.exec();
    } else if (command == SC_CLOSE) {
        // Closing a visible dialog goes through reject() to done(), where the field is committed
        // and unsaved changes are asked about.
        close();
    }
}

void CVantrelDlg::OnCommand(int command) {
    switch (command) {
        case ID_FILE_OPEN:
            OnFileOpen();
            break;
        case ID_FILE_SAVE:
            OnFileSave();
            break;
        case ID_FILE_SAVE_AS:
            OnFileSaveAs();
            break;
        case ID_FILE_EXIT:
            OnFileExit();
            break;
        case ID_EDIT_SET_PART_COLOUR:
            OnEditSetPartColour();
            break;
        case ID_EDIT_REVERT_UNIFORM:
            OnEditRevertUniform();
            break;
        case ID_EDIT_COPY_UNIFORM:
            OnEditCopyUniform();
            break;
        case ID_EDIT_PASTE_UNIFORM:
            OnEditPasteUniform();
            break;
        case ID_FILE_EXPORT_PALETTE:
            OnFileExportPalette();
            break;
        case ID_VIEW_OVERVIEW:
            OnViewOverview();
            break;
        case ID_VIEW_FIGURE:
            OnViewFigure();
            break;
        // Undo, redo and the colour visions are not dispatched here: their actions are connected
        // straight to their own handlers.
        default:
            break;
    }
}

// Finds an action by the object name CommandName makes from its id, so an action must bear that
// name to be reached. The result is null when there is none.
QAction* CVantrelDlg::Command(int command) const {
    return findChild<QAction*>(CommandName(command));
}

void CVantrelDlg::OnFileOpen() {
    if (!MayLoadAnotherFile()) return;
    const QString path = prompts_->GetOpenPath(this);
    if (path.isEmpty()) return;
    OpenFile(path);
}

// The watch, the recent files and the save commands are touched only after the file was opened, so
// a failure leaves them as they were. The caller has already asked about unsaved changes.
bool CVantrelDlg::OpenFile(const QString& path) {
    switch (document_->Open(path)) {
        case UniformDocument::OpenResult::CannotOpen:
            prompts_->ShowMessage(this, QString::fromLatin1(UnableToOpen));
            return false;
        case UniformDocument::OpenResult::ReadFailed:
            prompts_->ShowError(this, QString::fromLatin1(ReadError).arg(path));
            return false;
        case UniformDocument::OpenResult::Opened:
            break;
    }
    TookFile(path);
    EnableSaveCommands();
    return true;
}

void CVantrelDlg::OnFileSave() {
    if (!CommitEditedField()) return;
    // Save writes over the file it came from and never creates one.
    const QString path = CurrentPath();
    std::error_code ignored;
    // This overload reports through the error code instead of throwing. A status that could not be
    // read counts as no file, and so ends in the message below.
    const auto target = std::filesystem::status(NativeFileName(path), ignored);
    if (path.isEmpty() || !std::filesystem::exists(target) || std::filesystem::is_directory(target)) {
        prompts_->ShowMessage(this, QString::fromLatin1(UnableToSave));
        return;
    }
    const auto result = document_->SaveTo(path);
    // The watch is renewed so that the window's own write is not taken for another program's
    // change.
    if (result == SafeFileWriter::Result::Written)
        diskWatch_->Watch(path);
    else
        ReportWriteFailure(result, path, QString::fromLatin1(UnableToSave));
}

// Unlike Save, this may create the file, so it makes no test for one. After success TookFile moves
// the watch and the recent files to the new path.
void CVantrelDlg::OnFileSaveAs() {
    if (!CommitEditedField()) return;
    const QString path = prompts_->GetSaveAsPath(this);
    if (path.isEmpty()) return;
    const auto result = document_->SaveTo(path);
    if (result == SafeFileWriter::Result::Written)
        TookFile(path);
    else
        ReportWriteFailure(result, path, QString::fromLatin1(UnableToOpen));
}

// Called only for a result other than Written. The caller chooses the text for a file that could
// not be opened; the other failure is reported as a full disk, with the path.
void CVantrelDlg::ReportWriteFailure(SafeFileWriter::Result result, const QString& path,
                                     const QString& unableToOpen) {
    if (result == SafeFileWriter::Result::OpenFailed)
        prompts_->ShowMessage(this, unableToOpen);
    else
        prompts_->ShowError(this, QString::fromLatin1(DiskFull).arg(path));
}

void CVantrelDlg::OnFileExit() {
    // Posted, so that the menu has closed before the window goes; the question is done()'s.
    QMetaObject::invokeMethod(
        this, [this] { OnSysCommand(SC_CLOSE); }, Qt::QueuedConnection);
}

void CVantrelDlg::OnEditUndo() {
    if (QLineEdit* typed = fields_->FieldWithTypedText()) {
        typed->undo();
        return;
    }
    // The run of nudges is ended before the history moves, so that a later nudge does not join a
    // step from before the undo.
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

void CVantrelDlg::OnEditSetPartColour() {
    // The index is negative when no offset field has the focus, and the first part is taken then.
    // With three channels, index 7 gives part 2.
    const int focused = fields_->IndexOf(QApplication::focusWidget());
    PickPartColour(focused < 0 ? 0 : focused / ColorChannelCount);
}

void CVantrelDlg::PickPartColour(int column) {
    if (!CommitEditedField() || currentEntry_ < 0) return;
    // The dialog runs an event loop of its own, so the entry to change is fixed before it opens.
    const int entry = currentEntry_;
    // The dialog starts from the colour itself, not from the one shown for the chosen vision,
    // since the result is turned back into offsets.
    const Rgb8 stored = SwatchRgb(FieldsPixel(column));
    QColor colour(stored.red, stored.green, stored.blue);
    // Goes from the colour to offsets and back to a pixel, so the preview shows what the offsets
    // can reach and not the exact colour pointed at.
    const auto pixelFor = [column](const QColor& chosen) {
        return SwatchPixel(column,
                           OffsetsForColour(column, chosen.red(), chosen.green(), chosen.blue()));
    };
    const bool chosen = prompts_->GetColour(this, colour, [&](const QColor& pointed) {
        const std::uint16_t pixel = pixelFor(pointed);
        swatchStrip_->SetColour(column, ShownColour(SwatchRgb(pixel), vision_),
                                SwatchDescription(column, pixel));
    });
    // Takes the preview off again. After Cancel nothing else would restore the swatch, and after
    // OK the new offsets bring their own refresh through the document's signals.
    UpdateSwatch(column);
    if (!chosen) return;
    EnableSaveCommands();
    document_->SetPartOffsets(entry, column,
                              OffsetsForColour(column, colour.red(), colour.green(), colour.blue()));
}

void CVantrelDlg::OnEditRevertUniform() {
    if (!CommitEditedField() || currentEntry_ < 0) return;
    // The command is greyed for an unchanged uniform, but the commit just above may have altered
    // the uniform, so the difference is tested again.
    if (document_->UniformDiffers(currentEntry_)) document_->RevertUniform(currentEntry_);
}

void CVantrelDlg::OnEditCopyUniform() {
    if (!CommitEditedField() || currentEntry_ < 0) return;
    // Because the field was committed first, the copied line holds the value just typed.
    QGuiApplication::clipboard()->setText(UniformLine(Table().entries[currentEntry_]));
}

void CVantrelDlg::OnEditPasteUniform() {
    if (!CommitEditedField() || currentEntry_ < 0) return;
    const PastedUniforms pasted = ReadPastedUniforms(QGuiApplication::clipboard()->text());
    // A fault is reported before an empty result is considered, and the document is changed only
    // when neither applies.
    if (!pasted.fault.isEmpty()) {
        prompts_->ShowMessage(this, QString::fromLatin1(PasteFault).arg(pasted.fault));
        return;
    }
    if (pasted.uniforms.empty()) {
        prompts_->ShowMessage(this, QString::fromLatin1(NothingToPaste));
        return;
    }
    EnableSaveCommands();
    document_->PasteUniforms(currentEntry_, pasted.uniforms);
}

// accept(), reject() and closing the window all end here, so this one place guards each way out.
// Returning without the base call keeps the window open.
void CVantrelDlg::done(int result) {
    if (!CommitEditedField()) return;
    if (IsModified() && !prompts_->AskYesNo(this, QString::fromLatin1(ExitQuestion))) return;
    QDialog::done(result);
}

bool CVantrelDlg::CommitEditedField() { return fields_->CommitEdited(); }

void CVantrelDlg::keyPressEvent(QKeyEvent* event) {
    // Without push buttons a dialog does not end on Enter by itself. The index list's open
    // popup and the fields' own handling never pass the keys they use up to here.
    const bool enter = (event->key() == Qt::Key_Return && event->modifiers() == Qt::NoModifier) ||
                       (event->key() == Qt::Key_Enter && event->modifiers() == Qt::KeypadModifier);
    if (enter) {
        // accept() leads to done(), so Enter too commits the field and asks about unsaved changes.
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool CVantrelDlg::eventFilter(QObject* watched, QEvent* event) {
    // Returning true swallows the turn of the wheel, so the list keeps its entry while the focus
    // is elsewhere.
    if (watched == indexList_ && event->type() == QEvent::Wheel && !indexList_->hasFocus())
        return true;
    // In the list, the plain keys copy and paste whole uniforms; in a field they are its own.
    if (watched == indexList_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Paste)) {
            OnCommand(key->matches(QKeySequence::Copy) ? ID_EDIT_COPY_UNIFORM
                                                       : ID_EDIT_PASTE_UNIFORM);
            return true;
        }
    }
    // A context menu event that a control leaves unhandled climbs to its parent, so a right click
    // on a caption opens the system menu as well.
    if (watched == client_ && event->type() == QEvent::ContextMenu) {
        ShowSystemMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void CVantrelDlg::FillIndexList() {
    {
        // The list passes through half-filled states here; blocking its signals keeps them from
        // the outside until the one call at the end.
        const QSignalBlocker blocker(indexList_);
        indexList_->clear();
        for (int entry = 0; entry < Table().entryCount; ++entry)
            indexList_->addItem(QString::number(entry));
        // On an empty list the index stays -1, which the rest of the class reads as no entry.
        indexList_->setCurrentIndex(0);
    }
    // currentEntry_ still holds the former choice in this loop. OnSelchangeIndexList sets it
    // afterwards and marks the fields for the entry now shown.
    for (int entry = 0; entry < indexList_->count(); ++entry) UpdateDifferenceMarks(entry);
    OnSelchangeIndexList();
}

void CVantrelDlg::OnSelchangeIndexList() {
    // Must come first: the calls below compare with currentEntry_ or read it.
    currentEntry_ = indexList_->currentIndex();
    fields_->ShowEntry(Table(), currentEntry_);
    if (currentEntry_ >= 0) UpdateDifferenceMarks(currentEntry_);
    if (overview_) overview_->SetCurrentEntry(currentEntry_);
    UpdateFigure();
    // UpdateDifferenceMarks does this too, but it is skipped when there is no entry, and the
    // commands must be greyed then.
    UpdateEditCommands();
}

// Called when a table has been loaded or an edit is about to be made. A menu without one of the
// commands is allowed for.
void CVantrelDlg::EnableSaveCommands() {
    for (int command : {ID_FILE_SAVE, ID_FILE_SAVE_AS}) {
        if (QAction* action = Command(command)) action->setEnabled(true);
    }
}

bool CVantrelDlg::OnKillfocusOffsetField(int id) {
    // Turns a control id into the field's index: IDC_FIRST_OFFSET_FIELD + 7 is field 7.
    return fields_->Commit(id - IDC_FIRST_OFFSET_FIELD);
}

void CVantrelDlg::OnOffsetCommitted(int column, ColorChannel channel, int value) {
    if (currentEntry_ < 0) return;
    EnableSaveCommands();
    document_->SetOffset(currentEntry_, column, channel, value);
}

void CVantrelDlg::OnOffsetNudged(int column, ColorChannel channel, int delta) {
    if (currentEntry_ < 0) return;
    const int stored = GetPartOffset(Table(), currentEntry_, column, channel);
    // From one below OffsetMax, a delta of 5 stores OffsetMax; the next one changes nothing and
    // returns below, before the document is touched.
    const int nudged = std::clamp(stored + delta, OffsetMin, OffsetMax);
    if (nudged == stored) return;
    EnableSaveCommands();
    document_->NudgeOffset(currentEntry_, column, channel, nudged);
}

// Brings the place of an undone or redone step into view. The entry is switched first, so that the
// field that gets the focus already shows the right uniform.
void CVantrelDlg::OnStepRevisited(int entry, int column, ColorChannel channel) {
    if (entry != currentEntry_) {
        indexList_->setCurrentIndex(entry);
        OnSelchangeIndexList();
    }
    fields_->Field(column, channel)->setFocus(Qt::OtherFocusReason);
}

void CVantrelDlg::OnFocusChanged(QWidget* old, QWidget* now) {
    // Only a move to another control of this window commits: a menu or another window
    // taking the focus does not.
    if (!now || now->window() != this || qobject_cast<QMenuBar*>(now)) return;
    // A run of nudges belongs to one stay in a field; moving on closes it before the typed text is
    // dealt with.
    if (old != now) document_->EndNudges();
    fields_->FocusMoved(old, now);
}

// Reads the texts in the fields and not the table, so a swatch can follow a value that has not
// been committed.
std::uint16_t CVantrelDlg::FieldsPixel(int column) const {
    const auto text = [this, column](ColorChannel channel) {
        return fields_->Field(column, channel)->text().toStdString();
    };
    return SwatchPixel(column, text(ColorChannel::Red), text(ColorChannel::Green),
                       text(ColorChannel::Blue));
}

void CVantrelDlg::UpdateSwatch(int column) {
    const std::uint16_t pixel = FieldsPixel(column);
    swatchStrip_->SetColour(column, ShownColour(SwatchRgb(pixel), vision_),
                            SwatchDescription(column, pixel));
}

void CVantrelDlg::UpdateDifferenceMarks(int entry) {
    // An entry past the end of the list has no row to mark.
    if (entry >= indexList_->count()) return;
    const bool differs = document_->UniformDiffers(entry);
    QFont font = indexList_->font();
    font.setBold(differs);
    // An empty QVariant takes the row's own font away, so the row falls back to the list's font.
    indexList_->setItemData(entry, differs ? QVariant(font) : QVariant(), Qt::FontRole);
    // The fields belong to the current entry, so for another one the list row is all there is to
    // mark.
    if (entry != currentEntry_) return;
    for (int column = 0; column < PartColumnCount; ++column) {
        for (int channel = 0; channel < ColorChannelCount; ++channel) {
            const auto c = static_cast<ColorChannel>(channel);
            fields_->MarkChanged(column, c, document_->OffsetDiffers(entry, column, c));
        }
    }
    UpdateEditCommands();
}

void CVantrelDlg::UpdateEditCommands() {
    const bool hasEntry = currentEntry_ >= 0;
    Command(ID_EDIT_SET_PART_COLOUR)->setEnabled(hasEntry);
    Command(ID_EDIT_COPY_UNIFORM)->setEnabled(hasEntry);
    Command(ID_EDIT_PASTE_UNIFORM)->setEnabled(hasEntry);
    // hasEntry is tested first, so UniformDiffers is not asked about entry -1.
    Command(ID_EDIT_REVERT_UNIFORM)->setEnabled(hasEntry && document_->UniformDiffers(currentEntry_));
}

}  // namespace vantrel
