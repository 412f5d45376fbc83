// main() of the widget tests: Qt's offscreen platform unless told otherwise, so the tests need no display,
// also when ctest lists them; --scale=F runs them on a screen scaled by F.
#include <gtest/gtest.h>
#include <QApplication>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    for (int i = 1; i < argc; ++i)
        if (const QByteArray arg(argv[i]); arg.startsWith("--scale=")) qputenv("QT_SCALE_FACTOR", arg.mid(8));
    QApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
