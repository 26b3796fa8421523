/*
 * Turns the event stream into state that can be asked for during a frame, and into signals raised
 * as each event arrives. BeginFrame must run before a frame's events, as it wipes the pressed and
 * released marks, while held keys and the finger list carry over.
 */
#include "engine/input/input.h"

#include <algorithm>

#include "engine/engine.h"

namespace sb {

using Kind = InputEvent::Kind;

Input& Input::Get() {
    return Engine::Get().input;
}

void Input::ReleaseTyping(const Component& taker) {
    if (HasTyping(taker)) typist_ = nullptr;
}

void Input::BeginFrame(bool guiWantsTyping) {
    pressed_.reset();
    released_.reset();
    fingerPressed_ = fingerReleased_ = false;
    const bool wanted = guiWantsTyping || typist_ != nullptr;
    // The device is told just when the wish changes, not every frame.
    if (std::exchange(textInputIsOn_, wanted) != wanted) device_.SetTextInput(wanted);
}

void Input::Deliver(const InputEvent& event) {
    switch (event.kind) {
        case Kind::KeyDown:
            // A repeat finds the key already held, so it raises keyDown again without counting as
            // a new press.
            if (!held_[Index(event.key)]) pressed_.set(Index(event.key));
            held_.set(Index(event.key));
            keyDown(event.key);
            break;
        case Kind::KeyUp:
            held_.reset(Index(event.key));
            released_.set(Index(event.key));
            break;
        case Kind::Text: textTyped(event.text); break;
        default: DeliverFinger(event);
    }
}

void Input::DeliverFinger(const InputEvent& event) {
    const Finger finger{event.finger, event.position, event.kind == Kind::FingerCancel};
    const auto known = std::ranges::find(fingers_, finger.id, &Finger::id);
    if (known == fingers_.end()) {
        // A move or lift of a finger whose press was not delivered here is dropped.
        if (event.kind != Kind::FingerDown) return;
        fingers_.push_back(finger);
        fingerPressed_ = true;
        fingerDown(finger);
    } else if (event.kind == Kind::FingerMove) {
        *known = finger;
        fingerMove(finger);
    } else if (event.kind == Kind::FingerUp || event.kind == Kind::FingerCancel) {
        // Erased before the signal, so handlers already see Fingers() without it.
        fingers_.erase(known);
        fingerReleased_ = true;
        fingerUp(finger);
    }
}

}  // namespace sb
