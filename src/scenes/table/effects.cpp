/*
 * Builds the templates of the flying collectibles, rising texts and fireworks, and offers the
 * pieces from which other table effects are put together. RegisterEffects ties each name to a
 * builder, which fills a root object with pictures, emitters and the component that runs them.
 * Collectibles and texts are laid out in interface pixels, while the fireworks are made with
 * AddBloom, AddFlash and AddSparks at the table's effect depths. AddCollectibles sets up the pool
 * and the manager on the interface side.
 */
#include "scenes/table/effects.h"

#include "engine/engine.h"
#include "gameplay/effects/collectibles.h"
#include "gameplay/effects/spoof.h"
#include "scenes/common/stage.h"
#include "scenes/common/theme.h"

namespace sb {
namespace {

// Each kind has a depth of its own, so that any number of them share one draw call.
constexpr int kTrailDepth = 1;
constexpr int kCollectibleDepth = 2;
constexpr int kTextDepth = 3;

// Turns pixels into units for a view that is two units high, since the emitter does not take
// pixels as theme::Picture does. On a screen 720 pixels high, 36 pixels would be 0.1 unit.
constexpr float kUiUnitsPerPixel = 2 / kScreenSize.y;
constexpr Color kGoldLight = Color::Hex(0xffd95a);

// The size is in pixels. The halo is 2.2 times as wide as the picture, so a coin of 40 sits in a
// glow of 88 and sheds sparkles of 12 to 24. The type stays empty for coins and diamonds and names
// the weapon for the other two.
void BuildCollectible(GameObject& root, std::string_view sprite, float size, Color light, std::string_view type = {}) {
    auto& trail = root.Add<ParticleEmitter>("particle_sparkle", kTrailDepth);
    trail.emit = true;
    // At 40 a second, living 0.15 to 0.3 seconds, some 6 to 12 sparkles are alive at once.
    trail.rate = 40;
    trail.energy = {0.15f, 0.3f};
    trail.size = {size * 0.3f * kUiUnitsPerPixel, size * 0.6f * kUiUnitsPerPixel};
    trail.extent = Vec3(size, size, 0) * 0.6f * kUiUnitsPerPixel;
    trail.fadeShare = 0.8f;
    trail.color = light;

    Sprite& glow = theme::Picture(root, "Glow", "glow", Vec2(0), Vec2(size * 2.2f));
    glow.color = light.WithAlpha(0.55f);
    glow.additive = true;
    Sprite& picture = theme::Icon(root, "Picture", sprite, Vec2(0), Vec2(size));
    // Only a sheet with clips can be played. A still icon, or a picture without a sheet, is left
    // as it is.
    if (picture.Sheet() && !picture.Sheet()->clips.empty()) picture.Play(0);
    // Replaces the depths that the theme gave them, which puts both above the trail and on the one
    // depth that collectibles share.
    glow.depth = picture.depth = kCollectibleDepth;
    root.Add<KySimpleCoin>(type);
}

void BuildRisingText(GameObject& root, float size, theme::Tone tone) {
    Label& label = theme::Caption(root, "Label", "", {.size = size, .tone = tone});
    label.depth = kTextDepth;
    root.Add<KyCoinText>().label = label;
}

// A firework, wide enough to show round the notice that it celebrates.
void BuildSpoof(GameObject& root, Color first, Color second) {
    AddFlash(root, "particle_glow", {.seconds = 0.6f, .fromScale = 3, .toScale = 13, .fadeFrom = 0.1f},
             first.WithAlpha(0.7f));
    AddFlash(root, "particle_ring", {.seconds = 0.7f, .fromScale = 1, .toScale = 9, .fadeFrom = 0.1f},
             second.WithAlpha(0.6f));
    // The three bursts add up to 96 particles. The last of them live for 1.4 seconds, twice as
    // long as the longer flash.
    AddSparks(root, {.count = 36, .color = first, .speed = {8, 26}, .size = {0.7f, 1.5f}, .seconds = {0.8f, 1.4f}});
    AddSparks(root, {.count = 30, .color = second, .speed = {6, 22}, .size = {0.5f, 1.2f}, .seconds = {0.8f, 1.4f}});
    AddSparks(
        root,
        {.sprite = "particle_bolt", .count = 30, .speed = {4, 28}, .size = {0.3f, 0.6f}, .seconds = {0.6f, 1.2f}});
    root.Add<KySpoof>();
}

}  // namespace

// Each bloom gets a child object of its own, named after its sprite, so that several can scale and
// turn within one effect without disturbing each other. The picture is returned for further
// settings, which is how AddFlash makes it additive.
AnimatedSprite& AddBloom(GameObject& effect, std::string_view sprite, const Bloom::Motion& motion, Color color) {
    GameObject& object = effect.AddChild(std::string(sprite));
    auto& picture = object.Add<AnimatedSprite>(sprite, TableDepth::kEffect);
    picture.color = color;
    object.Add<Bloom>(picture, motion);
    return picture;
}

void AddFlash(GameObject& effect, std::string_view sprite, const Bloom::Motion& motion, Color color) {
    AddBloom(effect, sprite, motion, color).additive = true;
}

void AddSparks(GameObject& effect, const Sparks& sparks) {
    GameObject& object = effect.AddChild("Sparks");
    // One step above the blooms, so that sparks show over the flash they fly out of.
    auto& emitter = object.Add<ParticleEmitter>(sparks.sprite, TableDepth::kEffect + 1);
    emitter.burst = sparks.count;
    emitter.color = sparks.color;
    emitter.speed = sparks.speed;
    emitter.size = sparks.size;
    // An emitter's energy is the life of its particles in seconds.
    emitter.energy = sparks.seconds;
    emitter.additive = sparks.additive;
    emitter.drag = 2.6f;
    emitter.fadeShare = 0.6f;
    object.Add<Burst>();
}

void RegisterEffects(Engine& engine) {
    const auto add = [&](const std::string& name, Template::Builder builder) {
        engine.resources.RegisterTemplate("Prefabs/Effect/" + name, std::move(builder));
    };
    add("id_eff_coin", [](GameObject& root) { BuildCollectible(root, "coin_spin", 40, kGoldLight); });
    add("id_eff_diamond", [](GameObject& root) { BuildCollectible(root, "diamond_spin", 40, Color::Hex(0x8fe6ff)); });
    add("id_eff_lightning", [](GameObject& root) {
        BuildCollectible(root, "icon_lightning", 76, Color::Hex(0x9fdcff), CollectibleType::kLightning);
    });
    add("id_eff_nuke", [](GameObject& root) {
        BuildCollectible(root, "icon_nuke", 76, Color::Hex(0xff9a4a), CollectibleType::kNuke);
    });
    add("id_eff_coin_text", [](GameObject& root) { BuildRisingText(root, 36, theme::Tone::Gold); });
    add("id_eff_text_text", [](GameObject& root) { BuildRisingText(root, 30, theme::Tone::White); });
    add("id_eff_magic_spoof", [](GameObject& root) { BuildSpoof(root, Color::Hex(0x7fe3ff), Color::Hex(0xff8ef0)); });
    // One on either side of a match's result panel.
    add("id_eff_magic_spoof_online", [](GameObject& root) {
        // Each side is a complete firework with a KySpoof of its own; the root holds nothing but
        // the two children.
        for (const float x : {-11.0f, 11.0f}) {
            BuildSpoof(root.AddChild("Firework").SetLocalPosition({x, 0, 0}), kGoldLight, Color::Hex(0x9dff8a));
        }
    });
    add("id_eff_magic_spoof_yellow", [](GameObject& root) { BuildSpoof(root, kGoldLight, Color::Hex(0xff9d2e)); });
}

KyGuiCollectibleManager& AddCollectibles(Camera& uiCamera) {
    GameObject& root = AddUiRoot("Collectibles");
    AddPool("guieffects", &root);
    auto& manager = root.Add<KyGuiCollectibleManager>();
    manager.uiCamera = uiCamera;
    return manager;
}

}  // namespace sb
