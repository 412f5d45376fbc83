#pragma once

#include <QSocketNotifier>
#include <csignal>
#include <functional>
#include <memory>

namespace lumiva {

/// Turns SIGTERM, SIGINT and SIGHUP into a call of `onSignal`, with the signal's number, from whatever
/// event loop is pumping: the window's own, a flight's pump, a modal dialog's or a popup's. The handler
/// itself only writes a byte to a socket pair, the one thing that is safe there. One instance at a time;
/// while it lives, the three signals no longer end the process by themselves, and when it goes they have
/// the actions they had before it. A signal that was ignored when it began stays ignored.
class TerminationSignals {
public:
    explicit TerminationSignals(std::function<void(int signal)> onSignal);
    ~TerminationSignals();
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

private:
    void drain();

    static constexpr int count = 3;
    bool handled_[count] = {};         // SIGTERM, SIGINT, SIGHUP: those that were not ignored at the start
    struct sigaction before_[count]{};  // their actions before this instance took them over
    int sockets_[2] = {-1, -1};        // the handler writes to [0], the notifier reads [1]
    std::unique_ptr<QSocketNotifier> notifier_;
    std::function<void(int signal)> onSignal_;
};

/// From `seconds` from now on, SIGTERM, SIGINT and SIGHUP end the process at once as by their default
/// actions, where TerminationSignals holds them, whatever its threads are doing; until then they go the
/// usual way. Those ignored stay ignored.
void signalsEndAtOnceAfter(double seconds);

/// Ends the process as `signal` does by its default action, whatever action it has now, so that the parent
/// sees the signal as the cause. Standard output and error are flushed first; nothing else runs.
[[noreturn]] void endBySignal(int signal);

}  // namespace lumiva
