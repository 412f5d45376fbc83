// Writes the Earth picture as the window shows it, drawn by earthPicture(), as raw pixels for the resources:
// the window then reads them rather than draws them before its first frame. Run by scripts/pictures.sh.
#include <QFile>
#include <QGuiApplication>
#include <cstdio>

#include "toolkit/qt/Pictures.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: earth_pixels FILE\n");
        return 2;
    }
    QGuiApplication application(argc, argv);
    const QImage earth = lumiva::earthPicture(lumiva::storedEarthSize);
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly) || file.write(reinterpret_cast<const char*>(earth.constBits()),
                                                       earth.sizeInBytes()) != earth.sizeInBytes()) {
        std::fprintf(stderr, "earth_pixels: could not write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
