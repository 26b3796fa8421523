#pragma once

#include "engine/devices/input_device.h"

namespace sb {

class DrawList;

// An immediate-mode GUI over the game, which only a developer's program gives the engine. While there is one, every
// running component's OnGUI is called once a frame, between BeginPass and EndPass.
class DeveloperGui {
public:
    virtual ~DeveloperGui() = default;

    // Sees each finger and key before the game does. The game never hears of those it takes.
    virtual bool Take(const InputEvent& event) = 0;
    virtual bool WantsTyping() const = 0;

    virtual void BeginPass() = 0;
    virtual void EndPass() = 0;
    // Adds what the last pass made to the frame, over everything else.
    virtual void Draw(DrawList& list) = 0;
};

}  // namespace sb
