// SPDX-License-Identifier: MIT
// The editor's built-in resources: dialog templates, menu, strings and icon.

#include "resources/resources.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QResource>

#include "platform/editor_style.h"

// Resources of a static library are registered by name, from outside any namespace.
static void RegisterIconResources() { Q_INIT_RESOURCE(vantrel); }

namespace vantrel {

// The channel's value indexes the array, so it must be 0 to 2; column 2 with value 1 gives
// "offset.2.green". BuildDialogControls sets the result as the field's object name, so code that
// looks a field up must use the same form.
QString OffsetFieldName(int column, ColorChannel channel) {
    static const char* const channels[] = {"red", "green", "blue"};
    return QStringLiteral("offset.%1.%2").arg(column).arg(channels[static_cast<int>(channel)]);
}

QString PartCaptionName(int column) { return QStringLiteral("caption.%1").arg(column); }

// Built on the first call and kept for the rest of the program, so the reference stays valid. The
// texts are only marked for translation here; TemplateText translates them when the controls are
// made, which leaves the template independent of the language.
const DialogTemplate& MainDialogTemplate() {
    static const DialogTemplate dialog{
        QT_TRANSLATE_NOOP("DialogTemplate", "Brannock -- Uniform Color Editor"),
        "Courier New",
        8,
        233,
        131,
        [] {
            // Captions share one line and height; only the column, left edge and width vary.
            const auto caption = [](int column, int x, int width) {
                return DialogItem{PartCaptionName(column),
                                  ControlKind::Label,
                                  Parts[column].caption,
                                  x,
                                  54,
                                  width,
                                  8,
                                  NoStyle};
            };
            // The order here is the order of creation, and so decides stacking, tab order and
            // which tab stop a label's mnemonic reaches. Captions are no tab stops, so column 3
            // standing before column 2 does not affect the keyboard; their x values place them on
            // screen.
            std::vector<DialogItem> items = {
                {QStringLiteral("indexList"), ControlKind::ComboBox, "", 54, 12, 48, 92, TabStop},
                {{},
                 ControlKind::Label,
                 QT_TRANSLATE_NOOP("DialogTemplate", "Uni I&ndex:"),
                 9,
                 14,
                 41,
                 11,
                 AlignRight},
                caption(0, 21, 13),
                caption(1, 45, 17),
                caption(3, 93, 16),
                caption(2, 69, 16),
                caption(4, 119, 20),
                caption(5, 141, 17),
                caption(6, 165, 16),
                caption(7, 189, 12),
                {{},
                 ControlKind::Label,
                 QT_TRANSLATE_NOOP("DialogTemplate", "R"),
                 7,
                 67,
                 8,
                 8,
                 NoStyle},
                {{},
                 ControlKind::Label,
                 QT_TRANSLATE_NOOP("DialogTemplate", "G"),
                 7,
                 85,
                 8,
                 8,
                 NoStyle},
                {{},
                 ControlKind::Label,
                 QT_TRANSLATE_NOOP("DialogTemplate", "B"),
                 7,
                 103,
                 8,
                 8,
                 NoStyle},
            };
            // Columns form the outer loop, so Tab runs down the channels of one column before it
            // enters the next. Column 2, row 1 lies at x 21 + 48 = 69, under that column's
            // caption, and y 66 + 18 = 84, one unit above its row letter at 85.
            for (int column = 0; column < PartColumnCount; ++column) {
                for (int row = 0; row < ColorChannelCount; ++row) {
                    items.push_back({OffsetFieldName(column, static_cast<ColorChannel>(row)),
                                     ControlKind::Edit, "", 21 + 24 * column, 66 + 18 * row, 18, 12,
                                     TabStop});
                }
            }
            // Made by the callback given to BuildDialogControls, or a plain widget without one. It
            // is no tab stop, so it gets no keyboard focus.
            items.push_back({QStringLiteral("swatchStrip"), ControlKind::OwnerDraw, "", 21, 30, 191,
                             19, NoStyle});
            return items;
        }(),
    };
    return dialog;
}

// Also built once and kept. The icon's 20 by 20 units do not set its size: BuildDialogControls
// gives icon controls 32 by 32 pixels and uses only the position. OK is the sole tab stop and the
// default button, so Enter presses it.
const DialogTemplate& AboutDialogTemplate() {
    static const DialogTemplate dialog{
        QT_TRANSLATE_NOOP("DialogTemplate", "About Vantrel"),
        "MS Shell Dlg",
        8,
        235,
        55,
        {
            {{}, ControlKind::Icon, "", 11, 17, 20, 20, NoStyle},
            {{},
             ControlKind::Label,
             QT_TRANSLATE_NOOP("DialogTemplate", "Vantrel Version 1.0"),
             40,
             10,
             119,
             8,
             NoPrefix},
            {{},
             ControlKind::Label,
             QT_TRANSLATE_NOOP("DialogTemplate", "Uniform colour table editor"),
             40,
             25,
             119,
             8,
             NoStyle},
            {{},
             ControlKind::Label,
             QT_TRANSLATE_NOOP("DialogTemplate", "Released under the MIT License"),
             40,
             38,
             119,
             8,
             NoStyle},
            {QStringLiteral("ok"), ControlKind::PushButton,
             QT_TRANSLATE_NOOP("DialogTemplate", "OK"), 178, 7, 50, 16, DefaultButton | TabStop},
        },
    };
    return dialog;
}

// Translated anew at each call, under a context of its own, so translations for "DialogTemplate"
// do not apply. The ampersand marks the mnemonic.
QString AboutCommandText() {
    return QCoreApplication::translate("StringTable", "&About Vantrel...");
}

// Raw pixels, not PNG files: reading an image file looks through every image-format plugin for
// its reader, which would cost start-up that time before the first frame.
QIcon LoadProgramIcon() {
    // Has to come before the first lookup below, since the paths are found only once the resources
    // are registered.
    RegisterIconResources();
    QIcon icon;
    for (int size : {16, 32, 48}) {
        const QResource pixels(QStringLiteral(":/icons/vantrel-%1.rgba").arg(size));
        const QByteArray bytes = pixels.uncompressedData();
        // A missing resource gives no bytes, and QImage does not check the length of the buffer it
        // is given. Four bytes a pixel make 1024 for size 16 and 9216 for size 48; any other
        // length skips that size, and if all are skipped the icon stays null.
        if (bytes.size() != qsizetype{size} * size * 4) continue;
        // Wraps the bytes without copying them; rows of four-byte pixels need no padding, so no
        // line length is passed.
        const QImage image(reinterpret_cast<const uchar*>(bytes.constData()), size, size,
                           QImage::Format_RGBA8888);
        // The deep copy frees the image from bytes, which ends with this pass of the loop.
        icon.addPixmap(QPixmap::fromImage(image.copy()));
    }
    return icon;
}

// An icon already set on the application wins. Otherwise DeferredIcon receives the loading
// function itself, not a loaded icon.
QIcon ProgramIcon() {
    const QIcon application = QGuiApplication::windowIcon();
    return application.isNull() ? DeferredIcon(LoadProgramIcon) : application;
}

}  // namespace vantrel
