// SPDX-License-Identifier: MIT
// Tests of the translations.

#include "platform/translations.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTranslator>
#include <QXmlStreamReader>
#include <map>
#include <set>

#include "platform/editor_words.h"
#include "ui_test_support.h"
#include "widgets/color_view.h"
#include "windows/about_dlg.h"
#include "windows/figure_window.h"
#include "windows/overview_window.h"
#include "windows/separate_dialog.h"

namespace vantrel {
namespace {

// Checks the German and French translations from two sides. The .ts files are read as XML and
// compared with the texts that lupdate extracts and with their own sources, and real windows are
// opened under a chosen locale to see what they show. A Translations object holds only while it
// lives, so the tests that need one build it per locale and make their widgets and texts inside
// its lifetime. For access keys, the texts of each window and menu are gathered into scopes, and
// two texts of one scope that claim the same key are a clash.
const QStringList ShippedLanguages = {QStringLiteral("de"), QStringLiteral("fr")};

// (context, source) of every message, and its translation where it has a finished one.
using Messages = std::map<std::pair<QString, QString>, QString>;

// Relies on the order of a .ts file: a context's name comes before its messages, and each source
// before its translation. The entry is written at the translation, from the context and source
// read last. The checks are non-fatal, since a function that returns a value cannot use ASSERT, so
// after an error the caller gets what was read so far.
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
            // A type attribute marks a translation as unfinished, vanished or obsolete; a finished
            // one has none. The others are stored as empty text, which keeps their key but lets
            // the tests tell them apart.
            const bool finished = xml.attributes().value(QLatin1String("type")).isEmpty();
            // Plural forms stand in elements of their own within it.
            translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            messages[{context, source}] = finished ? translation : QString();
        }
    }
    EXPECT_FALSE(xml.hasError()) << path.toStdString();
    return messages;
}

// A set, because a translation may reorder or repeat placeholders: "%1 of %2" and "%2: %1" both
// give {%1, %2}. The count mark %n has no digit and is not collected.
std::set<QString> Placeholders(const QString& text) {
    std::set<QString> found;
    static const QRegularExpression placeholder(QStringLiteral("%\\d"));
    for (const QRegularExpressionMatch& match : placeholder.globalMatch(text))
        found.insert(match.captured());
    return found;
}

// "&&" shows a literal ampersand, so those pairs go first: "R&&D" has no mnemonic, "R&&D &Plan"
// has one. The text is taken by value because remove() changes it.
bool HasMnemonic(QString text) { return text.remove(QStringLiteral("&&")).contains('&'); }

TEST(Translations, EverySourceTextIsTranslatedInEveryShippedLanguage) {
    QTemporaryDir folder;
    // The extraction goes to a temporary folder, so the shipped .ts files are only read.
    const QString extracted = folder.filePath(QStringLiteral("sources.ts"));
    QProcess lupdate;
    // The folders "ui" and "table" given below are relative to this one.
    lupdate.setWorkingDirectory(QStringLiteral(VANTREL_SOURCE_DIR));
    lupdate.start(
        QStringLiteral(VANTREL_LUPDATE),
        {QStringLiteral("-silent"), QStringLiteral("ui"), QStringLiteral("table"),
         QStringLiteral("-extensions"), QStringLiteral("cpp,h"), QStringLiteral("-ts"), extracted});
    // This is false too when lupdate could not be started, not only after the 60 seconds.
    ASSERT_TRUE(lupdate.waitForFinished(60000));
    ASSERT_EQ(lupdate.exitCode(), 0) << lupdate.readAllStandardError().toStdString();
    const Messages sources = ReadTs(extracted);
    // Without a lower bound, an extraction that found nothing would leave the loops below with
    // nothing to check, and the test would pass.
    ASSERT_GT(sources.size(), 50u);
    for (const QString& language : ShippedLanguages) {
        const Messages shipped =
            ReadTs(QStringLiteral(VANTREL_SOURCE_DIR "/translations/vantrel_%1.ts").arg(language));
        // Only the keys matter here. As a key holds the exact English text, rewording a source
        // makes its old translation count as lacking until the .ts files follow.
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
            // Empty means unfinished, which the test above reports for texts still in use.
            if (translation.isEmpty()) continue;
            const std::string what = language.toStdString() + " \"" + key.second.toStdString() +
                                     "\" -> \"" + translation.toStdString() + "\"";
            EXPECT_EQ(Placeholders(translation), Placeholders(key.second)) << what;
            // Only the presence of a mnemonic is compared, not its letter, as "&File" may well
            // become "&Datei".
            EXPECT_EQ(HasMnemonic(translation), HasMnemonic(key.second)) << what;
        }
    }
}

