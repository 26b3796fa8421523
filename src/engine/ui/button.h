#pragma once

#include <functional>

#include "engine/scene/game_object.h"

namespace sb {

// Makes a collider feel like a button: its face sinks while pressed, and a click sounds. What the click does is up to
// an ancestor's OnClick, or to `action`.
class Button final : public Component {
public:
    // The face is a child, so that the collider and any tween of the button itself are left alone.
    Button(GameObject& face, std::string clickClip) : face_(face), clickClip_(std::move(clickClip)) {}

    void OnPress(const Pointer& pointer, bool pressed) override;
    void OnClick(GameObject& clicked) override;
    void OnDisable() override { Rest(); }

    std::function<void()> action;

private:
    void Rest();

    Ref<GameObject> face_;
    std::string clickClip_;
};

}  // namespace sb
