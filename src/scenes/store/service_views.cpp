// What the stand-ins for the purchase and ads services show. Each says plainly what it is.

#include <fmt/core.h>

#include "data/config_manager.h"
#include "engine/devices/display.h"
#include "engine/resources.h"
#include "engine/tween/tween.h"
#include "meta/store/iap.h"
#include "scenes/common/gui.h"
#include "scenes/common/stage.h"
#include "scenes/common/theme.h"
#include "scenes/store/store.h"

namespace sb {
namespace {

using theme::Candy;
using theme::Tone;

// Names without a value count on from the one before: kBuy is 23102 and kWatchToTheEnd is 23203. A
// new name in the middle would shift those after it onto other texts.
enum Words : int {
    kCancel = 2002,
    kTestStore = 23100,
    kNothingCharged,
    kBuy,
    kGoldAndBonus,
    kSampleAd = 23200,
    kSkip,
    kClipSlogan,
    kWatchToTheEnd,
};

// The banner lies under the dialogs; a sheet or a clip lies over the message box.
constexpr int kBannerDepth = 20;
constexpr int kOverlayDepth = 200;

// The text is an id, the icon a sprite name. The banner unpacks them by position, so the order of
// the fields matters.
struct Tip {
    int text;
    std::string_view icon;
};

constexpr Tip kTips[] = {
    {23210, "icon_coin"}, {23211, "icon_lightning"}, {23212, "icon_powerup"},
    {23213, "icon_nuke"}, {23214, "icon_quest"},     {23215, "icon_gift"},
};

// A creature that crosses the clip from right to left.
struct Swimmer {
    // The distance is covered in the whole length of the film, so it sets the speed too.
    std::string_view sprite;
    Vec2 from;
    float distance;
};

// The three clownfish share the distance 520, or 104 units a second in a film of 5 seconds, and so
// keep their formation.
constexpr Swimmer kSwimmers[] = {
    {"fish_turtle", {-260, 220}, 330}, {"fish_angel", {620, 150}, 330},  {"fish_golden_turtle", {520, -130}, 420},
    {"fish_clown", {-160, -140}, 520}, {"fish_clown", {-80, -175}, 520}, {"fish_clown", {-70, -112}, 520},
    {"fish_shark", {1000, -170}, 560},
};

// Adds one offer for each product that has a shop record. They lie in the same place, which is why
// each starts hidden, and each is named after its product id so that the right one can be found.
void AddOffers(GameObject& products) {
    for (std::size_t i = 0; i < KyIAP::productIdentifiers.size(); ++i) {
        const ConfigShopRecord* pack = ConfigManager::configShop->GetShop(std::string(KyIAP::productIdentifiers[i]));
        // A product without a record is passed over. The picture goes by the product's index, so
        // the others still get their own.
        if (!pack) continue;
        GameObject& offer = theme::Group(products, pack->prodId);
        theme::Icon(offer, "Picture", PackSprite(i), {-170, 0}, Vec2(120));
        // Gold of 100 with a bonus of 20 would read "100 + 20".
        theme::Caption(offer, "Gold", fmt::format("{} + {}", pack->gold, pack->bonus),
                       {.at = {70, 18}, .box = {320, 52}, .size = 40, .tone = Tone::Gold});
        theme::Caption(offer, "Unit", kGoldAndBonus,
                       {.at = {70, -26}, .box = {320, 32}, .size = 22, .tone = Tone::Soft});
        offer.SetActive(false);
    }
}

void BuildSandboxSheet(GameObject& root) {
    // These views stand on their own and do not use a slot of the GUI manager, so each makes its
    // root a UI root first.
    MakeUiRoot(root);
    AddBackdrop(root);

    GameObject& sheet = theme::DialogFrame(root, {620, 440}, kTestStore);
    // The inset panel is the parent of the offers, so they are centred in it and not in the sheet.
    AddOffers(theme::Picture(sheet, "Products", "panel_inset", {0, 78}, {540, 148}).Object());
    theme::Caption(sheet, "Notice", kNothingCharged, {.at = {0, -52}, .box = {540, 84}, .wraps = true});
    theme::TextButton(sheet, "BtnBuy", kBuy, {-115, -148}, Candy::Green, {210, 64});
    theme::TextButton(sheet, "BtnCancel", kCancel, {115, -148}, Candy::Blue, {210, 64});
    theme::SetDepth(root, kOverlayDepth);
}

void BuildHouseBanner(GameObject& root) {
    MakeUiRoot(root);
    Sprite& plate = theme::Picture(root, "Strip", "plate", Vec2(0), {600, 52});
    GameObject& strip = plate.Object();
    // On one line in either language, at a size that can be read.
    theme::Caption(strip, "Mark", kSampleAd, {.at = {230, 0}, .box = {108, 30}, .size = 15, .tone = Tone::Soft});
    // The tips are stacked in one spot under this group, so they are meant to be seen one at a
    // time.
    GameObject& tips = theme::Group(strip, "Tips");
    for (const auto& [text, icon] : kTips) {
        GameObject& tip = theme::Group(tips, "Tip");
        theme::Icon(tip, "Icon", icon, {-270, 0}, Vec2(34));
        // Text aligned left starts at its place: it runs from x -246 to 168, and the mark at the
        // right begins at 176.
        theme::Caption(tip, "Text", text, {.at = {-246, 0}, .box = {414, 36}, .size = 18, .align = Label::Align::Left});
    }
    theme::SetDepth(root, kBannerDepth);
}

void AddClipFilm(GameObject& root) {
    constexpr float kFilmSeconds = 5;
    // The sea fills the screen and is touchable, so taps on the film land on it and not on what
    // lies beneath.
    theme::MakeTouchable(theme::Picture(root, "Sea", "sea_menu", Vec2(0), kScreenSize));
    for (const auto& [sprite, from, distance] : kSwimmers) {
        Sprite& fish = theme::Picture(root, "Swimmer", sprite, from);
        fish.Play("swim");
        // Linear movement over the full film keeps the creatures swimming evenly until the end,
        // with no slowing down.
        Tween::MoveTo(fish, fish.Object(), {from.x - distance, from.y, 0}, kFilmSeconds).Eased(Ease::Linear);
    }
    Sprite& title = theme::Picture(root, "Logo", "title", {0, 110});
    title.Object().SetLocalScale(Vec3(0.6f));
    // The logo grows from 0.6 to full size, and OutBack carries it slightly past that before it
    // settles.
    Tween::ScaleTo(title, title.Object(), Vec3(1), 0.6f).Eased(Ease::OutBack);
    theme::Caption(root, "Slogan", kClipSlogan, {.at = {0, -44}, .box = {1000, 56}, .size = 40, .tone = Tone::Gold});
}

void BuildHouseClip(GameObject& root) {
    MakeUiRoot(root);
    // The film comes first, as the background to the controls added after it.
    AddClipFilm(root);

    GameObject& mark = theme::Picture(root, "Mark", "plate_pill", {-490, 312}, {260, 56}).Object();
    theme::Caption(mark, "Text", kSampleAd, {.box = {216, 36}, .size = 24});
    theme::TextButton(root, "BtnSkip", kSkip, {540, 240}, Candy::Blue, {160, 60});
    GameObject& clock = theme::Picture(root, "Clock", "plate_pill", {540, 312}, {160, 56}).Object();
    theme::Icon(clock, "Icon", "icon_clock", {-24, 0}, Vec2(30));
    theme::Caption(clock, "Countdown", "", {.at = {20, 0}, .size = 30});

    theme::Caption(root, "Hint", kWatchToTheEnd, {.at = {0, -272}, .box = {900, 36}});
    Sprite& bar = theme::ProgressBar(root, "Progress", {0, -314}, 700, "bar_fill_gold");
    // The returned sprite is the bar's moving part. The slider goes on its parent and is given
    // that sprite to drive.
    bar.Object().Parent()->Add<Slider>(bar);
    theme::SetDepth(root, kOverlayDepth);
}

}  // namespace

void RegisterServiceViews(Resources& resources) {
    resources.RegisterTemplate("Prefabs/Services/SandboxSheet", BuildSandboxSheet);
    resources.RegisterTemplate("Prefabs/Services/HouseBanner", BuildHouseBanner);
    resources.RegisterTemplate("Prefabs/Services/HouseClip", BuildHouseClip);
}

}  // namespace sb
