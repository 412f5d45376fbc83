// Fingers, a pen and the keyboard in the real window, through Qt's own delivery of their events: a touch
// screen and a pen registered as devices, their events handed to the window system interface as a platform
// hands them, so that Qt's mouse synthesis runs as it does on X11 and Wayland.
#include <gtest/gtest.h>
#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <qpa/qwindowsysteminterface_p.h>
#include <qpa/qwindowsysteminterface.h>
#include <functional>

#include "TestWindow.h"
#include "persistence/WorldTestSupport.h"
#include "toolkit/qt/KeyTranslation.h"

using namespace lumiva;

namespace {

// Start-up reads "settinkit.dat" in the current directory: each test has a fresh one, with planet 0 as
// designed and planet 1 at (100, 100, 60, 40).
struct WorldFolder {
    WorldFolder() : old(QDir::currentPath())
    {
        QDir::setCurrent(dir.path());
        test::writeBytes("settinkit.dat", test::FileBytes{}
                                              .i32(1)
                                              .planet(312, 240, 55, 55, 0x00800000)
                                              .planet(100, 100, 60, 40, 0x000000FF)
                                              .tail(0, 0, 0)
                                              .bytes);
    }
    ~WorldFolder() { QDir::setCurrent(old); }
    QTemporaryDir dir;
    QString old;
};

class TouchPenKeysTest : public testing::Test {
protected:
    TouchPenKeysTest()
    {
        // As the xcb and Wayland platforms leave it: Qt makes mouse events of the pen's that nobody took.
        QWindowSystemInterfacePrivate::TabletEvent::setPlatformSynthesizesMouse(false);
    }

    Box box(int planet) { return w.scene.Planeetta(planet)->box(); }

    // Runs `step` and meanwhile closes the popup it opens, noting whether "Planeetta" was enabled and where
    // the popup opened on the screen; false when no popup opened within two seconds.
    bool closingThePopup(const std::function<void()>& step)
    {
        seenPopup_ = false;
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [this] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu) return;
            seenPopup_ = true;
            popupAt_ = menu->geometry().topLeft();
            for (QAction* a : menu->actions())
                if (a->text() == QStringLiteral("Planeetta")) planeettaEnabled_ = a->isEnabled();
            menu->close();
        });
        poll.start();
        step();
        return QTest::qWaitFor([this] { return seenPopup_; }, 2000);
    }

    // The pen: its tip, its barrel button, hovering, at a point of the window.
    void pen(QPoint at, Qt::MouseButtons buttons)
    {
        QWindow* window = w.view.windowHandle();
        QWindowSystemInterface::handleTabletEvent(window, penDevice_, QPointF(at), QPointF(window->mapToGlobal(at)),
                                                  buttons, buttons ? 0.5 : 0, 0, 0, 0, 0, 0);
        QWindowSystemInterface::flushWindowSystemEvents();
    }

    WorldFolder folder_;  // first: the window's start-up reads it
    test::TestWindow w{{800, 600}};
    QPointingDevice* touchScreen_ = QTest::createTouchDevice(QInputDevice::DeviceType::TouchScreen);
    QPointingDevice* penDevice_ = [] {
        auto* device = new QPointingDevice(QStringLiteral("pen"), 4711, QInputDevice::DeviceType::Stylus,
                                           QPointingDevice::PointerType::Pen,
                                           QInputDevice::Capability::Position | QInputDevice::Capability::Pressure |
                                               QInputDevice::Capability::Hover,
                                           1, 3);
        QWindowSystemInterface::registerInputDevice(device);
        return device;
    }();
    bool seenPopup_ = false;
    bool planeettaEnabled_ = false;
    QPoint popupAt_;
};

