/*
 * Creates the cameras, UI roots and pools that a scene stands on. The table camera and the UI
 * camera share out the layers by opposite culling masks, so what one draws the other leaves alone.
 * AddUiRoot goes through MakeUiRoot, which sets both the layer and the pixel scale.
 */
#include "scenes/common/stage.h"

#include <algorithm>

#include "engine/devices/display.h"
#include "engine/scene/world.h"
#include "framework/constants.h"

namespace sb {
namespace {

constexpr int kUiCameraDepth = 10;
// Dialogs come forward by up to half a unit.
constexpr float kUiCameraDistance = 2;

}  // namespace

Camera& AddTableCamera(std::string name) {
    // Asked before the new camera is created, so it can't find itself and the answer concerns just
    // those already there.
    const bool isFirst = std::ranges::none_of(World::Get().FindAll<Camera>(), &Camera::isMain);
    GameObject& object = GameObject::Create(std::move(name));
    auto& camera = object.SetLocalPosition({0, kTableCameraHeight, 0}).SetLocalEulerAngles({90, 0, 0}).Add<Camera>();
    camera.orthographicSize = kTableSize.y / 2;
    camera.cullingMask = ~GlobalLayers::UIMask;
    camera.isMain = isFirst;
    return camera;
}

Camera& AddUiCamera() {
    auto& camera = GameObject::Create("UI Camera").SetLocalPosition({0, 0, -kUiCameraDistance}).Add<Camera>();
    camera.cullingMask = GlobalLayers::UIMask;
    camera.depth = kUiCameraDepth;
    camera.receivesPointers = true;
    return camera;
}

GameObject& AddUiRoot(std::string name) {
    return MakeUiRoot(GameObject::Create(std::move(name)));
}

GameObject& MakeUiRoot(GameObject& root) {
    root.SetLayer(GlobalLayers::UI);
    // At a screen height of 720, 720 units times 2 / 720 fill the 2 units of the UI camera.
    return root.SetLocalScale(Vec3(2 / kScreenSize.y));
}

Pool& AddPool(std::string name, GameObject* parent) {
    return (parent ? parent->AddChild(std::move(name)) : GameObject::Create(std::move(name))).Add<Pool>();
}

}  // namespace sb
