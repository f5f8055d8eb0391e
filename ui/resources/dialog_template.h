// SPDX-License-Identifier: MIT
// Dialogs built from templates in dialog units, as the original lays them out.

#pragma once

#include <QFont>
#include <QIcon>
#include <QRect>
#include <QString>
#include <functional>
#include <vector>

class QWidget;

namespace vantrel {

enum class ControlKind { ComboBox, Label, Edit, Icon, PushButton, OwnerDraw };

enum ControlStyle : unsigned {
    NoStyle = 0,
    TabStop = 1u << 0,
    AlignRight = 1u << 1,
    NoPrefix = 1u << 2,  // an ampersand is shown as it is, not as a mnemonic
    DefaultButton = 1u << 3,
};

// One control of a dialog template; position and size in dialog units. The name is the control's
// object name, by which the program and its tests find it; static text has none.
struct DialogItem {
    QString name;
    ControlKind kind;
    const char* text;
    int x;
    int y;
    int width;
    int height;
    unsigned style;
};

struct DialogTemplate {
    const char* caption;
    const char* fontFace;  // "MS Shell Dlg" stands for the system's dialog font
    int pointSize;
    int width;  // client area, in dialog units
    int height;
    std::vector<DialogItem> items;  // template order: z-order and tab order
};

// Pixels per four horizontal and per eight vertical dialog units.
struct DialogBaseUnits {
    int x;
    int y;
};

QFont TemplateFont(const DialogTemplate& dialog);

// The average width of the 52 Latin letters, rounded, and the font's height.
DialogBaseUnits BaseUnitsOf(const QFont& font);

QRect MapDialogRect(const QRect& dialogUnits, DialogBaseUnits units);

// A template's text (a caption, a control's text) in the user's language.
QString TemplateText(const char* text);

// Makes the control an owner-drawn item stands for.
using OwnerDrawnControl = std::function<QWidget*(QWidget* client)>;

// Creates the template's controls as children of client, in template order, in the template's
// font, and gives client the template's size. A label's mnemonic moves the focus to the next
// tab stop after it in template order. icon is what icon controls show; ownerDrawn makes the
// owner-drawn controls, plain widgets where it is unset.
void BuildDialogControls(const DialogTemplate& dialog, QWidget* client, const QIcon& icon,
                         const OwnerDrawnControl& ownerDrawn = {});

}  // namespace vantrel
