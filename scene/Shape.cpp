/*
 * Changes a shape's look and reports the areas to repaint. The box setters work on a copy and pass
 * it to replaceBox, which drops a change that alters nothing. A refused size returns before that,
 * so the old box stays.
 */
#include "scene/Shape.h"

namespace lumiva {

void Shape::replaceBox(const Box& box)
{
    if (box == box_) return;
    const Box before = box_;
    box_ = box;
    // Both areas need repainting: the one left behind and the one now covered. A hidden shape
    // moves silently.
    if (shown_) {
        sink_->report(*this, layer_, before);
        sink_->report(*this, layer_, box_);
    }
}

void Shape::setLeft(float value)
{
    Box b = box_;
    b.Left = value;
    replaceBox(b);
}

void Shape::setTop(float value)
{
    Box b = box_;
    b.Top = value;
    replaceBox(b);
}

bool Shape::setWidth(float value)
{
    if (!acceptableSize(value)) return false;
    Box b = box_;
    b.Width = value;
    replaceBox(b);
    return true;
}

bool Shape::setHeight(float value)
{
    if (!acceptableSize(value)) return false;
    Box b = box_;
    b.Height = value;
    replaceBox(b);
    return true;
}

void Shape::move(float left, float top)
{
    replaceBox({left, top, box_.Width, box_.Height});
}

bool Shape::moveAndSize(const Box& box)
{
    if (!acceptableSize(box.Width) || !acceptableSize(box.Height)) return false;
    replaceBox(box);
    return true;
}

void Shape::setFill(Colour fill)
{
    if (fill == fill_) return;
    fill_ = fill;
    if (shown_) sink_->report(*this, layer_, box_);
}

void Shape::setShown(bool shown)
{
    if (shown == shown_) return;
    shown_ = shown;
    // Reported either way, since hiding must also uncover what lay beneath.
    sink_->report(*this, layer_, box_);
}

}  // namespace lumiva
