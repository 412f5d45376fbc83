#pragma once

#include <QTextBrowser>

namespace lumiva {

/// The help window: a text of its own beside the main window, not modal, so a flight goes on behind it.
/// Its close box or F1 closes it, and closing it deletes it.
class HelpWindow : public QTextBrowser {
public:
    HelpWindow(QWidget& owner, const QString& markdown);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace lumiva
