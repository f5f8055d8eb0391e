// SPDX-License-Identifier: MIT
// The questions, messages and file dialogs as Qt's own boxes show them.

#include "platform/qt_user_prompts.h"

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QProxyStyle>
#include <QPushButton>

#include "palette_file.h"

namespace vantrel {
namespace {

const QString DefaultSuffix = QStringLiteral("txt");
const QString InitialFileName = QStringLiteral("UniformColor.txt");

// A kind of file the palette dialogs offer, as "GIMP Palette (*.gpl)".
struct FileType {
    QString name;
    QString suffix;
};

// The palette formats in the order the Export dialog lists them; the first is the default.
QList<FileType> PaletteFileTypes() {
    QList<FileType> types;
    for (const PaletteFormatInfo& format : PaletteFormats()) {
        types.push_back({QApplication::translate("PaletteFormat", format.name),
                         QString::fromLatin1(format.suffix).mid(1)});
    }
    return types;
}

FileType PngFileType() {
    return {QApplication::translate("vantrel::QtUserPrompts", "PNG Image"), QStringLiteral("png")};
}

QString FileTypeFilter(const FileType& type) {
    return QStringLiteral("%1 (*.%2)").arg(type.name, type.suffix);
}

// Affirmative button first, whatever order the desktop prefers for dialog buttons.
class AffirmativeFirstStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_DialogButtonLayout) return QDialogButtonBox::WinLayout;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

int RunMessageBox(QWidget* owner, QMessageBox::Icon icon, const QString& text,
                  QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton) {
    AffirmativeFirstStyle buttonOrder;
    QMessageBox box(icon, QApplication::applicationName(), text, buttons, owner);
    box.setDefaultButton(defaultButton);
    if (auto* buttonBox = box.findChild<QDialogButtonBox*>()) buttonBox->setStyle(&buttonOrder);
    return box.exec();
}

// A name typed without an extension that names no file is tried with the default extension,
// so that a file without an extension, which "All Files" lists, can still be opened. Qt grays
// the Open button for a name that names no file; such a name keeps it enabled.
class OpenFileDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    // Once the dialog has its buttons.
    void KeepOpenButtonForNamesWithoutExtension() {
        auto* buttons = findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        openButton_ = buttons ? buttons->button(QDialogButtonBox::Open) : nullptr;
        if (!openButton_) return;
        openButton_->installEventFilter(this);
        // Qt grays the button again on each change of the name, also when it already was gray,
        // which is no change of its state; connected after Qt's own, this comes last.
        if (auto* name = findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            connect(name, &QLineEdit::textChanged, this, [this] { KeepOpenButton(); });
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == openButton_ && event->type() == QEvent::EnabledChange) KeepOpenButton();
        return QFileDialog::eventFilter(watched, event);
    }

    void accept() override {
        const QString withSuffix = WithDefaultSuffix();
        // selectFile leaves alone a name field that has the focus.
        auto* name = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!withSuffix.isEmpty() && name) name->setText(withSuffix);
        QFileDialog::accept();
    }

private:
    void KeepOpenButton() {
        if (!openButton_->isEnabled() && !WithDefaultSuffix().isEmpty())
            openButton_->setEnabled(true);
    }

    // The one typed name with the default extension, where only that names a file.
    QString WithDefaultSuffix() const {
        const QStringList files = selectedFiles();
        if (files.size() != 1) return QString();
        const QFileInfo typed(files.first());
        const QString withSuffix = files.first() + '.' + DefaultSuffix;
        if (typed.exists() || typed.fileName().contains('.') || !QFileInfo(withSuffix).isFile())
            return QString();
        return withSuffix;
    }

    QPushButton* openButton_ = nullptr;
};

QString AllFilesFilter() {
    return QApplication::translate("vantrel::QtUserPrompts", "All Files (*)");
}

void PrepareFileDialog(QFileDialog& dialog) {
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // "*.*" would hide every file without a dot on this system; the entry keeps its name and
    // lists everything.
    dialog.setNameFilters({QApplication::translate("vantrel::QtUserPrompts", "Text Files (*.txt)"),
                           AllFilesFilter()});
    if (auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo")))
        types->setItemText(1, QApplication::translate("vantrel::QtUserPrompts", "All Files (*.*)"));
    dialog.selectNameFilter(dialog.nameFilters().first());
    dialog.selectFile(InitialFileName);
}

QString ChosenPath(QFileDialog& dialog) {
    if (dialog.exec() != QDialog::Accepted) return QString();
    const QStringList files = dialog.selectedFiles();
    return files.isEmpty() ? QString() : QFileInfo(files.first()).absoluteFilePath();
}

// One existing table file, as Open takes it; an empty caption keeps the dialog's own.
QString ChosenTable(QWidget* owner, const QString& caption) {
    OpenFileDialog dialog(owner);
    PrepareFileDialog(dialog);
    if (!caption.isEmpty()) dialog.setWindowTitle(caption);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.KeepOpenButtonForNamesWithoutExtension();
    return ChosenPath(dialog);
}

}  // namespace

