#include "flight/Flight.h"

namespace lumiva {

void KäyntiinSeisClick(Scene&, Toolkit&) {}

}  // namespace lumiva
