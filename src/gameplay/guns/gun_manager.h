#pragma once

#include <map>
#include <string>

#include "framework/singleton.h"

namespace sb {

class Camera;
class KyGun;
class KyPlayerController;
struct ConfigGunRecord;

// Makes each seat's guns as they are first asked for, and parks those not in use far below the table.
class KyGunManager final : public SingletonMono<KyGunManager> {
public:
    // Seats are told apart by their objects' names. Throws when the gun has no template.
    KyGun& SpawnGun(const ConfigGunRecord& config, KyPlayerController& controller);
    void DespawnGun(KyGun& gun);

    Ref<Camera> GunCamera;

private:
    std::map<std::string, Ref<KyGun>> guns_;
};

}  // namespace sb
