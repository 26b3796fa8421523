/*
 * Builds a season object for each configured season whose scene text contains the loaded scene's
 * name, then plays them one at a time. Awake fills the lists, AwaitStart waits for the gate, and
 * from then on Update either runs the current season or, once that is finished, draws the next. A
 * draw yields a position in `listSeason`, and the name in that record finds the object in
 * `seasons`.
 */
#include "gameplay/seasons/season_manager.h"

#include <utility>

#include "data/config_manager.h"
#include "engine/resources.h"
#include "gameplay/audio/audio_manager.h"
#include "meta/ads/ads.h"
#include "meta/quests/quest_system.h"
#include "shell/scenes.h"
#include "shell/system.h"

namespace sb {
namespace {

constexpr float kGateInterval = 0.1f;
constexpr float kStartDelay = 1;

}  // namespace

bool KyFishSeasonManager::IsMatchScene() {
    return World::Get().SceneName() == KyScenes::Online;
}

void KyFishSeasonManager::Awake() {
    for (KyFishSeason* leftOver : Object().GetAllInChildren<KyFishSeason>()) leftOver->Object().Destroy();
    if (ConfigManager::configSeason) listSeason = ConfigManager::configSeason->GetAllSeason();
    for (int position = 0; std::cmp_less(position, listSeason.size()); ++position) {
        if (listSeason[position].scenes.find(World::Get().SceneName()) != std::string::npos) AddSeason(position);
    }
}

void KyFishSeasonManager::AddSeason(int position) {
    const Template* prefab = Resources::Get().LoadTemplate("Prefabs/Others/season");
    // Leaves before anything is listed, so that neither list holds a position without an object.
    if (!prefab) return;
    const ConfigSeasonRecord& record = listSeason[position];
    (IsSpecialSeason(record.id) ? listSpecialSeasonID : listNormalSeasonID).push_back(position);
    GameObject& object = prefab->Instantiate(&Object());
    object.SetName(record.name);
    (seasons[record.name] = object.Get<KyFishSeason>())->Setup(*this, record);
}

void KyFishSeasonManager::Start() {
    StartRoutine(AwaitStart());
}

Routine KyFishSeasonManager::AwaitStart() {
    while (!canStart) co_await Seconds(kGateInterval);
    SetSeasonStart();
}

void KyFishSeasonManager::StartSeason() {
    After(kStartDelay, [this] { canStart = true; });
}

void KyFishSeasonManager::SetSeasonStart() {
    KyAudioManager::Instance().PlayMusic(KyAudioManager::kMainMusic);
    if (KySystem::GetCurrentPlayerMode() == KyPlayerMode::Single) KyQuestSystem::Instance().StartSystem();
    // With no current season SetSeason has none to end, and with the position at -1 the first draw
    // is from the normal ones.
    currentSeason = nullptr;
    currentSeasonID = -1;
    PlayNextSeason();
}

void KyFishSeasonManager::Update() {
    if (!currentSeason) return;
    currentSeason->finished ? PlayNextSeason() : currentSeason->OnSeasonUpdate();
}

void KyFishSeasonManager::PlayNextSeason() {
    currentSeasonID = NextSeason();
    if (!listSeason.empty()) SetSeason(listSeason[currentSeasonID].name);
}

// After a normal season, say id 7, the draw is from the special ones, if there are any and this is
// no match scene. After id 101, or at the start, it is from the normal ones.
int KyFishSeasonManager::NextSeason() {
    const bool followsNormal = currentSeasonID != -1 && !IsSpecialSeason(listSeason[currentSeasonID].id);
    const bool isSpecial = followsNormal && !IsMatchScene() && !listSpecialSeasonID.empty();
    const std::vector<int>& candidates = isSpecial ? listSpecialSeasonID : listNormalSeasonID;
    if (candidates.empty()) return 0;
    return candidates[KySystem::Instance().randomGenerator.Next(static_cast<int>(candidates.size()))];
}

void KyFishSeasonManager::SetSeason(const std::string& name) {
    if (currentSeason) currentSeason->OnSeasonEnd();
    const auto next = seasons.find(name);
    if (next == seasons.end()) return;
    currentSeason = next->second;
    currentSeason->OnSeasonStart();
    // IsAdvertDue comes first, so the shared table's first season uses up its exemption even when
    // no video is ready. It reads `currentSeason`, which must be set by then.
    if (IsAdvertDue() && KyAdsVideo::Instance().IsVideoReady()) KyAdsVideo::Instance().ShowVideo();
}

bool KyFishSeasonManager::IsAdvertDue() {
    switch (KySystem::GetCurrentPlayerMode()) {
        case KyPlayerMode::Single: return IsSpecialSeason(currentSeason->config.id);
        case KyPlayerMode::Multi: return !std::exchange(isFirstStartMulti, false);
        default: return false;
    }
}

}  // namespace sb
