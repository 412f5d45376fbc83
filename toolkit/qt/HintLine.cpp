#include "toolkit/qt/HintLine.h"

#include <QEvent>
#include <algorithm>

namespace lumiva {

namespace {

constexpr int edgeGap = 16;

}  // namespace

HintLine::HintLine(QWidget& window, const QString& text) : QLabel(text, &window)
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

void HintLine::place()
{
    const QWidget& window = *parentWidget();
    const int width = std::max(window.width() - 2 * edgeGap, 1);
    const int height = heightForWidth(width);
    setGeometry(edgeGap, window.height() - height - edgeGap, width, height);
}

}  // namespace lumiva
