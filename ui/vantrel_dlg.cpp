#include "vantrel_dlg.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProxyStyle>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "about_dlg.h"
#include "dialog_template.h"
#include "offset_fields.h"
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

QColor SwatchColour(std::uint16_t pixel) {
    return QColor(ExpandLevel(SwatchRed(pixel)), ExpandLevel(SwatchGreen(pixel)),
                  ExpandLevel(SwatchBlue(pixel)));
}

QString SwatchDescription(int column, std::uint16_t pixel) {
    return QStringLiteral("%1: red %2, green %3, blue %4")
        .arg(PartName(column))
        .arg(SwatchRed(pixel))
        .arg(SwatchGreen(pixel))
        .arg(SwatchBlue(pixel));
}

}  // namespace

CVantrelDlg::CVantrelDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      icon_(LoadProgramIcon()),
      document_(new UniformDocument(this)),
      beep_([] { QApplication::beep(); }),
      qtPrompts_(std::make_unique<QtUserPrompts>()),
      prompts_(qtPrompts_.get()) {
    const DialogTemplate& dialog = MainDialogTemplate();
    setWindowTitle(QString::fromLatin1(dialog.caption));

    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("clientArea"));
    BuildDialogControls(dialog, client_, icon_);

    QMenuBar* menuBar =
        BuildMenuBar(MainMenuTemplate(), this, [this](int command) { OnCommand(command); });
    menuBar->setObjectName(QStringLiteral("menuBar"));
    BuildEditMenu(menuBar->addMenu(tr("&Edit")));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setMenuBar(menuBar);
    layout->addWidget(client_);

    indexList_ = client_->findChild<QComboBox*>(ControlName(IDC_INDEX_LIST));
    auto* listStyle = new DropDownListStyle;
    listStyle->setParent(indexList_);
    indexList_->setStyle(listStyle);

    std::array<QLineEdit*, OffsetFieldCount> fields{};
    for (int i = 0; i < OffsetFieldCount; ++i) {
        QLineEdit* field = client_->findChild<QLineEdit*>(ControlName(IDC_FIRST_OFFSET_FIELD + i));
        field->setAccessibleName(
            QStringLiteral("%1 %2 offset")
                .arg(PartName(i / ColorChannelCount),
                     QString::fromLatin1(ChannelNames[i % ColorChannelCount])));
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

    // The template's owner-drawn control gives the strip its place.
    QWidget* placeholder = client_->findChild<QWidget*>(ControlName(IDC_SWATCH_STRIP));
    swatchStrip_ = new SwatchStrip(client_);
    swatchStrip_->setObjectName(placeholder->objectName());
    swatchStrip_->setGeometry(placeholder->x(), placeholder->y(),
                              qMax(placeholder->width(), SwatchStripMinimumWidth),
                              qMax(placeholder->height(), SwatchStripMinimumHeight));
    delete placeholder;
    swatchStrip_->onDoubleClicked = [this](int column) { PickPartColour(column); };
    // Where the strip outgrows its dialog units, the window widens to keep it whole, with a
    // margin on the right as wide as the one on its left.
    client_->setFixedWidth(
        qMax(client_->width(), swatchStrip_->geometry().right() + 1 + swatchStrip_->x()));

    client_->installEventFilter(this);
    // The wheel belongs to the control that has the focus: turned over the list while a value
    // is being typed elsewhere, it would show another entry over that value.
    indexList_->setFocusPolicy(Qt::StrongFocus);
    indexList_->installEventFilter(this);
    connect(indexList_, &QComboBox::activated, this, [this] { OnSelchangeIndexList(); });
    connect(qApp, &QApplication::focusChanged, this, &CVantrelDlg::OnFocusChanged);

    connect(document_, &UniformDocument::offsetChanged, this,
            [this](int entry, int column, ColorChannel channel) {
                if (entry != currentEntry_) return;
                fields_->ShowOffset(column, channel,
                                    GetPartOffset(document_->Table(), entry, column, channel));
            });
    connect(document_, &UniformDocument::uniformChanged, this,
            [this](int entry) { UpdateDifferenceMarks(entry); });
    connect(document_, &UniformDocument::savedTableChanged, this, [this] {
        for (int entry = 0; entry < indexList_->count(); ++entry) UpdateDifferenceMarks(entry);
    });
    connect(document_, &UniformDocument::tableReset, this, [this] { FillIndexList(); });
    connect(document_, &UniformDocument::stepRevisited, this, &CVantrelDlg::OnStepRevisited);

    OnInitDialog();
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

void CVantrelDlg::OnInitDialog() {
    systemMenu_ = new QMenu(this);
    systemMenu_->setObjectName(QStringLiteral("systemMenu"));
    QAction* close = systemMenu_->addAction(tr("&Close"));
    close->setObjectName(SystemCommandName(SC_CLOSE));
    close->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
    addAction(close);
    connect(close, &QAction::triggered, this, [this] { OnSysCommand(SC_CLOSE); });
    const QString aboutText = LoadResourceString(IDS_ABOUTBOX);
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
}

void CVantrelDlg::ShowSystemMenu(const QPoint& globalPosition) {
    systemMenu_->popup(globalPosition);
}

void CVantrelDlg::OnSysCommand(int command) {
    if ((command & 0xFFF0) == IDM_ABOUTBOX) {
        CAboutDlg about(this);
        about.exec();
    } else if (command == SC_CLOSE) {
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
        default:
            break;
    }
}

QAction* CVantrelDlg::Command(int command) const {
    return findChild<QAction*>(CommandName(command));
}

void CVantrelDlg::OnFileOpen() {
    if (!CommitEditedField()) return;
    if (IsModified() && !prompts_->AskYesNo(this, QString::fromLatin1(LoadQuestion))) return;
    const QString path = prompts_->GetOpenPath(this);
    if (path.isEmpty()) return;
    OpenFile(path);
}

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
    EnableSaveCommands();
    return true;
}

