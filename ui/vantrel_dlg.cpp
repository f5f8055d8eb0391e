#include "vantrel_dlg.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>
#include <string>

#include "about_dlg.h"
#include "dialog_template.h"
#include "resource.h"
#include "resources.h"
#include "swatch.h"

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

}  // namespace

CVantrelDlg::CVantrelDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      icon_(LoadProgramIcon()),
      beep_([] { QApplication::beep(); }) {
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
    const int rightMargin =
        client_->width() - swatchStrip_->x() -
        MapDialogRect(QRect(0, 0, 191, 19), BaseUnitsOf(client_->font())).width();
    client_->setFixedWidth(
        qMax(client_->width(), swatchStrip_->geometry().right() + 1 + qMax(0, rightMargin)));

    client_->installEventFilter(this);
    connect(indexList_, &QComboBox::activated, this, [this] { OnSelchangeIndexList(); });
    connect(qApp, &QApplication::focusChanged, this, &CVantrelDlg::OnFocusChanged);

    OnInitDialog();
}

void CVantrelDlg::SetBeep(std::function<void()> beep) { beep_ = std::move(beep); }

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
        case ID_FILE_EXIT:
            OnFileExit();
            break;
        default:
            break;
    }
}

void CVantrelDlg::OnFileExit() {
    // Posted, so that the menu has closed before the window goes.
    QMetaObject::invokeMethod(
        this, [this] { OnSysCommand(SC_CLOSE); }, Qt::QueuedConnection);
}

void CVantrelDlg::done(int result) { QDialog::done(result); }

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
    if (!old || !now || now->window() != this || qobject_cast<QMenuBar*>(now)) return;
    for (int i = 0; i < static_cast<int>(offsetFields_.size()); ++i) {
        if (offsetFields_[i] == old) {
            OnKillfocusOffsetField(IDC_FIRST_OFFSET_FIELD + i);
            return;
        }
    }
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
