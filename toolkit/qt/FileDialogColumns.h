#pragma once

#include <QPixmap>

class QFileDialog;

namespace lumiva {

/// The file dialogs' detail columns: the program's Finnish sizes and dates, and each column widened to its
/// contents whenever a folder has been read, so that no name, size, type or date is cut off.
class FileDialogColumns {
public:
    FileDialogColumns();

    /// Applies the columns to `dialog`, before it is shown.
    void fit(QFileDialog& dialog) const;

private:
    // The name's title carries a blank picture that lines it up with the names after their icons. The file
    // system model makes a new one at every paint, and Qt's pixmap cache keeps a copy of each; this one
    // serves every paint of every dialog, so the cache finds it again.
    QPixmap nameTitleSpace_{16, 1};
};

}  // namespace lumiva
