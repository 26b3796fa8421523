/*
 * Draws a quest in two places: the HUD panel, which KyQuestSystem fills and ticks from outside,
 * and the detail dialog, which reads the quest itself when it opens. Both get their pictures from
 * the same helpers, which turn a config ID or a bet into a sprite scaled to a box. A click on the
 * panel's content hands the active quest to the dialog, and one on Collect goes to
 * KyQuestSystem::ReceiveAward. ShowContent hides every icon, so the call that shows one has to
 * come after it.
 */
#include "meta/quests/quest_panel.h"

#include "data/config_manager.h"
#include "data/localization.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "framework/utils.h"
#include "gameplay/effects/text_fade_out.h"
#include "meta/quests/quest_system.h"
#include "ui/dialogs/gui_manager.h"
#include "ui/dialogs/ui_helper.h"
#include "ui/hud/gun_price_tag.h"

namespace sb {
namespace {

// Blink moves on one step per 0.1 s, so a fade from 0.9 to 0 takes ten steps, or about a second.
constexpr float kBlinkStepTime = 0.1f;
constexpr int kBlinkSteps = 10;
// A damaged table or save may give a quest more time than the countdown counts in; it shows this much instead.
constexpr float kLongestCountdown = 1e9f;

std::string Countdown(float seconds) {
    // Limited before the cast, as a float beyond int's range has no defined conversion; 1e9 still
    // fits. A NaN fails the comparison and so gives the limit too.
    return FormatMinutesSeconds(static_cast<int>(seconds < kLongestCountdown ? seconds : kLongestCountdown));
}
// Beyond this a small fish blurs.
constexpr float kLargestIconScale = 1.5f;

// Creatures and guns are drawn for the table, in sizes that have nothing to do with an icon's.
void SetPicture(Sprite& icon, std::string_view name, Vec2 box) {
    icon.SetSprite(name);
    icon.MakePixelPerfect();
    // The size is read only now, so that the limit follows this picture and not the last one. A 20
    // by 10 picture in a 64 box gets a limit of 30 by 15.
    icon.FitInto(glm::min(box, icon.size * kLargestIconScale));
}

void SetFishPicture(Sprite& icon, int fishID, Vec2 box) {
    // An ID that the table lacks leaves the sprite as it was.
    if (const ConfigFishRecord* fish = ConfigManager::configFish->GetFishByID(fishID))
        SetPicture(icon, fish->name, box);
}

void SetGunPicture(Sprite& icon, GunPriceTag& price, int gunID, Vec2 box) {
    const ConfigGunRecord* gun = ConfigManager::configGun->GetGunByID(gunID);
    if (gun) SetPicture(icon, gun->name, box);
    // Runs for an unknown gun too: null clears the tag, as in ShowContent, so no earlier gun's
    // price stays.
    price.Show(gun);
}

void SetBetPicture(Sprite& icon, int multiplier, Vec2 box) {
    SetPicture(icon, "multiplier_" + std::to_string(multiplier), box);
}

}  // namespace

void KyQuestPanel::Hide() {
    HideResult();
    UIHelper::DisableWidget(*contentContainer);
}

void KyQuestPanel::ShowContent() {
    HideResult();
    UIHelper::EnableWidget(*contentContainer);
    UIHelper::DisableWidget(guns->Object());
    gunPrice->Show(nullptr);
    UIHelper::DisableWidget(fishes->Object());
    UIHelper::DisableWidget(*multipliers->Object().Parent());
    // HideHint may have switched the hint off, so it is made active again before its effect
    // starts.
    hint->SetActiveRecursively(true);
    hint->Get<KyTextFadeOut>()->StartEffect();
}

void KyQuestPanel::ShowFish(int fishID) {
    UIHelper::EnableWidget(fishes->Object());
    SetFishPicture(*fishes, fishID, iconBox);
}

void KyQuestPanel::ShowGun(int gunID) {
    UIHelper::EnableWidget(guns->Object());
    SetGunPicture(*guns, *gunPrice, gunID, iconBox);
}

void KyQuestPanel::ShowMultiplier(int multiplier) {
    UIHelper::EnableWidget(*multipliers->Object().Parent());
    SetBetPicture(*multipliers, multiplier, iconBox);
}

void KyQuestPanel::UpdateTime(float seconds) {
    // Exactly 0 still shows as a countdown; only a negative time blanks the label.
    time->SetText(seconds < 0 ? "" : Countdown(seconds));
}

void KyQuestPanel::UpdateMessage(std::string_view text) {
    message->SetText(text);
}

void KyQuestPanel::ShowResult(int award) {
    HideHint();
    UIHelper::DisableWidget(*contentContainer);
    // HideResult deactivates this object, so it must be made active again, besides having its
    // widget enabled.
    resultContainer->SetActive(true);
    coin->SetText(std::to_string(award));
    UIHelper::EnableWidget(*resultContainer);
}

void KyQuestPanel::OnBtnCollect() {
    KyQuestSystem::Instance().ReceiveAward();
}

void KyQuestPanel::OnClick(GameObject& clicked) {
    if (clicked.Name() == "Collect") {
        OnBtnCollect();
    } else if (clicked.Name() == "Content") {
        // Kept as a Ref<KyQuest>, not as the plain pointer that GetActiveQuest returns: the
        // any_cast in OnBeginShow matches that exact type alone.
        const Ref<KyQuest> quest = KyQuestSystem::Instance().GetActiveQuest();
        if (quest) GuiManager::ShowPanel(GuiManager::Instance().guiQuestDetail, quest);
    }
}

Routine KyQuestCollectFlick::Blink() {
    // Starts at 1 and then runs through 0 to 10: alpha goes 0.9, 0.8 and so on down to 0, then
    // jumps to 1 at step 0.
    for (int step = 1;; step = (step + 1) % (kBlinkSteps + 1)) {
        co_await Seconds(kBlinkStepTime);
        label->color.a = sprite->color.a = static_cast<float>(kBlinkSteps - step) / kBlinkSteps;
    }
}

void UIQuestRemainTime::Setup(const KyQuest* shown) {
    quest = shown;
    // At once, so that the label does not keep the previous quest's time until the next frame.
    Update();
}

void UIQuestRemainTime::Update() {
    const float seconds = quest ? std::max(quest->GetRemainTime(), 0.0f) : 0;
    if (time) time->SetText(Countdown(seconds));
}

void UIQuestDetail::OnBeginShow(const std::any& parameter) {
    // The pointer form of any_cast gives null for an empty or different parameter, where the other
    // form would throw.
    const auto* shown = std::any_cast<Ref<KyQuest>>(&parameter);
    quest = shown ? shown->Get() : nullptr;
    ShowDetail();
}

void UIQuestDetail::ShowDetail() {
    const ConfigQuestRecord* record = quest ? ConfigManager::configQuest->GetQuestByID(quest->configID) : nullptr;
    if (!record) return;
    title->SetText(Text(record->titleID));
    status->SetText(quest->GetStatus());
    remainTime->Setup(quest);
    award->SetText(std::to_string(record->award));
    description->SetText(Text(record->descriptionID));
    SetIcon();
}

void UIQuestDetail::SetIcon() {
    // At the bet of the seat that plays the quest, as its panel and the deck show it.
    const KyQuestPanel* panel = KyQuestSystem::Instance().questPanel.Get();
    gunPrice->seat = panel ? panel->controller : nullptr;
    // Only the gun case below shows the tag again, so a fish or bet quest does not keep the price
    // of a gun shown before.
    gunPrice->Show(nullptr);
    // The type decides the downcast, so each KyQuestType here must go with the class named beside
    // it.
    switch (quest->type) {
        case KyQuestType::HuntFish:
            return SetFishPicture(*icon, static_cast<const KyQuest_HuntFish&>(*quest).fishID, iconBox);
        case KyQuestType::UseGunCollectCoin:
            return SetGunPicture(*icon, *gunPrice, static_cast<const KyQuest_UseGunCollectCoin&>(*quest).gunID,
                                 iconBox);
        case KyQuestType::CollectCoinWithBet:
            return SetBetPicture(*icon, static_cast<const KyQuest_CollectCoinWithBet&>(*quest).betMultiplier, iconBox);
    }
    icon->SetSprite("");
}

void UIQuestDetail::OnClick(GameObject& clicked) {
    if (clicked.Name() == "BtnClose") GuiManager::HidePanel(GuiManager::Instance().guiQuestDetail);
}

}  // namespace sb
