#pragma once

#include <string>
#include <string_view>

#include "engine/math/color.h"
#include "framework/singleton.h"

// The rewards that fly over the UI. Their positions and speeds are in the UI's world space, 2 units to the screen's
// height.
namespace sb {

class Camera;
class Label;
class Pool;
struct Template;

// The kinds of collectible that a target tells apart.
namespace CollectibleType {
inline constexpr std::string_view kLightning = "lightning";
inline constexpr std::string_view kNuke = "nuke";
}  // namespace CollectibleType

// Anything a collectible flies to.
class ICollectibleTarget {
public:
    virtual Vec3 GetTargetPos(std::string_view type) const = 0;
    virtual void OnReachTarget(std::string_view type) = 0;

protected:
    ~ICollectibleTarget() = default;
};

// A coin, diamond or weapon that flies straight to its target and tells it so.
class KySimpleCoin final : public Component {
public:
    static constexpr float FLY_SPEED = 2;

    explicit KySimpleCoin(std::string_view kind = {}) : type(kind) {}

    void Setup(Ref<ICollectibleTarget> target);

    void Awake() override { originScale_ = Object().LocalScale(); }
    void Update() override;

    std::string type;

private:
    Vec3 direction_{0};
    bool canFly_ = false;
    Vec3 originScale_{1};
    Ref<ICollectibleTarget> target_;
};

// A text that rises and fades.
class KyCoinText final : public Component {
public:
    static constexpr float FLY_SPEED = 0.5f;
    static constexpr float FLY_DISTANCE = 0.5f;
    static constexpr float FLY_BEGIN_FADEOUT_DISTANCE = 0.2f;

    // Shows "+" and the value.
    void Setup(int value);
    void Setup(std::string_view text);

    void Awake() override;
    void Update() override;

    // Its own object's when none is set.
    Ref<Label> label;

private:
    Vec3 direction_{0};
    bool canFly_ = false;
    Vec3 originScale_{1};
    Color originColor_;
    float distance_ = 0;
};

// Sends collectibles and their texts on their way, out of the pool "guieffects". A `worldPos` is on the table.
class KyGuiCollectibleManager final : public ManualSingletonMono<KyGuiCollectibleManager> {
public:
    using Target = Ref<ICollectibleTarget>;

    void Awake() override;

    // The point of the UI that lies over a point of the table.
    Vec3 GetUIPos(Vec3 worldPos) const;

    void SpawnWorldGold(Vec3 worldPos, Target target, int value);
    // The amount shows at the anchor instead of where the coin starts.
    void SpawnWorldGoldMulti(const GameObject& coinTextPos, Vec3 worldPos, Target target, int value);
    void SpawnWorldDiamond(Vec3 worldPos, Target target, int value);
    // For the lightning and the nuke.
    void SpawnWorldPwrUp(int pwrUpID, Vec3 worldPos, Target target);

    void SpawnUICoin(Vec3 uiPos, Target target, int value);
    void SpawnUIDiamond(Vec3 uiPos, Target target, int value);
    void SpawnUICoinText(Vec3 uiPos, int value);
    void SpawnUICoinText(Vec3 uiPos, std::string_view text);
    void SpawnUIText(Vec3 uiPos, std::string_view text);
    // At the anchor, turned to face the seat that it belongs to.
    void SpawnUICoinTextMulti(const GameObject& uiPos, int value);

    void Collect(GameObject& collectible);

    Ref<Camera> uiCamera;
    // What an upright text stays clear of as it rises, besides the edges of the screen: the whole of each widget
    // under these.
    std::vector<Ref<GameObject>> keepClearOf;

private:
    void Fly(const Template* prefab, Vec3 uiPos, Target target);
    KyCoinText& SpawnText(const Template* prefab, Vec3 uiPos, Quat rotation = kNoRotation);
    // Moves a text that has just begun to rise so that the whole of its way is in view, and as near as can be to where
    // it began.
    void KeepInView(KyCoinText& text) const;
    // In this object's own space.
    Rect Extent(GameObject& object) const;

    Ref<Pool> guiEffectPool_;
    const Template* coinPrefab_ = nullptr;
    const Template* coinTextPrefab_ = nullptr;
    const Template* textPrefab_ = nullptr;
    const Template* lightningPrefab_ = nullptr;
    const Template* nukePrefab_ = nullptr;
    const Template* diamondPrefab_ = nullptr;
};

}  // namespace sb
