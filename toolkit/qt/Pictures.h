#pragma once

#include <QIcon>
#include <QImage>

namespace lumiva {

/// The Earth: a shaded globe of oceans and green continents on a transparent square, `size` pixels wide.
QImage earthPicture(int size = 48);

/// The program's icon, six coloured discs, in every size the desktop's icon theme holds.
QIcon programIcon();

}  // namespace lumiva
