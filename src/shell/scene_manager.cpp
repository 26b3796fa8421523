/*
 * Decides whether a scene may open and which way it is loaded, directly or through the loading
 * manager. A request first passes CanOpen, which turns down the played scenes while their data
 * tables are missing, and then stops the music before the load. The two small components support
 * this: one keeps a single object per name alive across scenes, the other sends a scene opened
 * without the SceneManager object to the intro.
 */
#include "shell/scene_manager.h"

#include <map>

#include "data/config_manager.h"
#include "data/localization.h"
#include "engine/core/log.h"
#include "gameplay/audio/audio_manager.h"
#include "meta/ads/ads.h"
#include "net/online/online_manager.h"
#include "shell/loading_manager.h"
#include "shell/scenes.h"
#include "ui/dialogs/message_dialog.h"

namespace sb {
namespace {

// What GlobalData has kept, by name. The entries go empty with their engine.
std::map<std::string, Ref<GameObject>> cache;

constexpr int kNoticeCaption = 2009;
constexpr int kDamagedData = 2010;

bool IsTable(std::string_view scene) {
    return scene == KyScenes::Single || scene == KyScenes::Multi || scene == KyScenes::Online;
}

// The first of the tables without which no table can be played that has not loaded, or null.
const IConfigDataTable* MissingTable() {
    const auto isMissing = [](const auto& table) { return !table || !table->IsLoaded(); };
    if (isMissing(ConfigManager::configGun)) return ConfigManager::configGun.get();
    if (isMissing(ConfigManager::configFish)) return ConfigManager::configFish.get();
    if (isMissing(ConfigManager::configLevel)) return ConfigManager::configLevel.get();
    if (isMissing(ConfigManager::configSeason)) return ConfigManager::configSeason.get();
    return nullptr;
}

}  // namespace

bool SceneManager::CanOpen(std::string_view scene) {
    if (!IsTable(scene)) return true;
    const IConfigDataTable* missing = MissingTable();
    if (!missing) return true;
    // The log gets one entry per run, while the message box appears at each refusal.
    if (!hasToldOfDamage_) {
        hasToldOfDamage_ = true;
        Log::Error("No table can be played, since {} has not loaded", missing->GetName());
    }
    GUIMessageDialog::Show({*this,
                            [this](DialogResult) {
                                // The main menu is not a table, so the way back passes CanOpen
                                // even while the data is missing. A player who is already there
                                // stays.
                                if (GetCurrentScene() != KyScenes::MainMenu) BackToMM();
                                return true;
                            }},
                           Text(kDamagedData), Text(kNoticeCaption));
    return false;
}

void SceneManager::Start() {
    // One that was made on demand, in a scene that runs by itself, starts nothing.
    if (Name() == kObjectName) KyLoadingManager::Instance().LoadToScene(KyScenes::MainMenu);
}

void SceneManager::LoadScene(std::string_view scene) {
    // Checked before the music stops, so a refused change leaves the present scene as it was.
    if (!CanOpen(scene)) return;
    KyAudioManager::Instance().StopMusic();
    World::Get().LoadScene(scene);
}

void SceneManager::LoadSceneWithLoading(std::string_view scene) {
    if (!CanOpen(scene)) return;
    KyAudioManager::Instance().StopMusic();
    KyLoadingManager::Instance().LoadToScene(scene);
}

const std::string& SceneManager::GetCurrentScene() const {
    return World::Get().SceneName();
}

void SceneManager::BackToMM() {
    KyAdsBanner::Instance().Hide(/*destroy=*/false);
    // This happens on leaving any kind of table, with no check whether the game was an online one.
    KyOnlineManager::Instance().ResetSocketClient();
    LoadSceneWithLoading(KyScenes::MainMenu);
}

void GlobalData::Awake() {
    Object().KeepAcrossScenes();
    // A name seen for the first time gets an empty entry here. An entry whose object has since
    // gone is empty as well, so in both cases the new object takes the place.
    Ref<GameObject>& kept = cache[Name()];
    if (!kept) {
        kept = Object();
        return;
    }
    Log::Warning("Object [{}] exists. Destroy new one", Name());
    // This component goes with its object, so nothing may touch its members after this call.
    Object().DestroyImmediate();
}

void KyAutoIntro::Awake() {
    if (World::Get().FindObject(SceneManager::kObjectName)) return;
    Log::Error("KyAutoIntro");
    // The intro carries the SceneManager object, whose Start then asks for the main menu.
    World::Get().LoadScene(KyScenes::Intro);
}

}  // namespace sb
