#include "flight/LaunchSettings.h"

namespace lumiva {

void LaukaisuVoimaSäätöClick(Scene&, Toolkit&) {}
void LaukaisuKulmaSettiClick(Scene&, Toolkit&) {}

}  // namespace lumiva
