#pragma once

#include "app/Menu.h"
#include "persistence/FileCommands.h"
#include "scene/Scene.h"
#include "toolkit/Toolkit.h"
#include "toolkit/WindowEvents.h"

namespace lumiva {

/// The main window `pää`: owns the scene, runs the start-up and close steps, and routes every event
/// and menu command to the handler that owns it.
class Pää : public WindowEvents {
public:
    explicit Pää(Toolkit& toolkit) : toolkit_(toolkit) {}

    Scene& scene() { return scene_; }
    const Scene& scene() const { return scene_; }

    /// Start-up, before the window is first shown.
    void Load();
    void Resize() override;
    [[noreturn]] void Unload() override;
    void MouseDown(int button, float X, float Y) override;
    void MouseUp(int button, float X, float Y) override;
    void MouseMove(int buttons, float X, float Y) override;
    void DblClick() override;
    /// The Click of a menu item.
    void click(Command command);

private:
    Toolkit& toolkit_;
    Scene scene_;
    AutosaveState autosave_;
};

}  // namespace lumiva
