/*
 * Wires the shop, the purchase and ads services and the gift box into scenes that are built
 * elsewhere. RegisterStore passes the resources on to two registrars, while the Add functions
 * create live objects. The services share one object of their own, and the shop dialog is reached
 * through the GuiManager that is passed in.
 */
#include "scenes/store/store.h"

#include "meta/ads/ads.h"
#include "meta/ads/giftbox_panel.h"
#include "meta/store/iap.h"
#include "scenes/common/gui.h"
#include "scenes/common/theme.h"
#include "shell/scene_manager.h"

namespace sb {
namespace {

// In front of the dialogs that may open it.
constexpr int kShopLayer = 8;
constexpr Vec2 kGiftboxSize{92, 108};

void AddGiftbox(GameObject& hud, Vec2 at) {
    GameObject& root = theme::Group(hud, "GiftboxPanel", at);
    GameObject& box = theme::BareButton(root, "Giftbox", Vec2(0), kGiftboxSize);
    GameObject& face = theme::FaceOf(box);
    theme::Picture(face, "Plate", "plate", Vec2(0), kGiftboxSize);
    theme::Picture(face, "Glow", "glow", {0, 14}, Vec2(96)).color = Color::Hex(0xffe27a, 0.7f);
    theme::Icon(face, "Box", "gift_box", {0, 14}, Vec2(66));
    theme::Icon(face, "Video", "icon_video", {38, 44}, Vec2(38));

    // The component sits on the group, one level above the button it holds, so switching the
    // button off leaves the component itself active. The gold label starts out empty.
    auto& panel = root.Add<KyGiftboxPanel>();
    panel.Giftbox = box;
    panel.GoldRewardLabel = theme::Caption(face, "GoldReward", "", {.at = {0, -32}, .tone = theme::Tone::Gold});
}

}  // namespace

void RegisterStore(Resources& resources) {
    RegisterShopDialog(resources);
    RegisterServiceViews(resources);
}

void AddStoreServices() {
    GameObject& services = GameObject::Create("ExternalServices");
    services.Add<GlobalData>();
    services.Add<ExternalServices>();
    services.Add<KyAdsBanner>();
    services.Add<KyAdsVideo>();
    services.Add<KyIAP>();
}

void AddShop(GuiManager& gui) {
    gui.guiShopHandler = AddDialog(gui, "UIShop", {.layer = kShopLayer});
}

void AddSinglePlayAds(GameObject& hud, Vec2 giftboxAt) {
    GameObject::Create("SingleSceneController").Add<SingleSceneController>();
    AddGiftbox(hud, giftboxAt);
}

std::string PackSprite(std::size_t index) {
    // Sprite names count from 1, so index 0 gives gold_pack_1.
    return "gold_pack_" + std::to_string(index + 1);
}

}  // namespace sb
