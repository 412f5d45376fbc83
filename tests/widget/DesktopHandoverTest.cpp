// The hand-over between desktop starts, on a private bus of the test's own: the first takes the name and
// answers, a later one hands over only when the owner answers, and every other outcome starts as usual.
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QProcess>
#include <QVariantMap>
#include <atomic>
#include <functional>
#include <chrono>
#include <optional>
#include <thread>

#include "toolkit/qt/dbus/DesktopHandover.h"
#include "support/TempFolder.h"

namespace lumiva {
namespace {

using namespace std::chrono_literals;

const QString appId = QStringLiteral("io.github.lumiva.Test");
const QString objectPath = QStringLiteral("/io/github/lumiva/Test");
constexpr auto patience = 300ms;

class DesktopHandoverTest : public test::TempFolderTest {
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        const QString socket = QString::fromStdString(path("bus"));
        daemon_.start(QStringLiteral("dbus-daemon"),
                      {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1"),
                       QStringLiteral("--address=unix:path=") + socket});
        ASSERT_TRUE(daemon_.waitForStarted()) << "dbus-daemon (Debian's dbus) does not start";
        ASSERT_TRUE(daemon_.waitForReadyRead(10000)) << "dbus-daemon gave no address";
        address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
    }
    void TearDown() override
    {
        for (const QString& name : opened_) QDBusConnection::disconnectFromBus(name);
        daemon_.terminate();
        daemon_.waitForFinished();
        TempFolderTest::TearDown();
    }

    // A connection of its own, as another process would have.
    QDBusConnection connect(const QString& name)
    {
        const QString unique = name + QString::number(opened_.size());
        opened_ << unique;
        QDBusConnection bus = QDBusConnection::connectToBus(address_, unique);
        EXPECT_TRUE(bus.isConnected()) << bus.lastError().message().toStdString();
        return bus;
    }

    QString ownerOfName(QDBusConnection& asking) { return asking.interface()->serviceOwner(appId).value(); }

