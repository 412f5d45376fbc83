#include "toolkit/qt/SharedSettings.h"

#include <QSettings>

namespace lumiva {

void keepQtSettingsInMemory()
{
    // Qt's dialogs keep their state in the user scope's "QtProject.conf", which sits in the configuration
    // folder of every Qt program. /dev/null is no folder, even for root: reading there finds nothing, and
    // writing fails without creating a file or a folder anywhere. What the dialogs set lives on in memory.
    for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, QStringLiteral("/dev/null"));
}

}  // namespace lumiva
