/*
 * Does the work of each scene change, one numbered step per call from the loading manager. Each
 * override passes the step to the base class first, so it is recorded even if the work then
 * throws. Start-up depends on its order: the profile loads in step 1 because later steps read it,
 * the main menu is asked for in step 9, and the panels of step 10 come after it. The other
 * sequences mostly wait around a single load.
 */
#include "shell/loading_sequences.h"

#include "data/config_manager.h"
#include "data/localization.h"
#include "engine/core/time.h"
#include "engine/input/pointer_router.h"
#include "engine/tween/tween.h"
#include "framework/utils.h"
#include "gameplay/audio/audio_manager.h"
#include "gameplay/seasons/route_manager.h"
#include "gameplay/seasons/season_manager.h"
#include "meta/ads/ads.h"
#include "meta/store/iap.h"
#include "meta/store/payment.h"
#include "net/online/online_manager.h"
#include "net/online/socket_client.h"
#include "profile/player_profile.h"
#include "shell/loading_manager.h"
#include "shell/scenes.h"
#include "shell/system.h"
#include "ui/dialogs/gui_manager.h"

namespace sb {
namespace {

constexpr float kProfileSaveInterval = 3;

// Loads the profile, and fills in what a first run or a pending bonus calls for.
void SetUpProfile() {
    KyPlayerProfile& profile = KyPlayerProfile::Instance();
    profile.Load(std::make_unique<KyProfileDataStream_Internal>(kProfileSaveInterval));

    bool changed = false;
    // Zero stands for no time yet. Stamping the present makes the rating wait count from the first
    // run; counted from zero it would be over at once.
    if (profile.LastTimeShowRating() == 0) {
        profile.SetLastTimeShowRating(Time::Now().ticks);
        changed = true;
    }
    // The bonus goes to both weapons in full and is then cleared, so it is granted once. A bonus
    // of 3 turns 5 and 0 into 8 and 3.
    if (const int bonus = profile.BonusSpecialGun(); bonus > 0) {
        profile.SetLightning(SaturatingAdd(profile.Lightning(), bonus));
        profile.SetNuke(SaturatingAdd(profile.Nuke(), bonus));
        profile.SetBonusSpecialGun(0);
        changed = true;
    }
    if (profile.FlagTimeZone() == 0) {
        profile.SetTimeZone(Time::UtcOffsetSeconds());
        profile.SetFlagTimeZone(1);
        changed = true;
    }
    if (changed) profile.ForceSave();
}

void SetUpFonts() {
    KyLocalization* localization = KyLocalization::Instance();
    if (!localization) return;
    localization->LoadFonts();
    localization->SetLocale(KyLocalization::GetLanguage("English"));
}

void AskForRatingIfDue() {
    constexpr std::int64_t kNeverAgain = -1;
    KyPlayerProfile& profile = KyPlayerProfile::Instance();
    if (KySystem::Instance().isActiveRating == 0 || profile.LastTimeShowRating() == kNeverAgain) return;
    // A count of exactly 1 shortens the wait. Ten hours after the last showing, a count of 1
    // brings the panel up, while 0 or 2 does not.
    const int hoursToWait = profile.CountingShowRating() == 1 ? 8 : 40;
    if (Time::Now().HoursSince({profile.LastTimeShowRating()}) < hoursToWait) return;
    GuiManager::ShowPanel(GuiManager::Instance().guiRating);
    profile.SetLastTimeShowRating(Time::Now().ticks);
}

}  // namespace

void KyLoading_SplashToMM::Update(int step) {
    KyLoading::Update(step);
    KySystem& system = KySystem::Instance();
    switch (step) {
        case 1:
            // Comes before GetLocation, which reads the stored country from the profile and, when
            // the reply arrives, the time zone recorded here.
            SetUpProfile();
            system.GetLocation();
            ConfigManager::Init1();
            break;
        case 2: ConfigManager::Init2(); break;
        case 3: ConfigManager::Init3(); break;
        case 4: ConfigManager::Init4(); break;
        case 5:
            WarmUpTweens();
            ExternalServices::Instance().Init();
            system.CalculateBound();
            KyRouteManager::Instance().LoadRoutesAssets();
            system.ScheduleDailyGiftNotifications();
            break;
        case 6: KyAudioManager::Instance().LoadMusic(); break;
        case 7:
            KyAudioManager::Instance().LoadSound();
            PointerRouter::Get().clickVolume = KyPlayerProfile::Instance().Sound() ? 1 : 0;
            break;
        case 8:
            SetUpFonts();
            system.GetServerSetting();
            break;
        case 9: World::Get().LoadScene(KyScenes::MainMenu); break;
        // Runs a step after the load was asked for, so that the panels open in the main menu and
        // not in the scene being left.
        case 10:
            KyIAP::Instance().Init();
            OfferOwedPayments();
            KySystem::CheckAndShowUIDaily();
            system.LuckyGold();
            break;
        // Step 11, the last of the twelve, lands here and has no work.
        default: break;
    }
}

// It ends in the frame it starts in, well before the sequence does.
void KyLoading_SplashToMM::WarmUpTweens() {
    // The callback writes to this object through a plain pointer. A tween with a real duration
    // could still be running after the manager has dropped the sequence.
    paramX_ = 0;
    Tween::Value(manager, paramX_, 1, 0, [this](double value) { paramX_ = static_cast<float>(value); });
}

void KyLoading_GPToMM::Update(int step) {
    KyLoading::Update(step);
    if (step == 1) World::Get().LoadScene(KyScenes::MainMenu);
    if (step == 2) AskForRatingIfDue();
}

void KyLoading_MMToSingle::Update(int step) {
    KyLoading::Update(step);
    if (step == 3) World::Get().LoadScene(KyScenes::Single);
}

void KyLoading_MMToMulti::Update(int step) {
    KyLoading::Update(step);
    if (step != 3) return;
    // Set before the load, so that the new scene's objects find it when they start.
    KyFishSeasonManager::Instance().isFirstStartMulti = true;
    World::Get().LoadScene(KyScenes::Multi);
}

void KyLoading_MMToOnline::Update(int step) {
    KyLoading::Update(step);
    if (step == 2) World::Get().LoadScene(KyScenes::Online);
    if (step == 3) KyOnlineManager::Instance().GetKyClient().SyncData();
}

}  // namespace sb
