/*
 * Both buttons are drawn and answered in OnGUI, and Play passes the chosen state to each animated
 * sprite the world finds.
 */
#include "devconsole/fish_sprite_setup.h"

#include "engine/render/animated_sprite.h"
#include "engine/scene/world.h"
#include "framework/toolkit/gui.h"

namespace sb {

void FishSpriteSetup::Play() const {
    for (AnimatedSprite* sprite : World::Get().FindAll<AnimatedSprite>()) sprite->Play(state);
}

void FishSpriteSetup::OnGUI() {
    if (Gui::Get().Button(btnSwitchStateRect, "Anim")) {
        state = 1 - state;
        Play();
    }
    // The button is drawn even without a background.
    if (Gui::Get().Button(btnSwitchBackgroundRect, "Background") && background) {
        background->SetActiveRecursively(!background->IsActiveSelf());
    }
}

}  // namespace sb
