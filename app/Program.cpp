#include "app/Program.h"

#include <QApplication>
#include <QSessionManager>
#include <QTranslator>
#include <cstdlib>

#include "app/Paa.h"
#include "toolkit/qt/Finnish.h"
#include "toolkit/qt/KeptIcons.h"
#include "toolkit/qt/Pictures.h"
#include "toolkit/qt/QtToolkit.h"
#include "toolkit/qt/SceneView.h"
#include "toolkit/qt/SharedSettings.h"
#include "toolkit/qt/TerminationSignals.h"

namespace lumiva {

namespace {

// exit() calls its hooks with no argument, so the window whose world they keep can only be found through
// a file-scope pointer. It names a Pää only while that Pää's loop runs.
Pää* exitingPää = nullptr;

void saveOnExit()
{
    if (exitingPää) exitingPää->saveUnattended();
}

// Qt's X11 connection calls exit(1) from inside the loop when the display goes away: no window event and
// no signal of the application comes first, but exit()'s hooks run.
class ExitHook {
public:
    explicit ExitHook(Pää& pää)
    {
        exitingPää = &pää;
        std::atexit(saveOnExit);
    }
    ~ExitHook() { exitingPää = nullptr; }
    ExitHook(const ExitHook&) = delete;
    ExitHook& operator=(const ExitHook&) = delete;
};

}  // namespace

int runKeepingTheWorld(Pää& pää)
{
    const ExitHook exitHook(pää);
    const TerminationSignals terminationSignals([&pää] { pää.closeUnattended(); });
    const QObject sessionListener;  // the connection ends with it, before pää can go away
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, &sessionListener,
                     [&pää](QSessionManager&) { pää.saveForSession(); });
    pää.Load();
    const int status = QApplication::exec();
    // The close path never returns here (QCoreApplication::quit() takes it too, as it closes the window
    // first); QCoreApplication::exit() returns without closing anything.
    pää.saveUnattended();
    return status;
}

int runLumiva(const std::function<void(QWidget& window)>& beforeLoad)
{
    return runLumiva(Launch{}, beforeLoad);
}

int runLumiva(const Launch& launch, const std::function<void(QWidget& window)>& beforeLoad)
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
    keepQtSettingsInMemory();
    QApplication::setStyle(new KeptIcons);

    QTranslator qtFinnish;
    speakFinnish(qtFinnish);

    SceneView window;
    QtToolkit toolkit(window);
    Pää pää(toolkit, launch.dialogFolder);
    window.attach(pää.scene(), pää);
    // Held, like start-up's own warnings, until the window is on screen.
    if (launch.startWarning) toolkit.warning(*launch.startWarning);
    if (beforeLoad) beforeLoad(window);
    return runKeepingTheWorld(pää);
}

}  // namespace lumiva
