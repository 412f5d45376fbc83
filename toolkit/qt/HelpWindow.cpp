#include "toolkit/qt/HelpWindow.h"

#include <QKeyEvent>

namespace lumiva {

HelpWindow::HelpWindow(QWidget& owner, const QString& markdown) : QTextBrowser(&owner)
{
    // A window of its own that the window manager keeps with its owner.
    setWindowFlag(Qt::Window);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Lumivan ohje"));
    setMarkdown(markdown);
    resize(680, 760);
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
