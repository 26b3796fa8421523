#pragma once

#include <array>

#include "engine/core/date_time.h"
#include "ui/dialogs/dialog_handler.h"

// The small dialogs that offer gold.
namespace sb {

class InputField;
class Label;
class Sprite;

// An evening gift of a player's first days. Taking it plans the next.
class UILuckyGold final : public UIBaseDialogHandler {
public:
    void OnBeginShow(const std::any& parameter) override;
    void OnClick(GameObject& clicked) override;

    void DoBtnOk();
    static void RegisterNotify(DateTime time);
    static void Hide();

    Ref<Label> content;
};

// Pays once for a visit to the game's store page. It stops asking after that, or after the third refusal. The stars
// that the player picks are only shown.
class UIRating final : public UIBaseDialogHandler {
public:
    static constexpr int kStars = 5;

    void OnInit() override;
    void OnBeginShow(const std::any& parameter) override;
    void OnClick(GameObject& clicked) override;

    void SetStarStatus(int index, bool isOn);
    // Lights that many.
    void SetSelectStar(int count);
    static void ClickRate(bool isRate);
    static void Hide();

    // Holds "Star1" to "Star5".
    Ref<GameObject> starContainter;
    Ref<Label> coinValue;

    std::array<Ref<Sprite>, kStars> stars;
    int currentStar = kStars;
};

// The entry for a gift code, opened from the in-game menu. No service redeems one, so submitting does nothing.
class UIGiftCode final : public UIBaseDialogHandler {
public:
    void OnClick(GameObject& clicked) override;
    void OnSubmit() {}

    Ref<InputField> codeInput;
};

}  // namespace sb
