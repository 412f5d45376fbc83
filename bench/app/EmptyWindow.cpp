// The yardstick for Lumiva's idle memory: an empty black Qt window, shown maximised and left idle, with
// the same title so that memory.sh finds it the same way. Run it through memory.sh.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Lumiva"));
    QPalette black = window.palette();
    black.setColor(QPalette::Window, Qt::black);
    window.setPalette(black);
    window.showMaximized();
    return app.exec();
}
