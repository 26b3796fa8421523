#include "scenes/table/table.h"

#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/render/animated_sprite.h"
#include "gameplay/audio/soundable_object.h"
#include "gameplay/effects/camera_effect.h"
#include "gameplay/guns/gun_manager.h"
#include "gameplay/seat/gambling_logic.h"
#include "gameplay/seat/input_controller.h"
#include "scenes/common/gui.h"
#include "scenes/common/stage.h"
#include "scenes/common/theme.h"
#include "scenes/table/effects.h"
#include "scenes/table/sea.h"

namespace sb {
namespace {

// Between the main camera and the UI's.
constexpr int kDeckCameraDepth = 3;
constexpr int kGunCameraDepth = 5;

// Wider than the view, which a shake carries past the table's edges.
constexpr Vec3 kTouchPlaneSize{kTableSize.x * 2, 0, kTableSize.y * 2};

// Clockwise from the bottom seat.
float YawOf(Side side) {
    return 90 * static_cast<float>(side);
}

Quat ScreenTurnOf(Side side) {
    return AngleAxis(-YawOf(side), kForward);
}

// In pixels from the middle of the screen.
Vec2 ScreenPlaceOf(const SeatPlace& place, float inset) {
    const bool isAtEnd = place.side == Side::Left || place.side == Side::Right;
    const float toEdge = (isAtEnd ? kScreenSize.x : kScreenSize.y) / 2;
    return glm::round(Vec2(ScreenTurnOf(place.side) * Vec3(place.along, inset - toEdge, 0)));
}

// Decks belong to the HUD, but lie under the guns: a second view of the UI's space draws them first.
void AddDeckCamera(const Camera& uiCamera) {
    auto& camera = uiCamera.Object().AddChild("Deck Camera").Add<Camera>();
    camera.cullingMask = GlobalLayers::GunUIObjectsMask;
    camera.depth = kDeckCameraDepth;
}

// Any fish may come at any moment. A page that is first decoded in the frame that draws it stalls that frame, and in
// play a stall is a missed shot; decoded while the table fades in, it costs nothing.
void PreloadThePictures() {
    Engine& engine = Engine::Get();
    for (const char* atlas : {"creatures", "table"}) {
        for (const Texture* page : engine.resources.LoadAtlas(atlas)) engine.devices.display.Preload(*page);
    }
}

}  // namespace

Table AddTable(std::string_view sea) {
    PreloadThePictures();
    Camera& mainCamera = AddTableCamera("Main Camera");
    mainCamera.cullingMask &= ~(GlobalLayers::GunObjectsMask | GlobalLayers::GunUIObjectsMask);
    mainCamera.Object().Add<KyCameraEffect>();
    Camera& gunCamera = AddTableCamera("Gun Camera");
    gunCamera.cullingMask = GlobalLayers::GunObjectsMask;
    gunCamera.depth = kGunCameraDepth;

    GameObject& hud = AddUiRoot("HUD");
    GuiManager& gui = AddGui();
    AddDeckCamera(*gui.uiCamera);
    KyGuiCollectibleManager& collectibles = AddCollectibles(*gui.uiCamera);

    GameObject& seaBed = AddSea(sea);
    AddFishLife();
    AddPool("bullets");
    AddPool("effects");
    AddPool("aoe");
    AddPool("guneffects").Object().SetLayer(GlobalLayers::GunObjects);

    GameObject::Create("GunManager").Add<KyGunManager>().GunCamera = gunCamera;
    GameObject::Create("GamblingLogic").Add<KyGamblingLogic>();
    GameObject& input = GameObject::Create("InputController");
    input.Add<BoxCollider>(kTouchPlaneSize);
    input.Add<KyInputController>();
    return {mainCamera, gunCamera, gui, hud, seaBed, collectibles};
}

GameObject& AddSeatObject(const Table& table, std::string name, const SeatPlace& place) {
    GameObject& seat = GameObject::Create(std::move(name)).SetLocalRotation(AngleAxis(YawOf(place.side), kUp));
    seat.SetLayer(GlobalLayers::Players);
    seat.Add<SoundableObject>();

    const Vec2 pixels = ScreenPlaceOf(place, kGunInset);
    GameObject& turret =
        seat.AddChild("Turret").SetPosition(Vec3(pixels.x, 0, pixels.y) / AnimatedSprite::kPixelsPerUnit);
    turret.SetLayer(GlobalLayers::GunObjects);
    turret.Add<Anchor>(0.5f + pixels / kScreenSize, &table.mainCamera);
    turret.AddChild("GunAnchor");
    return seat;
}

void LetSteerFromAnywhere(KyPlayerController& seat) {
    seat.Object().Add<BoxCollider>(kTouchPlaneSize);
}

GameObject& AddConsole(GameObject& hud, std::string name, const SeatPlace& place) {
    return theme::Group(hud, std::move(name), ScreenPlaceOf(place, 0)).SetLocalRotation(ScreenTurnOf(place.side));
}

}  // namespace sb
