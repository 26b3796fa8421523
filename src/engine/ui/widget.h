#pragma once

#include <optional>

#include "engine/render/drawable.h"

namespace sb {

// A rectangle of the UI in its object's X-Y plane, where one local unit is one unit of the screen. By itself it draws
// nothing, and gives a collider its place in the draw order.
class Widget : public Drawable {
public:
    explicit Widget(Vec2 widgetSize = Vec2(0)) : size(widgetSize) {}

    Rect LocalRect() const { return {-pivot * size, (1.0f - pivot) * size}; }
    // Running, and not faded out by its own alpha or a panel's.
    bool IsVisible() const;

    void Draw(DrawContext& /*context*/) const override {}

    Vec2 size;
    // Where the object's origin lies in the rectangle, from (0, 0) at its bottom left to (1, 1).
    Vec2 pivot{0.5f};
    Color color = kWhite;
};

// A rectangle of its colour alone. With no picture to read it is the cheapest to fill, which tells over a whole screen.
class Shade final : public Widget {
public:
    using Widget::Widget;

    void Draw(DrawContext& context) const override;
};

// Acts on every widget and collider under its object.
class Panel final : public Component {
public:
    float alpha = 1;
    // In local space. Nothing is drawn or touched outside the upright box round it.
    std::optional<Rect> clip;
    // When false, its colliders still stop fingers but hear nothing of them.
    bool interactable = true;
};

// Keeps its object at a point of a camera's view, wherever that camera goes.
class Anchor final : public Component {
public:
    // From (0, 0) at the bottom left of the view to (1, 1) at the top right.
    explicit Anchor(Vec2 viewportPoint = Vec2(0.5f), Camera* anchorCamera = nullptr)
        : viewport(viewportPoint), camera(anchorCamera) {}

    void Start() override { Update(); }
    void Update() override;

    Vec2 viewport;
    // Without one the object stays where it is.
    Ref<Camera> camera;
};

}  // namespace sb
