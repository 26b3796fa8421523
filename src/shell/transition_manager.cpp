/*
 * Runs what happens between scenes by changing the alpha of one black overlay. Update does one
 * stage a frame: pages first, then the fade to black, then a pending action, then the fade back
 * in. These paths meet in LoadScene, which either starts the fade to black, or loads the named
 * scene and begins the action or the fade-in at once. NextScene carries the scene's name through
 * pages and fade, and fadingTexture has to be set before the first Update.
 */
#include "shell/transition_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/scene/world.h"
#include "framework/constants.h"

namespace sb {
namespace {

// Pages fade only to half black, so the next one is put up at 0.5 and clears from there.
constexpr float kBetweenPagesAlpha = 0.5f;
constexpr float kPausedAlpha = 0.25f;

// An empty picture in the middle of the screen. It belongs to the loaded scene.
Sprite& NewOverlay(std::string name, int depth) {
    GameObject& object = GameObject::Create(std::move(name));
    object.SetLayer(GlobalLayers::UI);
    auto& image = object.SetLocalScale(Vec3(2 / kScreenSize.y)).Add<Sprite>();
    image.depth = depth;
    return image;
}

}  // namespace

void TransitionManager::Awake() {
    if (instance_) return DestroyImmediate();
    instance_ = this;
    Object().KeepAcrossScenes();
}

void TransitionManager::Start() {
    if (Camera* camera = Camera::Main()) camera->backgroundColor = kBlack;
    if (SplashScreenOnLoad) {
        DoSplashScreens();
    } else {
        LoadScene(NextScene, false);
    }
}

void TransitionManager::Update() {
    touched_ = Input::Get().WasAnyFingerPressed();
    if (presentingSS_ || showingStory_) {
        UpdatePages();
    } else if (fadeOutScene_) {
        if (FadeUpTo(1)) {
            fadeOutScene_ = false;
            // A pending action goes before the scene: the empty name makes LoadScene load nothing
            // and call Begin.
            LoadScene(actionDelegate_ ? std::string() : NextScene, false);
        }
    } else if (actionDelegate_) {
        if (actionDelegate_->IsFinished()) {
            fadeInScene_ = true;
            // The member is emptied before End runs, so End can hand in another action through
            // DoAction without losing it. fadeInScene_ is set earlier because such a call may have
            // to switch it off again.
            std::exchange(actionDelegate_, nullptr)->End();
        }
    } else if (fadeInScene_) {
        fadeInScene_ = !FadeToClear();
    }
    if (DetectPauseRequest) UpdatePause();
    GuardTouches();
}

void TransitionManager::OnGUI() {
    if (gamePaused_ && PauseMenu) PauseMenu();
}

void TransitionManager::OnApplicationPause(bool paused) {
    if (paused && DetectPauseRequest) SetGamePaused();
}

void TransitionManager::DoAction(Ref<TransitionActionDelegate> action, bool fadeOutFirst) {
    actionDelegate_ = action;
    LoadScene({}, fadeOutFirst);
}

void TransitionManager::LoadScene(std::string scene, bool fadeOutFirst) {
    NextScene = std::move(scene);
    if (fadeOutFirst) {
        fadeOutScene_ = true;
    } else {
        if (!NextScene.empty()) {
            Log::Error("KyAutoIntro");
            World::Get().LoadScene(NextScene);
        }
        fadingTexture->Object().SetActive(true);
        fadeInScene_ = !actionDelegate_;
        if (actionDelegate_) actionDelegate_->Begin();
    }
    GuardTouches();
}

void TransitionManager::ShowStory(std::string thenLoadThisScene) {
    // An empty story returns before the scene's name is stored and loads nothing, so EndPages
    // checks for pages before it calls.
    if (ClickThroughStory.empty()) return;
    ssIndex_ = 0;
    showingStory_ = true;
    NextScene = std::move(thenLoadThisScene);
    PutUpPage();
}

void TransitionManager::SetGamePaused() {
    touched_ = false;
    if (!pauseTexture_ && !PauseMenu) {
        pauseTexture_ = NewOverlay("Pause texture", OverlayDepth::kPause);
        ShowContent(*pauseTexture_, PauseTexture);
    }
    fadingTexture->color.a = kPausedAlpha;
    Time::SetTimeScale(0);
    gamePaused_ = true;
}

bool TransitionManager::IsBusy() const {
    return presentingSS_ || showingStory_ || IsLeaving() || fadeInScene_ || gamePaused_;
}

void TransitionManager::DoSplashScreens() {
    if (SplashScreenContents.empty()) return;
    ssIndex_ = 0;
    // Has to be set before PutUpPage, because Pages() picks the list by it.
    presentingSS_ = true;
    PutUpPage();
}

void TransitionManager::PutUpPage() {
    if (!ssBackground_) ssBackground_ = NewOverlay(STR_BackgroundTexture, OverlayDepth::kSplashBackground);
    if (!ssLogo_) ssLogo_ = NewOverlay(STR_LogoTexture, OverlayDepth::kSplashLogo);

    // Backgrounds pair with splash pages by index and may run out: with one background and three
    // pages, the second and third use WhiteTexture tinted with BackgroundColour, as story pages
    // do.
    const bool isCustom = presentingSS_ && ssIndex_ < CustomSplashScreenBackgrounds.size();
    ssBackground_->SetSprite(isCustom ? CustomSplashScreenBackgrounds[ssIndex_] : WhiteTexture);
    ssBackground_->color = isCustom ? kWhite : BackgroundColour;
    ssBackground_->size = kScreenSize;
    ShowContent(*ssLogo_, Pages()[ssIndex_]);
    pagePhase_ = PagePhase::FadingIn;
}

void TransitionManager::ShowContent(Sprite& image, const std::string& picture) const {
    const Vec2 scale = kScreenSize / TexturesNativeResolution;
    image.SetSprite(picture);
    image.MakePixelPerfect();
    image.pivot = Vec2(0.5f);
    // The smaller ratio keeps the picture's proportions: with a native 800 by 600, a 1600 by 900
    // screen gives 2 and 1.5, so 1.5 is used.
    if (ScaleContentTextures) image.size *= std::min(scale.x, scale.y);
}

void TransitionManager::UpdatePages() {
    switch (pagePhase_) {
        case PagePhase::FadingIn:
            if (!FadeToClear()) return;
            waitCounter_ = 0;
            pagePhase_ = PagePhase::Waiting;
            return;
        case PagePhase::Waiting:
            if (!IsWaitOver()) return;
            // UpdatePause runs later in the same frame, and in a paused game it would take this
            // touch as a request to resume.
            touched_ = false;
            pagePhase_ = PagePhase::FadingOut;
            return;
        case PagePhase::FadingOut:
            if (!FadeUpTo(kBetweenPagesAlpha)) return;
            // PutUpPage sets the phase back to FadingIn; after the last page Done stays, and the
            // next frame ends the pages.
            pagePhase_ = PagePhase::Done;
            if (++ssIndex_ < Pages().size()) PutUpPage();
            return;
        case PagePhase::Done: return EndPages();
    }
}

bool TransitionManager::IsWaitOver() {
    const bool asked = touched_ || Input::Get().WasAnyKeyPressed();
    if (!presentingSS_ && !TimedStory) return asked;
    waitCounter_ += Time::DeltaTime();
    return (CanSkipSplashWaiting && asked) || waitCounter_ >= SplashScreenWaitingTime;
}

void TransitionManager::EndPages() {
    const bool storyFollows = presentingSS_ && StoryAfterSplash && !ClickThroughStory.empty();
    // Cleared before ShowStory, so that Pages() gives the story, and the story's own end does not
    // start it again.
    presentingSS_ = false;
    if (storyFollows) return ShowStory(NextScene);
    showingStory_ = false;
    if (ClearSlpashOnEnd) {
        SplashScreenContents.clear();
        CustomSplashScreenBackgrounds.clear();
    }
    LoadScene(NextScene, false);
}

void TransitionManager::UpdatePause() {
    const Input& input = Input::Get();
    if (!gamePaused_) {
        if (input.WasReleased(Key::Back) || input.WasReleased(Key::Pause) || input.WasReleased(Key::Menu)) {
            SetGamePaused();
        }
    } else if (input.WasReleased(Key::Back) || input.WasAnyFingerReleased() || touched_) {
        fadingTexture->color.a = 0;
        if (pauseTexture_) pauseTexture_->Object().DestroyImmediate();
        gamePaused_ = false;
        Time::SetTimeScale(1);
    }
}

bool TransitionManager::FadeUpTo(float alpha) {
    float& fade = fadingTexture->color.a;
    fade = std::min(fade + FadeStep(), alpha);
    return fade >= alpha;
}

bool TransitionManager::FadeToClear() {
    float& fade = fadingTexture->color.a;
    fade = std::max(fade - FadeStep(), 0.0f);
    return fade <= 0;
}

float TransitionManager::FadeStep() const {
    // A whole fade takes twice SplashScreenFadingTime: at 1.5 it lasts 3 seconds, and the half
    // fade between pages 1.5. At zero or less, a single step completes the fade and the division
    // is skipped.
    return SplashScreenFadingTime > 0 ? Time::DeltaTime() / (2 * SplashScreenFadingTime) : 1;
}

void TransitionManager::GuardTouches() {
    if (Collider* shield = fadingTexture->Object().Get<Collider>()) shield->SetEnabled(IsBusy());
}

}  // namespace sb
