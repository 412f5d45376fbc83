#pragma once

#include <QTranslator>

namespace lumiva {

/// Makes Qt's own texts (the dialogs' OK, Peru, Kyllä, Ei) Finnish, like the rest of the program, with our
/// own words where Qt's translation has none. `translator` must outlive the application's use of it.
void speakFinnish(QTranslator& translator);

}  // namespace lumiva
