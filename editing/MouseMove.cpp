#include "editing/MouseMove.h"

#include "editing/Drag.h"
#include "editing/Grip.h"
#include "editing/Hover.h"

namespace lumiva {

void MouseMove(Scene& scene, Toolkit& toolkit, int buttons, float X, float Y)
{
    constexpr int noButton = 0;
    constexpr int leftAlone = 1;
    // A drag needs a grip from the hover before the press; any other button state changes nothing.
    if (buttons == leftAlone && scene.RaahausTila != Grip::none)
        drag(scene, X, Y);
    else if (buttons == noButton)
        hover(scene, toolkit, X, Y);
}

}  // namespace lumiva
