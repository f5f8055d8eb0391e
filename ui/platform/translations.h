// SPDX-License-Identifier: MIT
// The editor's translations and Qt's own, loaded for the user's language.

#pragma once

#include <QLocale>
#include <QStringList>
#include <QTranslator>
#include <memory>
#include <vector>

namespace vantrel {

// Where the editor's translations are: beside the program in a build, in the installed share
// folder otherwise.
QStringList TranslationFolders();

// Qt's own translations (file, colour and message dialogs and their buttons) and the editor's
// for the locale, installed for as long as this lives. A locale without them stays English, and
// numbers follow the language of the texts.
class Translations {
public:
    explicit Translations(const QLocale& locale = QLocale(),
                          const QStringList& folders = TranslationFolders());
    ~Translations();
    Translations(const Translations&) = delete;
    Translations& operator=(const Translations&) = delete;

private:
    std::vector<std::unique_ptr<QTranslator>> installed_;
    QLocale previousNumbers_;
};

}  // namespace vantrel
