#include "toolkit/qt/dbus/DesktopHandover.h"

#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QFileInfo>
#include <QMetaObject>
#include <QUrl>
#include <QVariantMap>

namespace lumiva {

namespace {

const QString applicationInterface = QStringLiteral("org.freedesktop.Application");

// The object path that the interface's convention derives from the name: io.github.lumiva.Lumiva is
// served at /io/github/lumiva/Lumiva.
QString objectPathOf(const QString& appId)
{
    return QLatin1Char('/') + QString(appId).replace(QLatin1Char('.'), QLatin1Char('/'));
}

}  // namespace

// Written against the messages rather than through an adaptor: an adaptor needs moc, which cannot read the
// program's Finnish identifiers.
class DesktopHandover::Service : public QDBusVirtualObject {
public:
    explicit Service(Answers answers) : answers_(std::move(answers)) {}

    QString introspect(const QString&) const override
    {
        return QStringLiteral(
            "<interface name=\"org.freedesktop.Application\">"
            "<method name=\"Activate\"><arg type=\"a{sv}\" name=\"platform_data\" direction=\"in\"/></method>"
            "<method name=\"Open\"><arg type=\"as\" name=\"uris\" direction=\"in\"/>"
            "<arg type=\"a{sv}\" name=\"platform_data\" direction=\"in\"/></method>"
            "<method name=\"ActivateAction\"><arg type=\"s\" name=\"action_name\" direction=\"in\"/>"
            "<arg type=\"av\" name=\"parameter\" direction=\"in\"/>"
            "<arg type=\"a{sv}\" name=\"platform_data\" direction=\"in\"/></method>"
            "</interface>");
    }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        if (message.interface() != applicationInterface) return false;
        if (message.member() == QLatin1String("Activate")) {
            answerFromTheWindow(message, connection, {});
            return true;
        }
        if (message.member() == QLatin1String("Open")) {
            if (message.signature() != QLatin1String("asa{sv}")) {
                refuse(message, connection, QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"),
                       QStringLiteral("Open ottaa osoitelistan ja alustan tiedot (asa{sv})"));
                return true;
            }
            QStringList files;
            for (const QString& uri : message.arguments().constFirst().toStringList()) {
                const QUrl url(uri);
                if (!url.isLocalFile()) {
                    refuse(message, connection, QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"),
                           QStringLiteral("Lumiva avaa vain paikallisia tiedostoja, ei osoitetta \"%1\"").arg(uri));
                    return true;
                }
                files << url.toLocalFile();
            }
            answerFromTheWindow(message, connection, files);
            return true;
        }
        // Lumiva has no actions: a clear refusal rather than a call that hangs.
        refuse(message, connection, QStringLiteral("org.freedesktop.DBus.Error.NotSupported"),
               QStringLiteral("Lumiva ei tunne toimintoja"));
        return true;
    }

private:
    // The answer comes from the window's thread once the window is up, so that a Lumiva whose window is
    // stuck does not take a start away and leave the user with nothing. The files are opened after the
    // answer: a warning about one of them waits for the user, and the caller must not wait with it.
    void answerFromTheWindow(const QDBusMessage& message, const QDBusConnection& connection, const QStringList& files)
    {
        QMetaObject::invokeMethod(
            this,
            [this, reply = message.createReply(), connection, files] {
                answers_.activate();
                connection.send(reply);
                if (!files.isEmpty()) answers_.open(files);
            },
            Qt::QueuedConnection);
    }

    static void refuse(const QDBusMessage& message, const QDBusConnection& connection, const QString& name,
                       const QString& text)
    {
        connection.send(message.createErrorReply(name, text));
    }

    Answers answers_;
};

DesktopHandover::DesktopHandover(const QDBusConnection& bus, const QString& appId, Answers answers,
                                 std::chrono::milliseconds patience, const QStringList& files)
    : bus_(bus), appId_(appId)
{
    if (!bus_.isConnected()) return;
    // The object first, so that whoever finds the name finds the object behind it.
    service_ = std::make_unique<Service>(std::move(answers));
    const QString path = objectPathOf(appId);
    if (!bus_.registerVirtualObject(path, service_.get())) {
        service_.reset();
        return;
    }
    // Taking the name is the one step that two Lumivas started together cannot both win.
    if (bus_.registerService(appId)) {
        serving_ = true;
        return;
    }
    bus_.unregisterObject(path);
    service_.reset();

    QDBusMessage call = QDBusMessage::createMethodCall(appId, path, applicationInterface,
                                                       files.isEmpty() ? QStringLiteral("Activate")
                                                                       : QStringLiteral("Open"));
    if (!files.isEmpty()) {
        QStringList uris;
        for (const QString& file : files) uris << QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded);
        call << uris;
    }
    call << QVariantMap();  // no platform data
    const QDBusMessage reply = bus_.call(call, QDBus::Block, static_cast<int>(patience.count()));
    handedOver_ = reply.type() == QDBusMessage::ReplyMessage;
}

DesktopHandover::~DesktopHandover()
{
    if (!service_) return;
    bus_.unregisterService(appId_);
    bus_.unregisterObject(objectPathOf(appId_));
}

QDBusConnection sessionBusIfAny()
{
    const QString runtimeFolder = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const bool known = !qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS") ||
                       (!runtimeFolder.isEmpty() && QFileInfo::exists(runtimeFolder + QStringLiteral("/bus")));
    if (!known) return QDBusConnection(QStringLiteral("lumiva-no-bus"));
    return QDBusConnection::sessionBus();
}

}  // namespace lumiva
