// SPDX-License-Identifier: MIT
// The editor's style: the platform's own, with icons that are read only when first drawn.

#pragma once

#include <QIcon>
#include <QProxyStyle>
#include <functional>

namespace vantrel {

// An icon that make() gives when it is first drawn or asked for its sizes, and not before;
// make() must give one that is not null.
QIcon DeferredIcon(std::function<QIcon()> make);

// The platform's style for the whole editor, except that the icon of the menu bar's overflow
// button is read from its image file only when first drawn. Reading an image file looks through
// every image-format plugin for a reader, and a menu bar makes that button as it is built, before
// the first frame, though the editor's menus never overflow its window.
class EditorStyle : public QProxyStyle {
public:
    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option,
                       const QWidget* widget) const override;
};

}  // namespace vantrel
