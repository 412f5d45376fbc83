// The reference for Lumiva's frame pacing and its processor time in flight: a plain Qt window that moves a
// square one pixel on every timeout of a precise 40 ms QTimer and prints, as each paint begins, the
// real-time clock in nanoseconds: "paint NS", as flight_probe does. Run beside a flight by busy.sh.
// --maximised shows it maximised, as Lumiva is; --quiet prints nothing, for cpu.sh, which compares the
// processor time of the two and needs neither to write.
#include <QApplication>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <cstring>

namespace {

class MovingSquare : public QWidget {
public:
    explicit MovingSquare(bool quiet) : quiet_(quiet)
    {
        setWindowTitle(QStringLiteral("Viite"));
        resize(300, 100);
        timer_.setTimerType(Qt::PreciseTimer);
        connect(&timer_, &QTimer::timeout, this, [this] {
            const QRect before = square();
            x_ = (x_ + 1) % (width() - 10);
            update(before.united(square()));
        });
        timer_.start(40);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!quiet_) {
            using namespace std::chrono;
            const long long ns = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
            std::printf("paint %lld\n", ns);
            std::fflush(stdout);
        }
        QPainter painter(this);
        painter.fillRect(rect(), Qt::black);
        painter.fillRect(square(), Qt::yellow);
    }

private:
    QRect square() const { return QRect(x_, 45, 10, 10); }

    QTimer timer_;
    int x_ = 0;
    bool quiet_;
};

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    bool maximised = false, quiet = false;
    for (int i = 1; i < argc; ++i) {
        maximised = maximised || std::strcmp(argv[i], "--maximised") == 0;
        quiet = quiet || std::strcmp(argv[i], "--quiet") == 0;
    }
    MovingSquare window(quiet);
    if (maximised)
        window.showMaximized();
    else
        window.show();
    return app.exec();
}
