// SPDX-License-Identifier: MIT
// The editor's translations and Qt's own, loaded for the user's language.

#include "platform/translations.h"

#include <QCoreApplication>
#include <QDir>

// Resources of a static library are registered by name, from outside any namespace.
static void RegisterQtTranslations() {
    Q_INIT_RESOURCE(qt_translations);
    Q_INIT_RESOURCE(vantrel_plurals);
}

namespace vantrel {

QStringList TranslationFolders() {
    const QDir program(QCoreApplication::applicationDirPath());
    return {QStringLiteral(":/translations"), program.filePath(QStringLiteral("translations")),
            program.filePath(QStringLiteral("../share/vantrel/translations"))};
}

Translations::Translations(const QLocale& locale, const QStringList& folders) {
    RegisterQtTranslations();
    const auto install = [this, &locale](const QString& name, const QString& folder) {
        auto translator = std::make_unique<QTranslator>();
        if (!translator->load(locale, name, QStringLiteral("_"), folder)) return false;
        QCoreApplication::installTranslator(translator.get());
        installed_.push_back(std::move(translator));
        return true;
    };
    // Qt's own come with the program for the languages it speaks, and only for those: a dialog
    // half in another language than the rest of the editor helps nobody.
    install(QStringLiteral("qtbase"), QStringLiteral(":/qt/translations"));
    QLocale numbers(QLocale::English, QLocale::UnitedStates);
    bool translated = false;
    for (const QString& folder : folders) {
        if (install(QStringLiteral("vantrel"), folder)) {
            numbers = QLocale(installed_.back()->language());
            translated = true;
            break;
        }
    }
    // The English texts' plural forms, where no other language took their place.
    if (!translated) {
        auto plurals = std::make_unique<QTranslator>();
        if (plurals->load(QStringLiteral(":/plurals/vantrel_en.qm"))) {
            QCoreApplication::installTranslator(plurals.get());
            installed_.push_back(std::move(plurals));
        }
    }
    QLocale::setDefault(numbers);
}

Translations::~Translations() {
    for (const auto& translator : installed_) QCoreApplication::removeTranslator(translator.get());
    QLocale::setDefault(previousNumbers_);
}

}  // namespace vantrel
