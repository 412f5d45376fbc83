#pragma once

#include <QLabel>

namespace lumiva {

/// One line of text near the bottom of a window, over what the window draws. It takes no pointer input,
/// so every press and move still reaches the window underneath, and it follows the window's size.
class HintLine : public QLabel {
public:
    HintLine(QWidget& window, const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();
};

}  // namespace lumiva
