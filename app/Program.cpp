#include "app/Program.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QTranslator>

#include "app/Paa.h"
#include "toolkit/qt/Finnish.h"
#include "toolkit/qt/KeptIcons.h"
#include "toolkit/qt/Pictures.h"
#include "toolkit/qt/QtToolkit.h"
#include "toolkit/qt/SceneView.h"

namespace lumiva {

int runLumiva(const std::function<void(QWidget& window)>& beforeLoad)
{
    // Lumiva takes no arguments, and Qt is offered none either: its own options would retitle the window,
    // restyle it or mirror its menu.
    char name[] = "lumiva";
    char* arguments[] = {name, nullptr};
    int count = 1;
    QApplication application(count, arguments);
    QApplication::setApplicationName(QStringLiteral("Lumiva"));
    QApplication::setDesktopFileName(QStringLiteral("lumiva"));
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(programIcon())));
    QApplication::setStyle(new KeptIcons);

    QTranslator qtFinnish;
    speakFinnish(qtFinnish);

    SceneView window;
    QtToolkit toolkit(window);
    Pää pää(toolkit);
    window.attach(pää.scene(), pää);
    if (beforeLoad) beforeLoad(window);
    pää.Load();
    return QApplication::exec();
}

}  // namespace lumiva