// Builds a new window on each call, so that the text comes from the translators installed now and
// not from an earlier locale.
QString FirstMenu() {
    CVantrelDlg dialog;
    return dialog.findChild<QMenuBar*>()->actions().first()->text();
}

// The text of a standard button comes from Qt and not from the editor, so this shows whether Qt's
// own translation is loaded as well.
QString CancelButton() {
    QDialogButtonBox box(QDialogButtonBox::Cancel);
    return box.button(QDialogButtonBox::Cancel)->text();
}

TEST(Translations, GermanAndFrenchStartsAndAnyOtherLocaleIsEnglish) {
    // Read before any Translations exists, as the reference for the cases below.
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
        // Made anew in each pass and gone at its end, so no case sees the translators of the one
        // before.
        const Translations translations(QLocale(QString::fromLatin1(c.locale)),
                                        {QStringLiteral(VANTREL_TRANSLATIONS_DIR)});
        EXPECT_EQ(FirstMenu(), c.file) << c.locale;
        if (c.qtTranslated) {
            EXPECT_NE(CancelButton(), english) << c.locale << " Qt's own dialogs";
        } else {
            // Qt has Italian texts of its own, but an Italian Cancel button among English menus
            // would mix two languages.
            EXPECT_EQ(CancelButton(), english) << c.locale << " Qt's own dialogs, as the rest";
        }
    }
    EXPECT_EQ(FirstMenu(), "&File") << "English once the translations are gone";
}

// The key that Alt plus it reaches: the character after a single '&', lower case.
QChar AccessKey(const QString& text) {
    // Stops one short of the end, so a trailing '&' with nothing after it gives no key.
    for (int i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] != '&') return text[i + 1].toLower();
        // Steps over the second half of "&&", which would otherwise be taken for the start of a
        // mnemonic: "R&&D &Plan" gives 'p', not 'd'.
        ++i;
    }
    return {};
}

QString WindowName(const QWidget* window) {
    return window->objectName().isEmpty() ? QString::fromLatin1(window->metaObject()->className())
                                          : window->objectName();
}

// The texts among which one key must lead to one place; a clash is listed with both texts.
struct KeyScope {
    QString name;
    QStringList texts;
};

// The first text with a key owns it, and each later one is reported against that owner: "&Save",
// "&Search" and "&Send" give two clashes, both naming "&Save". Texts without a key are passed
// over.
QStringList Clashes(const KeyScope& scope) {
    std::map<QChar, QString> owners;
    QStringList clashes;
    for (const QString& text : scope.texts) {
        const QChar key = AccessKey(text);
        if (key.isNull()) continue;
        // emplace() leaves an existing entry as it is, so owner points to the first text whether
        // or not this one went in.
        const auto [owner, isNew] = owners.emplace(key, text);
        if (!isNew) clashes << scope.name + ": \"" + owner->second + "\" and \"" + text + '"';
    }
    return clashes;
}

// One scope per menu: its items that show.
void AddMenuScopes(const QString& name, QMenu* menu, std::vector<KeyScope>& scopes) {
    KeyScope scope{name, {}};
    for (QAction* action : menu->actions()) {
        if (action->isSeparator() || !action->isVisible()) continue;
        scope.texts << action->text();
        // The submenu's title competes with its neighbours in this scope, while its items get a
        // scope of their own, pushed before this one.
        if (action->menu()) AddMenuScopes(name + " > " + action->text(), action->menu(), scopes);
    }
    scopes.push_back(scope);
}

