// SPDX-License-Identifier: MIT
// The editor's translations and Qt's own, loaded for the user's language.

#pragma once

#include <QLocale>
#include <QStringList>
#include <QTranslator>
#include <memory>
#include <vector>

namespace vantrel {

// Where the editor's translations are: built into the program, or beside it in a build, or in
// the installed share folder.
QStringList TranslationFolders();

// Qt's own translations (file, colour and message dialogs and their buttons), built into the
// program, and the editor's for the locale, installed for as long as this lives. A locale
// without the editor's stays English, Qt's dialogs included, and numbers follow the language of
// the texts.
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
