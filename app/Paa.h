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
          schedule_([this] { return finishedWorld(); }, toolkit_, *writes_, autosave_, std::move(sync))
    {
    }

    /// The exit status of a close that kept the world nowhere: neither "settinkit.dat" nor a recovery file
    /// could be written, and the user did not save it elsewhere.
    static constexpr int worldLostStatus = 3;

    Scene& scene() { return scene_; }
    const Scene& scene() const { return scene_; }

    /// Start-up, before the window is first shown. With `file`, the world in it follows the restored one, as
    /// openWorldFile() opens it; a newer world of this folder among the recovery files is offered once the
    /// window is.
    void Load(const std::optional<std::string>& file = std::nullopt);
    /// Opens the world in `file` (a name from outside: the command line, another start) as "Lataa kenttä..."
    /// opens the chosen file: one undo step takes it back, and the autosave follows. A drag under way ends.
    void openWorldFile(const std::string& file);
    void Resize() override;
    /// The close: a background autosave under way is waited for, at most AutosaveSchedule::closePatience,
    /// while the window repaints; a second close or a signal meanwhile ends the program at once with what is
    /// on disk. Then the autosave is written; when it can be written nowhere, the user may save the world
    /// elsewhere, and otherwise the program ends with worldLostStatus.
    [[noreturn]] void Unload() override;
    /// An end with no window to speak in, a termination signal: waits as Unload() does, saves as
    /// saveUnattended() does, then ends the program by that same `signal`.
    [[noreturn]] void closeUnattended(int signal);
    /// Writes the close autosave unless a way out already wrote it, reporting a failure on standard error; a
    /// background autosave under way is waited for first, at most AutosaveSchedule::closePatience.
    /// Touches only the scene, the file and the signals' actions, never the window: it also runs as the
    /// process exits after the display went away, and after the window's loop ended some other way than
    /// the close path.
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
    // How a close that ends in the middle of another one ends: the world is known to be kept only once the
    // first one has written it.
    int closeStatus_ = worldLostStatus;
    // The world as the session's save request wrote it, so that the end of a logout writes it only once.
    std::vector<std::uint8_t> savedForSession_;
    History history_{scene_};
    // Whether the left button is down: an undo during a drag ends the drag.
    bool leftHeld_ = false;

    bool keptForSession() const;
    /// The world as the history holds it: that of the last finished change, whatever a drag has done since.
    std::vector<std::uint8_t> finishedWorld() const;
    /// Waits for the write under way as a close does; a signal from then on ends the program at once.
    void settleForClose(bool pumping);
    void toggleHelp();
    /// Records a change that may have finished in the history; `changeFinished()` when it did.
    void noteChange();
    /// Every finished change of the world passes here once: the end of a drag, a menu command that changed
    /// the world, an undo or a redo; the autosave follows within a second.
    void changeFinished();
};

}  // namespace lumiva
