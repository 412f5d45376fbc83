#pragma once

namespace lumiva {

/// Keeps Qt's user settings away from the folder that every Qt program of the user shares: the file
/// dialogs' history and the colour dialog's custom colours stay inside this run. Call before any dialog
/// opens.
void keepQtSettingsInMemory();

}  // namespace lumiva
