#pragma once

#include <windows.h>

namespace lumiva {

/// The Earth: a blue globe with green land, lit from the upper left, on a transparent square, drawn once by
/// our own code into a bitmap that is stretched onto the picture's box.
class EarthPicture {
public:
    EarthPicture();
    ~EarthPicture();
    EarthPicture(const EarthPicture&) = delete;
    EarthPicture& operator=(const EarthPicture&) = delete;

    /// Draws the picture over `target` in the rectangle `to` of device pixels.
    void draw(HDC target, const RECT& to) const;

private:
    static constexpr int size = 192;  // four device pixels to each of the picture's 48 at the largest scale
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ old_ = nullptr;
};

}  // namespace lumiva
