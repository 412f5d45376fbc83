#pragma once

#include <QSocketNotifier>
#include <functional>
#include <memory>

namespace lumiva {

/// Turns SIGTERM, SIGINT and SIGHUP into a call of `onSignal` from whatever event loop is pumping: the
/// window's own, a flight's pump, a modal dialog's or a popup's. The handler itself only writes a byte to a
/// socket pair, the one thing that is safe there. One instance at a time; while it lives, the three
/// signals no longer end the process by themselves. A signal that was ignored when it began stays ignored.
class TerminationSignals {
public:
    explicit TerminationSignals(std::function<void()> onSignal);
    ~TerminationSignals();
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

private:
    void drain();

    bool handled_[3] = {};       // SIGTERM, SIGINT, SIGHUP: those that were not ignored at the start
    int sockets_[2] = {-1, -1};  // the handler writes to [0], the notifier reads [1]
    std::unique_ptr<QSocketNotifier> notifier_;
    std::function<void()> onSignal_;
};

}  // namespace lumiva
