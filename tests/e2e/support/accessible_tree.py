"""Reads Lumiva's accessible tree on the AT-SPI bus as a screen reader does, and drives it by keys.

Run beside a Lumiva (its process id the one argument) that shows planet 0 as designed and planet 1, red,
60 x 40, with the pointer resting on empty space; xdotool sends the keys. Checks the window's name and description, the planets among its children, the focus that Tab
moves onto a planet, the popup menu's items and check marks, and the description that a flight changes.
Prints what failed and exits 1 on the first failure.
"""
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
import pyatspi  # noqa: E402
from gi.repository import GLib  # noqa: E402

failures = []
events = []
focused = []  # the objects that got the focus, in turn


class Until:
    """A step that waits until `ready()` holds, for at most `most` seconds, rather than for a fixed time: on
    a loaded machine the events come late, and on an idle one there is no need to wait long."""

    def __init__(self, ready, most=10.0):
        self.ready = ready
        self.most = most


def has_event(kind, text, since=0):
    return any(got_kind.startswith(kind) and text in (name or "") + "|" + (data or "")
               for got_kind, name, data in events[since:])


def windows_shown():
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", sys.argv[1]],
                           capture_output=True, text=True)
    return len(found.stdout.split())


def menu_item_focused(since):
    def ready():
        for source in focused[since:]:
            try:
                if source.getRole() == pyatspi.ROLE_MENU_ITEM:
                    return True
            except Exception:  # a menu closed since
                continue
        return False
    return ready


def fail(message):
    failures.append(message)
    raise StopIteration


def key(*keys):
    subprocess.run(["xdotool", "key", "--delay", "60", *keys], check=True)


def lumiva():
    for _ in range(200):
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == "Lumiva":
                return app
        time.sleep(0.1)
    fail("no application Lumiva on the accessibility bus")


def child_named(node, name, role=None):
    for child in node:
        if child is not None and child.name == name and (role is None or child.getRole() == role):
            return child
    return None


def popup_menu():
    """The popup menu as a screen reader finds it: Qt lists no popup among the application's windows, but
    the item that the keyboard reaches gets the focus, and the menu is that item's parent."""
    for source in reversed(focused):
        try:
            if source.getRole() == pyatspi.ROLE_MENU_ITEM:
                return source.parent
        except Exception:  # a menu closed since
            continue
    fail("no menu item got the focus")


def items(menu):
    return {item.name: item.getState() for item in menu if item is not None}


def expect_event(kind, text, what):
    for got_kind, name, data in events:
        if got_kind.startswith(kind) and text in (name or "") + "|" + (data or ""):
            return
    fail("%s: no %s event with '%s' among %s" % (what, kind, text, events[-8:]))


def described(window, mark, text, what):
    """The window told that its description changed, after event number `mark`, and it says `text` now."""
    if not any(kind == "object:property-change:accessible-description" for kind, _, _ in events[mark:]):
        fail("%s: the window told no change of its description" % what)
    if text not in window.description:
        fail("%s: the window's description is '%s'" % (what, window.description))


def on_event(event):
    try:
        name = event.source.name
    except Exception:  # the source may be gone already
        name = None
    data = event.any_data if isinstance(event.any_data, str) else None
    if event.type.startswith("object:state-changed:focused"):
        if not event.detail1:
            return
        focused.append(event.source)
    events.append((event.type, name, data))


