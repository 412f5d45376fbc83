#include "toolkit/qt/KeyTranslation.h"

namespace lumiva {

KeyPress keyPress(const QKeyEvent& event)
{
    using Key = KeyPress::Key;
    const bool shift = event.modifiers().testFlag(Qt::ShiftModifier);
    KeyPress press;
    press.control = event.modifiers().testFlag(Qt::ControlModifier);
    press.shift = shift;
    press.repeat = event.isAutoRepeat();
    switch (event.key()) {
    case Qt::Key_Z: press.key = Key::Z; break;
    case Qt::Key_Y: press.key = Key::Y; break;
    case Qt::Key_J: press.key = Key::J; break;
    case Qt::Key_F1: press.key = Key::F1; break;
    case Qt::Key_Tab: press.key = Key::Tab; break;
    case Qt::Key_Backtab:
        press.key = Key::Tab;
        press.shift = true;
        break;
    case Qt::Key_Escape: press.key = Key::Escape; break;
    case Qt::Key_Left: press.key = Key::Left; break;
    case Qt::Key_Right: press.key = Key::Right; break;
    case Qt::Key_Up: press.key = Key::Up; break;
    case Qt::Key_Down: press.key = Key::Down; break;
    case Qt::Key_Delete: press.key = Key::Delete; break;
    // The key that types the sign, with Shift or without: where plus needs Shift (US), its key alone
    // types "=", and on Nordic keyboards the plus key with Shift types "?". The keypad's signs are the same
    // on every layout.
    case Qt::Key_Plus: press.key = Key::Plus; break;
    case Qt::Key_Equal: press.key = Key::Plus; break;
    case Qt::Key_Question:
        if (shift) press.key = Key::Plus;
        break;
    case Qt::Key_Minus: press.key = Key::Minus; break;
    case Qt::Key_Underscore: press.key = Key::Minus; break;
    default: break;
    }
    return press;
}

bool isMenuKey(const QKeyEvent& event)
{
    return event.key() == Qt::Key_Menu ||
           (event.key() == Qt::Key_F10 && event.modifiers() == Qt::ShiftModifier);
}

}  // namespace lumiva
