// Starts Lumiva as its main() does and reports, from the moment the launcher took as its argument
// (nanoseconds of the real-time clock), how long the window took to paint its first visible frame,
// then the resident memory of the idle window a second later.
#include <unistd.h>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "app/Program.h"

namespace {

long long nowNs()
{
    using namespace std::chrono;
    return duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
}

long residentKb()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

class FirstPaint : public QObject {
public:
    explicit FirstPaint(long long launchedNs) : launchedNs_(launchedNs) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* window = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::Paint && window->isVisible() && window->width() > 700 && !seen_) {
            seen_ = true;
            const double ms = double(nowNs() - launchedNs_) / 1e6;
            QTimer::singleShot(1000, [ms] {
                std::printf("first_paint_ms %.1f rss_kb %ld\n", ms, residentKb());
                std::fflush(stdout);
                ::_exit(0);
            });
        }
        return false;
    }

private:
    long long launchedNs_;
    bool seen_ = false;
};

}  // namespace

int main(int argc, char** argv)
{
    const long long launched = argc > 1 ? std::atoll(argv[1]) : nowNs();
    FirstPaint probe(launched);
    return lumiva::runLumiva([&](QWidget& window) { window.installEventFilter(&probe); });
}
