// Times a program's window from outside, as the user sees it: starts the program and watches the X server
// for its top-level window, through the server's own damage reports rather than anything the program says.
//
//   window_watch [--min-width W] [--rss-after MS] [--timeout S] [--any-window] -- PROGRAM [ARGS...]
//
// Prints, in milliseconds from just before the fork:
//   viewable MS      the program's window (the first that carries its _NET_WM_PID) was mapped
//   first_frame MS   the first drawing into that window once it is at least W pixels wide (default 1000),
//                    which for a maximised window is its first frame
//   first_frame_at S the same moment on the real-time clock, in seconds, as strace -ttt stamps its lines
// then, with --rss-after, "rss_kb KB" (the program's VmRSS) that long after the first frame, and ends the
// program and whatever it started with SIGTERM. --any-window takes any new window, for a PROGRAM that starts
// the program to watch (strace, say), whose process the window does not name. `xdotool search --sync` polls
// twice a second and cannot time a start-up; this waits on the server's events.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <thread>

namespace {

double msSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

long windowPid(Display* display, Window window)
{
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    long pid = -1;
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) == Success &&
        data && count == 1 && format == 32)
        pid = long(*reinterpret_cast<unsigned long*>(data));
    if (data) XFree(data);
    return pid;
}

long residentKb(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

int usage()
{
    std::fprintf(stderr,
                 "usage: window_watch [--min-width W] [--rss-after MS] [--timeout S] [--any-window] -- "
                 "PROGRAM [ARGS...]\n");
    return 2;
}

// Ignores the errors of windows that went away between their creation and our look at them.
int ignoreErrors(Display*, XErrorEvent*)
{
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    int minWidth = 1000, rssAfterMs = -1;
    bool anyWindow = false;
    double timeoutS = 30;
    int i = 1;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        if (std::strcmp(argv[i], "--any-window") == 0) {
            anyWindow = true;
            continue;
        }
        if (i + 1 >= argc) return usage();
        if (std::strcmp(argv[i], "--min-width") == 0)
            minWidth = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--rss-after") == 0)
            rssAfterMs = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--timeout") == 0)
            timeoutS = std::atof(argv[++i]);
        else
            return usage();
    }
    if (i + 1 >= argc) return usage();
    char** command = argv + i + 1;

    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "window_watch: no X display\n");
        return 2;
    }
    XSetErrorHandler(ignoreErrors);
    int damageEvent = 0, damageError = 0;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError)) {
        std::fprintf(stderr, "window_watch: the X server has no DAMAGE extension\n");
        return 2;
    }
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child < 0) return 2;
    if (child == 0) {
        // A group of its own, so that the end reaches what it started too (strace's program, say).
        setpgid(0, 0);
        close(ConnectionNumber(display));
        execvp(command[0], command);
        std::fprintf(stderr, "window_watch: cannot run %s: %s\n", command[0], std::strerror(errno));
        _exit(127);
    }

    std::set<Window> watched;
    bool viewable = false, framed = false;
    const int fd = ConnectionNumber(display);
    while (!framed) {
        if (msSince(start) > timeoutS * 1000) {
            std::fprintf(stderr, "window_watch: no frame within %.0f s\n", timeoutS);
            kill(-child, SIGKILL);
            waitpid(child, nullptr, 0);
            return 1;
        }
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) {
            std::fprintf(stderr, "window_watch: the program ended before its first frame\n");
            return 1;
        }
        if (!XPending(display)) {
            pollfd wait{fd, POLLIN, 0};
            poll(&wait, 1, 50);
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == CreateNotify && !event.xcreatewindow.override_redirect) {
            const Window w = event.xcreatewindow.window;
            // Every top-level window is watched from its creation, so that no drawing comes before the watch.
            XSelectInput(display, w, StructureNotifyMask);
            XDamageCreate(display, w, XDamageReportNonEmpty);
            watched.insert(w);
        } else if (event.type == MapNotify && !viewable && watched.count(event.xmap.window) &&
                   (anyWindow || windowPid(display, event.xmap.window) == child)) {
            viewable = true;
            std::printf("viewable %.2f\n", msSince(start));
        } else if (event.type == damageEvent + XDamageNotify) {
            const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
            XDamageSubtract(display, damage.damage, None, None);
            if (damage.geometry.width >= minWidth &&
                (anyWindow || windowPid(display, damage.drawable) == child)) {
                framed = true;
                if (!viewable) std::printf("viewable %.2f\n", msSince(start));
                std::printf("first_frame %.2f\n", msSince(start));
                const double now =
                    std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch())
                        .count();
                std::printf("first_frame_at %.6f\n", now);
            }
        }
    }
    std::fflush(stdout);
    if (rssAfterMs >= 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(rssAfterMs));
        std::printf("rss_kb %ld\n", residentKb(child));
        std::fflush(stdout);
    }
    kill(-child, SIGTERM);
    int status = 0;
    waitpid(child, &status, 0);
    XCloseDisplay(display);
    return 0;
}
