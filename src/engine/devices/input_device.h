#pragma once

#include <string>
#include <vector>

#include "engine/math/math.h"

namespace sb {

enum class Key { Back, Menu, Pause, Backspace, Delete, Enter, Tab, Left, Right, Up, Down, Home, End, Grave, Other };
inline constexpr int kKeyCount = static_cast<int>(Key::Other) + 1;

struct InputEvent {
    enum class Kind {
        FingerDown,
        FingerMove,
        FingerUp,
        FingerCancel,  // lifted by the system, as when focus is lost: a release that is never a click
        Hover,         // the mouse moved with no button down
        Scroll,        // the wheel turned by `position`
        KeyDown,       // sent again while the key repeats
        KeyUp,
        Text,
        Pause,  // the application went to the background
        Resume,
        Quit,
    };

    Kind kind = Kind::Quit;
    int finger = 0;
    Vec2 position{0};  // on the screen of engine/devices/display.h
    Key key = Key::Other;
    std::string text;
};

class InputDevice {
public:
    virtual ~InputDevice() = default;

    // Appends what has happened since the last call, in order.
    virtual void Poll(std::vector<InputEvent>& events) = 0;
    // On only while something takes typing.
    virtual void SetTextInput(bool on) = 0;
};

// Input that a program queues up: it arrives with the next frame, by the same path as a player's.
class ScriptedInput final : public InputDevice {
public:
    void Push(InputEvent event) { queue_.push_back(std::move(event)); }

    void Poll(std::vector<InputEvent>& events) override {
        events.insert(events.end(), queue_.begin(), queue_.end());
        queue_.clear();
    }
    void SetTextInput(bool on) override { textInput = on; }

    bool textInput = false;

private:
    std::vector<InputEvent> queue_;
};

}  // namespace sb
