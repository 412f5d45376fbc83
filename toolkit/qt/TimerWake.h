#pragma once

#include <QTimer>

#include "toolkit/qt/DeadlineWake.h"

namespace lumiva {

/// The wake-up on any platform: Qt's own precise timer, in whole milliseconds rounded up so that it never
/// comes too soon.
class TimerWake : public DeadlineWake {
public:
    TimerWake();

    void arm(double seconds) override;

private:
    QTimer timer_;
};

}  // namespace lumiva
