// The real window on Qt's offscreen platform: what it paints, its popup and its dialogs.
#include <gtest/gtest.h>
#include <QApplication>
#include <QColorDialog>
#include <QCursor>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <memory>

#include "support/NoEvents.h"
#include "TestWindow.h"
#include "app/Paa.h"
#include "toolkit/qt/QtToolkit.h"
#include "toolkit/qt/SceneView.h"

using namespace lumiva;

namespace {

// The program's window as main() wires it, started in the tests' scratch directory.
struct Window : test::TestWindow {
    Window() : TestWindow({800, 600}) {}
};

// Runs `act` on the popup or modal dialog that the next call opens, as soon as it is shown.
void whenOpen(std::function<void(QWidget*)> act)
{
    // Each timer runs a copy of the poll, which holds the poll itself: once the window is open, the kept
    // poll lets go of itself, and the last copy frees it.
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [act, poll] {
        QWidget* open = QApplication::activePopupWidget();
        if (!open) open = QApplication::activeModalWidget();
        if (open && open->isVisible()) {
            *poll = nullptr;
            act(open);
        } else
            QTimer::singleShot(10, *poll);
    };
    QTimer::singleShot(10, *poll);
}

QColor colourOf(Colour c)
{
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

}  // namespace

// Every test runs in a scratch directory: start-up reads and creates "settinkit.dat" there.
class WindowTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        oldDir_ = new QString(QDir::currentPath());
        dir_ = new QTemporaryDir;
        QDir::setCurrent(dir_->path());
    }
    static void TearDownTestSuite()
    {
        QDir::setCurrent(*oldDir_);
        delete dir_;
        delete oldDir_;
    }
    static QTemporaryDir* dir_;
    static QString* oldDir_;
};

QTemporaryDir* WindowTest::dir_ = nullptr;
QString* WindowTest::oldDir_ = nullptr;

TEST_F(WindowTest, PaintsTheDesignedScene)
{
    Window w;
    const QImage image = w.picture();
    EXPECT_EQ(w.view.windowTitle(), QStringLiteral("Lumiva"));
    EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(700, 500), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(367, 267), QColor(Qt::yellow));  // the satellite's centre
    const QColor ocean = image.pixelColor(318, 267);
    EXPECT_TRUE(ocean.blue() > ocean.red()) << "the Earth picture lies on planet 0";
    EXPECT_EQ(image.pixelColor(311, 267), QColor(Qt::black));
}

TEST_F(WindowTest, RepaintsWhereAPlanetWasAndWhereItIs)
{
    Window w;
    Shape* p = w.scene.createPlanet();
    p->moveAndSize({500, 100, 40, 40});
    p->setFill(0x000000FF);
    p->setShown(true);
    EXPECT_EQ(w.picture().pixelColor(520, 120), QColor(Qt::red));

    p->move(600, 300);
    const QImage moved = w.picture();
    EXPECT_EQ(moved.pixelColor(520, 120), QColor(Qt::black));
    EXPECT_EQ(moved.pixelColor(620, 320), QColor(Qt::red));

    w.scene.removeLastPlanet();
    EXPECT_EQ(w.picture().pixelColor(620, 320), QColor(Qt::black));
}

TEST_F(WindowTest, ManyChangesBeforeOnePaintStillDrawRight)
{
    Window w;
    for (int i = 0; i < 200; ++i) {
        Shape* p = w.scene.createPlanet();
        p->moveAndSize({float(i * 3), 400, 10, 10});
        p->setFill(0x0000FF00);
        p->setShown(true);
    }
    w.scene.Planeetta(200)->setFill(0x00FF0000);
    const QImage image = w.picture();
    EXPECT_EQ(image.pixelColor(5, 405), QColor(Qt::green));
    EXPECT_EQ(image.pixelColor(605, 405), QColor(Qt::blue));  // clear of planet 199, drawn over it
}

