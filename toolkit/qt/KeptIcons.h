#pragma once

#include <QHash>
#include <QIcon>
#include <QMutex>
#include <QProxyStyle>

namespace lumiva {

/// The application's style with its standard icons (folders, files, arrows, the buttons' and message boxes'
/// pictures) made once and kept, instead of made anew for every dialog.
///
/// Qt's pixmap cache keeps every scaled copy of an icon under a key that names that icon. A file dialog
/// builds some twenty icons afresh, so each dialog left about 22 KB of copies that no later dialog could
/// find again, until the cache reached its 10 MB limit; with the same icons every time, the copies are found
/// and reused, and memory stays flat over repeated dialogs.
class KeptIcons : public QProxyStyle {
public:
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override;

private:
    mutable QMutex lock_;  // the file dialog's model may ask from its own thread
    mutable QHash<int, QIcon> icons_;
};

}  // namespace lumiva
