/*
 * Keeps one gun for each pair of controller name and gun id, so a parked gun is brought back with
 * its earlier setup instead of being made again.
 */
#include "gameplay/guns/gun_manager.h"

#include "engine/resources.h"
#include "gameplay/guns/gun.h"
#include "gameplay/seat/player_controller.h"

namespace sb {

KyGun& KyGunManager::SpawnGun(const ConfigGunRecord& config, KyPlayerController& controller) {
    // A new key gives an empty entry, which stays empty if the template is missing, so the next
    // call tries again.
    Ref<KyGun>& gun = guns_[controller.Name() + std::to_string(config.id)];
    if (!gun) {
        const Template* prefab = Resources::Get().LoadTemplate("Prefabs/Gun/" + config.name);
        if (!prefab) throw std::runtime_error("No template for the gun " + config.name);
        gun = prefab->Instantiate(controller.gunAnchor).Get<KyGun>();
        gun->SetManager(*this);
        gun->Setup(controller, config);
    }
    gun->Object().SetLocalPosition(Vec3(0));
    return *gun;
}

void KyGunManager::DespawnGun(KyGun& gun) {
    constexpr float kParkedY = -999999;
    gun.SetState(GunState::Idle);
    const Vec3 position = gun.Object().LocalPosition();
    gun.Object().SetLocalPosition({position.x, kParkedY, position.z});
}

}  // namespace sb