TEST_F(WindowTest, APlanetTooLargeForTheLayersMasksIsStillDrawn)
{
    Window w;
    Shape* p = w.scene.createPlanet();
    p->moveAndSize({-2000, -2000, 5000, 5000});
    p->setFill(0x000000FF);
    p->setShown(true);
    const QImage image = w.picture();
    EXPECT_EQ(image.pixelColor(700, 500), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(1, 1), QColor(Qt::red));
}

TEST_F(WindowTest, LowerIndexesAreDrawnOnTop)
{
    Window w;
    for (Colour c : {Colour(0x000000FF), Colour(0x00FF0000)}) {
        Shape* p = w.scene.createPlanet();
        p->moveAndSize({600, 100, 50, 50});
        p->setFill(c);
        p->setShown(true);
    }
    EXPECT_EQ(w.picture().pixelColor(625, 125), colourOf(0x000000FF));
}

TEST_F(WindowTest, MarkerIsAGreenOutlineInsideItsBox)
{
    Window w;
    w.scene.Kohdistin.moveAndSize({600, 100, 50, 40});
    w.scene.Kohdistin.setShown(true);
    const QImage image = w.picture();
    EXPECT_EQ(image.pixelColor(600, 120), colourOf(Scene::markerGreen));
    EXPECT_EQ(image.pixelColor(649, 139), colourOf(Scene::markerGreen));
    EXPECT_EQ(image.pixelColor(625, 120), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(598, 120), QColor(Qt::black));
}

// The outline is the two pixels inside the box's edge, on every box with a size: on the smallest, whose
// outline is all of the box, too. Checked over the box and a pixel around it.
TEST_F(WindowTest, MarkerOutlinesBoxesOfEverySize)
{
    Window w;
    for (const Box box :
         {Box{600, 100, 1, 1}, Box{600, 100, 2, 2}, Box{600, 100, 3, 3}, Box{600, 100, 50, 40}}) {
        w.scene.Kohdistin.moveAndSize(box);
        w.scene.Kohdistin.setShown(true);
        const QImage image = w.picture();
        const int left = int(box.Left), top = int(box.Top), right = left + int(box.Width) - 1,
                  bottom = top + int(box.Height) - 1;
        int wrong = 0;
        for (int y = top - 1; y <= bottom + 1; ++y)
            for (int x = left - 1; x <= right + 1; ++x) {
                const bool inside = x >= left && x <= right && y >= top && y <= bottom;
                const bool band = inside && (x < left + 2 || x > right - 2 || y < top + 2 || y > bottom - 2);
                const QColor want = band ? colourOf(Scene::markerGreen) : QColor(Qt::black);
                wrong += image.pixelColor(x, y) != want;
            }
        EXPECT_EQ(wrong, 0) << box.Width << " x " << box.Height;
    }
}

