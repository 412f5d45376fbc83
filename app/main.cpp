#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QTranslator>

#include "app/Paa.h"
#include "toolkit/qt/Finnish.h"
#include "toolkit/qt/Pictures.h"
#include "toolkit/qt/QtToolkit.h"
#include "toolkit/qt/SceneView.h"

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lumiva"));
    QApplication::setDesktopFileName(QStringLiteral("lumiva"));
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(lumiva::programIcon())));

    QTranslator qtFinnish;
    lumiva::speakFinnish(qtFinnish);

    lumiva::SceneView window;
    lumiva::QtToolkit toolkit(window);
    lumiva::Pää pää(toolkit);
    window.attach(pää.scene(), pää);
    pää.Load();
    return QApplication::exec();
}
