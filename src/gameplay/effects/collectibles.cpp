/*
 * Spawns pooled coins, weapons and amount texts over the UI and moves them until they are done.
 * The world entry points project a point of the table into the UI and hand over to the UI ones.
 * Those take an object from the pool and call its Setup, without which its Update does nothing. A
 * collectible flies until it passes its target, a text until it has risen its full distance, and
 * both then go back through the manager's Collect. The manager's Awake has to run before anything
 * is spawned, as it fetches the pool and templates.
 */
#include "gameplay/effects/collectibles.h"

#include <cmath>
#include <optional>

#include "engine/core/time.h"
#include "engine/devices/display.h"
#include "engine/render/camera.h"
#include "engine/resources.h"
#include "engine/scene/pool.h"
#include "engine/ui/label.h"
#include "framework/constants.h"

namespace sb {
namespace {

// Between a rising text and the edge of the screen, in pixels of the layout.
constexpr float kMarginInView = 6;

}  // namespace

void KySimpleCoin::Setup(Ref<ICollectibleTarget> target) {
    Object().SetLocalScale(originScale_);
    target_ = target;
    // The heading is set once, from where the object stands now, so it must already be in place.
    // Update follows this line even if the target moves.
    direction_ = Normalized(target_->GetTargetPos(type) - Object().Position());
    canFly_ = true;
}

void KySimpleCoin::Update() {
    if (!canFly_ || !target_) return;
    const Vec3 position = Object().Position() + direction_ * FLY_SPEED * Time::DeltaTime();
    Object().SetPosition(position);
    // Started on the target, there is no heading and the dot product below would stay 0, so
    // without this case the object would never arrive.
    const bool startedOnTarget = direction_ == Vec3(0);
    // The dot product is the distance left along the heading, and arrival is when it turns
    // negative. With 0.02 left and a step of 0.032 it is -0.012, so a long frame cannot overshoot
    // unnoticed.
    if (!startedOnTarget && glm::dot(target_->GetTargetPos(type) - position, direction_) >= 0) return;
    canFly_ = false;
    KyGuiCollectibleManager::Instance()->Collect(Object());
    target_->OnReachTarget(type);
}

void KyCoinText::Awake() {
    // The label has to be settled first, since its colour is recorded below.
    if (!label) label = Object().Get<Label>();
    originScale_ = Object().LocalScale();
    originColor_ = label->color;
}

void KyCoinText::Setup(int value) {
    Setup("+" + std::to_string(value));
}

void KyCoinText::Setup(std::string_view text) {
    // Undoes what an earlier flight left on a reused text, above all the alpha that Update faded
    // to 0.
    Object().SetLocalScale(originScale_);
    label->color = originColor_;
    label->SetText(text);
    distance_ = 0;
    // The label's own up, so a text turned toward another seat rises as that seat sees it.
    direction_ = label->Object().Up();
    canFly_ = true;
}

void KyCoinText::Update() {
    if (!canFly_) return;
    const float step = FLY_SPEED * Time::DeltaTime();
    distance_ += step;
    Object().SetPosition(Object().Position() + direction_ * step);
    if (distance_ > FLY_BEGIN_FADEOUT_DISTANCE) {
        // Fully opaque up to 0.2, then down evenly to 0 at 0.5: at 0.35 the alpha is 0.15 / 0.3 =
        // 0.5. The clamp covers the last step, which goes past the end.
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
    // Fly and SpawnText dereference these pointers without a check, so every path has to name a
    // template that exists.
    coinPrefab_ = resources.LoadTemplate("Prefabs/Effect/id_eff_coin");
    coinTextPrefab_ = resources.LoadTemplate("Prefabs/Effect/id_eff_coin_text");
    textPrefab_ = resources.LoadTemplate("Prefabs/Effect/id_eff_text_text");
    lightningPrefab_ = resources.LoadTemplate("Prefabs/Effect/id_eff_lightning");
    nukePrefab_ = resources.LoadTemplate("Prefabs/Effect/id_eff_nuke");
    diamondPrefab_ = resources.LoadTemplate("Prefabs/Effect/id_eff_diamond");
}

Vec3 KyGuiCollectibleManager::GetUIPos(Vec3 worldPos) const {
    // The main camera gives the point on the screen, and the UI camera takes it back into space at
    // the pool's distance, so that effects lie at the depth of the pool's object.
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
    // An ID other than these two spawns nothing.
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
    KyCoinText& text = SpawnText(coinTextPrefab_, uiPos);
    text.Setup(value);
    // Must come after Setup, because the room needed is measured from the label's new words.
    KeepInView(text);
}

void KyGuiCollectibleManager::SpawnUICoinText(Vec3 uiPos, std::string_view text) {
    KyCoinText& coinText = SpawnText(coinTextPrefab_, uiPos);
    coinText.Setup(text);
    KeepInView(coinText);
}

void KyGuiCollectibleManager::SpawnUIText(Vec3 uiPos, std::string_view text) {
    KyCoinText& shown = SpawnText(textPrefab_, uiPos);
    shown.Setup(text);
    KeepInView(shown);
}

void KyGuiCollectibleManager::SpawnUICoinTextMulti(const GameObject& uiPos, int value) {
    // Turned within the screen's plane, so that the top seat's text is upside down but never mirrored.
    const Vec3 up = uiPos.Up();
    // An anchor whose up is (0, 1) gives 0 degrees, (1, 0) gives -90 and (0, -1) a half turn.
    // KeepInView is not used for these texts, as its box is measured for upright ones.
    const Quat facingSeat = AngleAxis(std::atan2(-up.x, up.y) * kRadToDeg, kForward);
    SpawnText(coinTextPrefab_, uiPos.Position(), facingSeat).Setup(value);
}

void KyGuiCollectibleManager::Collect(GameObject& collectible) {
    guiEffectPool_->Despawn(collectible);
}

void KyGuiCollectibleManager::Fly(const Template* prefab, Vec3 uiPos, Target target) {
    guiEffectPool_->Spawn(*prefab, uiPos).Get<KySimpleCoin>()->Setup(target);
}

void KyGuiCollectibleManager::KeepInView(KyCoinText& text) const {
    // All that follows is worked out in the manager's own space, where the screen is a rectangle
    // around the origin, and turned back into a world position at the end.
    const Pose& space = Object().WorldPose();
    GameObject& object = text.Object();
    const Vec3 start = space.InverseTransformPoint(object.Position());
    const Vec2 rise{space.InverseTransformVector(object.Up() * KyCoinText::FLY_DISTANCE)};
    const Label& label = *text.label;
    const Vec2 half =
        Vec2(label.Layout().Width(), label.Layout().Height()) * label.FittedFontSize() / 2.0f + kMarginInView;
    // Where its middle may be at the start, so that neither end of the way is cut off.
    const Rect screen = Rect::Around(Vec2(0), kScreenSize);
    // The start is held back by the rise on the side it moves toward. With a half height of 20 and
    // a rise of 100, it must begin at least 20 above the bottom and 120 below the top.
    const Rect allowed{screen.min + half - glm::min(rise, Vec2(0)), screen.max - half - glm::max(rise, Vec2(0))};
    Vec2 at = glm::clamp(Vec2(start), allowed.min, allowed.max);
    // The box swept by the text from its start to the end of its rise.
    const auto way = [&](Vec2 from) {
        return Rect{from - half, from + half}.Including(from + rise - half).Including(from + rise + half);
    };
    // Taken in list order, each against the place that the earlier ones left the text in. Empty
    // and hidden entries take up no room.
    for (const Ref<GameObject>& clear : keepClearOf) {
        if (!clear || !clear->IsActiveInHierarchy()) continue;
        const Rect avoided = Extent(*clear);
        if (!way(at).Overlaps(avoided)) continue;
        // Below, beside or above it, whichever is the shortest move that keeps it in view.
        const Rect wayHere = way(at);
        // Each move just brings the two boxes edge to edge. If the way spans 0 to 100 in height
        // and the obstacle begins at 80, the move below is 80 - 100 = -20.
        const Vec2 moves[] = {{0, avoided.min.y - wayHere.max.y},
                              {avoided.max.x - wayHere.min.x, 0},
                              {avoided.min.x - wayHere.max.x, 0},
                              {0, avoided.max.y - wayHere.min.y}};
        std::optional<Vec2> best;
        for (const Vec2 move : moves) {
            if (!allowed.Contains(at + move)) continue;
            // On a tie the earlier move stays, so below is preferred. If no move fits the screen,
            // the text keeps its place.
            if (!best || glm::length(move) < glm::length(*best)) best = move;
        }
        if (best) at += *best;
    }
    object.SetPosition(space.TransformPoint({at, start.z}));
}

Rect KyGuiCollectibleManager::Extent(GameObject& object) const {
    const Pose& space = Object().WorldPose();
    std::optional<Rect> extent;
    for (const Widget* widget : object.GetAllInChildren<Widget>()) {
        const Rect local = widget->LocalRect();
        // All four corners are needed, since a turned widget can reach further with the other two
        // than with its min and max.
        for (const Vec2 corner :
             {local.min, local.max, Vec2(local.min.x, local.max.y), Vec2(local.max.x, local.min.y)}) {
            const Vec2 at{space.InverseTransformPoint(widget->Object().WorldPose().TransformPoint({corner, 0}))};
            // The first corner starts the rectangle, so that the origin is not drawn into it.
            extent = extent ? extent->Including(at) : Rect{at, at};
        }
    }
    return extent.value_or(Rect{});
}

KyCoinText& KyGuiCollectibleManager::SpawnText(const Template* prefab, Vec3 uiPos, Quat rotation) {
    return *guiEffectPool_->Spawn(*prefab, uiPos, rotation).Get<KyCoinText>();
}

}  // namespace sb
