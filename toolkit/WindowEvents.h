#pragma once

namespace lumiva {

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
};

}  // namespace lumiva
