#pragma once

#include "toolkit/Toolkit.h"

namespace lumiva {

/// A box in logical pixels of the client area: origin top-left, y growing downward.
struct Box {
    float Left = 0;
    float Top = 0;
    float Width = 0;
    float Height = 0;

    friend bool operator==(const Box&, const Box&) = default;
};

/// Which drawn layer a shape belongs to: the planets, or what is drawn over them.
enum class Layer { Planets, Overlay };

class Shape;

/// Told where the scene's look changed, so that a view repaints only those areas.
class DamageListener {
public:
    virtual ~DamageListener() = default;
    virtual void changed(Layer layer, const Box& area) = 0;
    /// The same, with the shape whose look changed there, for a view that keeps an index of where shapes
    /// lie; by default only the area counts.
    virtual void shapeChanged(const Shape& /*shape*/, Layer layer, const Box& area) { changed(layer, area); }
};

/// Forwards a shape's changes to whichever listener is attached; the scene owns one for all its shapes.
class DamageSink {
public:
    void attach(DamageListener* listener) { listener_ = listener; }
    void report(const Shape& shape, Layer layer, const Box& area) const
    {
        if (listener_) listener_->shapeChanged(shape, layer, area);
    }

private:
    DamageListener* listener_ = nullptr;
};

/// A drawn shape or picture: a box that keeps sub-pixel values, a fill colour and a shown flag.
/// Width and height refuse negative values and keep the old ones, telling the caller by returning false.
class Shape {
public:
    Shape(const DamageSink& sink, Layer layer, Box box, Colour fill, bool shown)
        : sink_(&sink), layer_(layer), box_(box), fill_(fill), shown_(shown)
    {
    }

    float Left() const { return box_.Left; }
    float Top() const { return box_.Top; }
    float Width() const { return box_.Width; }
    float Height() const { return box_.Height; }
    const Box& box() const { return box_; }
    Colour fill() const { return fill_; }
    bool shown() const { return shown_; }

    void setLeft(float value);
    void setTop(float value);
    bool setWidth(float value);
    bool setHeight(float value);
    /// Sets left and top in one change.
    void move(float left, float top);
    /// Sets the whole box in one change; refused whole when the size is negative.
    bool moveAndSize(const Box& box);
    void setFill(Colour fill);
    void setShown(bool shown);

private:
    static bool acceptableSize(float value) { return value >= 0; }  // also refuses NaN
    void replaceBox(const Box& box);

    const DamageSink* sink_;
    Layer layer_;
    Box box_;
    Colour fill_;
    bool shown_;
};

}  // namespace lumiva
