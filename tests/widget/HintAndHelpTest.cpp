// The first start's line and the help window in the real window.
#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

#include "TestWindow.h"
#include "app/FirstHint.h"
#include "app/Paa.h"

using namespace lumiva;

// Start-up reads and creates "settinkit.dat" in the current directory: each test has a fresh one.
class HintAndHelpTest : public testing::Test {
protected:
    HintAndHelpTest() : old_(QDir::currentPath()) { QDir::setCurrent(dir_.path()); }
    ~HintAndHelpTest() override { QDir::setCurrent(old_); }

    static QLabel* hintOf(QWidget& view)
    {
        for (QLabel* label : view.findChildren<QLabel*>())
            if (label->text() == QString::fromUtf8(firstHintText)) return label;
        return nullptr;
    }
    // Whether any non-black pixel shows in the band of logical rows [top, bottom) of `image`.
    static bool anythingIn(const QImage& image, int top, int bottom)
    {
        const qreal ratio = image.devicePixelRatio();
        for (int y = int(top * ratio); y < int(bottom * ratio); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) != QColor(Qt::black)) return true;
        return false;
    }
    static QWidget* helpWindow()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowTitle().contains(QStringLiteral("ohje"))) return w;
        return nullptr;
    }

private:
    QTemporaryDir dir_;
    QString old_;
};

TEST_F(HintAndHelpTest, AFirstStartShowsTheLineNearTheBottomUntilAKeyIsPressed)
{
    test::TestWindow w({800, 600});
    QTest::qWait(20);
    QLabel* hint = hintOf(w.view);
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->isVisible());
    // Start-up maximises the window: its height is the screen's.
    const int height = w.view.height();
    EXPECT_GT(hint->geometry().top(), height - 100);
    EXPECT_LT(hint->geometry().bottom(), height);
    EXPECT_TRUE(anythingIn(w.picture(), height - 100, height)) << "the line is drawn";
    // It takes no pointer input: a hover over it still reaches the window.
    EXPECT_TRUE(hint->testAttribute(Qt::WA_TransparentForMouseEvents));

    QTest::keyClick(&w.view, Qt::Key_A);
    EXPECT_EQ(hintOf(w.view), nullptr);
    QTest::qWait(1);
    EXPECT_FALSE(anythingIn(w.picture(), height - 100, height)) << "the designed scene is black there";
}

// The first frame needs no text: the line, with its fonts, and Qt's Finnish texts come after it.
TEST_F(HintAndHelpTest, TheLineAndQtsFinnishWaitForTheFirstFrame)
{
    SceneView view;
    QtToolkit toolkit(view);
    Pää pää(toolkit);
    view.attach(pää.scene(), pää);
    pää.Load();
    EXPECT_EQ(hintOf(view), nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    EXPECT_TRUE(QTest::qWaitFor([&] { return hintOf(view) != nullptr; }));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"))
        << "no dialog has needed the translation yet";
}

TEST_F(HintAndHelpTest, TheLineFollowsTheWindowsSize)
{
    test::TestWindow w({800, 600});
    w.view.resize(1000, 900);
    QTest::qWait(20);
    QLabel* hint = hintOf(w.view);
    ASSERT_NE(hint, nullptr);
    EXPECT_GT(hint->geometry().top(), 800);
    EXPECT_LT(hint->geometry().bottom(), 900);
}

TEST_F(HintAndHelpTest, ARestoredWorldShowsNoLine)
{
    {
        test::TestWindow first({800, 600});
    }
    // A world of planet 0 alone, as the close autosave writes it.
    QFile file(QStringLiteral("settinkit.dat"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const char world[33] = {};
    file.write(world, sizeof world);
    file.close();
    test::TestWindow w({800, 600});
    EXPECT_EQ(hintOf(w.view), nullptr);
    EXPECT_FALSE(anythingIn(w.picture(), w.view.height() - 100, w.view.height()));
}

// F1 opens a window of its own, not modal; F1 again, or its own F1, or its close box closes it.
TEST_F(HintAndHelpTest, F1OpensTheHelpBesideTheWindowAndClosesIt)
{
    test::TestWindow w({800, 600});
    QTest::keyClick(&w.view, Qt::Key_F1);
    QWidget* help = helpWindow();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isWindow());
    EXPECT_EQ(help->windowModality(), Qt::NonModal);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    auto* browser = qobject_cast<QTextBrowser*>(help);
    ASSERT_NE(browser, nullptr);
    EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("Poista kaikki planeetat")));

    QTest::keyClick(&w.view, Qt::Key_F1);
    QTest::qWait(1);
    EXPECT_EQ(helpWindow(), nullptr);

    QTest::keyClick(&w.view, Qt::Key_F1);
    ASSERT_NE(helpWindow(), nullptr);
    QTest::keyClick(helpWindow(), Qt::Key_F1);
    QTest::qWait(1);
    EXPECT_EQ(helpWindow(), nullptr) << "F1 in the help window";

    QTest::keyClick(&w.view, Qt::Key_F1);
    ASSERT_NE(helpWindow(), nullptr);
    helpWindow()->close();  // what its close box does
    QTest::qWait(1);
    EXPECT_EQ(helpWindow(), nullptr);
    QTest::keyClick(&w.view, Qt::Key_F1);
    EXPECT_NE(helpWindow(), nullptr) << "the next F1 opens it again";
}

// A flight goes on while the help is open: its frames still pump and move the satellite.
TEST_F(HintAndHelpTest, AFlightGoesOnBehindTheHelp)
{
    test::TestWindow w({800, 600});
    QTest::keyClick(&w.view, Qt::Key_F1);
    ASSERT_NE(helpWindow(), nullptr);
    w.scene.LaukaisuVoima = 8;
    w.scene.Kuvanopeus = 0;
    w.pää.DblClick();  // returns only when the satellite has left the window
    EXPECT_FALSE(w.scene.checked.KäyntiinSeis);
    EXPECT_NE(helpWindow(), nullptr);
}
