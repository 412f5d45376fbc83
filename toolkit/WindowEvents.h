#pragma once

namespace lumiva {

/// A key press as the program sees it: the keys it acts on by name, every other key as Other. Plus and Minus
/// are the keys that type them, on the main keyboard or the keypad; Tab with `shift` is Shift+Tab.
struct KeyPress {
    enum class Key { Other, Z, Y, J, F1, Tab, Escape, Left, Right, Up, Down, Plus, Minus, Delete } key = Key::Other;
    bool control = false;
    /// Shift held, or the key that types the sign with Shift held on the user's keyboard layout: that key
    /// is the step of ten.
    bool shift = false;
    /// The key is held down and the keyboard repeats it.
    bool repeat = false;
};

/// The window's events as the toolkit delivers them to the program. Positions are logical pixels of the
/// client area; a button is 1 (left), 2 (right) or 4 (middle), and `buttons` is the sum of those held.
class WindowEvents {
public:
    virtual ~WindowEvents() = default;
    /// The client area's size changed, or the window was first shown.
    virtual void Resize() = 0;
    /// The window is being closed; never returns.
    [[noreturn]] virtual void Unload() = 0;
    virtual void MouseDown(int button, float X, float Y) = 0;
    virtual void MouseUp(int button, float X, float Y) = 0;
    virtual void MouseMove(int buttons, float X, float Y) = 0;
    virtual void DblClick() = 0;
    /// A key pressed while the window or the help window has the focus (the keys that open the popup
    /// excepted).
    virtual void KeyDown(const KeyPress& press) = 0;
    /// The menu key or Shift+F10, with the pointer at (X, Y), the nearest point of the client area.
    virtual void MenuKey(float X, float Y) = 0;

    /// A finger touched the screen at (X, Y), moved, or left it. `id` tells the fingers apart while they
    /// touch; a pen or the mouse never comes here.
    virtual void TouchDown(int id, float X, float Y) = 0;
    virtual void TouchMove(int id, float X, float Y) = 0;
    virtual void TouchUp(int id, float X, float Y) = 0;
    /// The system took the fingers away, for a gesture of its own or another window: they all left.
    virtual void TouchCancel() = 0;

    /// A pinch that the platform recognised itself, a touchpad's: it began with the pointer at (X, Y), it is
    /// `scale` times as wide as at its beginning now, and it ended. A touch screen's fingers come as touches.
    virtual void PinchBegin(float X, float Y) = 0;
    virtual void PinchScale(float scale) = 0;
    virtual void PinchEnd() = 0;
};

}  // namespace lumiva
