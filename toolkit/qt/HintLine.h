#pragma once

#include <QLabel>
#include <optional>

#include "toolkit/qt/HintPicture.h"

namespace lumiva {

/// One line of text near the bottom of a window, over what the window draws. It takes no pointer input,
/// so every press and move still reaches the window underneath, and it follows the window's size. Where
/// `picture` holds the same line it is drawn from there, with no font loaded; elsewhere (a narrow window
/// that wraps it, another resolution or font) the label draws it with its fonts.
class HintLine : public QLabel {
public:
    HintLine(QWidget& window, const QString& text, std::optional<HintPicture> picture = std::nullopt);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void place();
    bool fromPicture(int width) const;

    std::optional<HintPicture> picture_;
};

}  // namespace lumiva
