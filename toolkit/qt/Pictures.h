#pragma once

#include <QIcon>
#include <QImage>

namespace lumiva {

/// The Earth: a shaded globe of oceans and green continents on a transparent square, `size` pixels wide.
QImage earthPicture(int size = 48);

/// The size of the Earth picture that the window shows, kept ready in the resources.
inline constexpr int storedEarthSize = 192;
/// earthPicture(storedEarthSize), read from the pixels that scripts/pictures.sh keeps in the resources, so
/// that start-up does not draw it (the picture's gradients start worker threads in Qt's raster engine).
QImage storedEarthPicture();

/// The program's icon, six coloured discs, in every size the desktop's icon theme holds.
QIcon programIcon();

}  // namespace lumiva
