#pragma once

#include <chrono>

#include "engine/scene/game_object.h"
#include "framework/constants.h"

// The two HUD timers that keep a poor player in the game.
namespace sb {

class Label;
class Sprite;
class Tween;
class Widget;

// While the player has little gold, counts a minute down and pays a little more. It hides when there is enough.
class KyActiveGoldController final : public Component {
public:
    void Start() override;
    void Update() override;

    // The seconds alone: a full minute reads "00".
    void UpdateText();

    // Its own object's when none is set.
    Ref<Label> label;
    // Whatever is under it shows and hides with it.
    Ref<Sprite> bg;

    std::chrono::seconds remainTime{0};

private:
    void SetShown(bool shown);

    float sumTime_ = 0;
};

// Two hours after it was last used, offers a button that tops the player's gold up. The wait is read from the calendar
// clock when the HUD starts, and counted in frames from then on.
class KyHourlyGoldController final : public Component {
public:
    using TimeSpan = std::chrono::duration<double>;

    static constexpr TimeSpan oneSecond{1};
    static constexpr TimeSpan totalTime{KyDefines::REGENHOURLYINSECOND};

    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override { OnApplicationPause(true); }

    // The button's click. The wait starts over even for a player who needs no gold.
    void CollectGold();
    void UpdateText();
    void FlickBtn();
    // For the moment when the wait ends.
    void RegisterNotification() const;

    Ref<Label> label;
    // Shown, hidden and pulsed with all that is under it.
    Ref<Widget> button;

    TimeSpan elapsedTime{0};
    // As the label last showed it.
    TimeSpan remainTime{0};
    bool isFlicking = false;

private:
    struct Pulse {
        Vec3 scale;
        float seconds;
        int loops;
    };
    static constexpr Pulse btnAddGoldTweenParam{.scale = {1.1f, 1.1f, 1}, .seconds = 0.5f, .loops = 6};

    bool IsReady() const { return elapsedTime >= totalTime; }
    void EndPulse();

    float sumTime_ = 0;
    Ref<Tween> tween_;
};

}  // namespace sb
