/*
 * Swings a menu disc about its local Z and moves it out of the way once it has closed. Show and
 * Reverse set the swing up, Update advances it by the frame time, and rotatingType_ is None when
 * nothing moves. A parked menu has the type None, so the next Toggle with a type starts afresh
 * through Show instead of reversing. The manager gathers the menus in Init, which has to run
 * before it can close any.
 */
#include "gameplay/table/circle_menu.h"

#include "engine/core/time.h"
#include "gameplay/table/gold_packs.h"
#include "gameplay/table/multi_player_manager.h"
#include "gameplay/table/player_multi_controller.h"
#include "ui/hud/gold_hud_panel.h"

namespace sb {
namespace {

using Rotating = KyCircleMenuRotatingType;

constexpr Vec3 kParked{0, -1000, 0};

}  // namespace

// During a swing its direction decides, because isShowed_ changes only at the end: a closing menu
// still has isShowed_ set, yet is not open here.
bool KyCircleMenu::IsOpenOrOpening() const {
    return rotatingType_ == Rotating::None ? isShowed_ : rotatingType_ == Rotating::Show;
}

void KyCircleMenu::Toggle() {
    if (currentMenuType_ != KyCircleMenuType::None) Toggle(currentMenuType_);
}

void KyCircleMenu::Toggle(KyCircleMenuType menuType) {
    if (KyMultiPlayerManager::Instance().sharingCoinObj) return;
    // Asking for the other kind replaces the present one at once, without a closing swing.
    if (menuType != currentMenuType_) return Show(menuType);
    Reverse(IsOpenOrOpening() ? Rotating::Hide : Rotating::Show);
}

void KyCircleMenu::Show(KyCircleMenuType menuType) {
    const bool isSkills = menuType == KyCircleMenuType::Skills;
    GameObject& menu = isSkills ? *skillsMenu : *goldPacksMenu;
    HideAllMenus();
    menu.SetActive(true);
    currentMenuType_ = menuType;
    SetupGUI(menuType, menu);

    // The start and end angles depend on both of these fields, so they are set first. With the
    // default angles, skills turn from -160 up to 0 and gold packs from 160 down to 0.
    rotatingType_ = Rotating::Show;
    direction_ = isSkills ? 1 : -1;
    SetStartAngle();
    SetEndAngle();
    Object().SetLocalPosition(Vec3(0));
}

void KyCircleMenu::BuyShop() {
    if (IsOpenOrOpening()) Toggle();
    KyGoldHudPanel::ShowShop();
}

void KyCircleMenu::Start() {
    Park();
    SetAngle(startAngleShowCW);
}

void KyCircleMenu::Update() {
    if (rotatingType_ == Rotating::None) return;
    const float next = angle_ + direction_ * rotatingSpeed * Time::DeltaTime();
    // Multiplying by direction_ lets one test serve both ways. With an end of 0 and direction 1, a
    // next angle of -10 gives 10 and the swing goes on; a next angle of 5 gives -5, so the disc is
    // set to exactly 0.
    if ((endAngle_ - next) * direction_ > 0) return SetAngle(next);
    SetAngle(endAngle_);
    // Ends the swing and tells which kind it was in one step. Only an opening swing leaves the
    // menu showing; a closing one parks it.
    isShowed_ = std::exchange(rotatingType_, Rotating::None) == Rotating::Show;
    if (!isShowed_) Park();
}

void KyCircleMenu::OnClick(GameObject& clicked) {
    if (clicked.Name() == "BuyCoin") BuyShop();
}

void KyCircleMenu::SetupGUI(KyCircleMenuType menuType, GameObject& menu) {
    if (menuType == KyCircleMenuType::Skills) {
        player->UpdatePowerupIcons();
    } else {
        menu.Get<UIShareGoldPacksMenu>()->Setup(*player);
    }
}

void KyCircleMenu::HideAllMenus() {
    goldPacksMenu->SetActive(false);
    skillsMenu->SetActive(false);
}

void KyCircleMenu::SetStartAngle() {
    const float offScreen = direction_ < 0 ? startAngleShowCW : -startAngleShowCW;
    SetAngle(rotatingType_ == Rotating::Hide ? startAngleHideCW : offScreen);
}

void KyCircleMenu::SetEndAngle() {
    const float offScreen = direction_ < 0 ? endAngleHideCW : -endAngleHideCW;
    endAngle_ = rotatingType_ == Rotating::Hide ? offScreen : endAngleShowCW;
}

void KyCircleMenu::SetAngle(float angle) {
    angle_ = angle;
    Object().SetLocalEulerAngles({0, 0, angle});
}

// Keeps the present angle, so a swing reversed halfway turns back from where it is. The sign is
// simply flipped, so callers must first check with IsOpenOrOpening that the request really is for
// the opposite way.
void KyCircleMenu::Reverse(Rotating rotatingType) {
    rotatingType_ = rotatingType;
    direction_ = -direction_;
    SetEndAngle();
}

void KyCircleMenu::Park() {
    Object().SetLocalPosition(kParked);
    currentMenuType_ = KyCircleMenuType::None;
    HideAllMenus();
}

void KyCircleMenuManager::Init() {
    const std::vector<KyCircleMenu*> menus = World::Get().FindAll<KyCircleMenu>();
    circleMenus_.assign(menus.begin(), menus.end());
}

void KyCircleMenuManager::HideAllGoldPacksMenusExcept(const KyCircleMenu& menu) {
    for (const Ref<KyCircleMenu>& other : circleMenus_) {
        if (other.Get() == &menu || other->GetCurrentMenuType() != KyCircleMenuType::GoldPacks) continue;
        // The test is needed because Toggle would open a menu again that is already closing.
        if (other->IsOpenOrOpening()) other->Toggle();
    }
}

}  // namespace sb
