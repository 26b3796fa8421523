#pragma once

#include "ui/dialogs/dialog_handler.h"

// What the player sees of a quest: its panel on the HUD, and the dialog that a tap on the panel opens.
namespace sb {

class GunPriceTag;
class KyPlayerController;
class KyQuest;
class Label;
class Sprite;

// Has three looks: hidden, the running quest (its target, progress and time), and the award with its Collect button.
class KyQuestPanel final : public Component {
public:
    void Hide();
    // With no icon yet: one of the three calls below follows.
    void ShowContent();
    void ShowFish(int fishID);
    void ShowGun(int gunID);
    void ShowMultiplier(int multiplier);
    // Blank once overdue.
    void UpdateTime(float seconds);
    void UpdateMessage(std::string_view text);

    void ShowResult(int award);
    void HideResult() { resultContainer->SetActive(false); }
    // Cuts its fade short, which would otherwise bring it back over a panel that has moved on.
    void HideHint() { hint->SetActive(false); }

    void OnBtnCollect();
    void OnClick(GameObject& clicked) override;

    // The seat that is paid the award.
    Ref<KyPlayerController> controller;
    Ref<GameObject> contentContainer;
    Ref<Label> message;
    Ref<Label> time;
    Ref<Sprite> guns;
    Ref<GunPriceTag> gunPrice;
    Ref<Sprite> fishes;
    // Shown and hidden together with its parent.
    Ref<Sprite> multipliers;
    // Icons are scaled to fit this.
    Vec2 iconBox{64};
    Ref<GameObject> resultContainer;
    Ref<Label> coin;
    // Has a KyTextFadeOut.
    Ref<GameObject> hint;
};

// Fades the Collect button out, again and again, for as long as it shows.
class KyQuestCollectFlick final : public Component {
public:
    void OnEnable() override { StartRoutine(Blink()); }

    Ref<Label> label;
    Ref<Sprite> sprite;

private:
    Routine Blink();
};

// Keeps a label at the time that a quest has left.
class UIQuestRemainTime final : public Component {
public:
    void Setup(const KyQuest* shown);
    void Update() override;

    Ref<Label> time;
    Ref<const KyQuest> quest;
};

// A quest in full. The dialog's parameter is a Ref<KyQuest>.
class UIQuestDetail final : public UIBaseDialogHandler {
public:
    void OnBeginShow(const std::any& parameter) override;
    void OnClick(GameObject& clicked) override;

    // All but the countdown stays as it is at this moment.
    void ShowDetail();
    void SetIcon();

    Ref<Label> title;
    Ref<Label> status;
    Ref<Label> award;
    Ref<Label> description;
    Ref<Sprite> icon;
    Vec2 iconBox{128};
    Ref<GunPriceTag> gunPrice;
    Ref<UIQuestRemainTime> remainTime;
    Ref<const KyQuest> quest;
};

}  // namespace sb
