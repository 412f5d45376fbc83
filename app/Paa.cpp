#include "app/Paa.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "app/HelpText.h"
#include "app/WindowDescription.h"
#include "editing/CentredResize.h"
#include "editing/Grip.h"
#include "editing/Hover.h"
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
void tellOnStderr(const std::optional<std::string>& text)
{
    if (text) std::fprintf(stderr, "%s\n", text->c_str());
}

void writeAutosaveToStderr(const Scene& scene, AutosaveState& state)
{
    tellOnStderr(writeAutosaveUnattended(scene, state));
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
    toolkit_.accessibleDescription(windowDescription(false));
    schedule_.startFrom(encodeWorld(scene_));
    // After the restored world, so that an undo brings that one back and the autosave keeps the opened one.
    if (file) openWorldFile(*file);
    toolkit_.maximise();
    // Asked once the window is there, so that the question is seen with the program it speaks of.
    if (offerNewerRecoveredWorld(scene_, toolkit_)) {
        KohdistaSatelliitti(scene_);
        noteChange();
    }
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
        settleForClose(true);
        if (keptForSession() ||
            writeAutosave(scene_, toolkit_, autosave_, dialogFolder_, [this] { closeStatus_ = 0; }))
            closeStatus_ = 0;
    }
    toolkit_.endProgram(closeStatus_);
    std::abort();  // not reached: the compiler does not carry [[noreturn]] through a virtual call
}

void Pää::closeUnattended(int signal)
{
    if (!std::exchange(closing_, true)) {
        settleForClose(true);
        if (!keptForSession()) writeAutosaveToStderr(scene_, autosave_);
    }
    toolkit_.endProgramBySignal(signal);
    std::abort();  // not reached, as in Unload
}

void Pää::saveUnattended()
{
    if (std::exchange(closing_, true)) return;
    // No loop may run here: the display may be gone.
    settleForClose(false);
    if (!keptForSession()) writeAutosaveToStderr(scene_, autosave_);
}

void Pää::settleForClose(bool pumping)
{
    if (pumping)
        schedule_.finishPumping();
    else
        schedule_.finish();
    // The close's own write may hang on the same disk; nothing pumps the signals' wake-ups from here on.
    toolkit_.endAtNextSignal();
}

void Pää::saveForSession()
{
    if (closing_) return;
    // Through the schedule, which then knows what is on disk: a change taken back just after is written.
    tellOnStderr(unattendedText(schedule_.writeNow(encodeWorld(scene_))));
    savedForSession_ = encodeWorld(scene_);
}

std::vector<std::uint8_t> Pää::finishedWorld() const
{
    // Each press of a run of keys finishes its change, though the run's one undo step is still open for the
    // next press; any other input ends the run before it can change the world.
    if (keyRun_) return encodeWorld(scene_);
    Scene finished;
    history_.showRecorded(finished);
    return encodeWorld(finished);
}

bool Pää::keptForSession() const
{
    return !savedForSession_.empty() && savedForSession_ == encodeWorld(scene_);
}

void Pää::MouseDown(int button, float X, float Y)
{
    // A close waiting for the disk pumps the window's loop: the world it is keeping stays as it is.
    if (closing_) return;
    endKeyRun();
    recordPointer(scene_, X, Y);
    if (button == 1) leftHeld_ = true;
    if (button != 2) return;
    openMenu(scene_.RaahausTila != 0 && scene_.Valittu != 0, std::nullopt);
}

void Pää::MenuKey(float X, float Y)
{
    if (closing_) return;
    endKeyRun();
    recordPointer(scene_, X, Y);
    if (const std::optional<int> planet = keys_.chosen(scene_)) {
        scene_.Valittu = static_cast<std::int16_t>(*planet);
        openMenu(*planet != 0, std::nullopt);
    } else {
        openMenu(scene_.RaahausTila != 0 && scene_.Valittu != 0, std::nullopt);
    }
}

void Pää::openMenu(bool planuMenuEnabled, std::optional<std::pair<float, float>> place)
{
    hint_.dismiss(toolkit_);
    const std::vector<MenuEntry> menu = valiMenu(scene_, planuMenuEnabled);
    if (auto chosen = place ? toolkit_.popupAt(menu, place->first, place->second) : toolkit_.popup(menu))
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
    if (closing_) return;
    // A hover takes the marker to the pointer: the keyboard's choice ends there.
    if (buttons == 0 && keys_.chosen(scene_)) {
        keys_.forget();
        tellFocus();
    }
    lumiva::MouseMove(scene_, toolkit_, buttons, X, Y);
}

void Pää::DblClick()
{
    if (closing_) return;
    click(Command::KäyntiinSeis);
}

