// Runs Lumiva as its main() does and prints, as each paint of the window begins, the real-time clock in
// nanoseconds: "paint NS". During a flight every frame moves the satellite and so paints once, which makes
// the intervals between paints the frame intervals that the user sees. The program itself is unchanged.
#include <QEvent>
#include <QWidget>
#include <chrono>
#include <cstdio>

#include "toolkit/qt/Program.h"

namespace {

class PaintClock : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            using namespace std::chrono;
            const long long ns = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
            std::printf("paint %lld\n", ns);
            std::fflush(stdout);
        }
        return false;
    }
};

}  // namespace

int main()
{
    PaintClock clock;
    return lumiva::runLumiva([&](QWidget& window) { window.installEventFilter(&clock); });
}
