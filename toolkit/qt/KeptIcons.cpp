#include "toolkit/qt/KeptIcons.h"

#include <QGuiApplication>
#include <QMutexLocker>
#include <QWidget>

namespace lumiva {

QIcon KeptIcons::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const
{
    // An option may ask for a particular look; only the plain requests are kept. The arrows point the
    // other way in a right-to-left layout, so the direction is part of the key.
    if (option) return QProxyStyle::standardIcon(icon, option, widget);
    const bool rightToLeft = widget ? widget->isRightToLeft() : QGuiApplication::isRightToLeft();
    const int key = int(icon) * 2 + int(rightToLeft);
    const QMutexLocker locked(&lock_);
    auto kept = icons_.constFind(key);
    if (kept == icons_.constEnd()) kept = icons_.insert(key, QProxyStyle::standardIcon(icon, option, widget));
    return *kept;
}

}  // namespace lumiva
