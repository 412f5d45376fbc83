#pragma once

namespace lumiva {

/// Has Qt run its event loop on its own dispatcher rather than on GLib's main loop, from the application
/// made after this call on. Every frame of a flight passes through the loop three times, and GLib's
/// preparing, querying and checking of its sources on those passes made a fifth of the instructions the
/// program ran in flight, nearly four times those of its own code. No part of the program needs GLib's
/// loop: its dialogs are Qt's own, never GTK's. A QT_NO_GLIB already set in the environment is left as it
/// is.
void useQtsOwnEventLoop();

}  // namespace lumiva
