#pragma once

#include <QImage>

namespace lumiva {

/// The Earth: a blue globe with green land on a transparent square, `size` pixels wide.
QImage earthPicture(int size = 48);

/// The program's icon: six coloured discs on a transparent 32 x 32 square, in the 16 standard colours.
QImage programIcon();

}  // namespace lumiva