def steps():
    app = lumiva()
    window = child_named(app, "Lumiva")
    if window is None:
        fail("no window Lumiva among %s" % [c.name for c in app])
    description = window.description
    if not description.startswith("Painovoimalelu") or "Lento pysähdyksissä" not in description:
        fail("the window's description is '%s'" % description)
    names = [c.name for c in window]
    for planet in ("Maa, planeetta 0, tummansininen, 55 × 55 kuvapistettä",
                   "Planeetta 1, punainen, 60 × 40 kuvapistettä"):
        if planet not in names:
            fail("no planet '%s' among the window's children %s" % (planet, names))
    print("the window and its planets:", names)

    key("Tab", "Tab")
    yield Until(lambda: has_event("object:state-changed:focused", "Planeetta 1, punainen"))
    expect_event("object:state-changed:focused", "Planeetta 1, punainen", "Tab onto planet 1")
    focused = [c.name for c in window if c is not None and c.getState().contains(pyatspi.STATE_FOCUSED)]
    if focused != ["Planeetta 1, punainen, 60 × 40 kuvapistettä"]:
        fail("the focused children are %s" % focused)
    key("KP_Add")
    yield Until(lambda: has_event("object:property-change:accessible-name", "62 × 42"))
    expect_event("object:property-change:accessible-name", "62 × 42", "plus on planet 1")

    key("Escape", "Menu")
    yield Until(lambda: windows_shown() >= 2)  # the popup menu beside the window
    mark_focus = len(focused)
    key("Down")  # onto "Käynnissä"
    yield Until(menu_item_focused(mark_focus))
    menu = popup_menu()
    states = items(menu)
    wanted = ["Käynnissä", "Laukaisuvoima...", "Laukaisukulma...", "Maa vaikuttaa", "Uusi planeetta",
              "Planeetta", "Poista kaikki planeetat", "Tallenna kenttä...", "Lataa kenttä...", "Lopeta"]
    if [item.name for item in menu] != wanted:
        fail("the menu's items are %s" % [item.name for item in menu])
    # Qt 6.4 tells a check mark that is set, and nothing of one that is clear.
    for name in ("Käynnissä", "Maa vaikuttaa"):
        if states[name].contains(pyatspi.STATE_CHECKED):
            fail("'%s' is checked at the start" % name)
    if states["Planeetta"].contains(pyatspi.STATE_ENABLED):
        fail("'Planeetta' is enabled over empty space")
    print("the menu:", wanted)
    key("Down", "Down", "Down", "Return")  # "Maa vaikuttaa" on
    yield Until(lambda: windows_shown() == 1)  # the menu closed

    key("Menu")
    yield Until(lambda: windows_shown() >= 2)  # the popup menu beside the window
    mark_focus = len(focused)
    key("Down")
    yield Until(menu_item_focused(mark_focus))
    states = items(popup_menu())
    if not states["Maa vaikuttaa"].contains(pyatspi.STATE_CHECKED) or states["Käynnissä"].contains(
            pyatspi.STATE_CHECKED):
        fail("after 'Maa vaikuttaa' the check marks are wrong")
    key("Down", "Down", "Down", "Return")  # off again: the satellite must not fall into the Earth
    yield Until(lambda: windows_shown() == 1)  # the menu closed
    key("Menu")
    yield Until(lambda: windows_shown() >= 2)  # the popup menu beside the window
    mark_focus = len(focused)
    key("Down")
    yield Until(menu_item_focused(mark_focus))
    mark = len(events)
    key("Return")  # "Käynnissä": a flight at launch power 0, which never ends by itself
    yield Until(lambda: has_event("object:property-change:accessible-description", "", mark))
    described(window, mark, "Lento käynnissä", "the launch")
    key("Menu")
    yield Until(lambda: windows_shown() >= 2)  # the popup menu beside the window
    mark_focus = len(focused)
    key("Down")
    yield Until(menu_item_focused(mark_focus))
    menu = popup_menu()
    if not items(menu)["Käynnissä"].contains(pyatspi.STATE_CHECKED):
        fail("'Käynnissä' is not checked during the flight")
    mark = len(events)
    key("Return")  # stops it
    yield Until(lambda: has_event("object:property-change:accessible-description", "", mark))
    described(window, mark, "Lento pysähdyksissä", "the stop")
    print("the flight's start and stop told:", [e for e in events if "description" in e[0]])


def run():
    pyatspi.Registry.registerEventListener(
        on_event, "object:state-changed:focused", "object:property-change:accessible-description",
        "object:property-change:accessible-name")
    walk = steps()

    def tick():
        try:
            step = next(walk)
        except StopIteration:
            pyatspi.Registry.stop()
            return False
        except Exception as e:  # report it rather than leave the loop running
            failures.append("%s: %s" % (type(e).__name__, e))
            pyatspi.Registry.stop()
            return False
        if isinstance(step, Until):
            deadline = time.monotonic() + step.most

            def poll():
                try:
                    ready = step.ready()
                except Exception:  # an object gone meanwhile: look again
                    ready = False
                if ready or time.monotonic() > deadline:
                    tick()
                    return False
                return True
            GLib.timeout_add(50, poll)
        else:
            GLib.timeout_add(int(step * 1000), tick)
        return False

    GLib.timeout_add(100, tick)
    GLib.timeout_add(120000, lambda: (failures.append("timed out"), pyatspi.Registry.stop()) and False)
    pyatspi.Registry.start()
    if failures:
        print("FAIL:", failures[0])
        sys.exit(1)


run()
