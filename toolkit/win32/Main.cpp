#include <windows.h>

#include "toolkit/win32/Program.h"

// wWinMain: the command line arrives in UTF-16, so that every file name works.
int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    return lumiva::runLumiva();
}
