#include "toolkit/qt/Finnish.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

namespace lumiva {

void speakFinnish(QTranslator& translator)
{
    QLocale::setDefault(QLocale(QLocale::Finnish, QLocale::Finland));
    if (translator.load(QStringLiteral("qtbase_fi"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&translator);
}

}  // namespace lumiva
