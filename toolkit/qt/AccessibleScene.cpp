/*
 * Presents the scene's planets to assistive technologies as children of the window, after its
 * widget children. Each planet's interface holds just an index and a reference to the window's own
 * interface, and looks its shape up again for every answer, so no pointer to a shape is kept. The
 * interfaces are made on first demand, registered with Qt and kept by id until the window's
 * interface goes. The chosen planet is stored here too, and changes to it are announced as
 * accessibility events.
 */
#include "toolkit/qt/AccessibleScene.h"

#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <utility>

#include "scene/PlanetDescription.h"

namespace lumiva {

namespace {

/// One planet, by its index: what it says is read from the scene each time it is asked.
class AccessiblePlanet : public QAccessibleInterface {
public:
    AccessiblePlanet(const AccessibleScene& owner, int index) : owner_(owner), index_(index) {}

    // Turns false when there is no scene or the scene gives no shape for the index; the interface
    // itself stays registered and can become valid again.
    bool isValid() const override { return shape() != nullptr; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return owner_.window(); }
    QAccessibleInterface* parent() const override { return const_cast<AccessibleScene*>(&owner_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::Graphic; }
    void setText(QAccessible::Text, const QString&) override {}

    QString text(QAccessible::Text t) const override
    {
        const Shape* planet = shape();
        if (!planet || t != QAccessible::Name) return QString();
        return QString::fromStdString(planetDescription(*planet, index_));
    }

    QRect rect() const override
    {
        const Shape* planet = shape();
        const QWidget* view = owner_.view();
        if (!planet || !view) return QRect();
        const Box& b = planet->box();
        // Converting a float beyond int's range is undefined, so the value is clamped first, and
        // NaN or infinity becomes 0. The fraction is cut towards zero: 37.9 gives 37.
        const auto whole = [](float v) { return std::isfinite(v) ? int(std::clamp(v, -1e6f, 1e6f)) : 0; };
        return QRect(view->mapToGlobal(QPoint(whole(b.Left), whole(b.Top))), QSize(whole(b.Width), whole(b.Height)));
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.focusable = true;
        s.selectable = true;
        const bool chosen = owner_.focusedPlanet() == index_;
        s.focused = chosen;
        s.selected = chosen;
        const Shape* planet = shape();
        s.invisible = !planet || !planet->shown();
        return s;
    }

private:
    const Shape* shape() const { return owner_.scene() ? owner_.scene()->Planeetta(index_) : nullptr; }

    const AccessibleScene& owner_;
    int index_;
};

}  // namespace

AccessibleScene::AccessibleScene(QWidget* view, QString name)
    : QAccessibleWidget(view, QAccessible::Window), name_(std::move(name))
{
}

AccessibleScene::~AccessibleScene()
{
    // The planets' interfaces refer back to this object, so they must not outlive it.
    for (QAccessible::Id id : planets_) QAccessible::deleteAccessibleInterface(id);
}

int AccessibleScene::planetCount() const
{
    return scene_ ? scene_->count() : 0;
}

QAccessibleInterface* AccessibleScene::planet(int index) const
{
    if (index < 0 || index >= planetCount()) return nullptr;
    // Fills the list up to the index asked for, so that position i always holds planet i: asking
    // for 2 first registers 0, 1 and 2. The list never shrinks; when the scene has fewer planets,
    // the range check above hides the rest.
    while (planets_.size() <= std::size_t(index))
        planets_.push_back(
            QAccessible::registerAccessibleInterface(new AccessiblePlanet(*this, int(planets_.size()))));
    return QAccessible::accessibleInterface(planets_[std::size_t(index)]);
}

std::optional<int> AccessibleScene::focusedPlanet() const
{
    // The stored index may outlast its planet: with 4 stored and only 3 planets left, nothing is
    // focused.
    if (focused_ && *focused_ < planetCount()) return focused_;
    return std::nullopt;
}

void AccessibleScene::focusPlanet(std::optional<int> planetIndex)
{
    // Compared before the new choice overwrites the old one.
    const bool same = planetIndex && focusedPlanet() == planetIndex;
    focused_ = planetIndex;
    // The choice is stored even when nobody listens, so focusChild() and state() answer correctly
    // later.
    if (!QAccessible::isActive()) return;
    // An index without a planet gives null here, and the window is announced as focused instead.
    if (QAccessibleInterface* focus = planetIndex ? planet(*planetIndex) : nullptr) {
        QAccessibleEvent event(focus, same ? QAccessible::NameChanged : QAccessible::Focus);
        QAccessible::updateAccessibility(&event);
    } else {
        QAccessibleEvent event(widget(), QAccessible::Focus);
        QAccessible::updateAccessibility(&event);
    }
}

QString AccessibleScene::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name) return name_;
    // Null means that no description was given; an empty one that is not null is still returned as
    // it is.
    if (t == QAccessible::Description && !description_.isNull()) return description_;
    return QAccessibleWidget::text(t);
}

int AccessibleScene::childCount() const
{
    return QAccessibleWidget::childCount() + planetCount();
}

QAccessibleInterface* AccessibleScene::child(int index) const
{
    const int widgets = QAccessibleWidget::childCount();
    // With 1 widget and 3 planets, index 0 is the widget, 1 to 3 are planets 0 to 2, and 4 gives
    // null.
    return index < widgets ? QAccessibleWidget::child(index) : planet(index - widgets);
}

int AccessibleScene::indexOfChild(const QAccessibleInterface* child) const
{
    const int widgets = QAccessibleWidget::childCount();
    // Searches only the interfaces already made, since one never handed out cannot be asked about,
    // and stops at the current planet count.
    for (std::size_t i = 0; i < planets_.size() && int(i) < planetCount(); ++i)
        if (QAccessible::accessibleInterface(planets_[i]) == child) return widgets + int(i);
    return QAccessibleWidget::indexOfChild(child);
}

QAccessibleInterface* AccessibleScene::childAt(int x, int y) const
{
    // Widgets come before planets here as well; x and y are screen coordinates, as is a planet's
    // rect().
    if (QAccessibleInterface* w = QAccessibleWidget::childAt(x, y)) return w;
    // The planet a click there would take: the lowest index wins, as it does for the pointer.
    for (int i = 0; i < planetCount(); ++i)
        if (QAccessibleInterface* p = planet(i); p->rect().contains(x, y)) return p;
    return nullptr;
}

QAccessibleInterface* AccessibleScene::focusChild() const
{
    if (const std::optional<int> p = focusedPlanet()) return planet(*p);
    return QAccessibleWidget::focusChild();
}

}  // namespace lumiva
