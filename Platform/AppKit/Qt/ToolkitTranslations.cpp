/*
 * Keeps at most one toolkit translator installed, remembered in a static so that the next call can
 * remove it before loading another.
 */
#include "Platform/AppKit/Qt/ToolkitTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <memory>

namespace platform {

bool speakToolkitLanguage(const QLocale& locale) {
    static QTranslator* spoken = nullptr;
    if (spoken) {
        QCoreApplication::removeTranslator(spoken);
        delete spoken;
        spoken = nullptr;
    }
    auto translator = std::make_unique<QTranslator>();
    // For de_AT this tries names such as qtbase_de_AT, then qtbase_de; on failure the unique_ptr
    // frees the translator and `spoken` stays null.
    if (!translator->load(locale, "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) return false;
    spoken = translator.release();
    QCoreApplication::installTranslator(spoken);
    return true;
}

}  // namespace platform
