#include "toolkit/qt/HelpWindow.h"

#include <QKeyEvent>
#include <QScreen>
#include <algorithm>

namespace lumiva {

HelpWindow::HelpWindow(QWidget& owner, const QString& markdown) : QTextBrowser(&owner)
{
    // A window of its own that the window manager keeps with its owner.
    setWindowFlag(Qt::Window);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Lumivan ohje"));
    setMarkdown(markdown);
    // Tall enough for the mouse and the menu at once, where the screen has room for that.
    const QSize room = owner.screen()->availableSize() - QSize(40, 80);
    resize(std::min(680, room.width()), std::min(760, room.height()));
}

void HelpWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        close();
        return;
    }
    QTextBrowser::keyPressEvent(event);
}

}  // namespace lumiva
