#include "toolkit/qt/Finnish.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <cstring>

namespace lumiva {
namespace {

// Texts Qt shows that its Finnish translation lacks: Qt 6 moved the file type names of the file dialog's
// "Tyyppi" column from QFileIconProvider to QAbstractFileIconProvider, and qtbase_fi has them only under
// the old name.
class OwnWords : public QTranslator {
public:
    using QTranslator::QTranslator;

    bool isEmpty() const override { return false; }

    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        if (std::strcmp(context, "QAbstractFileIconProvider") != 0) return QString();
        const struct {
            const char* english;
            const char* finnish;
        } words[] = {
            {"Folder", "Kansio"}, {"File", "Tiedosto"}, {"%1 File", "%1-tiedosto"}, {"Drive", "Asema"}};
        for (const auto& w : words)
            if (std::strcmp(sourceText, w.english) == 0) return QString::fromUtf8(w.finnish);
        return QString();
    }
};

}  // namespace

void speakFinnish(QTranslator& translator)
{
    QLocale::setDefault(QLocale(QLocale::Finnish, QLocale::Finland));
    if (translator.load(QStringLiteral("qtbase_fi"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&translator);
    // Lives and leaves with `translator`, whose child it is.
    QCoreApplication::installTranslator(new OwnWords(&translator));
}

}  // namespace lumiva
