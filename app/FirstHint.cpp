/*
 * Shows the first start's hint and clears it at the first dismissal.
 */
#include "app/FirstHint.h"

namespace lumiva {

void FirstHint::atStart(bool firstStart, Toolkit& toolkit)
{
    if (!firstStart) return;
    toolkit.showHint(firstHintText);
    shown_ = true;
}

void FirstHint::dismiss(Toolkit& toolkit)
{
    // Later presses and launches also call this; they change nothing.
    if (!shown_) return;
    shown_ = false;
    toolkit.showHint("");
}

}  // namespace lumiva
