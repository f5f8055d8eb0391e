// SPDX-License-Identifier: MIT
// Tests of the translations.

#include "translations.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <map>
#include <set>

#include "ui_test_support.h"

namespace vantrel {
namespace {

const QStringList ShippedLanguages = {QStringLiteral("de"), QStringLiteral("fr")};

// (context, source) of every message, and its translation where it has a finished one.
using Messages = std::map<std::pair<QString, QString>, QString>;

Messages ReadTs(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    Messages messages;
    QXmlStreamReader xml(&file);
    QString context, source, translation;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("source")) {
            source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            const bool finished = xml.attributes().value(QLatin1String("type")).isEmpty();
            translation = xml.readElementText();
            messages[{context, source}] = finished ? translation : QString();
        }
    }
    EXPECT_FALSE(xml.hasError()) << path.toStdString();
    return messages;
}

std::set<QString> Placeholders(const QString& text) {
    std::set<QString> found;
    static const QRegularExpression placeholder(QStringLiteral("%\\d"));
    for (const QRegularExpressionMatch& match : placeholder.globalMatch(text))
        found.insert(match.captured());
    return found;
}

bool HasMnemonic(QString text) { return text.remove(QStringLiteral("&&")).contains('&'); }

TEST(Translations, EverySourceTextIsTranslatedInEveryShippedLanguage) {
    QTemporaryDir folder;
    const QString extracted = folder.filePath(QStringLiteral("sources.ts"));
    QProcess lupdate;
    lupdate.setWorkingDirectory(QStringLiteral(VANTREL_SOURCE_DIR));
    lupdate.start(
        QStringLiteral(VANTREL_LUPDATE),
        {QStringLiteral("-silent"), QStringLiteral("ui"), QStringLiteral("table"),
         QStringLiteral("-extensions"), QStringLiteral("cpp,h"), QStringLiteral("-ts"), extracted});
    ASSERT_TRUE(lupdate.waitForFinished(60000));
    ASSERT_EQ(lupdate.exitCode(), 0) << lupdate.readAllStandardError().toStdString();
    const Messages sources = ReadTs(extracted);
    ASSERT_GT(sources.size(), 50u);
    for (const QString& language : ShippedLanguages) {
        const Messages shipped =
            ReadTs(QStringLiteral(VANTREL_SOURCE_DIR "/translations/vantrel_%1.ts").arg(language));
        for (const auto& [key, ignored] : sources) {
            const auto found = shipped.find(key);
            EXPECT_TRUE(found != shipped.end() && !found->second.isEmpty())
                << language.toStdString() << " lacks " << key.first.toStdString() << ": \""
                << key.second.toStdString() << "\"";
        }
    }
}

TEST(Translations, KeepEveryPlaceholderAndMnemonic) {
    for (const QString& language : ShippedLanguages) {
        for (const auto& [key, translation] : ReadTs(
                 QStringLiteral(VANTREL_SOURCE_DIR "/translations/vantrel_%1.ts").arg(language))) {
            if (translation.isEmpty()) continue;
            const std::string what = language.toStdString() + " \"" + key.second.toStdString() +
                                     "\" -> \"" + translation.toStdString() + "\"";
            EXPECT_EQ(Placeholders(translation), Placeholders(key.second)) << what;
            EXPECT_EQ(HasMnemonic(translation), HasMnemonic(key.second)) << what;
        }
    }
}

QString FirstMenu() {
    CVantrelDlg dialog;
    return dialog.findChild<QMenuBar*>()->actions().first()->text();
}

QString CancelButton() {
    QDialogButtonBox box(QDialogButtonBox::Cancel);
    return box.button(QDialogButtonBox::Cancel)->text();
}

TEST(Translations, GermanAndFrenchStartsAndAnyOtherLocaleIsEnglish) {
    const QString english = CancelButton();
    const struct {
        const char* locale;
        const char* file;
        bool qtTranslated;
    } cases[] = {{"de_DE", "&Datei", true},
                 {"fr_FR", "&Fichier", true},
                 {"it_IT", "&File", false},
                 {"en_GB", "&File", false}};
    for (const auto& c : cases) {
        const Translations translations(QLocale(QString::fromLatin1(c.locale)),
                                        {QStringLiteral(VANTREL_TRANSLATIONS_DIR)});
        EXPECT_EQ(FirstMenu(), c.file) << c.locale;
        if (c.qtTranslated) {
            EXPECT_NE(CancelButton(), english) << c.locale << " Qt's own dialogs";
        } else {
            EXPECT_EQ(CancelButton(), english) << c.locale << " Qt's own dialogs, as the rest";
        }
    }
    EXPECT_EQ(FirstMenu(), "&File") << "English once the translations are gone";
}

}  // namespace
}  // namespace vantrel