TEST_F(WindowTest, RightButtonOpensTheMenuAndRunsTheChoiceBeforeReturning)
{
    Window w;
    QStringList captions;
    bool planeettaEnabled = true;
    whenOpen([&](QWidget* open) {
        auto* menu = qobject_cast<QMenu*>(open);
        ASSERT_TRUE(menu);
        for (QAction* a : menu->actions()) {
            captions << a->text();
            if (a->menu()) planeettaEnabled = a->isEnabled();
        }
        QTest::keyClicks(menu, QString());
        for (int i = 0; i < 4; ++i) QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    QTest::mouseClick(&w.view, Qt::RightButton, {}, QPoint(700, 400));
    EXPECT_EQ(captions, (QStringList{"Käynnissä", "Laukaisuvoima...", "Laukaisukulma...", "Maa vaikuttaa",
                                     "Uusi planeetta", "Planeetta", "Poista kaikki planeetat",
                                     "Tallenna kenttä...", "Lataa kenttä...", "Lopeta"}));
    ASSERT_TRUE(!planeettaEnabled);
    ASSERT_TRUE(w.scene.checked.ÖörthiJoo);
    EXPECT_EQ(w.scene.HiiriX, 700.0f);
    EXPECT_EQ(w.scene.HiiriY, std::int16_t(400));
}

// No item has a shortcut, an access key or a separator, and Qt adds none: typing an item's first letter in
// the open popup chooses nothing.
TEST_F(WindowTest, PopupHasNoShortcutsAccessKeysOrSeparators)
{
    Window w;
    QStringList marked;
    whenOpen([&](QWidget* open) {
        auto* menu = qobject_cast<QMenu*>(open);
        ASSERT_TRUE(menu);
        QList<QAction*> actions = menu->actions();
        for (QAction* a : menu->actions())
            if (a->menu()) actions += a->menu()->actions();
        for (QAction* a : actions)
            if (a->isSeparator() || !a->shortcut().isEmpty() ||
                !QKeySequence::mnemonic(a->text()).isEmpty() || a->text().contains('&'))
                marked << a->text();
        // "Maa vaikuttaa" and "Uusi planeetta" would show at once in the scene if a letter chose them.
        for (auto key : {Qt::Key_M, Qt::Key_U}) {
            QTest::keyClick(menu, key);
            QTest::keyClick(menu, key, Qt::AltModifier);
        }
        QTest::keyClick(menu, Qt::Key_Escape);
    });
    QTest::mouseClick(&w.view, Qt::RightButton, {}, QPoint(700, 400));
    EXPECT_TRUE(marked.isEmpty()) << marked.join(", ").toStdString();
    EXPECT_FALSE(w.scene.checked.ÖörthiJoo);
    EXPECT_EQ(w.scene.count(), 1);
}

// Qt sends the second press of a quick pair as a double-click. Only the left button's starts a flight; for
// the others it is the press it stands for, which records the pointer.
TEST_F(WindowTest, ADoubleClickOfTheMiddleButtonIsItsPress)
{
    Window w;
    QTest::mouseDClick(&w.view, Qt::MiddleButton, {}, QPoint(123, 77));
    EXPECT_EQ(w.scene.HiiriX, 123.0f);
    EXPECT_EQ(w.scene.HiiriY, std::int16_t(77));
    EXPECT_FALSE(w.scene.checked.KäyntiinSeis);
}

// The window's events as it hands them on, for checking what a sequence of presses becomes.
struct EventLog : test::NoEvents {
    QStringList log;
    void MouseDown(int button, float X, float Y) override
    {
        log << QStringLiteral("down %1 at %2,%3").arg(button).arg(X).arg(Y);
    }
    void MouseUp(int button, float, float) override { log << QStringLiteral("up %1").arg(button); }
    void DblClick() override { log << QStringLiteral("double-click"); }
};

// A left click at a point of the screen, delivered to `window` as the window system does, 50 ms after
// the event before it: well within the double-click time.
void clickAt(QWindow* window, QPoint global)
{
    const QPointF local = window->mapFromGlobal(global);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QTest::lastMouseTimestamp += 50;
        const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        qt_handleMouseEvent(window, local, global, held, Qt::LeftButton, type, {}, QTest::lastMouseTimestamp);
    }
}

// Qt pairs quick presses across the program's windows. Only two presses in the window are a double-click;
// after a press that chose a popup item or pressed a dialog's button, a press at the same place is a plain
// press, also when the window had the press before that.
TEST_F(WindowTest, ADoubleClickIsTwoPressesInTheWindow)
{
    // The scene outlives the view, which lets go of it as it goes.
    Scene scene;
    SceneView view;
    EventLog events;
    view.attach(scene, events);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    const QPoint here = view.mapToGlobal(QPoint(300, 230));
    const QString press = QStringLiteral("down 1 at 300,230");

    QMenu menu;
    QAction* item = menu.addAction(QStringLiteral("Valinta"));
    QMessageBox box(QMessageBox::Warning, QString(), QStringLiteral("Varoitus!"), QMessageBox::Ok);
    // Each opens with the spot the user clicks right over the window's point `here`.
    const auto chooseItem = [&] {
        menu.popup(here);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
        menu.move(menu.pos() + here - menu.mapToGlobal(menu.actionGeometry(item).center()));
        clickAt(menu.windowHandle(), here);
        EXPECT_FALSE(menu.isVisible());
    };
    const auto closeDialog = [&] {
        box.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
        QAbstractButton* ok = box.button(QMessageBox::Ok);
        box.move(box.pos() + here - ok->mapToGlobal(ok->rect().center()));
        clickAt(box.windowHandle(), here);
        EXPECT_FALSE(box.isVisible());
    };
    const auto clickHere = [&] { clickAt(view.windowHandle(), here); };

    const struct {
        const char* name;
        std::vector<std::function<void()>> steps;
        QStringList handedOn;
    } cases[] = {
        {"two clicks here", {clickHere, clickHere}, {press, "up 1", "double-click", "up 1"}},
        {"a popup item, then here", {chooseItem, clickHere}, {press, "up 1"}},
        {"a dialog's button, then here", {closeDialog, clickHere}, {press, "up 1"}},
        {"here, a popup item, here", {clickHere, chooseItem, clickHere}, {press, "up 1", press, "up 1"}},
        {"here, a dialog's button, here",
         {clickHere, closeDialog, clickHere},
         {press, "up 1", press, "up 1"}},
    };
    for (const auto& c : cases) {
        QTest::lastMouseTimestamp += 1000;  // apart from the case before
        events.log.clear();
        for (const auto& step : c.steps) step();
        EXPECT_EQ(events.log.join("; ").toStdString(), c.handedOn.join("; ").toStdString()) << c.name;
    }
}

// The Menu key and Shift+F10 open the popup as a right-button press where the pointer is: the pointer is
// recorded, and "Planeetta" is enabled over a planet other than the Earth's, as the hover left it.
TEST_F(WindowTest, MenuKeysOpenThePopupAsARightPressAtThePointer)
{
    Window w;
    Shape* planet = w.scene.createPlanet();
    planet->moveAndSize({600, 300, 80, 80});
    planet->setShown(true);
    const struct {
        QPoint at;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool planeetta;
    } cases[] = {{{640, 340}, Qt::Key_Menu, {}, true},
                 {{100, 500}, Qt::Key_F10, Qt::ShiftModifier, false},
                 {{640, 340}, Qt::Key_F10, Qt::ShiftModifier, true},
                 {{100, 500}, Qt::Key_Menu, {}, false}};
    for (const auto& c : cases) {
        const QPoint global = w.view.mapToGlobal(c.at);
        QCursor::setPos(global);
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.scene.HiiriX == float(c.at.x()); }));
        w.scene.HiiriX = 0;  // from here on only the key's press records the pointer
        w.scene.HiiriY = 0;
        bool enabled = !c.planeetta;
        QRect shownAt;
        whenOpen([&](QWidget* open) {
            auto* menu = qobject_cast<QMenu*>(open);
            ASSERT_TRUE(menu);
            shownAt = menu->geometry();
            for (QAction* a : menu->actions())
                if (a->menu()) enabled = a->isEnabled();
            QTest::keyClick(menu, Qt::Key_Escape);
        });
        QTest::keyClick(w.view.windowHandle(), c.key, c.modifiers);
        EXPECT_EQ(enabled, c.planeetta) << c.at.x();
        EXPECT_EQ(w.scene.HiiriX, float(c.at.x()));
        EXPECT_EQ(w.scene.HiiriY, std::int16_t(c.at.y()));
        EXPECT_TRUE(shownAt.adjusted(-1, -1, 1, 1).contains(global)) << c.at.x();
    }
    EXPECT_EQ(w.scene.count(), 2);
}

