/*
 * Puts together the free gold pieces: the two timers for a HUD and the dialogs for the daily gift,
 * the lucky gold, the rating and the gift code. Each builder creates the visible parts and stores
 * references to them in a controller component, which does the work while the game runs.
 * AddGiftDialogs makes slots by short names, and RegisterGiftDialogs registers the templates under
 * paths ending in those names, so the two must be renamed together.
 */
#include "engine/resources.h"
#include "engine/ui/spin.h"
#include "meta/free_gold/daily_gift.h"
#include "meta/free_gold/gift_dialogs.h"
#include "meta/free_gold/gold_timers.h"
#include "scenes/common/gui.h"
#include "scenes/common/theme.h"
#include "scenes/rewards/rewards.h"

namespace sb {
namespace {

using namespace theme;

// The quest panel's collect button uses the same text id, so a new wording shows in both places.
constexpr int kCollectText = 23501;
constexpr int kFreeGoldText = 23510;
constexpr int kDailyTitle = 23511;
constexpr int kDailyRuleText = 23512;
constexpr int kDailyOfflineText = 23513;
// The day's index is added to this id: index 6, the seventh day, gives 23520. The next id is
// already the lucky gold's title, so there is no room for an eighth day.
constexpr int kFirstDayText = 23514;  // and the six after it
constexpr int kLuckyTitle = 23521;
constexpr int kRatingTitle = 23522;
constexpr int kRatingText = 23523;
constexpr int kRateNowText = 23524;
constexpr int kRateLaterText = 23525;
constexpr int kGiftCodeTitle = 23526;
constexpr int kGiftCodePrompt = 23527;
constexpr int kSubmitText = 23528;

constexpr Vec2 kHourlySize{136, 40};
constexpr Vec2 kActiveSize{124, 40};
constexpr Vec2 kDaySize{140, 216};
constexpr float kDayPitch = 150;

// The controller sits on the group and gets both the countdown label and the button. The click
// handler refers to that controller, which is on the button's own parent.
void AddHourlyGold(GameObject& parent, Vec2 at) {
    GameObject& root = Group(parent, "HourlyGold", at);
    auto& timer = root.Add<KyHourlyGoldController>();
    Picture(root, "Plate", "plate_pill", Vec2(0), kHourlySize);
    Icon(root, "Gift", "icon_gift", {-42, 1}, Vec2(26));
    timer.label = Caption(root, "Time", "", {.at = {14, 1}, .box = {82, 30}, .size = 21});

    // It covers the countdown, and grows upwards from it to be large enough for a finger.
    constexpr Vec2 kSize{kHourlySize.x + 4, 56};
    GameObject& button = TextButton(root, "HourlyGoldBtn", kFreeGoldText, {0, 6}, Candy::Green, kSize);
    timer.button = button.Get<Widget>();
    OnClick(button, [&timer] { timer.CollectGold(); });
}

void AddActiveGold(GameObject& parent, Vec2 at) {
    GameObject& root = Group(parent, "ActiveGold", at);
    // The amount and the clock are children of the plate, so whatever moves or hides the plate's
    // object takes them along. The seconds stand beside it under the group and stay independent.
    Sprite& plate = Picture(root, "Plate", "plate_pill", Vec2(0), kActiveSize);
    Caption(plate.Object(), "Amount", "+" + std::to_string(KyDefines::ACTIVE_GOLD_PER_MINUTE),
            {.at = {-29, 1}, .size = 21, .tone = Tone::Gold});
    Icon(plate.Object(), "Clock", "icon_clock", {7, 0}, Vec2(22));
    Label& seconds = Caption(root, "Seconds", "", {.at = {34, 1}, .size = 21});
    // The controller is added to the label's own object and is given the plate as its background.
    seconds.Object().Add<KyActiveGoldController>().bg = plate;
}

// The day counts from 0 and must stay below kDays, as it indexes the gold table. Names for objects
// and sprites count from 1, so index 0 makes "BtnDay1" and "gold_pack_1".
UIDailyGiftItem& AddDay(GameObject& group, int day) {
    // The middle day stands at x 0: with seven days this is 3, so the cells run from -450 to 450.
    // An even number of days would leave the row off centre.
    constexpr int kMiddleDay = UIDailyGift::kDays / 2;
    const Vec2 at{static_cast<float>(day - kMiddleDay) * kDayPitch, 8};
    GameObject& cell = PictureButton(group, "BtnDay" + std::to_string(day + 1), "card", at, kDaySize);
    GameObject& face = FaceOf(cell);
    auto& item = cell.Add<UIDailyGiftItem>();
    // It has the size and place of the cell's own card, so it covers the plain look when shown.
    item.dayLabelBg = Picture(face, "Today", "card_gold", Vec2(0), kDaySize);

    const bool isLast = day + 1 == UIDailyGift::kDays;
    Caption(face, "Day", kFirstDayText + day, {.at = {0, 78}, .box = {116, 32}, .size = 24});
    // The last day shows the gift box, so gold pack pictures are needed just for the days before
    // it.
    Icon(face, "Prize", isLast ? "gift_box" : "gold_pack_" + std::to_string(day + 1), {0, 8}, Vec2(108));
    Caption(face, "Gold", std::to_string(UIDailyGift::goldDaily[day]),
            {.at = {0, -70}, .size = 32, .tone = Tone::Gold});
    item.checker = Icon(face, "Checker", "check_badge", {34, -20}, Vec2(56));
    return item;
}

void BuildDailyGift(GameObject& root) {
    GameObject& content = DialogFrame(root, {1124, 400}, kDailyTitle);
    CloseButton(content, "BtnClose");
    auto& gift = root.Add<UIDailyGift>();
    gift.content = content;

    // The days, the spinner and the notice are siblings under the content, and the component gets
    // each by itself, so it can switch between them. The rule text is inside the group and goes
    // with the days.
    GameObject& group = Group(content, "Days", {0, 8});
    gift.group = group;
    for (int day = 0; day < UIDailyGift::kDays; ++day) gift.items[day] = AddDay(group, day);
    Caption(group, "Rule", kDailyRuleText, {.at = {0, -144}, .box = {1020, 36}, .size = 24, .tone = Tone::Soft});

    gift.objWaiting = Picture(content, "Waiting", "spinner").Object();
    gift.objWaiting->Add<Spin>(360.0f);
    gift.notice =
        Caption(content, "Notice", kDailyOfflineText, {.at = {0, -104}, .box = {900, 84}, .size = 28, .wraps = true});
    // As a child of the notice, the picture appears and disappears with it. Its offset of 140 puts
    // it at y 36 in the dialog.
    Icon(gift.notice->Object(), "Gift", "gift_box", {0, 140}, Vec2(160));
}

void BuildLuckyGold(GameObject& root) {
    GameObject& content = DialogFrame(root, {600, 500}, kLuckyTitle);
    constexpr Vec2 kChestPlace{0, 76};
    Sprite& rays = Picture(content, "Rays", "rays", kChestPlace, Vec2(270));
    rays.color = Color::Hex(0xffe27a, 0.7f);
    rays.Object().Add<Spin>(20.0f);
    Picture(content, "Chest", "lucky_chest", kChestPlace);
    // Here the content is the message label, not the dialog's frame as in the daily gift.
    root.Add<UILuckyGold>().content =
        Caption(content, "Message", "", {.at = {0, -78}, .box = {380, 84}, .size = 28, .wraps = true});
    TextButton(content, "BtnOk", kCollectText, {0, -176}, Candy::Green, {240, 68});
}

void BuildRating(GameObject& root) {
    GameObject& content = DialogFrame(root, {660, 460}, kRatingTitle);
    auto& rating = root.Add<UIRating>();
    Caption(content, "Message", kRatingText, {.at = {0, 122}, .box = {570, 80}, .size = 27, .wraps = true});

    Icon(content, "Coin", "icon_coin", {-66, 44}, Vec2(56));
    // Aligned left, the number grows to the right from x -28. The coin ends at -38, so a long
    // value cannot run into it.
    rating.coinValue = Caption(content, "CoinValue", "",
                               {.at = {-28, 45}, .size = 48, .tone = Tone::Gold, .align = Label::Align::Left});

    rating.starContainter = Picture(content, "Well", "panel_inset", {0, -50}, {440, 92}).Object();
    for (int star = 1; star <= UIRating::kStars; ++star) {
        // The 3 is the middle of five stars: star 1 is placed at -160 and star 5 at 160. Another
        // count needs another middle.
        const Vec2 at{static_cast<float>(star - 3) * 80, 0};
        PictureButton(*rating.starContainter, "Star" + std::to_string(star), "star_rate", at);
    }
    TextButton(content, "RateNow", kRateNowText, {-134, -158}, Candy::Green, {248, 64});
    TextButton(content, "RateLater", kRateLaterText, {134, -158}, Candy::Blue, {248, 64});
}

void BuildGiftCode(GameObject& root) {
    GameObject& content = DialogFrame(root, {600, 400}, kGiftCodeTitle);
    CloseButton(content, "BtnClose");
    auto& giftCode = root.Add<UIGiftCode>();
    Icon(content, "Gift", "gift_box", {0, 80}, Vec2(120));
    giftCode.codeInput = TextField(content, "CodeInput", kGiftCodePrompt, {0, -30}, 460);
    // Submitting from the text field itself ends in the component's OnSubmit.
    giftCode.codeInput->submitted.Connect(giftCode, [&giftCode] { giftCode.OnSubmit(); });
    TextButton(content, "Submit", kSubmitText, {0, -124}, Candy::Green);
}

}  // namespace

void AddGoldTimers(GameObject& parent, Vec2 at) {
    AddHourlyGold(parent, at);
    // Half of both widths plus 6 is 136, which leaves 6 between the plates. The hourly button is 2
    // wider on that side, so 4 remain beside it.
    AddActiveGold(parent, at + Vec2((kHourlySize.x + kActiveSize.x) / 2 + 6, 0));
}

void AddGiftDialogs(GuiManager& gui) {
    // The lucky gold may fall due together with the daily gift, and is then answered first.
    gui.guiDailyGift = AddDialog(gui, "UIDailyGift", {.layer = 5});
    gui.guiLuckyGold = AddDialog(gui, "UILuckyGold", {.layer = 6});
    gui.guiRating = AddDialog(gui, "UIRating", {.layer = 7});
}

void RegisterGiftDialogs(Resources& resources) {
    resources.RegisterTemplate("Prefabs/GUI/UIDailyGift", BuildDailyGift);
    resources.RegisterTemplate("Prefabs/GUI/UILuckyGold", BuildLuckyGold);
    resources.RegisterTemplate("Prefabs/GUI/UIRating", BuildRating);
    resources.RegisterTemplate("Prefabs/GUI/UIGiftCode", BuildGiftCode);
}

}  // namespace sb
