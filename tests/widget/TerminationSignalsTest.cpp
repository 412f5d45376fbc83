// The termination signals as the program's loop sees them: each reaches the callback with its number, the
// actions they had come back when the program stops listening, and the end by a signal is by that signal.
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <csignal>
#include <functional>
#include <vector>

#include "toolkit/qt/TerminationSignals.h"

namespace lumiva {
namespace {

constexpr int terminationSignals[] = {SIGTERM, SIGINT, SIGHUP};
// The flags a program chooses; the C library adds one of its own that the program never sees set.
constexpr int chosenFlags = SA_SIGINFO | SA_ONSTACK | SA_RESTART | SA_NODEFER | SA_RESETHAND;

extern "C" void someoneElsesHandler(int) {}
extern "C" void someoneElsesInfoHandler(int, siginfo_t*, void*) {}

struct sigaction currentAction(int signal)
{
    struct sigaction action {};
    ::sigaction(signal, nullptr, &action);
    return action;
}

// Each test leaves the three signals as it found them: the test program's own run depends on them.
class TerminationSignalsTest : public testing::Test {
protected:
    void SetUp() override
    {
        for (int i = 0; i < 3; ++i) saved_[i] = currentAction(terminationSignals[i]);
    }
    void TearDown() override
    {
        for (int i = 0; i < 3; ++i) ::sigaction(terminationSignals[i], &saved_[i], nullptr);
    }

    // Handles events until `done()` or five seconds have passed.
    static void handleEventsUntil(const std::function<bool()>& done)
    {
        QElapsedTimer waited;
        waited.start();
        while (!done() && waited.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    }

private:
    struct sigaction saved_[3] {};
};

// What a signal's action was before the program listened, as another part of the process or the parent
// set it.
struct Before {
    const char* name;
    struct sigaction action;
};

struct sigaction plainAction(void (*handler)(int), int flags)
{
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = flags;
    return action;
}

struct sigaction infoAction()
{
    struct sigaction action {};
    action.sa_sigaction = someoneElsesInfoHandler;
    sigemptyset(&action.sa_mask);
    sigaddset(&action.sa_mask, SIGUSR1);
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    return action;
}

TEST_F(TerminationSignalsTest, TheActionsThatWereThereComeBackWhenItGoes)
{
    const Before cases[] = {
        {"the default", plainAction(SIG_DFL, 0)},
        {"ignored", plainAction(SIG_IGN, 0)},
        {"a handler", plainAction(someoneElsesHandler, SA_RESTART | SA_NODEFER)},
        {"a handler with the signal's information", infoAction()},
    };
    for (const Before& before : cases) {
        for (const int signal : terminationSignals) ::sigaction(signal, &before.action, nullptr);
        {
            const TerminationSignals listening([](int) {});
            for (const int signal : terminationSignals) {
                const bool ignored = before.action.sa_handler == SIG_IGN;
                EXPECT_EQ(currentAction(signal).sa_handler == SIG_IGN, ignored)
                    << before.name << ", signal " << signal << ": an ignored signal stays ignored, no other is";
                if (!ignored) {
                    EXPECT_NE(currentAction(signal).sa_handler, before.action.sa_handler) << before.name;
                }
            }
        }
        for (const int signal : terminationSignals) {
            const struct sigaction after = currentAction(signal);
            EXPECT_EQ(reinterpret_cast<void*>(after.sa_handler), reinterpret_cast<void*>(before.action.sa_handler))
                << before.name << ", signal " << signal;
            EXPECT_EQ(after.sa_flags & chosenFlags, before.action.sa_flags) << before.name << ", signal " << signal;
            EXPECT_EQ(sigismember(&after.sa_mask, SIGUSR1), sigismember(&before.action.sa_mask, SIGUSR1))
                << before.name << ", signal " << signal;
        }
    }
}

TEST_F(TerminationSignalsTest, EachSignalReachesTheLoopWithItsNumber)
{
    for (const int signal : terminationSignals) {
        std::vector<int> heard;
        const TerminationSignals listening([&](int number) { heard.push_back(number); });
        std::raise(signal);
        handleEventsUntil([&] { return !heard.empty(); });
        EXPECT_EQ(heard, std::vector<int>{signal});
    }
}

// An impatient user, or a session that follows its SIGTERM with a SIGHUP: the first signal decides.
TEST_F(TerminationSignalsTest, SignalsThatComeTogetherEndAsTheFirstOneAsks)
{
    std::vector<int> heard;
    const TerminationSignals listening([&](int number) { heard.push_back(number); });
    std::raise(SIGINT);
    std::raise(SIGTERM);
    std::raise(SIGHUP);
    handleEventsUntil([&] { return !heard.empty(); });
    QCoreApplication::processEvents();
    EXPECT_EQ(heard, std::vector<int>{SIGINT});
}

// The end comes while the program still listens, even from a thread where the signal is blocked.
TEST_F(TerminationSignalsTest, TheEndBySignalIsByThatSignalWhileTheProgramListens)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const int signal : terminationSignals) {
        EXPECT_EXIT(
            {
                const TerminationSignals listening([](int) { std::_Exit(3); });
                sigset_t blocked;
                sigemptyset(&blocked);
                sigaddset(&blocked, signal);
                ::pthread_sigmask(SIG_BLOCK, &blocked, nullptr);
                endBySignal(signal);
            },
            testing::KilledBySignal(signal), "")
            << signal;
    }
}

}  // namespace
}  // namespace lumiva
