#pragma once

#include "engine/scene/pool.h"
#include "engine/ui/label.h"
#include "ui/dialogs/dialog_handler.h"

namespace sb {

// A notice that sets off bursts of sparkles on the table behind it.
class SparklingNotice : public UIBaseDialogHandler {
public:
    void OnInit() override;

protected:
    explicit SparklingNotice(const char* burstTemplate) : burstTemplate_(burstTemplate) {}

    // At a place in the effect pool's space.
    void Burst(Vec3 at) const;

private:
    const char* burstTemplate_;
    Ref<Pool> effectPool_;
    const Template* magicSpoofPrefab_ = nullptr;
};

struct UILevelUpParams {
    int level = 0;
    // The gold that the level brings.
    int coin = 0;
};

// Celebrates a new level for three seconds. Shown with a UILevelUpParams.
class UILevelUp final : public SparklingNotice {
public:
    UILevelUp() : SparklingNotice("Prefabs/Effect/id_eff_magic_spoof") {}

    void OnBeginShow(const std::any& parameter) override;
    void OnClick(GameObject& clicked) override;

    Ref<Label> level;
    Ref<Label> coin;

private:
    Routine Celebrate();
};

// Flashes up the gold of one rich shot. Shown with that gold as an int.
class UIScore final : public SparklingNotice {
public:
    UIScore() : SparklingNotice("Prefabs/Effect/id_eff_magic_spoof_yellow") {}

    void OnBeginShow(const std::any& parameter) override;

    Ref<Label> score;
};

// Announces an achievement until it is dismissed.
class UIAchievesHandler final : public UIBaseDialogHandler {
public:
    void OnClick(GameObject& clicked) override;
};

}  // namespace sb
