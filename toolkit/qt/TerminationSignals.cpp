#include "toolkit/qt/TerminationSignals.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <iterator>

namespace lumiva {

namespace {

constexpr int handledSignals[] = {SIGTERM, SIGINT, SIGHUP};

// A signal handler receives nothing but the signal's number, so the socket it writes to can only be found
// in a file-scope variable; TerminationSignals sets it while the handlers are installed.
volatile std::sig_atomic_t handlerSocket = -1;

extern "C" void onTerminationSignal(int)
{
    const int savedErrno = errno;
    const char byte = 1;
    // The socket does not block: when it is full, a wake-up is already waiting and this byte adds nothing.
    [[maybe_unused]] const ssize_t written = ::write(handlerSocket, &byte, 1);
    errno = savedErrno;
}

void setHandler(int signal, void (*handler)(int))
{
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // Interrupted system calls resume, so a second signal does not cut the autosave's write short.
    action.sa_flags = SA_RESTART;
    ::sigaction(signal, &action, nullptr);
}

bool ignored(int signal)
{
    struct sigaction current {};
    ::sigaction(signal, nullptr, &current);
    return current.sa_handler == SIG_IGN;
}

}  // namespace

TerminationSignals::TerminationSignals(std::function<void()> onSignal) : onSignal_(std::move(onSignal))
{
    // Without a socket pair the signals keep their default action: they end the program, as before.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, sockets_) != 0) return;
    handlerSocket = sockets_[0];
    notifier_ = std::make_unique<QSocketNotifier>(sockets_[1], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { drain(); });
    // A signal ignored from the start stays ignored: nohup, for one, asks that the terminal's hang-up
    // not end the program.
    for (std::size_t i = 0; i < std::size(handledSignals); ++i) {
        handled_[i] = !ignored(handledSignals[i]);
        if (handled_[i]) setHandler(handledSignals[i], onTerminationSignal);
    }
}

TerminationSignals::~TerminationSignals()
{
    if (!notifier_) return;
    for (std::size_t i = 0; i < std::size(handledSignals); ++i)
        if (handled_[i]) setHandler(handledSignals[i], SIG_DFL);
    handlerSocket = -1;
    notifier_.reset();
    ::close(sockets_[0]);
    ::close(sockets_[1]);
}

void TerminationSignals::drain()
{
    char bytes[64];
    while (::read(sockets_[1], bytes, sizeof bytes) > 0) {
    }
    onSignal_();
}

}  // namespace lumiva
