/*
 * Fills in the level, score and achievement notices. OnInit has to run before the first burst, as
 * it finds the effect pool and loads the template; lacking either, bursts are skipped and the
 * texts still show. The level and score notices schedule their own hiding, while the achievement
 * one closes on its button.
 */
#include "ui/notices/notices.h"

#include "engine/resources.h"
#include "gameplay/audio/audio_manager.h"
#include "gameplay/effects/spoof.h"
#include "ui/dialogs/gui_manager.h"

namespace sb {
namespace {

constexpr float kLevelUpTime = 3;
constexpr float kScoreTime = 1.5f;
constexpr float kBurstInterval = 0.5f;
constexpr Vec3 kMiddleBurst{0, -15, 0};

}  // namespace

void SparklingNotice::OnInit() {
    effectPool_ = Pool::Named("effects");
    if (effectPool_) magicSpoofPrefab_ = Resources::Get().LoadTemplate(burstTemplate_);
}

void SparklingNotice::Burst(Vec3 at) const {
    if (!effectPool_ || !magicSpoofPrefab_) return;
    GameObject& burst = effectPool_->Spawn(*magicSpoofPrefab_).SetLocalPosition(at);
    burst.Get<KySpoof>()->Setup(*effectPool_);
}

void UILevelUp::OnBeginShow(const std::any& parameter) {
    // Throws when shown with anything but a UILevelUpParams, an empty parameter included.
    const auto& reached = std::any_cast<const UILevelUpParams&>(parameter);
    level->SetText(std::to_string(reached.level));
    coin->SetText(std::to_string(reached.coin));
    StartRoutine(Celebrate());
    GuiManager::HidePanelAfterTime(GuiManager::Instance().guiLevelUp, kLevelUpTime);
}

void UILevelUp::OnClick(GameObject& clicked) {
    if (clicked.Name() == "BtnOK") GuiManager::HidePanel(GuiManager::Instance().guiLevelUp);
}

Routine UILevelUp::Celebrate() {
    // The bursts come at about 0, 0.5 and 1 second, the last together with the sound, within the
    // three seconds that the notice stays up.
    Burst(kMiddleBurst);
    co_await Seconds(kBurstInterval);
    Burst({-5, -15, 2});
    co_await Seconds(kBurstInterval);
    KyAudioManager::Instance().PlaySound("sound_levelup");
    Burst({3, -15, -2});
}

void UIScore::OnBeginShow(const std::any& parameter) {
    score->SetText(std::to_string(std::any_cast<int>(parameter)));
    GuiManager::HidePanelAfterTime(GuiManager::Instance().guiScore, kScoreTime);
    Burst(kMiddleBurst);
}

void UIAchievesHandler::OnClick(GameObject& clicked) {
    if (clicked.Name() == "BtnOK") GuiManager::HidePanel(GuiManager::Instance().guiAchievesHandler);
}

}  // namespace sb