bool QtUserPrompts::AskYesNo(QWidget* owner, const QString& question) {
    return RunMessageBox(owner, QMessageBox::NoIcon, question, QMessageBox::Yes | QMessageBox::No,
                         QMessageBox::Yes) == QMessageBox::Yes;
}

bool QtUserPrompts::AskDiscardEdits(QWidget* owner, const QString& question) {
    return RunMessageBox(owner, QMessageBox::NoIcon, question, QMessageBox::Yes | QMessageBox::No,
                         QMessageBox::No) == QMessageBox::Yes;
}

RecoveryAnswer QtUserPrompts::AskRecover(QWidget* owner, const QString& question) {
    AffirmativeFirstStyle buttonOrder;
    QMessageBox box(QMessageBox::Question, QApplication::applicationName(), question,
                    QMessageBox::NoButton, owner);
    QPushButton* recover = box.addButton(QMessageBox::tr("&Recover"), QMessageBox::AcceptRole);
    QPushButton* discard = box.addButton(QMessageBox::tr("&Discard"), QMessageBox::DestructiveRole);
    QPushButton* later = box.addButton(QMessageBox::tr("&Later"), QMessageBox::RejectRole);
    recover->setObjectName(QStringLiteral("recoverButton"));
    discard->setObjectName(QStringLiteral("discardButton"));
    later->setObjectName(QStringLiteral("laterButton"));
    box.setDefaultButton(recover);
    box.setEscapeButton(later);
    if (auto* buttonBox = box.findChild<QDialogButtonBox*>()) buttonBox->setStyle(&buttonOrder);
    box.exec();
    if (box.clickedButton() == recover) return RecoveryAnswer::Recover;
    if (box.clickedButton() == discard) return RecoveryAnswer::Discard;
    return RecoveryAnswer::Later;
}

void QtUserPrompts::ShowMessage(QWidget* owner, const QString& message) {
    RunMessageBox(owner, QMessageBox::NoIcon, message, QMessageBox::Ok, QMessageBox::Ok);
}

void QtUserPrompts::ShowError(QWidget* owner, const QString& message) {
    RunMessageBox(owner, QMessageBox::Critical, message, QMessageBox::Ok, QMessageBox::Ok);
}

QString QtUserPrompts::GetOpenPath(QWidget* owner) { return ChosenTable(owner, QString()); }

QString QtUserPrompts::GetSaveAsPath(QWidget* owner) {
    QFileDialog dialog(owner);
    PrepareFileDialog(dialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(DefaultSuffix);
    return ChosenPath(dialog);
}

QString QtUserPrompts::GetExportPath(QWidget* owner) {
    QFileDialog dialog(owner);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setWindowTitle(QApplication::translate("vantrel::QtUserPrompts", "Export Palette"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    QList<FileType> types = PaletteFileTypes();
    types << PngFileType();
    QStringList filters;
    for (const FileType& type : types) filters << FileTypeFilter(type);
    dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(types.front().suffix);
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog, filters, types](const QString& filter) {
                         const qsizetype chosen = filters.indexOf(filter);
                         if (chosen >= 0) dialog.setDefaultSuffix(types[chosen].suffix);
                     });
    dialog.selectFile(QStringLiteral("UniformColor.gpl"));
    return ChosenPath(dialog);
}

QString QtUserPrompts::GetImportPath(QWidget* owner) {
    QFileDialog dialog(owner);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setWindowTitle(QApplication::translate("vantrel::QtUserPrompts", "Import Palette"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    QStringList patterns;
    QStringList filters;
    for (const FileType& type : PaletteFileTypes()) {
        patterns << QStringLiteral("*.%1").arg(type.suffix);
        filters << FileTypeFilter(type);
    }
    filters.prepend(
        QApplication::translate("vantrel::QtUserPrompts", "Palettes (%1)").arg(patterns.join(' ')));
    filters << AllFilesFilter();
    dialog.setNameFilters(filters);
    return ChosenPath(dialog);
}

QString QtUserPrompts::GetTablePath(QWidget* owner, const QString& caption) {
    return ChosenTable(owner, caption);
}

QStringList QtUserPrompts::GetTablePaths(QWidget* owner, const QString& caption) {
    QFileDialog dialog(owner);
    PrepareFileDialog(dialog);
    dialog.setWindowTitle(caption);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    if (dialog.exec() != QDialog::Accepted) return {};
    QStringList paths;
    for (const QString& file : dialog.selectedFiles()) paths << QFileInfo(file).absoluteFilePath();
    return paths;
}

bool QtUserPrompts::GetColor(QWidget* owner, QColor& color,
                             const std::function<void(const QColor&)>& preview) {
    QColorDialog dialog(color, owner);
    dialog.setObjectName(QStringLiteral("colourDialog"));
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    QObject::connect(&dialog, &QColorDialog::currentColorChanged, &dialog, preview);
    if (dialog.exec() != QDialog::Accepted) return false;
    color = dialog.selectedColor();
    return true;
}

}  // namespace vantrel
