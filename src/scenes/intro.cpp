#include "scenes/intro.h"

#include "data/localization.h"
#include "engine/engine.h"
#include "gameplay/audio/audio_manager.h"
#include "gameplay/seasons/route_manager.h"
#include "meta/http/http_client.h"
#include "net/online/online_manager.h"
#include "profile/player_profile.h"
#include "scenes/common/stage.h"
#include "scenes/common/theme.h"
#include "scenes/lan/lan.h"
#include "scenes/store/store.h"
#include "shell/bindings.h"
#include "shell/loading_manager.h"
#include "shell/scene_manager.h"
#include "shell/scenes.h"
#include "shell/system.h"

namespace sb {
namespace {

constexpr float kFadeSeconds = 0.3f;

// The managers that last for the whole run.
void AddServices(const Settings& settings) {
    GameObject& services = GameObject::Create("Services");
    services.Add<GlobalData>();
    auto& system = services.Add<KySystem>();
    system.appIdentifier = settings.appIdentifier;
    system.AdsAppId = settings.adsAppId;
    services.Add<KyPlayerProfile>();
    services.Add<KyLocalization>();
    services.Add<KyHttpClient>().productionServer.host = settings.gameServerHost;
    services.Add<PhoneUtilityBinding>();
    services.Add<KyRouteManager>();
    services.Add<KyOnlineManager>();
    services.AddChild("Audio").Add<KyAudioManager>();
}

void AddTransition() {
    GameObject& root = AddUiRoot("TransitionManager");
    auto& transition = root.Add<TransitionManager>();
    transition.SplashScreenFadingTime = kFadeSeconds / 2;
    transition.WhiteTexture = "white";
    Sprite& fade = theme::Picture(root, "Fade", "white", Vec2(0), kScreenSize + 16.0f);
    fade.color = kBlack;
    fade.depth = OverlayDepth::kFade;
    theme::MakeTouchable(fade);
    transition.fadingTexture = fade;
}

// It is up for a few frames only, so it keeps to the black of the fade and does not flash.
void AddLoadingScreen() {
    GameObject& root = AddUiRoot("LoadingManager");
    root.Add<GlobalData>();
    GameObject& screen = theme::Group(root, "LoadingScreen");
    auto& panel = screen.Add<UIProgressPanelController>();
    root.Add<KyLoadingManager>().progressPanel = panel;

    theme::Icon(screen, "Fish", "fish_clown", {0, 70}, {120, 90}).Play("swim");
    panel.progress = screen.Add<Slider>(theme::ProgressBar(screen, "Bar", {0, -10}, 520, "bar_fill_gold"));
    panel.percent = theme::Caption(screen, "Percent", "", {.at = {274, -9}, .size = 24, .align = Label::Align::Left});
    panel.hint = theme::Caption(screen, "Hint", "", {.at = {0, -64}, .box = {900, 40}, .tone = theme::Tone::Soft});
    theme::SetDepth(screen, OverlayDepth::kLoadingScreen);
    screen.SetActive(false);
}

// Has the first pictures decoded while the shaders are built and the loading steps run. A page of an atlas is named by
// one of its sprites.
class PicturePreloader final : public Component {
public:
    void Start() override { StartRoutine(Run()); }

private:
    // The menu's pictures follow the loading screen's: all at once, they would be the peak of the game's memory.
    static Routine Run() {
        Preload({"white", "fish_clown"});
        co_await NextFrame();
        co_await NextFrame();
        Preload({"sea_menu", "water_light", "title", "particle_bubble", "fish_shark"});
    }

    static void Preload(std::initializer_list<const char*> sprites) {
        Engine& engine = Engine::Get();
        for (const char* name : sprites) {
            const SpriteSheet* sheet = engine.resources.LoadSprite(name);
            if (sheet) engine.devices.display.Preload(*sheet->texture);
        }
    }
};

void BuildIntro() {
    // Its view is measured for the bounds of every table.
    AddTableCamera("Main Camera");
    AddUiCamera();
    AddServices(Engine::Get().devices.settings);
    AddStoreServices();
    AddLanSession();
    AddTransition();
    AddLoadingScreen();
    GameObject::Create("PicturePreloader").Add<PicturePreloader>();
    GameObject& scenes = GameObject::Create(SceneManager::kObjectName);
    scenes.Add<GlobalData>();
    scenes.Add<SceneManager>();
}

void RegisterClip(Resources& resources, const std::string& name, const char* extension) {
    resources.RegisterTemplate(KyAudioManager::kTemplateFolder + name,
                               [clip = "audio/" + name + extension](GameObject& root) { root.Add<AudioSource>(clip); });
}

}  // namespace

void RegisterIntro(Engine& engine) {
    engine.world.RegisterScene(KyScenes::Intro, BuildIntro);
    RegisterClip(engine.resources, KyAudioManager::kMainMusic, ".ogg");
    for (const char* sound : KyAudioManager::kSounds) RegisterClip(engine.resources, sound, ".wav");
}

}  // namespace sb
