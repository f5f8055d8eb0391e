// SPDX-License-Identifier: MIT
// The editor's words for parts, channels, uniforms, visions and distances, in the user's language.

#include "platform/editor_words.h"

#include <QCoreApplication>
#include <QLocale>
#include <QStringList>

#include "part_colors.h"

namespace vantrel {

// Builds the texts the editor shows or speaks, looking each one up through Qt's translators at the
// moment of the call. Part, channel and vision names start as English entries in tables and are
// translated under a context of their own kind. This class only lends its context to the part and
// uniform phrases and the word for a change. Longer descriptions are put together from the shorter
// texts.
class EditorWords {
    Q_DECLARE_TR_FUNCTIONS(vantrel::EditorWords)
};

QString PartName(int column) { return QCoreApplication::translate("Part", Parts[column].name); }

QString ChannelName(int channel) {
    return QCoreApplication::translate("Channel", ChannelNames[channel]);
}

QString DescribePart(int column, int red, int green, int blue) {
    // Each arg fills the lowest marker left, so a translation may reorder the name and numbers
    // freely.
    return EditorWords::tr("%1: red %2, green %3, blue %4")
        .arg(PartName(column))
        .arg(red)
        .arg(green)
        .arg(blue);
}

QString DescribePart(int column, const PartOffsets& offsets) {
    return DescribePart(column, offsets.red, offsets.green, offsets.blue);
}

QString UniformName(int entry) { return EditorWords::tr("Uniform %1").arg(entry); }

QString UniformDescription(const UniformTable& table, int entry, bool changed) {
    QStringList parts;
    for (int column = 0; column < PartColumnCount; ++column)
        parts << DescribePart(column, GetPartOffsets(table, entry, column));
    // The change comes last, after every part in column order.
    if (changed) parts << ChangedWord();
    return parts.join(QStringLiteral("; "));
}

QString ChangedWord() { return EditorWords::tr("changed"); }

QString VisionName(ColorVision vision) {
    return QCoreApplication::translate("Vision", Vision(vision).name);
}

QString VisionNote(ColorVision vision) {
    return QCoreApplication::translate("Vision", "Seen with %1").arg(VisionName(vision).toLower());
}

// The tool's digits, with the decimal point of the language the texts are in: "0,60" in German.
QString DistanceString(double distance) {
    // QLocale() is the program's default locale, so the decimal sign follows QLocale::setDefault.
    return QString::fromStdString(DistanceText(distance))
        .replace(QLatin1Char('.'), QLocale().decimalPoint());
}

}  // namespace vantrel
