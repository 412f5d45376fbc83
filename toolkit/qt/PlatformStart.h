#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace lumiva {

/// Watches Qt's start on the window system, from construction until end(): when Qt cannot open a
/// platform (no display, or one that does not answer), the program ends with `status` after the one
/// line `"lumiva: " + trouble()` on standard error, in place of Qt's own lines and its abort. What Qt says
/// meanwhile on a start that succeeds reaches its usual handler at end(). One instance at a time, around
/// the construction of the application.
class PlatformStart {
public:
    PlatformStart(std::function<std::string()> trouble, int status);
    ~PlatformStart();
    PlatformStart(const PlatformStart&) = delete;
    PlatformStart& operator=(const PlatformStart&) = delete;

    /// The platform is open: Qt's messages go to its handler again, the ones held back first.
    void end();

private:
    struct Held {
        QtMsgType type;
        std::string file, function, category;
        int line;
        QString message;
    };
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message);

    std::function<std::string()> trouble_;
    int status_;
    QtMessageHandler before_;
    std::mutex heldLock_;  // a thread that Qt starts meanwhile may speak too
    std::vector<Held> held_;
    bool ended_ = false;
};

}  // namespace lumiva
