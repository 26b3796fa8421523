#include "gameplay/seat/input_controller.h"

#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "gameplay/seat/player_controller.h"
#include "ui/dialogs/gui_manager.h"

namespace sb {
namespace {

bool IsOnUi(Vec2 screenPos) {
    const Ray ray = GuiManager::Instance().uiCamera->ScreenPointToRay(screenPos);
    return Physics::Raycast(ray, GlobalLayers::UIMask | GlobalLayers::GunUIObjectsMask).has_value();
}

}  // namespace

void KyInputController::Awake() {
    collider_ = Object().Get<Collider>();
    camPosY_ = Camera::Main()->Object().Position().y;
}

void KyInputController::Start() {
    for (KyPlayerController* seat : World::Get().FindAll<KyPlayerController>()) playerControllers_.emplace_back(seat);
    Input& input = Input::Get();
    input.fingerDown.Connect(*this, [this](const Finger& finger) { OnFingerDown(finger); });
    input.fingerUp.Connect(*this, [this](const Finger& finger) { OnFingerUp(finger); });
    input.fingerMove.Connect(*this, [this](const Finger& finger) { OnFingerMove(finger); });
}

void KyInputController::OnFingerDown(const Finger& finger) {
    if (IsOnUi(finger.position)) return;
    for (const RayHit& hit : Physics::RaycastAll({GetRayOrigin(finger.position), -kUp}, GlobalLayers::PlayersMask)) {
        for (const Ref<KyPlayerController>& seat : playerControllers_) {
            if (!seat || &seat->Object() != &hit.collider->Object() || seat->isDragging) continue;
            // Where two seats' areas overlap, the finger goes to the last that takes it.
            KyPlayerController* earlier = Unbind(finger);
            // Bound first: the touch may bring up an overlay, which takes the finger away at once.
            mapFingerToPlayers_[finger.id] = seat;
            seat->OnFingerDown(hit.point);
            const auto bound = mapFingerToPlayers_.find(finger.id);
            if (seat->isDragging || bound == mapFingerToPlayers_.end()) {
                // The seat that loses the finger must not go on firing for ever.
                if (earlier) earlier->LetGo();
            } else if (earlier) {
                bound->second = earlier;
            } else {
                // Ignored, as during a gun swap: lifting it later must not fire, nor stop another finger's fire.
                mapFingerToPlayers_.erase(bound);
            }
        }
    }
}

void KyInputController::OnFingerUp(const Finger& finger) {
    if (KyPlayerController* seat = Unbind(finger)) finger.isCancelled ? seat->LetGo() : seat->OnFingerUp();
}

KyPlayerController* KyInputController::Unbind(const Finger& finger) {
    const auto bound = mapFingerToPlayers_.extract(finger.id);
    return bound ? bound.mapped().Get() : nullptr;
}

void KyInputController::OnFingerMove(const Finger& finger) {
    const auto bound = mapFingerToPlayers_.find(finger.id);
    if (bound == mapFingerToPlayers_.end() || !bound->second) return;
    if (const auto hit = collider_->Raycast(Camera::Main()->ScreenPointToRay(finger.position))) {
        bound->second->OnFingerMove(hit->point);
    }
}

void KyInputController::Release(const KyPlayerController& seat) {
    std::erase_if(mapFingerToPlayers_, [&](const auto& bound) { return bound.second.Get() == &seat; });
}

Vec3 KyInputController::GetRayOrigin(Vec2 screenPos) const {
    const Vec3 point = Camera::Main()->ScreenToWorldPoint(screenPos, camPosY_);
    return {point.x, camPosY_, point.z};
}

}  // namespace sb