// A warning at start-up waits until the window is shown and has painted itself, and then opens over it;
// start-up itself does not wait for it.
TEST_F(WindowTest, AStartUpWarningOpensOverTheShownWindow)
{
    {
        QFile broken(QStringLiteral("settinkit.dat"));
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        broken.write("abc");
    }
    bool windowShown = false;
    QString text;
    QPoint boxCentre;
    SceneView* view = nullptr;
    whenOpen([&](QWidget* open) {
        auto* box = qobject_cast<QMessageBox*>(open);
        ASSERT_TRUE(box);
        text = box->text();
        windowShown = view && view->isVisible();
        boxCentre = box->frameGeometry().center();
        box->accept();
    });
    Window w;
    view = &w.view;
    EXPECT_TRUE(QTest::qWaitFor([&] { return !text.isEmpty(); }));
    EXPECT_TRUE(windowShown);
    EXPECT_TRUE(text.contains(QStringLiteral("settinkit.dat.rikki"))) << text.toStdString();
    EXPECT_LE((boxCentre - w.view.frameGeometry().center()).manhattanLength(), 60);
    QFile::remove(QStringLiteral("settinkit.dat"));
    QFile::remove(QStringLiteral("settinkit.dat.rikki"));
}

TEST_F(WindowTest, ResizeReplacesTheIdleSatellite)
{
    Window w;
    w.scene.Satelliitti.move(10, 10);
    w.view.resize(900, 650);
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.scene.Satelliitti.Left() == 362.5f; }));
    EXPECT_EQ(w.toolkit.clientWidth(), 900.0f);
}

