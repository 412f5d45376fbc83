#include "editing/PlanetCommands.h"

namespace lumiva {

void UusiPlaneettaClick(Scene&, Toolkit&) {}
void PoistaMenuClick(Scene&, Toolkit&) {}
void VäritäClick(Scene&, Toolkit&) {}
void TeekooClick(Scene&, Toolkit&) {}

}  // namespace lumiva
