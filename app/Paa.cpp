#include "app/Paa.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "app/HelpText.h"
#include "editing/MouseMove.h"
#include "editing/PlanetCommands.h"
#include "flight/Flight.h"
#include "flight/LaunchSettings.h"
#include "history/HistoryKeys.h"
#include "persistence/FileCommands.h"
#include "persistence/WorldFormat.h"
#include "scene/Operations.h"
#include "scene/PointerRecord.h"

namespace lumiva {

namespace {

// With no window to speak in, what went wrong is told on standard error.
void writeAutosaveToStderr(const Scene& scene, AutosaveState& state)
{
    if (auto text = writeAutosaveUnattended(scene, state)) std::fprintf(stderr, "%s\n", text->c_str());
}

}  // namespace

void Pää::Load(const std::optional<std::string>& file)
{
    scene_.Kuvanopeus = 25;
    KohdistaSatelliitti(scene_);
    // The time of day, not the pacing clock, which starts near zero in every run.
    toolkit_.seedRandom(static_cast<std::uint64_t>(toolkit_.timeOfDay() * 1000));
    restoreAutosave(scene_, toolkit_, autosave_);
    history_.reset(scene_);
    hint_.atStart(autosave_.firstStart, toolkit_);
    schedule_.startFrom(encodeWorld(scene_));
    // After the restored world, so that an undo brings that one back and the autosave keeps the opened one.
    if (file) openWorldFile(*file);
    toolkit_.maximise();
}

void Pää::openWorldFile(const std::string& file)
{
    // The planet held may be gone, as after an undo.
    if (leftHeld_) scene_.RaahausTila = 0;
    openWorld(scene_, toolkit_, file);
    noteChange();
}

void Pää::Resize()
{
    if (!scene_.checked.KäyntiinSeis) KohdistaSatelliitti(scene_);
}

void Pää::Unload()
{
    if (!std::exchange(closing_, true)) {
        // The last word on disk is the world at the close, after any write still under way.
        schedule_.finish();
        if (!keptForSession()) writeAutosave(scene_, toolkit_, autosave_);
    }
    toolkit_.endProgram();
    std::abort();  // not reached: the compiler does not carry [[noreturn]] through a virtual call
}

void Pää::closeUnattended(int signal)
{
    saveUnattended();
    toolkit_.endProgramBySignal(signal);
    std::abort();  // not reached, as in Unload
}

void Pää::saveUnattended()
{
    if (std::exchange(closing_, true)) return;
    schedule_.finish();
    if (!keptForSession()) writeAutosaveToStderr(scene_, autosave_);
}

void Pää::saveForSession()
{
    if (closing_) return;
    // The writes in the background start again with the next change.
    writes_->wait();
    writeAutosaveToStderr(scene_, autosave_);
    savedForSession_ = encodeWorld(scene_);
}

bool Pää::keptForSession() const
{
    return !savedForSession_.empty() && savedForSession_ == encodeWorld(scene_);
}

void Pää::MouseDown(int button, float X, float Y)
{
    recordPointer(scene_, X, Y);
    if (button == 1) leftHeld_ = true;
    if (button != 2) return;

    hint_.dismiss(toolkit_);
    const bool planuMenuEnabled = scene_.RaahausTila != 0 && scene_.Valittu != 0;
    if (auto chosen = toolkit_.popup(valiMenu(scene_, planuMenuEnabled)))
        click(static_cast<Command>(*chosen));
    toolkit_.pump();
}

void Pää::MouseUp(int button, float, float)
{
    scene_.RaahausTila = 0;
    if (button == 1) leftHeld_ = false;
    noteChange();  // the end of a drag
}

void Pää::MouseMove(int buttons, float X, float Y)
{
    lumiva::MouseMove(scene_, toolkit_, buttons, X, Y);
}

void Pää::DblClick()
{
    click(Command::KäyntiinSeis);
}

void Pää::KeyDown(const KeyPress& press)
{
    hint_.dismiss(toolkit_);
    if (auto move = historyMoveFor(press)) {
        if (takeHistoryMove(*move, history_, scene_, toolkit_, leftHeld_)) changeFinished();
        return;
    }
    // J and F1 switch something on and off: a key held down would switch it to and fro.
    if (press.control || press.repeat) return;
    if (press.key == KeyPress::Key::J) scene_.path.setOn(!scene_.path.on());
    if (press.key == KeyPress::Key::F1) toggleHelp();
}

void Pää::toggleHelp()
{
    if (toolkit_.helpOpen())
        toolkit_.closeHelp();
    else
        toolkit_.openHelp(helpText());
}

void Pää::noteChange()
{
    if (history_.record(scene_)) changeFinished();
}

void Pää::changeFinished()
{
    // The autosave follows within a second.
    if (!closing_) schedule_.changed();
}

void Pää::click(Command command)
{
    switch (command) {
    case Command::KäyntiinSeis:
        hint_.dismiss(toolkit_);
        KäyntiinSeisClick(scene_, toolkit_);
        break;
    case Command::LaukaisuVoimaSäätö: LaukaisuVoimaSäätöClick(scene_, toolkit_); break;
    case Command::LaukaisuKulmaSetti: LaukaisuKulmaSettiClick(scene_, toolkit_); break;
    case Command::ÖörthiJoo: scene_.checked.ÖörthiJoo = !scene_.checked.ÖörthiJoo; break;
    case Command::UusiPlaneetta: UusiPlaneettaClick(scene_, toolkit_); break;
    case Command::PoistaMenu: PoistaMenuClick(scene_, toolkit_); break;
    case Command::Väritä: VäritäClick(scene_, toolkit_); break;
    case Command::Teekoo: TeekooClick(scene_, toolkit_); break;
    case Command::Saveta: SavetaClick(scene_, toolkit_, dialogFolder_); break;
    case Command::Loud: LoudClick(scene_, toolkit_, dialogFolder_); break;
    case Command::QIt: Unload();
    }
    // A flight is no change of the world; the changes made during it were noted as they finished.
    if (command != Command::KäyntiinSeis) noteChange();
}

}  // namespace lumiva
