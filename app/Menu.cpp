/*
 * Builds the popup tree afresh from the scene, so the check marks are those of the moment it
 * opens. Each command travels as an int in its entry; Pää::MouseDown() casts the popup's answer
 * back to Command and passes it to click().
 */
#include "app/Menu.h"

namespace lumiva {

namespace {

MenuEntry item(const char* caption, Command command)
{
    MenuEntry entry;
    entry.caption = caption;
    // The enumerator's position is the number: KäyntiinSeis is 0 and QIt is 10.
    entry.command = static_cast<int>(command);
    return entry;
}

MenuEntry checkItem(const char* caption, Command command, bool checked)
{
    MenuEntry entry = item(caption, command);
    entry.checkable = true;
    entry.checked = checked;
    return entry;
}

}  // namespace

std::vector<MenuEntry> valiMenu(const Scene& scene, bool planuMenuEnabled)
{
    // The submenu's parent gets no command of its own; when disabled it still keeps its place in
    // the menu.
    MenuEntry planuMenu;
    planuMenu.caption = "Planeetta";
    planuMenu.enabled = planuMenuEnabled;
    planuMenu.children = {
        item("Poista", Command::PoistaMenu),
        item("Vaihda väri", Command::Väritä),
    };

    return {
        checkItem("Käynnissä", Command::KäyntiinSeis, scene.checked.KäyntiinSeis),
        item("Laukaisuvoima...", Command::LaukaisuVoimaSäätö),
        item("Laukaisukulma...", Command::LaukaisuKulmaSetti),
        checkItem("Maa vaikuttaa", Command::ÖörthiJoo, scene.checked.ÖörthiJoo),
        item("Uusi planeetta", Command::UusiPlaneetta),
        planuMenu,
        item("Poista kaikki planeetat", Command::Teekoo),
        item("Tallenna kenttä...", Command::Saveta),
        item("Lataa kenttä...", Command::Loud),
        item("Lopeta", Command::QIt),
    };
}

}  // namespace lumiva
