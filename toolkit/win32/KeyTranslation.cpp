#include "toolkit/win32/KeyTranslation.h"

namespace lumiva {

KeyPress keyPress(WPARAM key, LPARAM flags)
{
    using Key = KeyPress::Key;
    KeyPress press;
    switch (key) {
    case 'Z': press.key = Key::Z; break;
    case 'Y': press.key = Key::Y; break;
    case 'J': press.key = Key::J; break;
    case VK_F1: press.key = Key::F1; break;
    case VK_TAB: press.key = Key::Tab; break;
    case VK_ESCAPE: press.key = Key::Escape; break;
    case VK_LEFT: press.key = Key::Left; break;
    case VK_RIGHT: press.key = Key::Right; break;
    case VK_UP: press.key = Key::Up; break;
    case VK_DOWN: press.key = Key::Down; break;
    case VK_DELETE: press.key = Key::Delete; break;
    // The key that types the sign on the user's layout ("+" on a Finnish one, "=" on a US one), with Shift
    // or without, and the keypad's signs, which are the same everywhere.
    case VK_OEM_PLUS:
    case VK_ADD: press.key = Key::Plus; break;
    case VK_OEM_MINUS:
    case VK_SUBTRACT: press.key = Key::Minus; break;
    default: break;
    }
    press.control = ::GetKeyState(VK_CONTROL) < 0;
    press.shift = ::GetKeyState(VK_SHIFT) < 0;
    press.repeat = (flags & (1 << 30)) != 0;  // the key was down already
    return press;
}

bool isMenuKey(WPARAM key)
{
    return key == VK_APPS || (key == VK_F10 && ::GetKeyState(VK_SHIFT) < 0);
}

}  // namespace lumiva
