#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/devices/display.h"
#include "engine/scene/game_object.h"
#include "engine/ui/sprite.h"

namespace sb {

// Work that is done while the screen is black.
class TransitionActionDelegate {
public:
    virtual ~TransitionActionDelegate() = default;

    // After a splash it is called twice: at the splash's end, and when the screen is black.
    virtual void Begin() = 0;
    // Asked every frame.
    virtual bool IsFinished() = 0;
    // The fade-in follows.
    virtual void End() = 0;
};

using PauseMenuDelegate = std::function<void()>;
using LoadingLevelDelegate = std::function<void()>;

// Draw depths of what covers a whole scene, back to front.
namespace OverlayDepth {
inline constexpr int kNativeDialog = 900;
inline constexpr int kSplashBackground = 1000;
inline constexpr int kSplashLogo = 1010;
inline constexpr int kFade = 1015;
inline constexpr int kLoadingScreen = 1018;
inline constexpr int kPause = 1021;
}  // namespace OverlayDepth

// What the player sees between scenes: splash pages, a click-through story, the fade to black, and a pause screen.
// There is one for the whole run. Pictures are given by sprite name.
class TransitionManager final : public Component {
public:
    static constexpr char STR_BackgroundTexture[] = "Background texture";
    static constexpr char STR_LogoTexture[] = "Logo texture";
    static constexpr char STR_FadingTexture[] = "Fading texture";

    static TransitionManager* Instance() { return instance_; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnGUI() override;
    void OnApplicationPause(bool paused) override;

    void DoAction(Ref<TransitionActionDelegate> action, bool fadeOutFirst);
    // An empty name loads nothing, and only begins the pending action or the fade-in.
    void LoadScene(std::string scene, bool fadeOutFirst);
    void ShowStory(std::string thenLoadThisScene);
    void SetGamePaused();

    // Something stands between the player and the scene; the fade takes every touch meanwhile.
    bool IsBusy() const;
    // The screen is going black, or is black while an action works.
    bool IsLeaving() const { return fadeOutScene_ || actionDelegate_; }
    // Scenes are never streamed.
    bool WaitingStreamedScene() const { return false; }
    float LoadingProgress() const { return 0; }

    bool SplashScreenOnLoad = true;
    bool ClearSlpashOnEnd = true;
    bool StoryAfterSplash = true;
    bool DetectPauseRequest = false;
    // Story pages turn by themselves, as splash pages do.
    bool TimedStory = false;
    // The screen that the pictures were made for.
    Vec2 TexturesNativeResolution{800, 600};
    bool ScaleContentTextures = true;
    // Half the time of a fade between clear and black.
    float SplashScreenFadingTime = 1.5f;
    float SplashScreenWaitingTime = 3;
    bool CanSkipSplashWaiting = true;
    std::string NextScene;
    Color BackgroundColour = kBlack;
    std::string WhiteTexture;
    std::string PauseTexture;
    std::vector<std::string> CustomSplashScreenBackgrounds;
    std::vector<std::string> SplashScreenContents;
    std::vector<std::string> ClickThroughStory;
    // Drawn in the GUI pass in place of the pause picture.
    PauseMenuDelegate PauseMenu;
    LoadingLevelDelegate LoadingLevel;
    std::string PitchBlackTexture;
    std::string LoadingMessageTexture;
    // Black, over the whole screen; its alpha is the fade.
    Ref<Sprite> fadingTexture;

private:
    // Where the splash or story page stands.
    enum class PagePhase { FadingIn, Waiting, FadingOut, Done };

    void DoSplashScreens();
    const std::vector<std::string>& Pages() const { return presentingSS_ ? SplashScreenContents : ClickThroughStory; }
    void PutUpPage();
    void ShowContent(Sprite& image, const std::string& picture) const;
    void UpdatePages();
    bool IsWaitOver();
    void EndPages();
    void UpdatePause();
    // One frame's step; true once the fade has reached `alpha`.
    bool FadeUpTo(float alpha);
    bool FadeToClear();
    float FadeStep() const;
    void GuardTouches();

    static inline Ref<TransitionManager> instance_;

    Ref<TransitionActionDelegate> actionDelegate_;
    Ref<Sprite> ssBackground_;
    Ref<Sprite> ssLogo_;
    Ref<Sprite> pauseTexture_;
    PagePhase pagePhase_ = PagePhase::Done;
    std::size_t ssIndex_ = 0;
    float waitCounter_ = 0;
    bool presentingSS_ = false;
    bool showingStory_ = false;
    bool fadeOutScene_ = false;
    bool fadeInScene_ = false;
    bool touched_ = false;
    bool gamePaused_ = false;
};

}  // namespace sb
