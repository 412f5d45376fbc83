#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QPixmap>
#include <QTranslator>

#include "app/Paa.h"
#include "toolkit/qt/Pictures.h"
#include "toolkit/qt/QtToolkit.h"
#include "toolkit/qt/SceneView.h"

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lumiva"));
    QApplication::setDesktopFileName(QStringLiteral("lumiva"));
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(lumiva::programIcon())));

    // Qt's own dialog buttons speak Finnish like the rest of the program.
    QLocale::setDefault(QLocale(QLocale::Finnish, QLocale::Finland));
    QTranslator qtFinnish;
    if (qtFinnish.load(QStringLiteral("qtbase_fi"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtFinnish);

    lumiva::SceneView window;
    lumiva::QtToolkit toolkit(window);
    lumiva::Pää pää(toolkit);
    window.attach(pää.scene(), pää);
    pää.Load();
    return QApplication::exec();
}