// The toolkit reads Qt's Finnish texts itself, when its first dialog opens.
TEST_F(WindowTest, QuestionsHaveFinnishYesAndNo)
{
    Window w;
    QStringList buttons;
    whenOpen([&](QWidget* open) {
        auto* box = qobject_cast<QMessageBox*>(open);
        ASSERT_TRUE(box);
        EXPECT_EQ(box->icon(), QMessageBox::Question);
        EXPECT_EQ(box->text(), QStringLiteral("Kysymys?"));
        for (QAbstractButton* b : box->buttons()) buttons << b->text().remove('&');
        box->button(QMessageBox::No)->click();
    });
    ASSERT_TRUE(!w.toolkit.askYesNo("Kysymys?", Answer::Yes));
    buttons.sort();
    EXPECT_EQ(buttons, (QStringList{"Ei", "Kyllä"}));
}

// The default button is the one Return presses, and it holds the focus, so that a stray Space presses it too.
TEST_F(WindowTest, AQuestionsDefaultButtonIsTheOneAsked)
{
    Window w;
    const struct {
        Answer byDefault;
        Qt::Key key;
        bool yes;
    } cases[] = {{Answer::No, Qt::Key_Return, false},
                 {Answer::No, Qt::Key_Space, false},
                 {Answer::Yes, Qt::Key_Return, true},
                 {Answer::Yes, Qt::Key_Space, true}};
    for (const auto& c : cases) {
        QString defaultText;
        whenOpen([&](QWidget* open) {
            auto* box = qobject_cast<QMessageBox*>(open);
            ASSERT_TRUE(box && box->defaultButton());
            defaultText = box->defaultButton()->text();
            EXPECT_EQ(box->focusWidget(), box->defaultButton());
            QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, c.key);
        });
        EXPECT_EQ(w.toolkit.askYesNo("Kysymys?", c.byDefault), c.yes) << defaultText.toStdString();
    }
}

struct DialogCase {
    const char* name;
    std::function<void(Toolkit&)> open;
    QStringList buttons;  // sorted, without their access-key marks
};

void PrintTo(const DialogCase& c, std::ostream* os)
{
    *os << c.name;
}

class FinnishDialogTest : public WindowTest, public testing::WithParamInterface<DialogCase> {};

// Qt's own buttons speak Finnish in every dialog the program opens, with nothing loaded for it beforehand
// (the question's Kyllä and Ei are checked with its answer above).
TEST_P(FinnishDialogTest, ButtonsAreFinnish)
{
    Window w;
    QStringList buttons;
    whenOpen([&](QWidget* open) {
        for (auto* box : open->findChildren<QDialogButtonBox*>())
            for (QAbstractButton* b : box->buttons())
                if (b->isVisible()) buttons << b->text().remove('&');
        qobject_cast<QDialog*>(open)->reject();
    });
    GetParam().open(w.toolkit);
    buttons.sort();
    EXPECT_EQ(buttons.join(", ").toStdString(), GetParam().buttons.join(", ").toStdString());
}

