#pragma once

#include <optional>

#include "engine/tween/tween.h"

namespace sb {

// A tween described in a scene's set-up under a name, such as a dialog's "show", for code to find and play.
class TweenEvent final : public Component {
public:
    enum class Kind { Value, Move, Rotate, Scale };
    // How long an event without a time lasts.
    static constexpr float kDefaultTime = 2;

    struct Description {
        std::string name;
        Kind kind = Kind::Value;
        // A local position, Euler angles or a scale; a value tween reads x. With no `from` it starts where it is.
        std::optional<Vec3> from;
        Vec3 to{0};
        std::optional<float> time;
        Ease ease = Ease::OutQuad;
        // Given the value at each step of a value tween.
        std::function<void(double)> onUpdate;
        std::function<void()> onComplete;
    };

    explicit TweenEvent(Description described) : description(std::move(described)) {}

    // The first event of that name on the object, or null.
    static TweenEvent* Find(const GameObject& object, std::string_view name);

    // A value tween runs on the event's own object, whatever the target.
    void Play(GameObject& target);

    Description description;

private:
    Tween& Begin(GameObject& target, float seconds);
};

}  // namespace sb