// A window's keys: its menu bar's titles and its controls that show, page by page.
void AddWindowScopes(QWidget* window, std::vector<KeyScope>& scopes) {
    // Reads what shows at the moment of the call, so it has to run again after each change of
    // page.
    const auto collect = [window](const QString& name) {
        KeyScope scope{name, {}};
        for (QMenuBar* bar : window->findChildren<QMenuBar*>()) {
            for (QAction* action : bar->actions()) scope.texts << action->text();
        }
        for (QWidget* widget : window->findChildren<QWidget*>()) {
            // Leaves out the contents of other windows that are children of this one, and the
            // controls on pages that are not current.
            if (widget->window() != window || !widget->isVisibleTo(window)) continue;
            if (auto* button = qobject_cast<QAbstractButton*>(widget))
                scope.texts << button->text();
            // A label's mnemonic works only through its buddy, to which it hands the focus.
            if (auto* label = qobject_cast<QLabel*>(widget); label && label->buddy())
                scope.texts << label->text();
            if (auto* group = qobject_cast<QGroupBox*>(widget)) scope.texts << group->title();
            if (auto* tabs = qobject_cast<QTabWidget*>(widget)) {
                // The titles of all tabs count on each page, since each can be reached from there.
                for (int tab = 0; tab < tabs->count(); ++tab) scope.texts << tabs->tabText(tab);
            }
        }
        return scope;
    };
    const QString name = WindowName(window);
    QTabWidget* pages = nullptr;
    // The window's own tab widget, not one in a child window; with several, the last one found is
    // used.
    for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
        if (tabs->window() == window) pages = tabs;
    }
    if (!pages) {
        scopes.push_back(collect(name));
        return;
    }
    for (int tab = 0; tab < pages->count(); ++tab) {
        // The page must be current before collect() runs, or its controls would count as hidden.
        pages->setCurrentIndex(tab);
        scopes.push_back(collect(name + " > " + pages->tabText(tab)));
    }
}

// Every window and dialog of the editor, opened as its commands open them, and every menu.
class EveryWindow {
public:
    EveryWindow() {
        ShowMainWindow(main_);
        // These commands must run before Windows() is first called, which looks both windows up as
        // children of the main window.
        main_.findChild<QAction*>(QStringLiteral("view.overview"))->trigger();
        main_.findChild<QAction*>(QStringLiteral("view.figure"))->trigger();
        separate_ = std::make_unique<SeparateDialog>(main_.Table(), DefaultLookAlikeParts,
                                                     ColorVision::Normal, 10.0, &main_);
        about_ = std::make_unique<CAboutDlg>(&main_);
        for (QWidget* window : Windows()) window->show();
        QApplication::processEvents();
    }

    // Valid only once the constructor has triggered both commands; the pointers stay owned by this
    // object and its main window.
    std::vector<QWidget*> Windows() {
        return {&main_, main_.findChild<OverviewWindow*>(), main_.findChild<FigureWindow*>(),
                separate_.get(), about_.get()};
    }

    std::vector<KeyScope> Scopes() {
        std::vector<KeyScope> scopes;
        for (QWidget* window : Windows()) {
            AddWindowScopes(window, scopes);
            // A submenu is walked with its menu; the menu bar's overflow menu repeats the bar.
            for (QMenu* menu : window->findChildren<QMenu*>()) {
                if (!qobject_cast<QMenu*>(menu->parent()) &&
                    !qobject_cast<QToolButton*>(menu->parent()))
                    AddMenuScopes(WindowName(window) + " menu " + menu->title(), menu, scopes);
            }
        }
        return scopes;
    }

private:
    // Declared first and so destroyed last: the two dialogs below are its children, and must be
    // gone before it would delete them itself.
    CVantrelDlg main_;
    std::unique_ptr<SeparateDialog> separate_;
    std::unique_ptr<CAboutDlg> about_;
};

