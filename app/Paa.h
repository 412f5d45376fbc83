#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/FirstHint.h"
#include "app/Menu.h"
#include "history/History.h"
#include "persistence/AutosaveSchedule.h"
#include "persistence/FileCommands.h"
#include "persistence/WriterThread.h"
#include "scene/Scene.h"
#include "toolkit/Toolkit.h"
#include "toolkit/WindowEvents.h"

namespace lumiva {

/// The main window `pää`: owns the scene, runs the start-up and close steps, and routes every event
/// and menu command to the handler that owns it.
class Pää : public WindowEvents {
public:
    /// `dialogFolder` is where the file dialogs open: after a start from the desktop menu, not in the data
    /// folder that is then the current directory. `writes` runs the autosaves that follow each finished
    /// change, on a thread of its own unless a test stands in another; `sync` flushes them to disk, the
    /// system's fsync() unless a benchmark stands in a slow disk.
    explicit Pää(Toolkit& toolkit, DialogFolder dialogFolder = DialogFolder::ProgramOrCurrent,
                 std::unique_ptr<BackgroundWrites> writes = std::make_unique<WriterThread>(),
                 SyncCall sync = systemSync)
        : toolkit_(toolkit),
          dialogFolder_(dialogFolder),
          writes_(std::move(writes)),
          schedule_(scene_, toolkit_, *writes_, autosave_, std::move(sync))
    {
    }

    Scene& scene() { return scene_; }
    const Scene& scene() const { return scene_; }

    /// Start-up, before the window is first shown. With `file`, the world in it follows the restored one, as
    /// openWorldFile() opens it.
    void Load(const std::optional<std::string>& file = std::nullopt);
    /// Opens the world in `file` (a name from outside: the command line, another start) as "Lataa kenttä..."
    /// opens the chosen file: one undo step takes it back, and the autosave follows. A drag under way ends.
    void openWorldFile(const std::string& file);
    void Resize() override;
    [[noreturn]] void Unload() override;
    /// An end with no window to speak in, a termination signal: saves as saveUnattended() does, then ends
    /// the program by that same `signal`.
    [[noreturn]] void closeUnattended(int signal);
    /// Writes the close autosave unless a way out already wrote it, reporting a failure on standard error; a
    /// background autosave under way is waited for first.
    /// Touches only the scene and the file, never the toolkit: it also runs as the process exits after the
    /// display went away, and after the window's loop ended some other way than the close path.
    void saveUnattended();
    /// The desktop session's request to save before it may end: writes the close autosave now, reporting
    /// as saveUnattended() does, and the program goes on, as the logout may yet be cancelled. The end that
    /// follows writes the autosave again only if the world has changed since.
    void saveForSession();
    void MouseDown(int button, float X, float Y) override;
    void MouseUp(int button, float X, float Y) override;
    void MouseMove(int buttons, float X, float Y) override;
    void DblClick() override;
    void KeyDown(const KeyPress& press) override;
    /// The Click of a menu item.
    void click(Command command);

private:
    Toolkit& toolkit_;
    DialogFolder dialogFolder_;
    Scene scene_;
    AutosaveState autosave_;
    FirstHint hint_;
    std::unique_ptr<BackgroundWrites> writes_;
    AutosaveSchedule schedule_;
    // Set as the first way out begins, before it writes anything: a way out taken while another one waits
    // (a signal during Unload's warning) ends without writing the autosave again.
    bool closing_ = false;
    // The world as the session's save request wrote it, so that the end of a logout writes it only once.
    std::vector<std::uint8_t> savedForSession_;
    History history_{scene_};
    // Whether the left button is down: an undo during a drag ends the drag.
    bool leftHeld_ = false;

    bool keptForSession() const;
    void toggleHelp();
    /// Records a change that may have finished in the history; `changeFinished()` when it did.
    void noteChange();
    /// Every finished change of the world passes here once: the end of a drag, a menu command that changed
    /// the world, an undo or a redo; the autosave follows within a second.
    void changeFinished();
};

}  // namespace lumiva
