/*
 * Moves the face on press and release, and answers clicks with a sound and the action. Tweens on
 * the face are stopped before its scale is set, or they would overwrite it.
 */
#include "engine/ui/button.h"

#include "engine/audio/audio_source.h"
#include "engine/input/pointer_router.h"
#include "engine/tween/tween.h"

namespace sb {
namespace {

constexpr Vec3 kSunk{0.92f, 0.92f, 1};
constexpr float kRiseTime = 0.18f;

}  // namespace

void Button::OnPress(const Pointer& /*pointer*/, bool pressed) {
    Tween::StopAll(*face_);
    if (pressed) {
        face_->SetLocalScale(kSunk);
    } else {
        Tween::ScaleTo(*this, *face_, Vec3(1), kRiseTime).Eased(Ease::OutBack);
    }
}

void Button::OnClick(GameObject& clicked) {
    if (&clicked != &Object()) return;
    PlayClip(clickClip_, PointerRouter::Get().clickVolume);
    if (action) action();
}

void Button::Rest() {
    // The face may be destroyed before the button is disabled.
    if (!face_) return;
    Tween::StopAll(*face_);
    face_->SetLocalScale(Vec3(1));
}

}  // namespace sb
