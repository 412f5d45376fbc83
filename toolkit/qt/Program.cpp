#include "toolkit/qt/Program.h"

#include <QApplication>
#include <QFile>
#include <QSessionManager>
#include <QStringList>
#include <QTimer>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "app/DisplayTrouble.h"
#include "app/Paa.h"
#include "toolkit/qt/FreeMemory.h"
#include "toolkit/qt/KeptIcons.h"
#include "toolkit/qt/OwnEventLoop.h"
#include "toolkit/qt/Pictures.h"
#include "toolkit/qt/PlatformStart.h"
#include "toolkit/qt/QtToolkit.h"
#include "toolkit/qt/SceneView.h"
#include "toolkit/qt/SharedSettings.h"
#include "toolkit/qt/TerminationSignals.h"
#include "toolkit/qt/dbus/DesktopHandover.h"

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

// How long a desktop start waits for the running Lumiva to answer before it starts as usual.
constexpr std::chrono::milliseconds handoverPatience{2000};

// Another start from the menu asked for this window: back from the task bar and on top, the focus in the
// dialog that waits for an answer, if one does, so that the user can answer it. A window not yet shown (a
// warning of the start-up is open) is left for the start-up to show, maximised.
void bringToFront(QWidget& window)
{
    if (window.isVisible()) {
        window.setWindowState((window.windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
        window.show();
        window.raise();
    }
    QWidget* const dialog = QApplication::activeModalWidget();
    QWidget* const focus = dialog ? dialog : window.isVisible() ? &window : nullptr;
    if (!focus) return;
    focus->raise();
    focus->activateWindow();
}

// How often a world handed over by another start looks again whether this one is free to open it.
constexpr std::chrono::milliseconds busyRetry{100};

// A world handed over by another start waits while a dialog or the popup of this one is open: the command
// behind it works on the planets it was opened for. A flight's pump opens it between two frames.
void openWhenFree(Pää& pää, QWidget& window, const QStringList& files)
{
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) {
        QTimer::singleShot(busyRetry, &window, [&pää, &window, files] { openWhenFree(pää, window, files); });
        return;
    }
    for (const QString& file : files) pää.openWorldFile(QFile::encodeName(file).toStdString());
}

}  // namespace

std::string wholePath(const std::string& name)
{
    std::error_code error;
    const std::filesystem::path whole = std::filesystem::absolute(name, error);
    return error ? name : whole.string();
}

int runKeepingTheWorld(Pää& pää, const std::optional<std::string>& file)
{
    const ExitHook exitHook(pää);
    const TerminationSignals terminationSignals([&pää](int signal) { pää.closeUnattended(signal); });
    const QObject sessionListener;  // the connection ends with it, before pää can go away
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, &sessionListener,
                     [&pää](QSessionManager&) { pää.saveForSession(); });
    pää.Load(file);
    const int status = QApplication::exec();
    // The close path never returns here (QCoreApplication::quit() takes it too, as it closes the window
    // first); QCoreApplication::exit() returns without closing anything.
    pää.saveUnattended();
    return status;
}

int runLumiva(const std::function<void(QWidget& window)>& beforeLoad, Start start)
{
    return runLumiva(Launch{start, std::nullopt, std::nullopt}, beforeLoad);
}

int runLumiva(const Launch& launch, const std::function<void(QWidget& window)>& beforeLoad)
{
    returnLargeBlocks();  // before Qt allocates anything
    useQtsOwnEventLoop();
    // Qt is offered no arguments: its own options would retitle the window, restyle it or mirror its menu.
    // The name it is given becomes the X11 window class's instance, which the desktop entry names.
    char name[] = LUMIVA_APP_ID;
    char* arguments[] = {name, nullptr};
    int count = 1;
    PlatformStart platformStart(
        [] {
            return displayTrouble(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"),
                                  std::getenv("QT_QPA_PLATFORM"));
        },
        noDisplayStatus);
    QApplication application(count, arguments);
    platformStart.end();
    QApplication::setApplicationName(QStringLiteral("Lumiva"));
    QApplication::setApplicationVersion(QStringLiteral(LUMIVA_VERSION));
    QApplication::setDesktopFileName(QStringLiteral(LUMIVA_APP_ID));
    keepQtSettingsInMemory();
    QApplication::setStyle(new KeptIcons);

    SceneView window;
    QtToolkit toolkit(window);
    // The first frame shows no icon: its pictures are read after it, as Qt's own texts are when a dialog
    // first needs them.
    toolkit.afterFirstFrame([] {
        QApplication::setWindowIcon(programIcon());
        // Once the icon has gone to the window system, and the first start's line has been laid out.
        QTimer::singleShot(0, [] { returnFreedMemory(); });
    });
    const bool fromDesktop = launch.start == Start::FromDesktop;
    Pää pää(toolkit, fromDesktop ? DialogFolder::DocumentsOrHome : DialogFolder::ProgramOrCurrent);
    window.attach(pää.scene(), pää);
    // Terminal starts stay independent: each keeps the world of its own folder.
    std::optional<DesktopHandover> handover;
    if (fromDesktop) {
        QStringList files;
        if (launch.file) files << QFile::decodeName(QByteArray::fromStdString(*launch.file));
        handover.emplace(sessionBusIfAny(), QStringLiteral(LUMIVA_APP_ID),
                         DesktopHandover::Answers{[&window] { bringToFront(window); },
                                                  [&pää, &window](const QStringList& handed) {
                                                      openWhenFree(pää, window, handed);
                                                  }},
                         handoverPatience, files);
        if (handover->handedOver()) return 0;
    }
    // Held, like start-up's own warnings, until the window is on screen.
    if (launch.startWarning) toolkit.warning(*launch.startWarning);
    if (beforeLoad) beforeLoad(window);
    return runKeepingTheWorld(pää, launch.file);
}

}  // namespace lumiva
