#include "persistence/WriterThread.h"

#include <utility>

namespace lumiva {

void WriterThread::start(std::function<void()> write)
{
    wait();
    done_.store(false, std::memory_order_relaxed);
    thread_ = std::thread([this, write = std::move(write)] {
        write();
        done_.store(true, std::memory_order_release);
    });
}

void WriterThread::wait()
{
    if (thread_.joinable()) thread_.join();
}

}  // namespace lumiva
