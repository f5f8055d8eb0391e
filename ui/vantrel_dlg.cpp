#include "vantrel_dlg.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "about_dlg.h"
#include "dialog_template.h"
#include "qt_user_prompts.h"
#include "resource.h"
#include "resources.h"
#include "safe_file_writer.h"
#include "swatch.h"
#include "table_file.h"

namespace vantrel {
namespace {

// The strip must hold all eight swatches whole, whatever the font makes of its dialog units.
constexpr int SwatchStripMinimumWidth = 326;
constexpr int SwatchStripMinimumHeight = 32;

QString PartName(int column) {
    if (column == 0) return QStringLiteral("Unnamed part 1");
    if (column == PartColumnCount - 1) return QStringLiteral("Unnamed part 2");
    return QString::fromLatin1(PartCaptions[column]);
}

QString SystemCommandName(int command) { return QStringLiteral("syscommand%1").arg(command); }

const char* const LoadQuestion =
    "You have unsaved changes which will be lost. Are you sure you want to load a new file?";
const char* const ExitQuestion = "You have unsaved changes. Are you sure you want to exit?";
const char* const UnableToOpen = "Error: Unable to open file.";
const char* const UnableToSave = "Error: Unable to save file.";
const char* const ReadError = "An unknown error occurred while accessing %1.";
const char* const DiskFull = "Disk full while accessing %1.";

QByteArray TableBytes(const UniformTable& table) {
    std::ostringstream output;
    WriteUniformTable(table, output);
    return QByteArray::fromStdString(output.str());
}

}  // namespace

CVantrelDlg::CVantrelDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      icon_(LoadProgramIcon()),
      beep_([] { QApplication::beep(); }),
      qtPrompts_(std::make_unique<QtUserPrompts>()),
      prompts_(qtPrompts_.get()),
      safeWriter_(std::make_unique<SafeFileWriter>()),
      writer_(safeWriter_.get()) {
    const DialogTemplate& dialog = MainDialogTemplate();
    setWindowTitle(QString::fromLatin1(dialog.caption));

    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("clientArea"));
    BuildDialogControls(dialog, client_, icon_);

