#include "toolkit/qt/TerminationSignals.h"

#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <limits>

namespace lumiva {

namespace {

constexpr int handledSignals[] = {SIGTERM, SIGINT, SIGHUP};

// A signal handler receives nothing but the signal's number, so the socket it writes to can only be found
// in a file-scope variable; TerminationSignals sets it while the handlers are installed.
volatile std::sig_atomic_t handlerSocket = -1;

// From when on a signal ends the process at once, in nanoseconds of the monotonic clock; never until
// signalsEndAtOnceAfter() is called. Read in the handler, so it must be lock-free.
std::atomic<std::int64_t> endAtOnceFrom{std::numeric_limits<std::int64_t>::max()};
static_assert(std::atomic<std::int64_t>::is_always_lock_free);

std::int64_t monotonicNanoseconds()
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

struct sigaction actionOf(void (*handler)(int));

extern "C" void onTerminationSignal(int signal)
{
    const int savedErrno = errno;
    if (monotonicNanoseconds() >= endAtOnceFrom.load(std::memory_order_relaxed)) {
        // The signal is blocked while its handler runs: raised again with its default action, it ends the
        // process as soon as the handler returns.
        const struct sigaction byDefault = actionOf(SIG_DFL);
        ::sigaction(signal, &byDefault, nullptr);
        ::raise(signal);
        return;
    }
    // The number fits a byte: the three signals are 1, 2 and 15 on every Linux machine.
    const char byte = static_cast<char>(signal);
    // The socket does not block: when it is full, a wake-up is already waiting and this byte adds nothing.
    [[maybe_unused]] const ssize_t written = ::write(handlerSocket, &byte, 1);
    errno = savedErrno;
}

struct sigaction actionOf(void (*handler)(int))
{
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // Interrupted system calls resume, so a second signal does not cut the autosave's write short.
    action.sa_flags = SA_RESTART;
    return action;
}

}  // namespace

TerminationSignals::TerminationSignals(std::function<void(int signal)> onSignal)
    : onSignal_(std::move(onSignal))
{
    // Without a socket pair the signals keep their actions: by default they end the program, as before.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, sockets_) != 0) return;
    handlerSocket = sockets_[0];
    notifier_ = std::make_unique<QSocketNotifier>(sockets_[1], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { drain(); });
    // A signal ignored from the start stays ignored: nohup, for one, asks that the terminal's hang-up
    // not end the program.
    const struct sigaction ours = actionOf(onTerminationSignal);
    for (int i = 0; i < count; ++i) {
        ::sigaction(handledSignals[i], nullptr, &before_[i]);
        handled_[i] = before_[i].sa_handler != SIG_IGN;
        if (handled_[i]) ::sigaction(handledSignals[i], &ours, nullptr);
    }
}

TerminationSignals::~TerminationSignals()
{
    if (!notifier_) return;
    for (int i = 0; i < count; ++i)
        if (handled_[i]) ::sigaction(handledSignals[i], &before_[i], nullptr);
    handlerSocket = -1;
    notifier_.reset();
    ::close(sockets_[0]);
    ::close(sockets_[1]);
}

void TerminationSignals::drain()
{
    // The first signal decides how the program ends; those that followed it ask for the same end.
    char bytes[64];
    int first = 0;
    for (ssize_t got; (got = ::read(sockets_[1], bytes, sizeof bytes)) > 0;)
        if (!first) first = bytes[0];
    if (first) onSignal_(first);
}

void signalsEndAtOnceAfter(double seconds)
{
    endAtOnceFrom.store(monotonicNanoseconds() + static_cast<std::int64_t>(seconds * 1e9),
                        std::memory_order_relaxed);
}

void endBySignal(int signal)
{
    std::fflush(nullptr);
    const struct sigaction byDefault = actionOf(SIG_DFL);
    ::sigaction(signal, &byDefault, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    ::pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    ::raise(signal);
    // Not reached for a signal whose default action ends the process; for any other, the status a shell
    // gives a program that such a signal ended.
    ::_exit(128 + signal);
}

}  // namespace lumiva
