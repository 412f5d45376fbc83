#pragma once

namespace lumiva {

/// A key press as the program sees it: the keys it acts on by name, every other key as Other.
struct KeyPress {
    enum class Key { Other, Z, Y, J, F1 } key = Key::Other;
    bool control = false;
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
    /// A key pressed while the window has the focus (the keys that open the popup excepted).
    virtual void KeyDown(const KeyPress& press) = 0;
};

}  // namespace lumiva
