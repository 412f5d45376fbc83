#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "scene/Scene.h"
#include "toolkit/win32/EarthPicture.h"

namespace lumiva {

/// The scene drawn with GDI in the main window, retained: every change of a shape or of the path marks
/// only the old and new places of what changed for repainting, and a repaint draws only what meets the
/// area it is for, off screen first so that nothing flickers.
///
/// Those places are kept here, not in the window's update region, and painted straight into the window by
/// paintDamage(): under Wine each mark in the update region, and the WM_PAINT it brings, is a round trip to
/// the server, and the WM_PAINT would end the frame loop's wait at once, so that it waits twice a frame.
/// Windows' own repaints (an expose, a resize) still come as WM_PAINT.
///
/// Boxes are logical pixels; `scale` (the window's DPI over 96) turns them into the window's device
/// pixels. The path is kept drawn in a bitmap of its own while there is one, so that a repaint costs a
/// copy of it rather than a walk along every point of a long flight.
class SceneDrawing : private DamageListener, private PathListener {
public:
    SceneDrawing(HWND window, Scene& scene);
    ~SceneDrawing() override;
    SceneDrawing(const SceneDrawing&) = delete;
    SceneDrawing& operator=(const SceneDrawing&) = delete;

    /// The window's DPI over 96; everything is repainted at the new scale.
    void setScale(double scale);
    double scale() const { return scale_; }
    /// The client area changed size: the path is drawn anew from its points.
    void resized();
    /// The first start's line near the bottom of the window; empty for none.
    void setHint(const std::wstring& text);
    /// Paints `area` (device pixels of the client area) into `target`.
    void paint(HDC target, const RECT& area);
    /// Paints the places changed since the last call straight into the window; whether there were any.
    bool paintDamage();

private:
    void changed(Layer layer, const Box& area) override;
    void extended(PathPoint from, PathPoint to) override;
    void cleared() override;

    void invalidate(const Box& area);
    void ensurePathBitmap();
    void dropPathBitmap();
    void drawPathLine(PathPoint from, PathPoint to);
    RECT hintRect(HDC dc) const;
    // The off-screen bitmap a small paint draws into, kept from paint to paint.
    HDC offscreen(HDC target, int width, int height);
    void dropOffscreen();

    HWND window_;
    Scene& scene_;
    // Device pixels changed and not yet painted, apart from one another.
    std::vector<RECT> damage_;
    double scale_ = 1;
    EarthPicture earth_;
    std::wstring hint_;
    HFONT hintFont_ = nullptr;
    // The path, drawn on black; null while there is none.
    HDC pathDc_ = nullptr;
    HBITMAP pathBitmap_ = nullptr;
    HGDIOBJ pathOld_ = nullptr;
    HPEN pathPen_ = nullptr;
    SIZE pathSize_{};
    HDC offscreenDc_ = nullptr;
    HBITMAP offscreenBitmap_ = nullptr;
    HGDIOBJ offscreenOld_ = nullptr;
    SIZE offscreenSize_{};
};

}  // namespace lumiva
