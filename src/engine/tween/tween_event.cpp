/*
 * Turns a description into a running tween. Begin applies the starting value and picks the tween
 * by kind; Play then adds the ease and completion. The event owns the tween, which therefore ends
 * with it.
 */
#include "engine/tween/tween_event.h"

namespace sb {

TweenEvent* TweenEvent::Find(const GameObject& object, std::string_view name) {
    TweenEvent* found = nullptr;
    object.ForEach<TweenEvent>([&](TweenEvent& event) {
        if (!found && event.description.name == name) found = &event;
    });
    return found;
}

void TweenEvent::Play(GameObject& target) {
    // Eased comes after creation, so the described ease replaces the linear one of value tweens.
    Begin(target, description.time.value_or(kDefaultTime)).Eased(description.ease).OnComplete(description.onComplete);
}

Tween& TweenEvent::Begin(GameObject& target, float seconds) {
    const std::optional<Vec3>& from = description.from;
    switch (description.kind) {
        case Kind::Move:
            // Must precede MoveTo, which reads its start from the target; the other kinds follow
            // the same order.
            if (from) target.SetLocalPosition(*from);
            return Tween::MoveTo(*this, target, description.to, seconds);
        case Kind::Rotate:
            if (from) target.SetLocalEulerAngles(*from);
            return Tween::RotateTo(*this, target, FromEuler(description.to), seconds);
        case Kind::Scale:
            if (from) target.SetLocalScale(*from);
            return Tween::ScaleTo(*this, target, description.to, seconds);
        case Kind::Value: break;
    }
    const auto report = [this](double value) {
        if (description.onUpdate) description.onUpdate(value);
    };
    const float start = from.value_or(Vec3(0)).x;
    // The tween itself reports nothing until its first step.
    report(start);
    return Tween::Value(*this, start, description.to.x, seconds, report);
}

}  // namespace sb
