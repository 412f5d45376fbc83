// The frame intervals of a flight (the times between the pumps at the top of its frames) while the autosave
// writes every finished change to a slow disk, against the same flight and the same changes with no writes at
// all. The disk is made slow by a flush that takes
// `--fsync-ms` (default 500) before the real one. Runs the real window, toolkit and handlers on whatever
// platform Qt is given (offscreen by default), in a fresh temporary folder.
//
// Usage: autosave_flight_probe [--seconds S] [--fsync-ms MS]
#include <QApplication>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "app/Paa.h"
#include "toolkit/qt/QtToolkit.h"
#include "toolkit/qt/SceneView.h"

namespace {

using namespace lumiva;
using Clock = std::chrono::steady_clock;

// The flight pumps once at the top of every frame: the times of those pumps are the frames' times.
class FrameStamps : public QtToolkit {
public:
    using QtToolkit::QtToolkit;
    void pump() override
    {
        if (!waiting_) stamps.push_back(Clock::now());
        QtToolkit::pump();
    }
    // The wait for a frame's deadline pumps too, and is no frame.
    void pumpUntil(double deadline) override
    {
        waiting_ = true;
        QtToolkit::pumpUntil(deadline);
        waiting_ = false;
    }
    std::vector<Clock::time_point> stamps;

private:
    bool waiting_ = false;
};

// The writer thread, counting the writes it ran; or none at all, for the flight without writes.
class CountedWrites : public BackgroundWrites {
public:
    explicit CountedWrites(bool write) : write_(write) {}
    void start(std::function<void()> write) override
    {
        ++started;
        if (write_) thread_.start(std::move(write));
    }
    bool finished() override { return thread_.finished(); }
    void wait() override { thread_.wait(); }
    bool waitFor(double seconds) override { return thread_.waitFor(seconds); }
    int started = 0;

private:
    bool write_;
    WriterThread thread_;
};

struct Figures {
    double median, p99, max, flightSeconds;
    std::size_t frames;
    int writes;
};

Figures fly(bool withWrites, double seconds, int fsyncMs)
{
    SceneView window;
    FrameStamps toolkit(window);
    auto owned = std::make_unique<CountedWrites>(withWrites);
    CountedWrites& writes = *owned;
    Pää pää(toolkit, DialogFolder::ProgramOrCurrent, std::move(owned), [fsyncMs](int fd) {
        std::this_thread::sleep_for(std::chrono::milliseconds(fsyncMs));
        return ::fsync(fd);
    });
    window.attach(pää.scene(), pää);
    pää.Load();
    // Launch power 0 and nothing pulling: the satellite stands on its launch point, and the flight lasts
    // until it is stopped, whatever the window's size.
    pää.scene().LaukaisuVoima = 0;

    // A finished change every 0.2 s: planet 0's colour, which the file holds and the flight does not use.
    QTimer edits;
    Colour colour = 0x00800000;
    QObject::connect(&edits, &QTimer::timeout, [&] {
        colour = (colour + 1) & 0x00FFFFFF;
        pää.scene().Planeetta(0)->setFill(colour);
        pää.MouseUp(1, 0, 0);
    });
    Clock::time_point from;
    QTimer::singleShot(300, [&] {
        edits.start(200);
        QTimer::singleShot(static_cast<int>(seconds * 1000), [&] { pää.click(Command::KäyntiinSeis); });
        from = Clock::now();
        pää.click(Command::KäyntiinSeis);  // returns when the flight stops
        edits.stop();
        QCoreApplication::exit(0);
    });
    QApplication::exec();
    pää.saveUnattended();  // waits for the last write

    std::vector<double> intervals;
    const std::vector<Clock::time_point>& stamps = toolkit.stamps;
    for (std::size_t i = 1; i < stamps.size(); ++i)
        if (stamps[i - 1] >= from)
            intervals.push_back(std::chrono::duration<double, std::milli>(stamps[i] - stamps[i - 1]).count());
    std::sort(intervals.begin(), intervals.end());
    const double flew = std::chrono::duration<double>(stamps.back() - from).count();
    if (intervals.empty()) return {0, 0, 0, 0, 0, writes.started};
    return {intervals[intervals.size() / 2],
            intervals[std::min(intervals.size() - 1, intervals.size() * 99 / 100)],
            intervals.back(),
            flew,
            intervals.size(),
            writes.started};
}

}  // namespace

int main(int argc, char** argv)
{
    double seconds = 10;
    int fsyncMs = 500;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--seconds") == 0) seconds = std::atof(argv[i + 1]);
        if (std::strcmp(argv[i], "--fsync-ms") == 0) fsyncMs = std::atoi(argv[i + 1]);
    }
    if (!std::getenv("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const auto folder =
        std::filesystem::temp_directory_path() / ("lumiva-autosave-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(folder);
    ::setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1);

    int count = 1;
    char name[] = "autosave_flight_probe";
    char* arguments[] = {name, nullptr};
    QApplication application(count, arguments);

    const Figures without = fly(false, seconds, fsyncMs);
    const Figures with = fly(true, seconds, fsyncMs);
    std::filesystem::current_path("/");
    std::filesystem::remove_all(folder);

    for (const auto& [what, f] : {std::pair{"no writes", without}, std::pair{"writes", with}})
        std::printf(
            "%-10s %zu frames in %.2f s, writes begun %d, interval ms: median %.3f, 99th percentile %.3f, "
            "max %.3f\n",
            what, f.frames, f.flightSeconds, f.writes, f.median, f.p99, f.max);
    std::printf("ratio writes / no writes: median %.3f, 99th percentile %.3f\n", with.median / without.median,
                with.p99 / without.p99);
    return 0;
}
