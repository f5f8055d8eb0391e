// SPDX-License-Identifier: MIT
// The editor's built-in resources: dialog templates, menu, strings and icon.

#include "resources/resources.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QResource>

#include "platform/editor_style.h"
#include "resources/resource.h"

// Resources of a static library are registered by name, from outside any namespace.
static void RegisterIconResources() { Q_INIT_RESOURCE(vantrel); }

namespace vantrel {

const DialogTemplate& MainDialogTemplate() {
    static const DialogTemplate dialog{
        IDD_VANTREL_DIALOG,
        QT_TRANSLATE_NOOP("DialogTemplate", "Brannock -- Uniform Color Editor"),
        "Courier New",
        8,
        233,
        131,
        [] {
            std::vector<DialogItem> items = {
                {IDC_INDEX_LIST, ControlKind::ComboBox, "", 54, 12, 48, 92, TabStop},
                {IDC_STATIC, ControlKind::Label, QT_TRANSLATE_NOOP("DialogTemplate", "Uni I&ndex:"),
                 9, 14, 41, 11, AlignRight},
                {IDC_CAPTION_COLUMN0, ControlKind::Label, "----", 21, 54, 13, 8, NoStyle},
                {IDC_CAPTION_BODY, ControlKind::Label, QT_TRANSLATE_NOOP("DialogTemplate", "Body"),
                 45, 54, 17, 8, NoStyle},
                {IDC_CAPTION_HEAD, ControlKind::Label, QT_TRANSLATE_NOOP("DialogTemplate", "Head"),
                 93, 54, 16, 8, NoStyle},
                {IDC_CAPTION_LEGS, ControlKind::Label, QT_TRANSLATE_NOOP("DialogTemplate", "Legs"),
                 69, 54, 16, 8, NoStyle},
                {IDC_CAPTION_BELT, ControlKind::Label, QT_TRANSLATE_NOOP("DialogTemplate", "Belt"),
                 119, 54, 20, 8, NoStyle},
                {IDC_CAPTION_BOOT, ControlKind::Label, QT_TRANSLATE_NOOP("DialogTemplate", "Boot"),
                 141, 54, 17, 8, NoStyle},
                {IDC_CAPTION_WEAP, ControlKind::Label, QT_TRANSLATE_NOOP("DialogTemplate", "Weap"),
                 165, 54, 16, 8, NoStyle},
                {IDC_CAPTION_COLUMN7, ControlKind::Label, "----", 189, 54, 12, 8, NoStyle},
                {IDC_STATIC, ControlKind::Label, QT_TRANSLATE_NOOP("DialogTemplate", "R"), 7, 67, 8,
                 8, NoStyle},
                {IDC_STATIC, ControlKind::Label, QT_TRANSLATE_NOOP("DialogTemplate", "G"), 7, 85, 8,
                 8, NoStyle},
                {IDC_STATIC, ControlKind::Label, QT_TRANSLATE_NOOP("DialogTemplate", "B"), 7, 103,
                 8, 8, NoStyle},
            };
            for (int id = IDC_FIRST_OFFSET_FIELD; id <= IDC_LAST_OFFSET_FIELD; ++id) {
                const int column = (id - IDC_FIRST_OFFSET_FIELD) / 3;
                const int row = (id - IDC_FIRST_OFFSET_FIELD) % 3;
                items.push_back(
                    {id, ControlKind::Edit, "", 21 + 24 * column, 66 + 18 * row, 18, 12, TabStop});
            }
            items.push_back(
                {IDC_SWATCH_STRIP, ControlKind::OwnerDraw, "", 21, 30, 191, 19, NoStyle});
            return items;
        }(),
    };
    return dialog;
}

const DialogTemplate& AboutDialogTemplate() {
    static const DialogTemplate dialog{
        IDD_ABOUTBOX,
        QT_TRANSLATE_NOOP("DialogTemplate", "About Vantrel"),
        "MS Shell Dlg",
        8,
        235,
        55,
        {
            {IDC_STATIC, ControlKind::Icon, "", 11, 17, 20, 20, NoStyle},
            {IDC_STATIC, ControlKind::Label,
             QT_TRANSLATE_NOOP("DialogTemplate", "Vantrel Version 1.0"), 40, 10, 119, 8, NoPrefix},
            {IDC_STATIC, ControlKind::Label,
             QT_TRANSLATE_NOOP("DialogTemplate", "Uniform colour table editor"), 40, 25, 119, 8,
             NoStyle},
            {IDC_STATIC, ControlKind::Label,
             QT_TRANSLATE_NOOP("DialogTemplate", "Released under the MIT License"), 40, 38, 119, 8,
             NoStyle},
            {IDOK, ControlKind::PushButton, QT_TRANSLATE_NOOP("DialogTemplate", "OK"), 178, 7, 50,
             16, DefaultButton | TabStop},
        },
    };
    return dialog;
}

QString LoadResourceString(int id) {
    switch (id) {
        case IDS_ABOUTBOX:
            return QCoreApplication::translate("StringTable", "&About Vantrel...");
        default:
            return QString();
    }
}

// Raw pixels, not PNG files: reading an image file looks through every image-format plugin for
// its reader, which would cost start-up that time before the first frame.
QIcon LoadProgramIcon() {
    RegisterIconResources();
    QIcon icon;
    for (int size : {16, 32, 48}) {
        const QResource pixels(QStringLiteral(":/icons/vantrel-%1.rgba").arg(size));
        const QByteArray bytes = pixels.uncompressedData();
        if (bytes.size() != qsizetype{size} * size * 4) continue;
        const QImage image(reinterpret_cast<const uchar*>(bytes.constData()), size, size,
                           QImage::Format_RGBA8888);
        icon.addPixmap(QPixmap::fromImage(image.copy()));
    }
    return icon;
}

QIcon ProgramIcon() {
    const QIcon application = QGuiApplication::windowIcon();
    return application.isNull() ? DeferredIcon(LoadProgramIcon) : application;
}

}  // namespace vantrel
