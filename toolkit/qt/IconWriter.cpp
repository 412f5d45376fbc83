// Writes the program's icon as a PNG file, for the desktop entry.
#include <cstdio>

#include "toolkit/qt/Pictures.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s ICON.png\n", argv[0]);
        return 2;
    }
    return lumiva::programIcon().save(QString::fromLocal8Bit(argv[1]), "PNG") ? 0 : 1;
}
