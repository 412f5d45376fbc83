#include "toolkit/qt/OwnEventLoop.h"

#include <QByteArray>
#include <QtGlobal>

namespace lumiva {

void useQtsOwnEventLoop()
{
    // Qt reads the variable when it makes each thread's event dispatcher, so it stays set for the run.
    if (!qEnvironmentVariableIsSet("QT_NO_GLIB")) qputenv("QT_NO_GLIB", QByteArray("1"));
}

}  // namespace lumiva