void CVantrelDlg::OnFileSave() {
    if (!CommitEditedField()) return;
    // Save writes over the file it came from and never creates one.
    const QString path = CurrentPath();
    const QFileInfo target(path);
    if (path.isEmpty() || !target.exists() || target.isDir()) {
        prompts_->ShowMessage(this, QString::fromLatin1(UnableToSave));
        return;
    }
    const auto result = document_->SaveTo(path);
    if (result != SafeFileWriter::Result::Written)
        ReportWriteFailure(result, path, QString::fromLatin1(UnableToSave));
}

void CVantrelDlg::OnFileSaveAs() {
    if (!CommitEditedField()) return;
    const QString path = prompts_->GetSaveAsPath(this);
    if (path.isEmpty()) return;
    const auto result = document_->SaveTo(path);
    if (result != SafeFileWriter::Result::Written)
        ReportWriteFailure(result, path, QString::fromLatin1(UnableToOpen));
}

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
    const int focused = fields_->IndexOf(QApplication::focusWidget());
    PickPartColour(focused < 0 ? 0 : focused / ColorChannelCount);
}

void CVantrelDlg::PickPartColour(int column) {
    if (!CommitEditedField() || currentEntry_ < 0) return;
    const int entry = currentEntry_;
    QColor colour = swatchStrip_->Colour(column);
    const auto pixelFor = [column](const QColor& chosen) {
        return SwatchPixel(column,
                           OffsetsForColour(column, chosen.red(), chosen.green(), chosen.blue()));
    };
    const bool chosen = prompts_->GetColour(this, colour, [&](const QColor& pointed) {
        const std::uint16_t pixel = pixelFor(pointed);
        swatchStrip_->SetColour(column, SwatchColour(pixel), SwatchDescription(column, pixel));
    });
    UpdateSwatch(column);
    if (!chosen) return;
    EnableSaveCommands();
    document_->SetPartOffsets(entry, column,
                              OffsetsForColour(column, colour.red(), colour.green(), colour.blue()));
}

void CVantrelDlg::OnEditRevertUniform() {
    if (!CommitEditedField() || currentEntry_ < 0) return;
    if (document_->UniformDiffers(currentEntry_)) document_->RevertUniform(currentEntry_);
}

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
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool CVantrelDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == indexList_ && event->type() == QEvent::Wheel && !indexList_->hasFocus())
        return true;
    if (watched == client_ && event->type() == QEvent::ContextMenu) {
        ShowSystemMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void CVantrelDlg::FillIndexList() {
    {
        const QSignalBlocker blocker(indexList_);
        indexList_->clear();
        for (int entry = 0; entry < Table().entryCount; ++entry)
            indexList_->addItem(QString::number(entry));
        indexList_->setCurrentIndex(0);
    }
    for (int entry = 0; entry < indexList_->count(); ++entry) UpdateDifferenceMarks(entry);
    OnSelchangeIndexList();
}

void CVantrelDlg::OnSelchangeIndexList() {
    currentEntry_ = indexList_->currentIndex();
    fields_->ShowEntry(Table(), currentEntry_);
    if (currentEntry_ >= 0) UpdateDifferenceMarks(currentEntry_);
    UpdateEditCommands();
}

void CVantrelDlg::EnableSaveCommands() {
    for (int command : {ID_FILE_SAVE, ID_FILE_SAVE_AS}) {
        if (QAction* action = Command(command)) action->setEnabled(true);
    }
}

bool CVantrelDlg::OnKillfocusOffsetField(int id) {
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
    const int nudged = std::clamp(stored + delta, OffsetMin, OffsetMax);
    if (nudged == stored) return;
    EnableSaveCommands();
    document_->NudgeOffset(currentEntry_, column, channel, nudged);
}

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
    if (old != now) document_->EndNudges();
    fields_->FocusMoved(old, now);
}

void CVantrelDlg::UpdateSwatch(int column) {
    const auto text = [this, column](ColorChannel channel) {
        return fields_->Field(column, channel)->text().toStdString();
    };
    const std::uint16_t pixel = SwatchPixel(column, text(ColorChannel::Red),
                                            text(ColorChannel::Green), text(ColorChannel::Blue));
    swatchStrip_->SetColour(column, SwatchColour(pixel), SwatchDescription(column, pixel));
}

void CVantrelDlg::UpdateDifferenceMarks(int entry) {
    if (entry >= indexList_->count()) return;
    const bool differs = document_->UniformDiffers(entry);
    QFont font = indexList_->font();
    font.setBold(differs);
    indexList_->setItemData(entry, differs ? QVariant(font) : QVariant(), Qt::FontRole);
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
    Command(ID_EDIT_REVERT_UNIFORM)->setEnabled(hasEntry && document_->UniformDiffers(currentEntry_));
}

}  // namespace vantrel
