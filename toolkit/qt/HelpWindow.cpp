#include "toolkit/qt/HelpWindow.h"

#include <QKeyEvent>
#include <QScreen>
#include <algorithm>

#include "toolkit/qt/KeyTranslation.h"

namespace lumiva {

HelpWindow::HelpWindow(QWidget& owner, const QString& markdown) : QTextBrowser(&owner)
{
    // A window of its own that stays over its owner: the window manager keeps a dialog (a transient
    // window) above the window it belongs to, also a maximised one that gets the click. It is not modal.
    setWindowFlag(Qt::Dialog);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Lumivan ohje"));
    setAccessibleName(QStringLiteral("Lumivan ohje"));
    setMarkdown(markdown);
    // Tall enough for the mouse and the menu at once, where the screen has room for that.
    const QSize room = owner.screen()->availableSize() - QSize(40, 80);
    resize(std::min(680, room.width()), std::min(760, room.height()));
}

void HelpWindow::keyPressEvent(QKeyEvent* event)
{
    // F1 here finds the help in front, where it has the focus.
    const bool f1 = event->key() == Qt::Key_F1 && !event->isAutoRepeat();
    if (f1 || (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)) {
        close();
        return;
    }
    if (gameKey_ && keyPress(*event).key != KeyPress::Key::Other) {
        gameKey_(*event);
        return;
    }
    QTextBrowser::keyPressEvent(event);
}

bool HelpWindow::focusNextPrevChild(bool)
{
    // Tab and Shift+Tab are the game's: they choose planets.
    return false;
}

}  // namespace lumiva
