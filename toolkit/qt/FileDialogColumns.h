#pragma once

class QFileDialog;

namespace lumiva {

/// Gives the file dialog's detail columns the program's Finnish sizes and dates, and widens each to its
/// contents whenever a folder has been read, so that no name, size, type or date is cut off.
void fitFileDialogColumns(QFileDialog& dialog);

}  // namespace lumiva
