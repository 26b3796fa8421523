#pragma once

#include <array>

#include "engine/core/date_time.h"
#include "ui/dialogs/dialog_handler.h"

namespace sb {

class Label;
class Sprite;

// One day's cell of the daily gift.
class UIDailyGiftItem final : public Component {
public:
    void SetCollected(bool collected);
    void SetCurrent(bool current);
    // A day still to come is dimmed, and takes no taps.
    void Enable(bool enabled);

    // Marks the present day.
    Ref<Sprite> dayLabelBg;
    Ref<Sprite> checker;
};

// A week of growing gifts, one a day, and then the same week again. The next is due at noon of the day after the last
// was taken, and waits however long the player stays away. Without a network the dialog shows only a notice.
class UIDailyGift final : public UIBaseDialogHandler {
public:
    static constexpr int kDays = 7;
    static constexpr std::array<int, kDays> goldDaily{200, 300, 400, 500, 600, 700, 800};

    void OnInit() override;
    void OnBeginShow(const std::any& parameter) override;
    void OnApplicationPause(bool paused) override;
    void OnClick(GameObject& clicked) override;

    void Refresh();
    void CalculateIsNextDay() const;
    // Pays the gift that is due, whichever day is named.
    void GetGold(int day);

    Ref<GameObject> content;
    // The cells.
    Ref<GameObject> group;
    Ref<GameObject> objWaiting;
    Ref<Label> notice;
    std::array<Ref<UIDailyGiftItem>, kDays> items;

    std::vector<Ref<Panel>> panels;
    // When the cells were last refreshed.
    DateTime now;
};

}  // namespace sb
