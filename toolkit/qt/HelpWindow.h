#pragma once

#include <QTextBrowser>
#include <functional>

namespace lumiva {

/// The help window: a text of its own over the main window, not modal, so a flight goes on behind it.
/// It uses only the keys that scroll it, and F1 and Escape, which close it; every other key of the game
/// goes to the game. Closing it deletes it.
class HelpWindow : public QTextBrowser {
public:
    HelpWindow(QWidget& owner, const QString& markdown);

    /// Where the game's keys go.
    void onGameKey(std::function<void(QKeyEvent&)> gameKey) { gameKey_ = std::move(gameKey); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    std::function<void(QKeyEvent&)> gameKey_;
};

}  // namespace lumiva
