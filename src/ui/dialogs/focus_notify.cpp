/*
 * Makes an object pulse between MIN_SCALE and MAX_SCALE, frame by frame, once Setup has started
 * it.
 */
#include "ui/dialogs/focus_notify.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/scene/game_object.h"

namespace sb {

void KyFocusNotify::Setup() {
    Object().SetLocalScale(Vec3(1));
    direction_ = 1;
    currentScale_ = MIN_SCALE;
    isScaling_ = true;
}

void KyFocusNotify::Update() {
    if (!isScaling_) return;
    currentScale_ = std::clamp(currentScale_ + direction_ * SCALE_STEP * Time::DeltaTime(), MIN_SCALE, MAX_SCALE);
    // The clamp returns the limit itself, so exact comparison works and the direction turns there.
    if (currentScale_ == (direction_ > 0 ? MAX_SCALE : MIN_SCALE)) direction_ = -direction_;
    Object().SetLocalScale({currentScale_, currentScale_, 1});
}

}  // namespace sb
