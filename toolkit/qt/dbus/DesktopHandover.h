#pragma once

#include <QDBusConnection>
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <memory>
#include <utility>

namespace lumiva {

/// One Lumiva of the desktop menu per session bus. The first to start takes the application id as its
/// well-known name and answers `Activate` of org.freedesktop.Application by calling `activate` (which
/// raises its window), and `Open` by calling `activate` and then `open` with the local files named; a later
/// one asks that one to activate, or to open its files, and ends. With no bus, or when the name's owner does
/// not answer within `patience`, the later one runs as usual, without the name.
class DesktopHandover {
public:
    /// What the one that holds the name does when asked.
    struct Answers {
        std::function<void()> activate;
        /// Called after `activate` and after the caller has had its answer, so that it may open a dialog.
        std::function<void(const QStringList& files)> open = [](const QStringList&) {};
    };

    /// Takes the name on `bus`, or asks its owner to open `files` (full paths), or to activate when there
    /// are none. Needs the application object.
    DesktopHandover(const QDBusConnection& bus, const QString& appId, Answers answers,
                    std::chrono::milliseconds patience, const QStringList& files = {});
    DesktopHandover(const QDBusConnection& bus, const QString& appId, std::function<void()> activate,
                    std::chrono::milliseconds patience)
        : DesktopHandover(bus, appId, Answers{std::move(activate)}, patience)
    {
    }
    ~DesktopHandover();
    DesktopHandover(const DesktopHandover&) = delete;
    DesktopHandover& operator=(const DesktopHandover&) = delete;

    /// True when a running Lumiva answered that it has activated or taken the files: this one ends, with
    /// status 0.
    bool handedOver() const { return handedOver_; }
    /// True when this one holds the name and answers the later ones.
    bool serving() const { return serving_; }

private:
    class Service;

    QDBusConnection bus_;
    QString appId_;
    std::unique_ptr<Service> service_;
    bool serving_ = false;
    bool handedOver_ = false;
};

/// The user's session bus when there is one. Never starts a bus of its own, as the D-Bus library would
/// when neither DBUS_SESSION_BUS_ADDRESS nor $XDG_RUNTIME_DIR/bus tells it where the session's is.
QDBusConnection sessionBusIfAny();

}  // namespace lumiva
