/*
 * Runs one write at a time on its own thread, with done_ telling the owner when it has ended.
 */
#include "persistence/WriterThread.h"

#include <chrono>
#include <utility>

namespace lumiva {

void WriterThread::start(std::function<void()> write)
{
    // Assigning to a thread that is still joinable would terminate the program.
    wait();
    done_.store(false, std::memory_order_relaxed);
    thread_ = std::thread([this, write = std::move(write)] {
        write();
        // Pairs with the acquire in finished(): whoever sees true also sees what write() did.
        done_.store(true, std::memory_order_release);
    });
}

void WriterThread::wait()
{
    if (thread_.joinable()) thread_.join();
}

bool WriterThread::waitFor(double seconds)
{
    // A write takes milliseconds when all is well: a short poll costs nothing then.
    constexpr auto poll = std::chrono::milliseconds(5);
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!finished()) {
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::sleep_for(poll);
    }
    wait();
    return true;
}

}  // namespace lumiva
