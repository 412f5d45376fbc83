// Lumiva as it is, with every paint of its window stamped on standard output: each frame of a flight
// moves the satellite, so the intervals between paints are the frame intervals on screen.
#include "bench/windows/PaintStamp.h"
#include "toolkit/win32/MainWindow.h"
#include "toolkit/win32/Program.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    return lumiva::runLumiva([](lumiva::MainWindow& window) { window.watchPaints(lumiva::bench::stampPaint); });
}
