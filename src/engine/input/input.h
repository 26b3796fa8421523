#pragma once

#include <bitset>
#include <span>

#include "engine/devices/input_device.h"
#include "engine/scene/signal.h"

namespace sb {

struct Finger {
    int id = 0;
    Vec2 position{0};  // on the screen
    // It was taken away, as by an overlay or a lost focus, and not lifted by the player.
    bool isCancelled = false;
};

// Keys and fingers as they are this frame, whatever lies under them. Widgets hear of theirs through PointerRouter.
class Input {
public:
    explicit Input(InputDevice& device) : device_(device) {}

    static Input& Get();

    // A key that went down and up within one frame counts as held in that frame.
    bool IsHeld(Key key) const { return held_[Index(key)] || WasPressed(key); }
    bool WasPressed(Key key) const { return pressed_[Index(key)]; }
    bool WasReleased(Key key) const { return released_[Index(key)]; }
    bool WasAnyKeyPressed() const { return pressed_.any(); }

    // Those that are down, oldest first.
    std::span<const Finger> Fingers() const { return fingers_; }
    bool WasAnyFingerPressed() const { return fingerPressed_; }
    bool WasAnyFingerReleased() const { return fingerReleased_; }

    // Turns the device's text input on until the component stops taking it, or goes.
    void TakeTyping(Component& taker) { typist_ = taker; }
    void ReleaseTyping(const Component& taker);
    bool HasTyping(const Component& taker) const { return typist_.Get() == &taker; }

    Signal<const Finger&> fingerDown;
    Signal<const Finger&> fingerMove;
    Signal<const Finger&> fingerUp;
    // Repeats included.
    Signal<Key> keyDown;
    Signal<std::string_view> textTyped;

    // For the engine.
    void BeginFrame(bool guiWantsTyping);
    void Deliver(const InputEvent& event);

private:
    static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }
    void DeliverFinger(const InputEvent& event);

    InputDevice& device_;
    std::bitset<kKeyCount> held_;
    std::bitset<kKeyCount> pressed_;
    std::bitset<kKeyCount> released_;
    std::vector<Finger> fingers_;
    bool fingerPressed_ = false;
    bool fingerReleased_ = false;
    Ref<Component> typist_;
    bool textInputIsOn_ = false;
};

}  // namespace sb