    QMenuBar* menuBar =
        BuildMenuBar(MainMenuTemplate(), this, [this](int command) { OnCommand(command); });
    menuBar->setObjectName(QStringLiteral("menuBar"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setMenuBar(menuBar);
    layout->addWidget(client_);

    indexList_ = client_->findChild<QComboBox*>(ControlName(IDC_INDEX_LIST));
    for (int i = 0; i < static_cast<int>(offsetFields_.size()); ++i) {
        QLineEdit* field = client_->findChild<QLineEdit*>(ControlName(IDC_FIRST_OFFSET_FIELD + i));
        field->setAccessibleName(
            QStringLiteral("%1 %2 offset")
                .arg(PartName(i / ColorChannelCount),
                     QString::fromLatin1(ChannelNames[i % ColorChannelCount])));
        offsetFields_[i] = field;
    }

    swatchStrip_ = client_->findChild<QWidget*>(ControlName(IDC_SWATCH_STRIP));
    swatchStrip_->resize(qMax(swatchStrip_->width(), SwatchStripMinimumWidth),
                         qMax(swatchStrip_->height(), SwatchStripMinimumHeight));
    // The swatches themselves are painted by the dialog underneath; these transparent children
    // carry each swatch's tooltip and accessible name.
    for (int column = 0; column < PartColumnCount; ++column) {
        const SwatchRectangle rect = SwatchRect(column);
        auto* swatch = new QWidget(swatchStrip_);
        swatch->setObjectName(QStringLiteral("swatch%1").arg(column));
        swatch->setGeometry(rect.left, rect.top, rect.width, rect.height);
        swatches_[column] = swatch;
    }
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

void CVantrelDlg::SetFileWriter(SafeFileWriter& writer) { writer_ = &writer; }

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
        default:
            break;
    }
}

void CVantrelDlg::OnFileOpen() {
    if (!CommitEditedField()) return;
    if (modified_ && !prompts_->AskYesNo(this, QString::fromLatin1(LoadQuestion))) return;
    const QString path = prompts_->GetOpenPath(this);
    if (path.isEmpty()) return;
    OpenFile(path);
}

bool CVantrelDlg::OpenFile(const QString& path) {
    std::ifstream input;
    if (!QFileInfo(path).isDir())
        input.open(QFile::encodeName(path).toStdString(), std::ios::in | std::ios::binary);
    if (!input.is_open()) {
        prompts_->ShowMessage(this, QString::fromLatin1(UnableToOpen));
        return false;
    }
    // A fresh table, so that nothing of the previous file shows through lines of this one
    // that hold fewer values; it replaces the table only once it was read whole.
    UniformTable loaded;
    try {
        ReadUniformTable(input, loaded);
    } catch (const TableFileError&) {
        prompts_->ShowError(this, QString::fromLatin1(ReadError).arg(path));
        return false;
    }
    table_ = loaded;
    currentPath_ = path;
    modified_ = false;
    FillIndexList();
    EnableSaveCommands();
    return true;
}

void CVantrelDlg::OnFileSave() {
    if (!CommitEditedField()) return;
    // Save writes over the file it came from and never creates one.
    const QFileInfo target(currentPath_);
    if (currentPath_.isEmpty() || !target.exists() || target.isDir()) {
        prompts_->ShowMessage(this, QString::fromLatin1(UnableToSave));
        return;
    }
    const auto result = writer_->Write(currentPath_, TableBytes(table_));
    if (result != SafeFileWriter::Result::Written) {
        ReportWriteFailure(result, currentPath_, QString::fromLatin1(UnableToSave));
        return;
    }
    modified_ = false;
}

void CVantrelDlg::OnFileSaveAs() {
    if (!CommitEditedField()) return;
    const QString path = prompts_->GetSaveAsPath(this);
    if (path.isEmpty()) return;
    const auto result = writer_->Write(path, TableBytes(table_));
    if (result != SafeFileWriter::Result::Written) {
        ReportWriteFailure(result, path, QString::fromLatin1(UnableToOpen));
        return;
    }
    currentPath_ = path;
    modified_ = false;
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

void CVantrelDlg::done(int result) {
    if (!CommitEditedField()) return;
    if (modified_ && !prompts_->AskYesNo(this, QString::fromLatin1(ExitQuestion))) return;
    QDialog::done(result);
}

bool CVantrelDlg::CommitEditedField() {
    if (!editedField_) return true;
    const auto field = std::find(offsetFields_.begin(), offsetFields_.end(), editedField_);
    return OnKillfocusOffsetField(IDC_FIRST_OFFSET_FIELD +
                                  static_cast<int>(field - offsetFields_.begin()));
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
    if (watched == client_) {
        if (event->type() == QEvent::Paint) {
            OnPaint();
        } else if (event->type() == QEvent::ContextMenu) {
            ShowSystemMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

QLineEdit* CVantrelDlg::OffsetField(int id) const {
    return offsetFields_[id - IDC_FIRST_OFFSET_FIELD];
}

void CVantrelDlg::FillIndexList() {
    {
        const QSignalBlocker blocker(indexList_);
        indexList_->clear();
        for (int entry = 0; entry < table_.entryCount; ++entry)
            indexList_->addItem(QString::number(entry));
        indexList_->setCurrentIndex(0);
    }
    OnSelchangeIndexList();
}

void CVantrelDlg::OnSelchangeIndexList() {
    currentEntry_ = indexList_->currentIndex();
    const bool hasEntry = currentEntry_ >= 0;
    for (int i = 0; i < static_cast<int>(offsetFields_.size()); ++i) {
        const QString text = hasEntry ? QString::fromStdString(FormatOffsetText(GetPartOffset(
                                            table_, currentEntry_, i / ColorChannelCount,
                                            static_cast<ColorChannel>(i % ColorChannelCount))))
                                      : QString();
        shownTexts_[i] = text;
        offsetFields_[i]->setText(text);
        offsetFields_[i]->setEnabled(hasEntry);
    }
    update();
}

void CVantrelDlg::EnableSaveCommands() {
    for (int command : {ID_FILE_SAVE, ID_FILE_SAVE_AS}) {
        if (auto* action = findChild<QAction*>(CommandName(command))) action->setEnabled(true);
    }
}

bool CVantrelDlg::OnKillfocusOffsetField(int id) {
    const int index = id - IDC_FIRST_OFFSET_FIELD;
    QLineEdit* field = OffsetField(id);
    const QString text = field->text();
    if (text == shownTexts_[index]) return true;

    const std::int32_t value = ParseOffsetText(text.toStdString());
    if (value < OffsetMin || value > OffsetMax) {
        beep_();
        field->setText(shownTexts_[index]);
        // Taking the focus back from inside its own change would recurse; the event loop
        // hands it back once the move has finished.
        QTimer::singleShot(0, field, [this, field] {
            if (indexList_->view()->isVisible()) indexList_->hidePopup();
            field->setFocus(Qt::OtherFocusReason);
        });
        return false;
    }

    const int entry = indexList_->currentIndex();
    if (entry < 0) return true;
    if (!modified_) {
        EnableSaveCommands();
        modified_ = true;
    }
    SetPartOffset(table_, entry, index / ColorChannelCount,
                  static_cast<ColorChannel>(index % ColorChannelCount), value);
    shownTexts_[index] = text;
    update();
    return true;
}

void CVantrelDlg::OnFocusChanged(QWidget* old, QWidget* now) {
    // Only a move to another control of this window commits: a menu or another window
    // taking the focus does not.
    if (!now || now->window() != this || qobject_cast<QMenuBar*>(now)) return;
    const auto isField = [this](QWidget* widget) {
        return std::find(offsetFields_.begin(), offsetFields_.end(), widget) != offsetFields_.end();
    };
    if (old && isField(old) && old != now) {
        editedField_ = static_cast<QLineEdit*>(old);
        CommitEditedField();
    }
    editedField_ = isField(now) ? static_cast<QLineEdit*>(now) : nullptr;
}

void CVantrelDlg::OnPaint() {
    QPainter painter(client_);
    DrawSwatches(painter);
}

void CVantrelDlg::DrawSwatches(QPainter& painter) {
    if (!swatchStrip_) return;
    for (int column = 0; column < PartColumnCount; ++column) {
        const int field = IDC_FIRST_OFFSET_FIELD + ColorChannelCount * column;
        const std::string red = OffsetField(field)->text().toStdString();
        const std::string green = OffsetField(field + 1)->text().toStdString();
        const std::string blue = OffsetField(field + 2)->text().toStdString();
        const std::uint16_t pixel = SwatchPixel(column, red, green, blue);
        const SwatchRectangle rect = SwatchRect(column);
        painter.fillRect(QRect(swatchStrip_->pos() + QPoint(rect.left, rect.top),
                               QSize(rect.width, rect.height)),
                         QColor(ExpandLevel(SwatchRed(pixel)), ExpandLevel(SwatchGreen(pixel)),
                                ExpandLevel(SwatchBlue(pixel))));

        const QString description = QStringLiteral("%1: red %2, green %3, blue %4")
                                        .arg(PartName(column))
                                        .arg(SwatchRed(pixel))
                                        .arg(SwatchGreen(pixel))
                                        .arg(SwatchBlue(pixel));
        if (swatches_[column]->toolTip() != description) {
            swatches_[column]->setToolTip(description);
            swatches_[column]->setAccessibleName(description);
        }
    }
}

}  // namespace vantrel
