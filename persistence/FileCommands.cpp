#include "persistence/FileCommands.h"

#include "scene/Operations.h"

namespace lumiva {

void SavetaClick(Scene&, Toolkit&) {}
void LoudClick(Scene&, Toolkit&) {}

void restoreAutosave(Scene& scene, Toolkit&)
{
    scene.Öörth.moveAndSize(scene.Planeetta(0)->box());
}

void writeAutosave(const Scene&, Toolkit&) {}

}  // namespace lumiva
