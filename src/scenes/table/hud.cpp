/*
 * Builds the panels of a table's HUD for gold, gun, special weapons and level. Each of the four
 * panel functions makes a group, puts the panel's component on it, links component and seat in
 * both directions, and then stores the pictures, buttons and labels it adds in the component's
 * fields. The style structs decide which parts are built. Fields of parts that a style leaves out
 * stay unset, so code that uses a panel has to allow for that.
 */
#include "scenes/table/hud.h"

#include "engine/physics/collider.h"
#include "scenes/common/theme.h"
#include "scenes/table/table.h"

namespace sb {
namespace {

using theme::Candy;
using theme::Tone;

constexpr int kOutOfCoinText = 21001;

constexpr float kPlateHeight = 56;
constexpr float kCoinSize = 64;
// The meter's ring is sunk in the screen's edge; this much of it shows on either side of its top.
constexpr float kMeterHalfSweep = 124;

// A shared notice is as wide as the gold panel's plate, and its component is given only the text.
// The other has a fixed size of 310 by 56 and hands over its plate as well. The text is half as
// high as the plate: 22 or 28.
void AddOutOfCoinNotice(KyGoldHudPanel& panel, const GoldPanelStyle& style) {
    GameObject& notice = theme::Group(panel.Object(), "OutOfCoin", style.noticeAt);
    const bool isShared = style.action == GoldPanelStyle::Action::ShareCoin;
    const Vec2 size = isShared ? Vec2(style.width - 12, 44) : Vec2(310, kPlateHeight);
    Sprite& plate = theme::Picture(notice, "Plate", "plate_pill", Vec2(0), size);
    Label& text = theme::Caption(notice, "Label", kOutOfCoinText,
                                 {.at = {0, 1}, .box = size - Vec2(40, 10), .size = size.y / 2, .tone = Tone::Gold});
    if (isShared) {
        notice.Add<KyMultiOutOfCoinFlick>().label = text;
    } else {
        auto& flick = notice.Add<KyOutOfCoinFlick>();
        flick.sprite = plate;
        flick.label = text;
    }
    panel.outOfCoin = notice;
}

void AddDeck(KyGunHudPanel& panel, const GunPanelStyle& style) {
    // The meter's ring and the gun's base are both centred here, so the meter curves round the
    // gun.
    const Vec2 pivot{0, kGunInset};
    GameObject& deck = theme::Group(panel.Object(), "Deck");
    deck.SetLayer(GlobalLayers::GunUIObjects);
    theme::Picture(deck, "Plate", "gun_deck", {0, 32}, {style.deckWidth, 64});
    if (style.hasPowerMeter) {
        theme::Picture(deck, "MeterTrack", "power_arc_track", pivot);
        Sprite& meter = theme::Picture(deck, "Meter", "power_arc", pivot);
        meter.fill = Sprite::Fill::Radial;
        meter.fillStart = -kMeterHalfSweep;
        meter.fillAmount = 0;
        panel.progressBar = meter;
        // The fill is a share of the full circle, but only the arc from 124 degrees before the top
        // to 124 after it can be seen. A full meter is therefore 248 / 360, about 0.69, and not 1.
        panel.progressBarMax = 2 * kMeterHalfSweep / 360;
    }
    theme::Picture(deck, "Base", "gun_base", pivot);
}

// Returns the button, which is hidden whole while its weapon is not to be had.
GameObject& AddWeaponButton(GameObject& panel, const std::string& name, std::string_view icon, Vec2 at, Candy candy,
                            float size) {
    // The socket and its pale outline hang on the panel and not on the button, so they stay to
    // mark the place while the button is hidden.
    Sprite& socket = theme::Picture(panel, name + "Socket", "plate_pill", at, Vec2(kPlateHeight));
    // Scaling the plate keeps it round and takes the outline along. For a button of 100 the factor
    // is 1.5, which makes the plate 84 wide and the outline 54.
    socket.Object().SetLocalScale(Vec3(size * 0.84f / kPlateHeight));
    theme::Icon(socket.Object(), "Outline", icon, Vec2(0), Vec2(36)).color = Color::Hex(0xc4dcf4, 0.55f);
    GameObject& button = theme::RoundButton(panel, name, icon, at, candy, size);
    // This relies on RoundButton giving its face a child named "Icon"; the result of the search is
    // used unchecked.
    theme::FaceOf(button).FindChild("Icon")->Get<Sprite>()->FitInto(Vec2(size * 0.72f));
    return button;
}

// The counter hangs on the button's face, so it is hidden along with the button. Its place grows
// with the size: (48, -36) for a button of 100.
Label& AddCounter(GameObject& button, float size) {
    return theme::Caption(theme::FaceOf(button), "Counter", "",
                          {.at = Vec2(0.48f, -0.36f) * size, .box = {size, 32}, .align = Label::Align::Right});
}

}  // namespace

// The seat may be null. The panel then has no controller, and no seat points back to it.
KyGoldHudPanel& AddGoldPanel(GameObject& parent, KyPlayerController* seat, const GoldPanelStyle& style) {
    using Action = GoldPanelStyle::Action;
    GameObject& root = theme::Group(parent, "GoldPanel", style.at);
    auto& panel = root.Add<KyGoldHudPanel>();
    panel.controller = seat;
    if (seat) seat->goldHudPanel = panel;

    // The coin sits at the left end and the button, if there is one, mirrors it on the right: a
    // width of 300 puts them at -118 and 118.
    const Vec2 coinAt{(kCoinSize - style.width) / 2, 0};
    Sprite& plate = theme::Picture(root, "Bg", "plate_pill", Vec2(0), {style.width - 12, kPlateHeight});
    if (style.action == Action::AddGold) theme::MakeTouchable(plate);
    panel.coinAnchor = theme::Icon(root, "Coin", "icon_coin", coinAt, Vec2(kCoinSize)).Object();
    panel.coinOver = theme::Icon(root, "CoinOver", "icon_coin", coinAt, Vec2(kCoinSize));
    panel.coinWidth = panel.coinHeight = 1.1f;
    // The button has to be made before the label is measured, because the label's right edge
    // depends on whether btnAddGold is set.
    if (style.action == Action::AddGold) {
        panel.btnAddGold = theme::RoundButton(root, "AddGoldBtn", "icon_plus", -coinAt, Candy::Green);
    } else if (style.action == Action::ShareCoin) {
        panel.btnAddGold = theme::RoundButton(root, "ShareCoinBtn", "icon_share", -coinAt, Candy::Green);
    }

    // For a width of 300 the amount has room from -82 to 82 beside a button, or up to 124 without
    // one.
    const float left = kCoinSize + 4 - style.width / 2;
    const float right = style.width / 2 - (panel.btnAddGold ? kCoinSize + 4 : 26);
    panel.goldLabel = theme::Caption(
        root, "GoldLabel", "", {.at = {right, 1}, .box = {right - left, 40}, .size = 30, .align = Label::Align::Right});
    if (style.showsName) {
        panel.playerName =
            theme::Caption(root, "PlayerName", "", {.at = {0, 46}, .box = {style.width - 20, 30}, .size = 22});
    }
    AddOutOfCoinNotice(panel, style);
    return panel;
}

// The tag is built hidden and without a seat. AddGunPanel fills in the seat; any other caller has
// to do so itself.
GunPriceTag& AddGunPriceTag(GameObject& parent, Vec2 at) {
    GameObject& root = theme::Group(parent, "PriceTag", at);
    auto& tag = root.Add<GunPriceTag>();
    // Scaled, not resized, which keeps its ends round.
    theme::Picture(root, "Plate", "plate_pill", Vec2(0), {120, kPlateHeight}).Object().SetLocalScale(Vec3(0.5f));
    tag.currency = theme::Icon(root, "Currency", "icon_coin", {-16, 0}, Vec2(20));
    tag.price = theme::Caption(root, "Price", "", {.at = {9, 1}, .box = {28, 26}, .size = 20});
    root.SetActive(false);
    return tag;
}

KyGunHudPanel& AddGunPanel(GameObject& console, KyPlayerController& seat, const GunPanelStyle& style) {
    GameObject& root = theme::Group(console, "GunPanel");
    auto& panel = root.Add<KyGunHudPanel>();
    panel.controller = seat;
    seat.gunHudPanel = panel;
    AddDeck(panel, style);
    // Without buttons the panel is just the deck, and priceTag, bet and betLabel stay unset.
    if (!style.hasButtons) return panel;

    panel.priceTag = AddGunPriceTag(root, {0, 15});
    panel.priceTag->seat = seat;
    // Unlike the bet button, these two are not stored in the panel, so only their names tell them
    // apart.
    theme::RoundButton(root, "DecBtn", "icon_minus", {-114, 33});
    theme::RoundButton(root, "IncBtn", "icon_plus", {114, 33});
    panel.bet = theme::PictureButton(root, "BetBtn", "gun_multiplier", style.betAt);
    panel.betLabel =
        theme::Caption(theme::FaceOf(*panel.bet), "BetLabel", "", {.at = {-6, 1}, .box = {68, 36}, .tone = Tone::Gold});
    return panel;
}

KySkillPanel& AddSkillPanel(GameObject& parent, KyPlayerController& seat, const SkillPanelStyle& style) {
    GameObject& root = theme::Group(parent, "SkillPanel");
    auto& panel = root.Add<KySkillPanel>();
    panel.controller = seat;
    seat.skillPanel = panel;
    const float size = style.buttonSize;
    panel.powerup = AddWeaponButton(root, "Powerup", "icon_powerup", style.powerupAt, Candy::Gold, size);
    panel.lightning = AddWeaponButton(root, "Lightning", "icon_lightning", style.lightningAt, Candy::Blue, size);
    panel.nuke = AddWeaponButton(root, "Nuke", "icon_nuke", style.nukeAt, Candy::Red, size);
    // Powerup gets no counter; the panel has counter fields filled for lightning and nuke alone.
    panel.lightningCounter = AddCounter(*panel.lightning, size);
    panel.nukeCounter = AddCounter(*panel.nuke, size);
    return panel;
}

// The seat is taken by reference, so this panel, unlike the gold panel, cannot be built without
// one.
KyPlayerHudPanel& AddLevelPanel(GameObject& parent, KyPlayerController& seat, Vec2 at) {
    GameObject& root = theme::Group(parent, "LevelPanel", at);
    auto& panel = root.Add<KyPlayerHudPanel>();
    panel.controller = seat;
    seat.playerHudPanel = panel;
    panel.progressBar = theme::ProgressBar(root, "XpBar", {120, 0}, 196);
    theme::Picture(root, "Badge", "level_badge", Vec2(0), Vec2(72));
    panel.levelLabel = theme::Caption(root, "LevelLabel", "", {.at = {0, 1}, .box = {44, 40}, .size = 30});
    return panel;
}

}  // namespace sb
