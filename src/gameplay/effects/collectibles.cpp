#include "gameplay/effects/collectibles.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/resources.h"
#include "engine/scene/pool.h"
#include "engine/ui/label.h"
#include "framework/constants.h"

namespace sb {

void KySimpleCoin::Setup(Ref<ICollectibleTarget> target) {
    Object().SetLocalScale(originScale_);
    target_ = target;
    direction_ = Normalized(target_->GetTargetPos(type) - Object().Position());
    canFly_ = true;
}

void KySimpleCoin::Update() {
    if (!canFly_ || !target_) return;
    const Vec3 position = Object().Position() + direction_ * FLY_SPEED * Time::DeltaTime();
    Object().SetPosition(position);
    const bool startedOnTarget = direction_ == Vec3(0);
    if (!startedOnTarget && glm::dot(target_->GetTargetPos(type) - position, direction_) >= 0) return;
    canFly_ = false;
    KyGuiCollectibleManager::Instance()->Collect(Object());
    target_->OnReachTarget(type);
}

void KyCoinText::Awake() {
    if (!label) label = Object().Get<Label>();
    originScale_ = Object().LocalScale();
    originColor_ = label->color;
}

void KyCoinText::Setup(int value) {
    Setup("+" + std::to_string(value));
}

void KyCoinText::Setup(std::string_view text) {
    Object().SetLocalScale(originScale_);
    label->color = originColor_;
    label->SetText(text);
    distance_ = 0;
    direction_ = label->Object().Up();
    canFly_ = true;
}

void KyCoinText::Update() {
    if (!canFly_) return;
    const float step = FLY_SPEED * Time::DeltaTime();
    distance_ += step;
    Object().SetPosition(Object().Position() + direction_ * step);
    if (distance_ > FLY_BEGIN_FADEOUT_DISTANCE) {
        label->color.a = Clamp01((FLY_DISTANCE - distance_) / (FLY_DISTANCE - FLY_BEGIN_FADEOUT_DISTANCE));
    }
    if (distance_ <= FLY_DISTANCE) return;
    canFly_ = false;
    KyGuiCollectibleManager::Instance()->Collect(Object());
}

void KyGuiCollectibleManager::Awake() {
    ManualSingletonMono::Awake();
    guiEffectPool_ = Pool::Named("guieffects");
    Resources& resources = Resources::Get();
    coinPrefab_ = resources.LoadTemplate("Prefabs/Effect/id_eff_coin");
    coinTextPrefab_ = resources.LoadTemplate("Prefabs/Effect/id_eff_coin_text");
    textPrefab_ = resources.LoadTemplate("Prefabs/Effect/id_eff_text_text");
    lightningPrefab_ = resources.LoadTemplate("Prefabs/Effect/id_eff_lightning");
    nukePrefab_ = resources.LoadTemplate("Prefabs/Effect/id_eff_nuke");
    diamondPrefab_ = resources.LoadTemplate("Prefabs/Effect/id_eff_diamond");
}

Vec3 KyGuiCollectibleManager::GetUIPos(Vec3 worldPos) const {
    const float distanceOfUi = uiCamera->View().Distance(guiEffectPool_->Object().Position());
    return uiCamera->ScreenToWorldPoint(Camera::Main()->WorldToScreenPoint(worldPos), distanceOfUi);
}

void KyGuiCollectibleManager::SpawnWorldGold(Vec3 worldPos, Target target, int value) {
    const Vec3 uiPos = GetUIPos(worldPos);
    SpawnUICoin(uiPos, target, value);
    SpawnUICoinText(uiPos, value);
}

void KyGuiCollectibleManager::SpawnWorldGoldMulti(const GameObject& coinTextPos, Vec3 worldPos, Target target,
                                                  int value) {
    SpawnUICoin(GetUIPos(worldPos), target, value);
    SpawnUICoinTextMulti(coinTextPos, value);
}

void KyGuiCollectibleManager::SpawnWorldDiamond(Vec3 worldPos, Target target, int value) {
    const Vec3 uiPos = GetUIPos(worldPos);
    SpawnUIDiamond(uiPos, target, value);
    SpawnUICoinText(uiPos, value);
}

void KyGuiCollectibleManager::SpawnWorldPwrUp(int pwrUpID, Vec3 worldPos, Target target) {
    if (pwrUpID == KyGameConstant::LIGHTNING_GUN) Fly(lightningPrefab_, GetUIPos(worldPos), target);
    if (pwrUpID == KyGameConstant::NUKE_GUN) Fly(nukePrefab_, GetUIPos(worldPos), target);
}

void KyGuiCollectibleManager::SpawnUICoin(Vec3 uiPos, Target target, int /*value*/) {
    Fly(coinPrefab_, uiPos, target);
}

void KyGuiCollectibleManager::SpawnUIDiamond(Vec3 uiPos, Target target, int /*value*/) {
    Fly(diamondPrefab_, uiPos, target);
}

void KyGuiCollectibleManager::SpawnUICoinText(Vec3 uiPos, int value) {
    SpawnText(coinTextPrefab_, uiPos).Setup(value);
}

void KyGuiCollectibleManager::SpawnUICoinText(Vec3 uiPos, std::string_view text) {
    SpawnText(coinTextPrefab_, uiPos).Setup(text);
}

void KyGuiCollectibleManager::SpawnUIText(Vec3 uiPos, std::string_view text) {
    SpawnText(textPrefab_, uiPos).Setup(text);
}

void KyGuiCollectibleManager::SpawnUICoinTextMulti(const GameObject& uiPos, int value) {
    // Turned within the screen's plane, so that the top seat's text is upside down but never mirrored.
    const Vec3 up = uiPos.Up();
    const Quat facingSeat = AngleAxis(std::atan2(-up.x, up.y) * kRadToDeg, kForward);
    SpawnText(coinTextPrefab_, uiPos.Position(), facingSeat).Setup(value);
}

void KyGuiCollectibleManager::Collect(GameObject& collectible) {
    guiEffectPool_->Despawn(collectible);
}

void KyGuiCollectibleManager::Fly(const Template* prefab, Vec3 uiPos, Target target) {
    guiEffectPool_->Spawn(*prefab, uiPos).Get<KySimpleCoin>()->Setup(target);
}

KyCoinText& KyGuiCollectibleManager::SpawnText(const Template* prefab, Vec3 uiPos, Quat rotation) {
    return *guiEffectPool_->Spawn(*prefab, uiPos, rotation).Get<KyCoinText>();
}

}  // namespace sb
