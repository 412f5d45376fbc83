// Starts Lumiva as its main() does, then opens and cancels each of its dialogs COUNT times (default 200)
// through the window's own toolkit calls, and prints the resident memory and the heap in use before and
// after each run of one kind. Each run is preceded by a few opens, so that what Qt sets up once is not
// counted as growth. Usage: dialog_probe [COUNT [KIND]], KIND naming one dialog alone, for a profiler.
#include <malloc.h>
#include <unistd.h>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

#include "toolkit/qt/Program.h"
#include "toolkit/qt/QtToolkit.h"

namespace {

long residentKb()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

long heapKb()
{
    return long(mallinfo2().uordblks / 1024);
}

// Cancels the dialog that the next call opens, a little after it is on screen, as a user pressing Escape.
void cancelWhenOpen()
{
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [poll] {
        QWidget* open = QApplication::activeModalWidget();
        if (open && open->isVisible())
            QTimer::singleShot(20, open, [open] { qobject_cast<QDialog*>(open)->reject(); });
        else
            QTimer::singleShot(1, *poll);
    };
    QTimer::singleShot(1, *poll);
}

struct Kind {
    const char* name;
    std::function<void(lumiva::Toolkit&)> open;
};

void measure(lumiva::Toolkit& toolkit, int count, const std::string& only)
{
    const lumiva::FileDialogOptions files{"Valitse filu", "Kaikki filut", "*",
                                          QDir::currentPath().toStdString()};
    const Kind kinds[] = {
        {"save", [&](lumiva::Toolkit& t) { t.saveFileName(files); }},
        {"open", [&](lumiva::Toolkit& t) { t.openFileName(files); }},
        {"colour", [](lumiva::Toolkit& t) { t.chooseColour(0x00123456); }},
        {"input", [](lumiva::Toolkit& t) { t.inputBox("Anna uusi laukaisuvoima", "0"); }},
        {"warning", [](lumiva::Toolkit& t) { t.warning("Anna numeerinen arvo!"); }},
        {"question",
         [](lumiva::Toolkit& t) { t.askYesNo("Varmana teekoo kaikki planut?", lumiva::Answer::No); }},
    };
    for (const Kind& kind : kinds) {
        if (!only.empty() && only != kind.name) continue;
        for (int i = 0; i < 10; ++i) {
            cancelWhenOpen();
            kind.open(toolkit);
        }
        const long rss = residentKb(), heap = heapKb();
        for (int i = 0; i < count; ++i) {
            cancelWhenOpen();
            kind.open(toolkit);
        }
        std::printf("%s opens %d rss_kb %ld %ld heap_kb %ld %ld\n", kind.name, count, rss, residentKb(), heap,
                    heapKb());
        std::fflush(stdout);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    const int count = argc > 1 ? std::atoi(argv[1]) : 200;
    const std::string only = argc > 2 ? argv[2] : "";  // one kind alone, for a memory profiler
    return lumiva::runLumiva([count, only](QWidget& window) {
        QTimer::singleShot(500, &window, [&window, count, only] {
            lumiva::QtToolkit toolkit(window);
            measure(toolkit, count, only);
            ::_exit(0);
        });
    });
}