// Distances, targets and tool tips: Italian gets English texts, and English numbers with them.
TEST(Translations, NumbersFollowTheLanguageOfTheTexts) {
    // Two decimals and no grouping, so the decimal sign is all that differs between the locales.
    for (const auto& [locale, expected] :
         {std::pair("de_DE", "1234,60"), std::pair("fr_FR", "1234,60"),
          std::pair("it_IT", "1234.60")}) {
        const Translations translations(QLocale(QString::fromLatin1(locale)),
                                        {QStringLiteral(VANTREL_TRANSLATIONS_DIR)});
        EXPECT_EQ(DistanceString(1234.6), expected) << locale;
    }
}

// English counts with the forms of its own plural file, in a locale of no shipped language too.
TEST(Translations, CountsTakeTheFormOfTheLanguage) {
    // The count picks the plural form and replaces %n in it. The context and source must match the
    // .ts entry exactly for the lookup to find it.
    const auto separate = [](int count) {
        return QCoreApplication::translate("vantrel::OverviewWindow", "Separate %n uniform(s)",
                                           nullptr, count);
    };
    const struct {
        const char* locale;
        const char* one;
        const char* three;
    } cases[] = {{"en_US", "Separate 1 uniform", "Separate 3 uniforms"},
                 {"it_IT", "Separate 1 uniform", "Separate 3 uniforms"},
                 {"de_DE", "1 Uniform trennen", "3 Uniformen trennen"},
                 {"fr_FR", "Séparer 1 uniforme", "Séparer 3 uniformes"}};
    for (const auto& c : cases) {
        const Translations translations(QLocale(QString::fromLatin1(c.locale)),
                                        {QStringLiteral(VANTREL_TRANSLATIONS_DIR)});
        EXPECT_EQ(separate(1), QString::fromUtf8(c.one)) << c.locale;
        EXPECT_EQ(separate(3), QString::fromUtf8(c.three)) << c.locale;
    }
}

TEST(Translations, EveryMenuAndDialogReachesEachEntryByItsOwnKey) {
    for (const char* locale : {"en_US", "de_DE", "fr_FR"}) {
        const Translations translations(QLocale(QString::fromLatin1(locale)),
                                        {QStringLiteral(VANTREL_TRANSLATIONS_DIR)});
        // Made after the translations and destroyed before them, so its texts are all of this
        // locale.
        EveryWindow windows;
        const std::vector<KeyScope> scopes = windows.Scopes();
        // Guards against a walk that finds too few windows or menus, which would show no clashes
        // either.
        EXPECT_GT(scopes.size(), 8u) << locale;
        QStringList clashes;
        for (const KeyScope& scope : scopes) clashes << Clashes(scope);
        EXPECT_TRUE(clashes.isEmpty()) << locale << ":\n" << clashes.join('\n').toStdString();
    }
}

// Translates every text into a marked one, so that a text shown without the mark never went
// through the translations.
class MarkingTranslator : public QTranslator {
public:
    // Ignores context, comment and count, so "Open" becomes the mark followed by "Open" wherever
    // it is asked for.
    QString translate(const char*, const char* source, const char*, int) const override {
        return Mark + QString::fromUtf8(source);
    }
    // A QTranslator with no file loaded calls itself empty; this one has texts to give without a
    // file.
    bool isEmpty() const override { return false; }
    static inline const QString Mark = QStringLiteral("\u00bb");
};

TEST(Translations, EveryWindowTitleIsTranslated) {
    MarkingTranslator marking;
    // Installed before the windows are built; the inner block destroys them before it is removed
    // again.
    QCoreApplication::installTranslator(&marking);
    {
        EveryWindow windows;
        for (QWidget* window : windows.Windows()) {
            // Contains and not starts with, as a title may put other text before the translated
            // part.
            EXPECT_TRUE(window->windowTitle().contains(MarkingTranslator::Mark))
                << WindowName(window).toStdString() << ": \"" << window->windowTitle().toStdString()
                << '"';
        }
    }
    QCoreApplication::removeTranslator(&marking);
}

}  // namespace
}  // namespace vantrel
