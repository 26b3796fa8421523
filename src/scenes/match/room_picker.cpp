/*
 * Builds the dialog in which the player picks an online room, as two tabs of cards: one for bets
 * in coins, one for diamonds. Each card is a button with the room's name, picture and price, plus
 * a cover with a lock that the picker component can show or hide. The component's cover arrays
 * decide how many cards a tab gets. A card's position in its tab gives its room type, and from
 * that come its name and price.
 */
#include "scenes/match/room_picker.h"

#include "engine/resources.h"
#include "engine/ui/spin.h"
#include "net/online/room_picker.h"
#include "scenes/common/theme.h"
#include "ui/hud/gold_hud_panel.h"

namespace sb {
namespace {

using theme::Tone;

constexpr int kTitleText = 24000;
constexpr int kBetRuleText = 24001;
constexpr int kDiamondRuleText = 24002;
// The names of the rooms follow it, by room type.
constexpr int kRoomNames = 24010;

constexpr Vec2 kFrameSize{860, 630};
constexpr Vec2 kBetCard{248, 208};
constexpr Vec2 kDiamondCard{248, 340};
// Leaves 14 between columns and 12 between rows of bet cards. The diamond cards stand in a single
// row and use only the x.
constexpr Vec2 kCardPitch{262, 220};
constexpr float kCardsY = -18;
constexpr int kColumns = 3;
constexpr Color kCoverColor = Color::Hex(0x2a3340, 0.55f);

// The button "Pack" + `index` with the room's name and price. Returns its face, for the room's picture.
GameObject& AddRoom(GameObject& tab, int index, int roomType, Vec2 at, Vec2 size, std::string_view currency) {
    // Indices in the names start at 1, so the first card is "Pack1". Both tabs use the same names,
    // each under its own parent.
    GameObject& face = theme::FaceOf(theme::PictureButton(tab, "Pack" + std::to_string(index), "card", at, size));
    theme::Caption(face, "Name", kRoomNames + roomType,
                   {.at = {0, size.y / 2 - 30}, .box = {size.x - 32, 34}, .size = 24});
    GameObject& price = theme::Picture(face, "Price", "plate_pill", {0, 40 - size.y / 2}, {188, 50}).Object();
    theme::Icon(price, "Currency", currency, {-68, 0}, Vec2(38));
    // The bet is read without a test, so `roomType` has to be one that has a bet.
    theme::Caption(price, "Amount", FormatGold(*BetOfRoomType(roomType)),
                   {.at = {16, 1}, .box = {120, 36}, .size = 28, .tone = Tone::Gold});
    return face;
}

GameObject& AddCover(GameObject& face, Vec2 size) {
    Sprite& cover = theme::Picture(face, "Cover", "card", Vec2(0), size);
    cover.color = kCoverColor;
    // Measured from the top right corner, so the lock keeps its place there on both card sizes:
    // (86, 12) on a bet card, (86, 78) on a diamond card.
    theme::Icon(cover.Object(), "Lock", "icon_lock", size / 2.0f - Vec2(38, 92), Vec2(40));
    return cover.Object();
}

GameObject& AddTab(GameObject& content, std::string name, int ruleText) {
    GameObject& tab = theme::Group(content, std::move(name));
    theme::Caption(tab, "Rule", ruleText, {.at = {0, -264}, .box = {780, 32}, .size = 21, .tone = Tone::Soft});
    return tab;
}

void AddBetRooms(UIOnlinePlay& picker, GameObject& content) {
    picker.tabPlayBet = AddTab(content, "TabBet", kBetRuleText);
    // Lengthening the array adds cards, and each one needs a room type, a name and a "gold_pack_"
    // sprite that continue the sequence.
    for (int i = 0; i < std::ssize(picker.disableBG); ++i) {
        const int row = i / kColumns;
        // Columns run from -1 to 1 and rows from 0.5 down, which centres two rows around kCardsY.
        // Card 0 lands at (-262, 92) and card 5 at (262, -128). A third row would be at y = -348,
        // too low for a frame 630 high.
        const Vec2 at = Vec2(i % kColumns - 1, 0.5f - static_cast<float>(row)) * kCardPitch + Vec2(0, kCardsY);
        const int type = static_cast<int>(SocketJoinRoomType::roomTypeBet1) + i;
        GameObject& face = AddRoom(*picker.tabPlayBet, i + 1, type, at, kBetCard, "icon_coin");
        theme::Icon(face, "Treasure", "gold_pack_" + std::to_string(i + 1), {0, 9}, Vec2(98));
        picker.disableBG[i] = AddCover(face, kBetCard);
    }
}

void AddDiamondRooms(UIOnlinePlay& picker, GameObject& content) {
    picker.tabPlayDiamond = AddTab(content, "TabDiamond", kDiamondRuleText);
    for (int i = 0; i < std::ssize(picker.disableBGDiamond); ++i) {
        // Subtracting 1 centres a row of three: x = -262, 0 and 262.
        const Vec2 at{static_cast<float>(i - 1) * kCardPitch.x, kCardsY};
        const int type = static_cast<int>(SocketJoinRoomType::roomTypeDiamondStart) + i;
        GameObject& face = AddRoom(*picker.tabPlayDiamond, i + 1, type, at, kDiamondCard, "icon_diamond");
        theme::Picture(face, "Glow", "glow", {0, 14}, Vec2(220)).color = Color::Hex(0x8fe6ff, 0.5f);
        // One more gem for each step up.
        for (int gem = 0; gem <= i; ++gem) {
            // Steps from the middle of the group, so the gems form a low arch. For i = 2 the
            // offsets are -1, 0 and 1, giving (-62, -2), (0, 24) and (62, -2); for i = 1 both gems
            // sit at y = 11, 31 to either side.
            const float offset = static_cast<float>(gem) - static_cast<float>(i) / 2;
            theme::Icon(face, "Gem", "icon_diamond", {offset * 62, 24 - std::abs(offset) * 26}, Vec2(84));
        }
        picker.disableBGDiamond[i] = AddCover(face, kDiamondCard);
    }
}

void BuildRoomPicker(GameObject& root) {
    GameObject& content = theme::DialogFrame(root, kFrameSize, kTitleText);
    auto& picker = root.Add<UIOnlinePlay>();
    picker.labelMessage = theme::Caption(content, "Status", "", {.at = {0, 228}, .box = {760, 40}});
    AddBetRooms(picker, content);
    AddDiamondRooms(picker, content);

    // Belongs to the frame's content and not to a tab, so hiding either tab leaves it alone.
    picker.waitingObject = theme::Group(content, "Waiting");
    theme::Picture(*picker.waitingObject, "Shade", "round_grey", {0, 11}, Vec2(104)).color =
        Color::Hex(0x143a66, 0.92f);
    theme::Picture(*picker.waitingObject, "Spinner", "spinner", {0, 12}, Vec2(72)).Object().Add<Spin>(300);
    theme::CloseButton(content, "BtnClose");
}

}  // namespace

void RegisterRoomPicker(Resources& resources) {
    resources.RegisterTemplate("Prefabs/GUI/UIOnlinePlay", BuildRoomPicker);
}

}  // namespace sb