void Pää::KeyDown(const KeyPress& press)
{
    if (closing_) return;
    hint_.dismiss(toolkit_);
    if (auto move = historyMoveFor(press)) {
        // The history records the run under way before it takes it back.
        keyRun_.reset();
        if (takeHistoryMove(*move, history_, scene_, toolkit_, leftHeld_)) {
            keys_.showAgain(scene_);
            tellFocus();
            changeFinished();
        }
        return;
    }
    if (editByKey(press)) return;
    // J and F1 switch something on and off: a key held down would switch it to and fro.
    if (press.control || press.repeat) return;
    if (press.key == KeyPress::Key::J) scene_.path.setOn(!scene_.path.on());
    if (press.key == KeyPress::Key::F1) toggleHelp();
}

bool Pää::editByKey(const KeyPress& press)
{
    const std::optional<KeyAction> action = keyActionFor(press);
    if (!action) return false;
    const bool joinsRun = action->kind == KeyAction::Kind::Move || action->kind == KeyAction::Kind::Grow;
    if (!joinsRun || keyRun_ != press.key) endKeyRun();
    const bool changed = keys_.take(*action, scene_, toolkit_);
    tellFocus();
    if (!changed) return true;
    if (joinsRun) {
        keyRun_ = press.key;
        changeFinished();
    } else {
        noteChange();
    }
    return true;
}

void Pää::endKeyRun()
{
    if (std::exchange(keyRun_, std::nullopt)) noteChange();
}

void Pää::tellFocus()
{
    // Told again after each move or resize, so that the planet's size is read out anew.
    const std::optional<int> planet = keys_.chosen(scene_);
    if (!planet && !toldFocus_) return;
    toldFocus_ = planet;
    toolkit_.accessibleFocus(planet);
}

void Pää::tellFlight()
{
    if (scene_.checked.KäyntiinSeis == toldRunning_) return;
    toldRunning_ = scene_.checked.KäyntiinSeis;
    toolkit_.accessibleDescription(windowDescription(toldRunning_));
}

void Pää::toggleHelp()
{
    // Open behind another window, it comes to the front: F1 closes only the help that the user sees.
    if (toolkit_.helpInFront())
        toolkit_.closeHelp();
    else
        toolkit_.openHelp(helpText());
}

void Pää::fingerDown(float X, float Y)
{
    // The finger had no hover to find the planet and the grip under it: it has one now.
    MouseMove(0, X, Y);
    MouseDown(1, X, Y);
}

void Pää::fingerDrag(float X, float Y)
{
    MouseMove(1, X, Y);
}

void Pää::fingerUp(float X, float Y)
{
    MouseUp(1, X, Y);
}

void Pää::hold(float X, float Y)
{
    // The press that began the hold was no left press after all: it is the right one.
    leftHeld_ = false;
    recordPointer(scene_, X, Y);
    openMenu(scene_.RaahausTila != 0 && scene_.Valittu != 0, std::pair(X, Y));
}

void Pää::doubleTap()
{
    DblClick();
}

void Pää::pinchBegin(float, float, float X2, float Y2)
{
    // The planet the first finger took hold of; otherwise the one under the second finger, which a hover
    // there finds and shows.
    if (scene_.RaahausTila == Grip::none) hover(scene_, toolkit_, X2, Y2);
    const Shape* planet = scene_.RaahausTila != Grip::none ? scene_.Planeetta(scene_.Valittu) : nullptr;
    pinch_ = planet ? std::optional(Pinch{scene_.Valittu, planet->Width(), planet->Height()}) : std::nullopt;
    // No finger drags any more.
    leftHeld_ = false;
    scene_.RaahausTila = Grip::none;
}

void Pää::PinchBegin(float X, float Y)
{
    if (closing_) return;
    endKeyRun();
    // A planet the pointer rests on, with its grip, is the hover's; otherwise the one at the pointer.
    pinchBegin(X, Y, X, Y);
}

void Pää::pinchTo(float scale)
{
    if (pinch_) resizeAboutCentre(scene_, pinch_->planet, pinch_->width * scale, pinch_->height * scale);
}

void Pää::pinchEnd()
{
    pinch_.reset();
    noteChange();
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
    endKeyRun();
    switch (command) {
    case Command::KäyntiinSeis:
        hint_.dismiss(toolkit_);
        // Told before the flight's loop begins, and again as soon as a flight has ended: by this click or
        // by one nested in its loop, or as the satellite left the window.
        if (!scene_.checked.KäyntiinSeis) {
            toldRunning_ = true;
            toolkit_.accessibleDescription(windowDescription(true));
        }
        KäyntiinSeisClick(scene_, toolkit_);
        tellFlight();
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
