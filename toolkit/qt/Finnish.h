#pragma once

#include <QTranslator>

namespace lumiva {

/// Makes Qt's own texts (the dialogs' OK, Peru, Kyllä, Ei) Finnish, like the rest of the program, with our
/// own words where Qt's translation has none. `translator` must outlive the application's use of it.
void speakFinnish(QTranslator& translator);

/// The same, done the first time a window that shows Qt's texts opens: the main window has none, and the
/// translation need not be read before its first frame.
class FinnishWhenNeeded {
public:
    void ensure()
    {
        if (loaded_) return;
        loaded_ = true;
        speakFinnish(translator_);
    }

private:
    QTranslator translator_;
    bool loaded_ = false;
};

}  // namespace lumiva
