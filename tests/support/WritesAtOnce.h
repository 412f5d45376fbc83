#pragma once

#include <functional>

#include "persistence/BackgroundWrites.h"

namespace lumiva::test {

/// Writes at once, on the caller's thread, so that the autosave's file can be read as soon as its time has
/// come.
class WritesAtOnce : public BackgroundWrites {
public:
    void start(std::function<void()> write) override { write(); }
    bool finished() override { return true; }
    void wait() override {}
    bool waitFor(double) override { return true; }
};

}  // namespace lumiva::test