    // Runs `asker` in a thread of its own, as another process would wait for its answer, while this one's
    // loop runs and answers.
    static void askFromAnotherThread(const std::function<void()>& asker)
    {
        std::atomic<bool> done = false;
        std::thread thread([&] {
            asker();
            done = true;
        });
        QElapsedTimer waited;
        waited.start();
        while (!done && waited.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        thread.join();
    }

private:
    QProcess daemon_;
    QString address_;
    QStringList opened_;
};

TEST_F(DesktopHandoverTest, TheFirstStartTakesTheNameAndALaterOneHandsOverToIt)
{
    QDBusConnection firstBus = connect(QStringLiteral("first"));
    int activations = 0;
    const DesktopHandover first(firstBus, appId, [&] { ++activations; }, patience);
    EXPECT_TRUE(first.serving());
    EXPECT_FALSE(first.handedOver());
    EXPECT_EQ(ownerOfName(firstBus), firstBus.baseService());

    QDBusConnection laterBus = connect(QStringLiteral("later"));
    std::optional<bool> handedOver, serving;
    askFromAnotherThread([&] {
        const DesktopHandover second(laterBus, appId, [] { ADD_FAILURE() << "the later start activated"; }, 5s);
        handedOver = second.handedOver();
        serving = second.serving();
    });
    EXPECT_EQ(handedOver, true);
    EXPECT_EQ(serving, false);
    EXPECT_EQ(activations, 1);
    EXPECT_EQ(ownerOfName(laterBus), firstBus.baseService()) << "the first keeps the name";
}

// A later start with files hands them over instead of asking to activate: the first activates, answers,
// and then opens them, by their local names.
TEST_F(DesktopHandoverTest, ALaterStartWithFilesHandsThemOverToBeOpened)
{
    QDBusConnection firstBus = connect(QStringLiteral("first"));
    QStringList steps;
    const DesktopHandover first(firstBus, appId,
                                DesktopHandover::Answers{[&] { steps << QStringLiteral("activate"); },
                                                         [&](const QStringList& files) { steps << files; }},
                                patience);
    QDBusConnection laterBus = connect(QStringLiteral("later"));
    const QStringList files{QStringLiteral("/tmp/kenttä ja väli.dat"), QStringLiteral("/tmp/#2%.dat")};
    std::optional<bool> handedOver;
    askFromAnotherThread([&] {
        const DesktopHandover second(laterBus, appId, DesktopHandover::Answers{[] {}}, 5s, files);
        handedOver = second.handedOver();
    });
    EXPECT_EQ(handedOver, true);
    EXPECT_EQ(steps, QStringList{QStringLiteral("activate")} + files);
}

// What Lumiva does not do is refused at once, and nothing is activated or opened.
TEST_F(DesktopHandoverTest, WhatLumivaDoesNotDoIsRefusedAtOnce)
{
    QDBusConnection firstBus = connect(QStringLiteral("first"));
    int answered = 0;
    const DesktopHandover first(firstBus, appId,
                                DesktopHandover::Answers{[&] { ++answered; }, [&](const QStringList&) { ++answered; }},
                                patience);
    QDBusConnection asking = connect(QStringLiteral("asking"));
    const auto call = [](const char* method, const QVariantList& arguments) {
        QDBusMessage message = QDBusMessage::createMethodCall(
            appId, objectPath, QStringLiteral("org.freedesktop.Application"), QString::fromLatin1(method));
        message.setArguments(arguments);
        return message;
    };
    struct Case {
        const char* what;
        QDBusMessage message;
        const char* error;
    };
    const Case cases[] = {
        {"an action", call("ActivateAction", {QStringLiteral("lennä"), QVariant::fromValue(QVariantList()), QVariantMap()}),
         "org.freedesktop.DBus.Error.NotSupported"},
        {"a file elsewhere", call("Open", {QStringList{QStringLiteral("https://example.org/kenttä.dat")}, QVariantMap()}),
         "org.freedesktop.DBus.Error.InvalidArgs"},
        {"Open without its platform data", call("Open", {QStringList{QStringLiteral("file:///tmp/kenttä.dat")}}),
         "org.freedesktop.DBus.Error.InvalidArgs"},
    };
    for (const Case& c : cases) {
        QDBusMessage reply;
        askFromAnotherThread([&] { reply = asking.call(c.message, QDBus::Block, 5000); });
        EXPECT_EQ(reply.type(), QDBusMessage::ErrorMessage) << c.what;
        EXPECT_EQ(reply.errorName().toStdString(), c.error) << c.what;
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(answered, 0);
}

// Every way a later start can fail to hand over: it then runs as usual, beside whatever holds the name.
TEST_F(DesktopHandoverTest, WithoutAnAnswerTheLaterStartRunsAsUsual)
{
    struct Holder {
        const char* what;
        std::function<std::optional<DesktopHandover>(QDBusConnection&)> take;
    };
    const Holder holders[] = {
        // A Lumiva whose loop is stuck: the answer would come from that loop, which runs only after the wait.
        {"a Lumiva that does not answer",
         [](QDBusConnection& bus) { return std::make_optional<DesktopHandover>(bus, appId, [] {}, patience); }},
        // Some other program that holds the name but serves nothing behind it.
        {"a program without the interface", [](QDBusConnection& bus) {
             bus.registerService(appId);
             return std::optional<DesktopHandover>();
         }}};
    for (const Holder& holder : holders) {
        QDBusConnection holderBus = connect(QStringLiteral("holder"));
        const std::optional<DesktopHandover> held = holder.take(holderBus);
        QDBusConnection laterBus = connect(QStringLiteral("later"));
        const DesktopHandover later(laterBus, appId, [] {}, patience);
        EXPECT_FALSE(later.handedOver()) << holder.what;
        EXPECT_FALSE(later.serving()) << holder.what;
        EXPECT_EQ(ownerOfName(laterBus), holderBus.baseService()) << holder.what;
        QDBusConnection::disconnectFromBus(holderBus.name());
        QCoreApplication::processEvents();
    }
}

TEST_F(DesktopHandoverTest, WithNoSessionBusNoneIsStartedAndTheStartRunsAsUsual)
{
    const QByteArray address = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(path("runtime")));  // no bus socket there
    const QDBusConnection none = sessionBusIfAny();
    qputenv("DBUS_SESSION_BUS_ADDRESS", address);
    if (address.isNull()) qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("XDG_RUNTIME_DIR", runtime);
    if (runtime.isNull()) qunsetenv("XDG_RUNTIME_DIR");

    EXPECT_FALSE(none.isConnected());
    const DesktopHandover start(none, appId, [] {}, patience);
    EXPECT_FALSE(start.handedOver());
    EXPECT_FALSE(start.serving());
}

}  // namespace
}  // namespace lumiva
