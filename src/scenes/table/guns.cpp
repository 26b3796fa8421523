/*
 * Registers the builders of the guns, their bullets and what their shots leave on the table. The
 * normal guns come from one loop over kShotLights, each with a bullet and a net in the same light,
 * while lightning, nuke and powerup are set up one by one. A nuke or powerup impact takes two
 * steps: BuildFlash makes a flash whose Aftermath names a second template, and that one holds the
 * blast. Guns, bullets and nets take their sprite from the root's name, so the template and its
 * picture have to be named alike.
 */
#include "scenes/table/guns.h"

#include <fmt/core.h>

#include <array>

#include "engine/engine.h"
#include "gameplay/audio/soundable_object.h"
#include "gameplay/effects/spoof.h"
#include "gameplay/effects/switch_gun.h"
#include "gameplay/guns/bullet.h"
#include "gameplay/guns/lightning_bolt.h"
#include "gameplay/guns/special_guns.h"
#include "scenes/common/stage.h"
#include "scenes/table/effects.h"

namespace sb {
namespace {

// From the pictures' pivots.
constexpr float kMuzzleDistance = 92 / AnimatedSprite::kPixelsPerUnit;
constexpr float kBulletHeadDistance = 16 / AnimatedSprite::kPixelsPerUnit;

// The light that each normal gun's shots give off.
constexpr std::array kShotLights{
    Color::Hex(0xffd070), Color::Hex(0xffd070), Color::Hex(0x9ff0d8), Color::Hex(0x8fd4ff), Color::Hex(0xff9a5a),
    Color::Hex(0xa8f080), Color::Hex(0xd0a0ff), Color::Hex(0xff8080), Color::Hex(0x90f0ff), Color::Hex(0xffe680),
};
constexpr Color kElectric = Color::Hex(0x7a6cff);
constexpr Color kFire = Color::Hex(0xff8a2a);
constexpr Color kMagic = Color::Hex(0xff7af0);

// One build serves all the gun classes, which must have the fields barrelSprite and barrelAnchor.
// The sprite is looked up by the root's name, so a root called gun_03 shows the picture gun_03.
template <class Gun>
void BuildGun(GameObject& root) {
    root.Add<SoundableObject>();
    auto& gun = root.Add<Gun>();
    gun.barrelSprite = root.AddChild("Barrel").Add<AnimatedSprite>(root.Name(), TableDepth::kGun);
    // The anchor is a sibling of the barrel and not its child, so a change to the barrel's own
    // transform does not shift it. It lies 92 picture pixels ahead of the pivot, along z.
    gun.barrelAnchor = root.AddChild("BarrelAnchor").SetLocalPosition({0, 0, kMuzzleDistance});
}

// A bullet in a halo, shedding a wake of light.
void BuildBullet(GameObject& root, Color light, float scale) {
    auto& wake = root.Add<ParticleEmitter>("particle_glow", TableDepth::kBullet - 1);
    wake.emit = true;
    // At 60 a second, living 0.1 to 0.2 seconds, 6 to 12 puffs trail the bullet at once.
    wake.rate = 60;
    wake.energy = {0.1f, 0.2f};
    wake.size = {0.7f * scale, 1.1f * scale};
    wake.speed = {0, 1.5f};
    wake.growth = -4;
    wake.fadeShare = 1;
    wake.color = light.WithAlpha(0.55f);
    wake.additive = true;

    // The halo shares the wake's depth, one below the picture, so that the added light does not
    // wash out the bullet itself.
    auto& halo =
        root.AddChild("Halo").SetLocalScale(Vec3(1.5f * scale)).Add<AnimatedSprite>("particle_glow", wake.depth);
    halo.color = light.WithAlpha(0.5f);
    halo.additive = true;
    root.AddChild("Picture").SetLocalScale(Vec3(scale)).Add<AnimatedSprite>(root.Name(), TableDepth::kBullet);
    // The head moves outward with the scale of the picture: at 1.3 the 16 pixels become 20.8.
    // Without the factor a large bullet would have its head inside its picture.
    root.Add<KyBullet>(kBulletHeadDistance * scale);
}

// The easing covers most of the way from 0.45 to 1.05 at the very start, so the net seems to snap
// open. The flash and the six sparks are over within 0.24 seconds.
void BuildNet(GameObject& root, Color light) {
    AddBloom(root, root.Name(),
             {.fromScale = 0.45f, .toScale = 1.05f, .ease = Ease::OutExpo, .turn = 25, .fadeFrom = 0.6f});
    AddFlash(root, "particle_glow", {.seconds = 0.16f, .fromScale = 1.2f, .toScale = 2.6f, .fadeFrom = 0}, light);
    AddSparks(root, {.count = 6, .color = light, .speed = {5, 11}, .size = {0.35f, 0.7f}, .seconds = {0.16f, 0.24f}});
    root.Add<KySimpleImpact>();
}

// A special gun's impact is a blinding flash; its blast plays on as the aftermath.
void BuildFlash(GameObject& root, float scale, const std::string& blast) {
    // The flash doubles as it plays: a scale of 50 opens from 25 to 50, one of 9 from 4.5 to 9.
    AddFlash(root, "particle_glow", {.fromScale = scale / 2, .toScale = scale, .fadeFrom = 0.1f},
             Color::Hex(0xfff0c8, 0.55f));
    root.Add<KySimpleImpact>();
    // The blast is given by its bare name and completed to a full template path here, so it has to
    // be registered as an effect in RegisterGuns.
    root.Add<Aftermath>("Prefabs/Effect/" + blast);
}

// The layers end one after another: the rings at 0.8 and 0.96 seconds, the fireball at 1, the wide
// glow at 1.2 and the last bubbles at 1.45. Changing one time alters which layer closes the blast.
void BuildNukeBlast(GameObject& root) {
    AddFlash(root, "particle_glow", {.seconds = 1.2f, .fromScale = 10, .toScale = 22, .fadeFrom = 0.2f},
             kFire.WithAlpha(0.8f));
    AddBloom(root, "blast_nuke",
             {.seconds = 1,
              .fromScale = 1.2f,
              .toScale = 3,
              .ease = Ease::OutQuad,
              .turn = 20,
              .fadeFrom = 0.7f,
              .stretchesClip = true});
    // The second ring sets out 0.16 seconds after the first and follows it outward as a second
    // shock wave.
    for (const float delay : {0.0f, 0.16f}) {
        AddFlash(root, "particle_ring", {.seconds = 0.8f, .delay = delay, .fromScale = 2, .toScale = 20, .fadeFrom = 0},
                 Color::Hex(0xffe2b0, 0.6f));
    }
    AddSparks(root, {.sprite = "particle_glow",
                     .count = 50,
                     .color = kFire,
                     .speed = {6, 30},
                     .size = {0.7f, 1.8f},
                     .seconds = {0.6f, 1.3f}});
    AddSparks(
        root,
        {.count = 30, .color = Color::Hex(0xffe9a0), .speed = {10, 32}, .size = {0.6f, 1.3f}, .seconds = {0.6f, 1.3f}});
    // Bubbles are drawn without added light, or they would melt into the bright fire behind them.
    AddSparks(root, {.sprite = "particle_bubble",
                     .count = 40,
                     .speed = {4, 24},
                     .size = {0.3f, 0.9f},
                     .seconds = {0.9f, 1.45f},
                     .additive = false});
    root.Add<KySpoof>();
}

// Smaller and shorter than the nuke: 40 sparks against its 120 particles, with the bloom over at
// 0.6 seconds and the last sparks at 1.
void BuildPowerupBlast(GameObject& root) {
    AddBloom(root, "blast_powerup",
             {.seconds = 0.6f,
              .fromScale = 0.9f,
              .toScale = 1.7f,
              .ease = Ease::OutQuad,
              .turn = 50,
              .fadeFrom = 0.7f,
              .stretchesClip = true});
    AddSparks(root, {.count = 24, .color = kMagic, .speed = {5, 15}, .size = {0.6f, 1.2f}, .seconds = {0.5f, 1}});
    AddSparks(
        root,
        {.count = 16, .color = Color::Hex(0xffe680), .speed = {4, 13}, .size = {0.5f, 1.1f}, .seconds = {0.5f, 1}});
    root.Add<KySpoof>();
}

// Both flashes hang on one holder object, so that the bolt has a single object to deal with at
// each of its ends.
GameObject& AddBoltLight(GameObject& bolt, std::string name) {
    GameObject& light = bolt.AddChild(std::move(name));
    AddFlash(light, "particle_glow", {.seconds = 2, .fromScale = 2.6f, .toScale = 1.4f}, kElectric.WithAlpha(0.5f));
    AddFlash(light, "particle_sparkle", {.seconds = 2, .fromScale = 2, .toScale = 0.8f, .turn = 300}, kWhite);
    return light;
}

// A white-hot thread in a blue glow.
void BuildBolt(GameObject& root) {
    // Unlike the other emitters here, this one is given neither a rate nor a burst. Both ribbons
    // below are tied to it and take its depth.
    auto& emitter = root.Add<ParticleEmitter>("particle_bolt", TableDepth::kEffect + 2);
    emitter.size = {0.06f, 0.24f};
    emitter.additive = true;
    // The blue ribbon is five times as wide as the white one, which leaves a glow showing on both
    // sides of the thread.
    root.Add<Ribbon>(emitter, "particle_glow", 1, kElectric.WithAlpha(0.55f), emitter.depth);
    root.Add<Ribbon>(emitter, "particle_glow", 0.2f, kWhite, emitter.depth);
    auto& bolt = root.Add<KyLightningBolt>();
    bolt.speed = 9;
    bolt.scale = 1.5f;
    bolt.startLight = AddBoltLight(root, "StartLight");
    bolt.endLight = AddBoltLight(root, "EndLight");
}

void BuildSwitchFlash(GameObject& root) {
    // One depth above the guns, so that the flash covers the gun while it is being changed.
    root.Add<AnimatedSprite>("effect_switch", TableDepth::kGun + 1);
    root.SetLocalScale(Vec3(1.25f)).Add<KySwitchGun>();
}

}  // namespace

void RegisterGuns(Engine& engine) {
    const auto gun = [&](const std::string& name, Template::Builder builder) {
        engine.resources.RegisterTemplate("Prefabs/Gun/" + name, std::move(builder));
    };
    const auto effect = [&](const std::string& name, Template::Builder builder) {
        engine.resources.RegisterTemplate("Prefabs/Effect/" + name, std::move(builder));
    };

    // Names count from 1 in two digits: i = 0 gives gun_01 and i = 9 gives gun_10. One more light
    // in the array would add a whole gun, which would then need the pictures gun_11, bullet_11 and
    // net_11.
    for (std::size_t i = 0; i < kShotLights.size(); ++i) {
        const std::string number = fmt::format("{:02}", i + 1);
        const Color light = kShotLights[i];
        gun("gun_" + number, BuildGun<KyGun>);
        // The light is captured by value because the builder outlives this pass of the loop.
        gun("bullet_" + number, [light](GameObject& root) { BuildBullet(root, light, 1); });
        effect("net_" + number, [light](GameObject& root) { BuildNet(root, light); });
    }

    gun("gun_lightning", BuildGun<KyGunChainLightning>);
    gun("bullet_lightning", [](GameObject& root) { BuildBullet(root, kElectric, 1.3f); });
    // Lightning has this bolt in place of a net or a blast.
    effect("id_eff_bolt", BuildBolt);

    gun("gun_nuke", BuildGun<KyGunNuke>);
    gun("bullet_nuke", [](GameObject& root) { BuildBullet(root, kFire, 1.4f); });
    effect("blast_nuke", [](GameObject& root) { BuildFlash(root, 50, "id_eff_nuke_blast"); });
    effect("id_eff_nuke_blast", BuildNukeBlast);

    gun("gun_powerup", BuildGun<KyGunPowerup>);
    gun("bullet_powerup", [](GameObject& root) { BuildBullet(root, kMagic, 1.3f); });
    effect("blast_powerup", [](GameObject& root) { BuildFlash(root, 9, "id_eff_powerup_blast"); });
    effect("id_eff_powerup_blast", BuildPowerupBlast);

    effect("id_eff_switch_gun", BuildSwitchFlash);
}

}  // namespace sb
