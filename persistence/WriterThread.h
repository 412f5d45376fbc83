#pragma once

#include <atomic>
#include <thread>

#include "persistence/BackgroundWrites.h"

namespace lumiva {

/// Runs each write on a thread of its own, so that no frame or drag waits for a slow disk.
class WriterThread : public BackgroundWrites {
public:
    WriterThread() = default;
    WriterThread(const WriterThread&) = delete;
    WriterThread& operator=(const WriterThread&) = delete;
    ~WriterThread() override { wait(); }

    void start(std::function<void()> write) override;
    bool finished() override { return done_.load(std::memory_order_acquire); }
    void wait() override;
    bool waitFor(double seconds) override;

private:
    std::thread thread_;
    std::atomic<bool> done_{true};
};

}  // namespace lumiva
