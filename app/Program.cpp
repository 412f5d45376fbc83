#include "app/Program.h"

#include <QApplication>
#include <QTranslator>

#include "app/Paa.h"
#include "toolkit/qt/Finnish.h"
#include "toolkit/qt/Pictures.h"
#include "toolkit/qt/QtToolkit.h"
#include "toolkit/qt/SceneView.h"

namespace lumiva {

int runLumiva(const std::function<void(QWidget& window)>& beforeLoad)
{
    // Qt is offered no arguments: its own options would retitle the window, restyle it or mirror its menu.
    // The name it is given becomes the X11 window class's instance, which the desktop entry names.
    char name[] = LUMIVA_APP_ID;
    char* arguments[] = {name, nullptr};
    int count = 1;
    QApplication application(count, arguments);
    QApplication::setApplicationName(QStringLiteral("Lumiva"));
    QApplication::setApplicationVersion(QStringLiteral(LUMIVA_VERSION));
    QApplication::setDesktopFileName(QStringLiteral(LUMIVA_APP_ID));
    QApplication::setWindowIcon(programIcon());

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