// Touch and hold on a planet opens the popup at the finger, "Planeetta" enabled as a right click there would
// have it; the finger that then lifts has moved nothing.
TEST_F(TouchPenKeysTest, TouchAndHoldOpensThePopupAtTheFinger)
{
    const QPoint finger(130, 120);
    ASSERT_TRUE(closingThePopup([&] { QTest::touchEvent(&w.view, touchScreen_).press(0, finger); }));
    EXPECT_TRUE(planeettaEnabled_);
    EXPECT_EQ(popupAt_, w.view.mapToGlobal(finger));
    QTest::touchEvent(&w.view, touchScreen_).release(0, finger);
    EXPECT_EQ(box(1), (Box{100, 100, 60, 40}));
}

// A double tap launches: the flight runs inside the second tap, and the lift comes through its pumps.
TEST_F(TouchPenKeysTest, ADoubleTapLaunches)
{
    w.scene.LaukaisuVoima = 40;
    bool flew = false;
    QString described;
    QTimer watch;
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (!w.scene.checked.KäyntiinSeis) return;
        flew = true;
        described = w.view.accessibleDescription();
    });
    watch.start();
    const QPoint at(700, 500);
    QTest::touchEvent(&w.view, touchScreen_).press(0, at);
    QTest::touchEvent(&w.view, touchScreen_).release(0, at);
    QTimer::singleShot(30, [&] { QTest::touchEvent(&w.view, touchScreen_).release(1, at); });
    QTest::touchEvent(&w.view, touchScreen_).press(1, at);
    EXPECT_TRUE(QTest::qWaitFor([&] { return flew && !w.scene.checked.KäyntiinSeis; }, 3000));
    EXPECT_TRUE(described.contains(QStringLiteral("Lento käynnissä"))) << described.toStdString();
}

// A finger that lands on the right edge of a planet resizes it from there.
TEST_F(TouchPenKeysTest, AFingerDragOnAGripResizes)
{
    QTest::touchEvent(&w.view, touchScreen_).press(0, {159, 120});
    QTest::touchEvent(&w.view, touchScreen_).move(0, {169, 125});
    QTest::touchEvent(&w.view, touchScreen_).move(0, {189, 130});
    QTest::touchEvent(&w.view, touchScreen_).release(0, {189, 130});
    EXPECT_EQ(box(1), (Box{100, 100, 90, 40}));
}

// Two fingers on a planet, drawn twice as far apart, make it twice as large about its centre.
TEST_F(TouchPenKeysTest, APinchResizesAboutTheCentre)
{
    QTest::touchEvent(&w.view, touchScreen_).press(0, {110, 120}).press(1, {150, 120});
    QTest::touchEvent(&w.view, touchScreen_).stationary(0).move(1, {190, 120});
    QTest::touchEvent(&w.view, touchScreen_).release(0, {110, 120}).release(1, {190, 120});
    EXPECT_EQ(box(1), (Box{70, 80, 120, 80}));
    EXPECT_EQ(w.scene.Kohdistin.box(), box(1));
}

// A touchpad's pinch with the pointer on a planet resizes that planet about its centre.
TEST_F(TouchPenKeysTest, ATouchpadsPinchResizesThePlanetUnderThePointer)
{
    QPointingDevice touchpad(QStringLiteral("touchpad"), 4712, QInputDevice::DeviceType::TouchPad,
                             QPointingDevice::PointerType::Finger, QInputDevice::Capability::Position, 5, 2);
    QWindowSystemInterface::registerInputDevice(&touchpad);
    QWindow* window = w.view.windowHandle();
    const QPointF at(130, 120), global = window->mapToGlobal(at);
    QTest::mouseMove(window, at.toPoint());
    QWindowSystemInterface::handleGestureEvent(window, 1, &touchpad, Qt::BeginNativeGesture, at, global);
    QWindowSystemInterface::handleGestureEventWithRealValue(window, 2, &touchpad, Qt::ZoomNativeGesture, 0.5, at,
                                                            global);
    QWindowSystemInterface::handleGestureEventWithRealValue(window, 3, &touchpad, Qt::ZoomNativeGesture, 1.0 / 3,
                                                            at, global);
    QWindowSystemInterface::handleGestureEvent(window, 4, &touchpad, Qt::EndNativeGesture, at, global);
    QWindowSystemInterface::flushWindowSystemEvents();
    EXPECT_EQ(box(1), (Box{70, 80, 120, 80}));
}