FileDialogOptions someFileDialog()
{
    return {"Valitse filu", "Kaikki filut", "*", QDir::tempPath().toStdString()};
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, FinnishDialogTest,
    testing::Values(
        DialogCase{"InputBox", [](Toolkit& t) { t.inputBox("Anna luku", "0"); }, {"OK", "Peru"}},
        DialogCase{"Warning", [](Toolkit& t) { t.warning("Varoitus!"); }, {"OK"}},
        DialogCase{"Colour", [](Toolkit& t) { t.chooseColour(0); }, {"OK", "Peru"}},
        DialogCase{"Save", [](Toolkit& t) { t.saveFileName(someFileDialog()); }, {"Peru", "Tallenna"}},
        DialogCase{"Open", [](Toolkit& t) { t.openFileName(someFileDialog()); }, {"Avaa", "Peru"}}),
    [](const testing::TestParamInfo<DialogCase>& info) { return std::string(info.param.name); });

TEST_F(WindowTest, ColourDialogOpensOnTheColourWithBlackCustomColours)
{
    Window w;
    QColorDialog::setCustomColor(0, Qt::white);
    QColor shown;
    QColor firstCustom;
    whenOpen([&](QWidget* open) {
        auto* dialog = qobject_cast<QColorDialog*>(open);
        ASSERT_TRUE(dialog);
        shown = dialog->currentColor();
        firstCustom = QColorDialog::customColor(0);
        dialog->reject();
    });
    EXPECT_EQ(w.toolkit.chooseColour(0x00123456), std::optional<Colour>());
    EXPECT_EQ(shown, colourOf(0x00123456));
    EXPECT_EQ(firstCustom, QColor(Qt::black));
}

TEST_F(WindowTest, ColourDialogGivesTheChoiceAndStartsFromSixteenBlackCustomColoursEveryTime)
{
    Window w;
    for (int i = 0; i < 16; ++i) QColorDialog::setCustomColor(i, Qt::white);
    for (Colour initial : {Colour(0x00123456), Colour(0x00ABCDEF)}) {
        int black = 0;
        QColor shown;
        whenOpen([&](QWidget* open) {
            auto* dialog = qobject_cast<QColorDialog*>(open);
            ASSERT_TRUE(dialog);
            EXPECT_TRUE(dialog->isModal());
            shown = dialog->currentColor();
            for (int i = 0; i < 16; ++i) black += QColorDialog::customColor(i) == QColor(Qt::black);
            // What the user adds to the custom colours must not come back the next time.
            QColorDialog::setCustomColor(0, Qt::red);
            QColorDialog::setCustomColor(15, Qt::green);
            dialog->setCurrentColor(QColor(0x12, 0x34, 0x56));
            dialog->accept();
        });
        EXPECT_EQ(w.toolkit.chooseColour(initial), std::optional<Colour>(0x00563412))
            << "red in the low byte";
        EXPECT_EQ(shown, colourOf(initial));
        EXPECT_EQ(black, 16);
    }
}

TEST_F(WindowTest, InputBoxGivesTheTextOrNothingWhenCancelled)
{
    Window w;
    whenOpen([](QWidget* open) { QTest::keyClick(open->focusWidget(), Qt::Key_Return); });
    EXPECT_EQ(w.toolkit.inputBox("Anna luku", "4"), std::string("4"));
    whenOpen([](QWidget* open) {
        QTest::keyClicks(open->focusWidget(), "7,5");  // replaces the selected default
        QTest::keyClick(open->focusWidget(), Qt::Key_Return);
    });
    EXPECT_EQ(w.toolkit.inputBox("Anna luku", "4"), std::string("7,5"));
    whenOpen([](QWidget* open) { qobject_cast<QDialog*>(open)->reject(); });
    EXPECT_EQ(w.toolkit.inputBox("Anna luku", "4"), std::string());
}
