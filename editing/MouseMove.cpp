#include "editing/MouseMove.h"

namespace lumiva {

void MouseMove(Scene&, Toolkit&, int, float, float) {}

}  // namespace lumiva