// The pen hovering marks the planet under it, its barrel button opens the popup, and its tip drags.
TEST_F(TouchPenKeysTest, ThePenHoversClicksWithItsBarrelAndDragsWithItsTip)
{
    // Qt makes no move of a pointer that stays where the last one was: this point is no other test's.
    pen({131, 119}, Qt::NoButton);
    EXPECT_TRUE(w.scene.Kohdistin.shown());
    EXPECT_EQ(w.scene.RaahausTila, 5);
    ASSERT_TRUE(closingThePopup([&] { pen({131, 119}, Qt::MiddleButton); }));
    EXPECT_TRUE(planeettaEnabled_);
    pen({131, 119}, Qt::NoButton);  // the barrel's release clears the grip, as the mouse's does...
    pen({130, 121}, Qt::NoButton);  // ...and a hover finds it again
    pen({130, 121}, Qt::LeftButton);
    pen({140, 126}, Qt::LeftButton);
    pen({150, 131}, Qt::LeftButton);
    pen({150, 131}, Qt::NoButton);
    EXPECT_EQ(box(1), (Box{120, 110, 60, 40}));
}

// The help window belongs to the main window, so the window manager keeps it in front; the game's keys act
// from it as from the main window, and F1 and Escape close it.
TEST_F(TouchPenKeysTest, TheHelpStaysWithItsWindowAndPassesTheGamesKeysOn)
{
    QTest::keyClick(&w.view, Qt::Key_F1);
    QWidget* help = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->windowTitle() == QStringLiteral("Lumivan ohje")) help = window;
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(help->windowHandle());
    EXPECT_EQ(help->windowHandle()->transientParent(), w.view.windowHandle());
    // X11's platform tells the window manager of the owner only for a dialog's kind of window.
    EXPECT_EQ(help->windowHandle()->type(), Qt::Dialog);
    EXPECT_EQ(help->windowModality(), Qt::NonModal);

    QTest::keyClick(help, Qt::Key_Tab);
    QTest::keyClick(help, Qt::Key_Tab);
    QTest::keyClick(help, Qt::Key_Right);
    QTest::keyClick(help, Qt::Key_Plus);
    EXPECT_EQ(box(1), (Box{100, 99, 62, 42}));
    QTest::keyClick(help, Qt::Key_J);
    EXPECT_TRUE(w.scene.path.on());
    QTest::keyClick(help, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(box(1), (Box{101, 100, 60, 40}));
    QTest::keyClick(help, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(box(1), (Box{100, 100, 60, 40}));
    QTest::keyClick(help, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(box(1), (Box{101, 100, 60, 40}));

    QPointer<QWidget> open = help;
    QTest::keyClick(help, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return open.isNull(); }, 1000)) << "Escape";
    EXPECT_TRUE(w.scene.Kohdistin.shown()) << "Escape in the help closes it and chooses nothing else";
}

