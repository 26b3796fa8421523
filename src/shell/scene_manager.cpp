#include "shell/scene_manager.h"

#include <map>

#include "engine/core/log.h"
#include "gameplay/audio/audio_manager.h"
#include "meta/ads/ads.h"
#include "net/online/online_manager.h"
#include "shell/loading_manager.h"
#include "shell/scenes.h"

namespace sb {
namespace {

// What GlobalData has kept, by name. The entries go empty with their engine.
std::map<std::string, Ref<GameObject>> cache;

}  // namespace

void SceneManager::Start() {
    // One that was made on demand, in a scene that runs by itself, starts nothing.
    if (Name() == kObjectName) KyLoadingManager::Instance().LoadToScene(KyScenes::MainMenu);
}

void SceneManager::LoadScene(std::string_view scene) {
    KyAudioManager::Instance().StopMusic();
    World::Get().LoadScene(scene);
}

void SceneManager::LoadSceneWithLoading(std::string_view scene) {
    KyAudioManager::Instance().StopMusic();
    KyLoadingManager::Instance().LoadToScene(scene);
}

const std::string& SceneManager::GetCurrentScene() const {
    return World::Get().SceneName();
}

void SceneManager::BackToMM() {
    KyAdsBanner::Instance().Hide(/*destroy=*/false);
    KyOnlineManager::Instance().ResetSocketClient();
    LoadSceneWithLoading(KyScenes::MainMenu);
}

void GlobalData::Awake() {
    Object().KeepAcrossScenes();
    Ref<GameObject>& kept = cache[Name()];
    if (!kept) {
        kept = Object();
        return;
    }
    Log::Warning("Object [{}] exists. Destroy new one", Name());
    Object().DestroyImmediate();
}

void KyAutoIntro::Awake() {
    if (World::Get().FindObject(SceneManager::kObjectName)) return;
    Log::Error("KyAutoIntro");
    World::Get().LoadScene(KyScenes::Intro);
}

}  // namespace sb
