#pragma once

#include <QAccessibleWidget>
#include <optional>
#include <utility>
#include <vector>

#include "scene/Scene.h"

namespace lumiva {

/// The main window as assistive technologies (AT-SPI on Linux) see it: its name and description, and the
/// planets as its children, each with its number, colour and size, the one the keyboard chose focused.
/// The window's widget children (the first start's line) come first, then the planets in index order.
class AccessibleScene : public QAccessibleWidget {
public:
    AccessibleScene(QWidget* view, QString name);
    ~AccessibleScene() override;

    void setScene(const Scene* scene) { scene_ = scene; }
    const Scene* scene() const { return scene_; }

    /// Moves the accessible focus to planet `planet`, or to the window itself; told of the same planet
    /// again, it says that its name (its size) changed.
    void focusPlanet(std::optional<int> planet);
    std::optional<int> focusedPlanet() const;
    QWidget* view() const { return widget(); }

    /// The window's description from now on, whether or not Qt has been told it yet.
    void setDescription(QString description) { description_ = std::move(description); }
    /// Its name is the one it was made with, its description the last one given; its other texts are the
    /// widget's, as Qt answers them.
    QString text(QAccessible::Text t) const override;

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

private:
    int planetCount() const;
    QAccessibleInterface* planet(int index) const;

    QString name_;
    QString description_;
    const Scene* scene_ = nullptr;
    std::optional<int> focused_;
    // The planets' interfaces as they were first asked for, by index; the registry of Qt's accessibility
    // owns them until this one goes.
    mutable std::vector<QAccessible::Id> planets_;
};

}  // namespace lumiva