// The keyboard alone in the window: Tab reaches the planets rather than moving the focus away.
TEST_F(TouchPenKeysTest, TheKeysChooseMoveAndResizeInTheWindow)
{
    QTest::keyClick(&w.view, Qt::Key_Backtab, Qt::ShiftModifier);
    QTest::keyClick(&w.view, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(&w.view, Qt::Key_Minus);
    EXPECT_EQ(box(1), (Box{101, 111, 58, 38}));
    QTest::keyClick(&w.view, Qt::Key_Delete);
    EXPECT_EQ(w.scene.count(), 1);
}

// What a screen reader finds: the window's Finnish name and description, the planets as its children by
// number, colour and size, and the accessible focus on the planet the keyboard chose.
TEST_F(TouchPenKeysTest, TheAccessibleTreeHasThePlanetsAndTheKeyboardsFocus)
{
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&w.view);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->text(QAccessible::Name), QStringLiteral("Lumiva"));
    EXPECT_TRUE(window->text(QAccessible::Description).startsWith(QStringLiteral("Painovoimalelu")));
    QStringList names;
    for (int i = 0; i < window->childCount(); ++i) names << window->child(i)->text(QAccessible::Name);
    EXPECT_TRUE(names.contains(QStringLiteral("Maa, planeetta 0, tummansininen, 55 × 55 kuvapistettä")));
    EXPECT_TRUE(names.contains(QStringLiteral("Planeetta 1, punainen, 60 × 40 kuvapistettä")));

    QTest::keyClick(&w.view, Qt::Key_Tab);
    QTest::keyClick(&w.view, Qt::Key_Tab);
    QAccessibleInterface* focus = window->focusChild();
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(focus->text(QAccessible::Name), QStringLiteral("Planeetta 1, punainen, 60 × 40 kuvapistettä"));
    EXPECT_TRUE(focus->state().focused);
    EXPECT_EQ(window->indexOfChild(focus), names.indexOf(focus->text(QAccessible::Name)));
    const QPoint centre = w.view.mapToGlobal(QPoint(130, 120));
    EXPECT_EQ(window->childAt(centre.x(), centre.y()), focus);
    QTest::keyClick(&w.view, Qt::Key_Escape);
    EXPECT_NE(window->focusChild(), focus);
}

// Which key the program sees, on the layouts where plus takes Shift and where it does not.
TEST(KeyTranslationTest, TheSignsAreTheirKeysWithAndWithoutShift)
{
    using Key = KeyPress::Key;
    const struct {
        int qtKey;
        Qt::KeyboardModifiers modifiers;
        Key key;
        bool shift;
    } cases[] = {
        {Qt::Key_Plus, Qt::NoModifier, Key::Plus, false},         // a Nordic keyboard's plus
        {Qt::Key_Question, Qt::ShiftModifier, Key::Plus, true},   // ...with Shift
        {Qt::Key_Question, Qt::NoModifier, Key::Other, false},
        {Qt::Key_Equal, Qt::NoModifier, Key::Plus, false},        // a US keyboard's plus key
        {Qt::Key_Plus, Qt::ShiftModifier, Key::Plus, true},       // ...with Shift
        {Qt::Key_Plus, Qt::KeypadModifier, Key::Plus, false},     // the keypad's
        {Qt::Key_Minus, Qt::NoModifier, Key::Minus, false},
        {Qt::Key_Underscore, Qt::ShiftModifier, Key::Minus, true},
        {Qt::Key_Backtab, Qt::ShiftModifier, Key::Tab, true},
        {Qt::Key_Delete, Qt::NoModifier, Key::Delete, false},
        {Qt::Key_A, Qt::NoModifier, Key::Other, false},
    };
    for (const auto& c : cases) {
        const QKeyEvent event(QEvent::KeyPress, c.qtKey, c.modifiers);
        const KeyPress press = keyPress(event);
        EXPECT_EQ(press.key, c.key) << std::hex << c.qtKey;
        if (c.key != Key::Other) {
            EXPECT_EQ(press.shift, c.shift) << std::hex << c.qtKey;
        }
    }
    EXPECT_TRUE(isMenuKey(QKeyEvent(QEvent::KeyPress, Qt::Key_Menu, Qt::NoModifier)));
    EXPECT_TRUE(isMenuKey(QKeyEvent(QEvent::KeyPress, Qt::Key_F10, Qt::ShiftModifier)));
    EXPECT_FALSE(isMenuKey(QKeyEvent(QEvent::KeyPress, Qt::Key_F10, Qt::NoModifier)));
}

}  // namespace
