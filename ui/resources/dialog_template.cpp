// SPDX-License-Identifier: MIT
// Dialogs built from templates in dialog units, as the original lays them out.

#include "resources/dialog_template.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

namespace vantrel {

QString TemplateText(const char* text) {
    return text && *text ? QCoreApplication::translate("DialogTemplate", text) : QString();
}
namespace {

// Integer a * b / c, rounded to the nearest.
int MulDiv(int a, int b, int c) {
    const long long product = static_cast<long long>(a) * b;
    return static_cast<int>((product >= 0 ? product + c / 2 : product - c / 2) / c);
}

class DropDownListStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_ComboBox_Popup) return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// A template's list drops down below its box with as many rows as the template allows, where the
// style would cover the screen with a menu-like popup. It takes that style when it first drops
// down: a new style makes the box build its list at once, which would cost start-up that time
// before the first frame.
class DropDownList : public QComboBox {
public:
    using QComboBox::QComboBox;

    void showPopup() override {
        if (!dropDownStyle_) {
            dropDownStyle_ = new DropDownListStyle;
            dropDownStyle_->setParent(this);
            setStyle(dropDownStyle_);
        }
        QComboBox::showPopup();
    }

private:
    DropDownListStyle* dropDownStyle_ = nullptr;
};

QWidget* CreateControl(const DialogItem& item, QWidget* client, const QIcon& icon,
                       const OwnerDrawnControl& ownerDrawn) {
    const QString text = TemplateText(item.text);
    switch (item.kind) {
        case ControlKind::ComboBox:
            return new DropDownList(client);
        case ControlKind::Label: {
            auto* label = new QLabel(text, client);
            label->setTextFormat(Qt::PlainText);
            label->setAlignment(((item.style & AlignRight) ? Qt::AlignRight : Qt::AlignLeft) |
                                Qt::AlignTop);
            return label;
        }
        case ControlKind::Edit:
            return new QLineEdit(text, client);
        case ControlKind::Icon: {
            auto* label = new QLabel(client);
            label->setPixmap(icon.pixmap(32, 32));
            return label;
        }
        case ControlKind::PushButton: {
            auto* button = new QPushButton(text, client);
            button->setDefault(item.style & DefaultButton);
            return button;
        }
        case ControlKind::OwnerDraw:
            return ownerDrawn ? ownerDrawn(client) : new QWidget(client);
    }
    return nullptr;
}

}  // namespace

QFont TemplateFont(const DialogTemplate& dialog) {
    const QString face = QString::fromLatin1(dialog.fontFace);
    QFont font = face == QLatin1String("MS Shell Dlg")
                     ? QFontDatabase::systemFont(QFontDatabase::GeneralFont)
                     : QFont(face);
    // A template's font is sized in whole pixels: at 96 dots per inch 8 points become 11
    // pixels, not 10.67.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int dotsPerInch = screen ? qRound(screen->logicalDotsPerInchY()) : 96;
    font.setPixelSize(MulDiv(dialog.pointSize, dotsPerInch, 72));
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    return font;
}

DialogBaseUnits BaseUnitsOf(const QFont& font) {
    const QFontMetrics metrics(font);
    const int width = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return {(width / 26 + 1) / 2, metrics.height()};
}

QRect MapDialogRect(const QRect& dialogUnits, DialogBaseUnits units) {
    return QRect(MulDiv(dialogUnits.x(), units.x, 4), MulDiv(dialogUnits.y(), units.y, 8),
                 MulDiv(dialogUnits.width(), units.x, 4), MulDiv(dialogUnits.height(), units.y, 8));
}

void BuildDialogControls(const DialogTemplate& dialog, QWidget* client, const QIcon& icon,
                         const OwnerDrawnControl& ownerDrawn) {
    const QFont font = TemplateFont(dialog);
    client->setFont(font);
    const DialogBaseUnits units = BaseUnitsOf(font);
    client->setFixedSize(MapDialogRect(QRect(0, 0, dialog.width, dialog.height), units).size());

    std::vector<QWidget*> controls;
    for (const DialogItem& item : dialog.items) {
        QWidget* control = CreateControl(item, client, icon, ownerDrawn);
        control->setObjectName(item.name);
        QRect geometry = MapDialogRect(QRect(item.x, item.y, item.width, item.height), units);
        if (item.kind == ControlKind::ComboBox) {
            // The template's height is the dropped-down list's; the closed box is the
            // style's own height.
            const int closedHeight = control->sizeHint().height();
            const int rowHeight = QFontMetrics(font).height();
            static_cast<QComboBox*>(control)->setMaxVisibleItems(
                qMax(1, (geometry.height() - closedHeight) / rowHeight));
            geometry.setHeight(closedHeight);
        } else if (item.kind == ControlKind::Icon) {
            geometry.setSize(QSize(32, 32));
        } else if (item.kind == ControlKind::Label && !(item.style & AlignRight)) {
            // Left-aligned text runs on to the right rather than being cut off where the
            // font's metrics differ from the template author's.
            geometry.setWidth(qMax(geometry.width(), control->sizeHint().width()));
        }
        control->setGeometry(geometry);
        control->setFocusPolicy((item.style & TabStop) ? Qt::StrongFocus : Qt::NoFocus);
        controls.push_back(control);
    }

    for (std::size_t i = 0; i < controls.size(); ++i) {
        auto* label = qobject_cast<QLabel*>(controls[i]);
        const DialogItem& item = dialog.items[i];
        if (!label || (item.style & NoPrefix) || !label->text().contains('&')) continue;
        for (std::size_t next = i + 1; next < controls.size(); ++next) {
            if (dialog.items[next].style & TabStop) {
                label->setBuddy(controls[next]);
                break;
            }
        }
    }

    QWidget* previous = nullptr;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (!(dialog.items[i].style & TabStop)) continue;
        if (previous) QWidget::setTabOrder(previous, controls[i]);
        previous = controls[i];
    }
}

}  // namespace vantrel
