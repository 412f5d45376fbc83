#include "toolkit/qt/HintLine.h"

#include <QEvent>
#include <QPainter>
#include <algorithm>

namespace lumiva {

namespace {

constexpr int edgeGap = 16;

}  // namespace

HintLine::HintLine(QWidget& window, const QString& text, std::optional<HintPicture> picture)
    : QLabel(text, &window), picture_(std::move(picture))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setAlignment(Qt::AlignCenter);
    // A narrow window wraps the line rather than cutting it off.
    setWordWrap(true);
    QPalette grey = palette();
    grey.setColor(QPalette::WindowText, QColor(190, 190, 190));
    setPalette(grey);
    window.installEventFilter(this);
    place();
    show();
}

bool HintLine::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parent() && event->type() == QEvent::Resize) place();
    return false;
}

void HintLine::paintEvent(QPaintEvent* event)
{
    if (!fromPicture(width())) {
        QLabel::paintEvent(event);
        return;
    }
    // Blended as the text's own pixels are: each one its colour by its coverage, over what lies beneath.
    const HintPicture::Placed line = picture_->at(width());
    QPainter painter(this);
    painter.drawImage(line.left, 0, line.ink);
}

void HintLine::place()
{
    const QWidget& window = *parentWidget();
    const int width = std::max(window.width() - 2 * edgeGap, 1);
    const int height = fromPicture(width) ? picture_->height : heightForWidth(width);
    setGeometry(edgeGap, window.height() - height - edgeGap, width, height);
}

bool HintLine::fromPicture(int width) const
{
    return picture_ && picture_->holdsFor(*this, width);
}

}  // namespace lumiva
