/*
 * Lays out the quest panel on the HUD and the dialog with a quest's details. The panel has a view
 * of the running quest, a result with a collect button, and a hint below; the last two start
 * hidden, and KyQuestPanel receives references to them all. AddQuests links the panel and the seat
 * in both directions, and the dialog is built from its own registered template. The builders set
 * layout and fixed texts, leaving the changing figures to the components.
 */
#include "engine/resources.h"
#include "gameplay/effects/text_fade_out.h"
#include "gameplay/seat/player_controller.h"
#include "meta/quests/quest_panel.h"
#include "meta/quests/quest_system.h"
#include "scenes/common/gui.h"
#include "scenes/common/theme.h"
#include "scenes/rewards/rewards.h"
#include "scenes/table/hud.h"

namespace sb {
namespace {

using namespace theme;

constexpr int kHintText = 23500;
constexpr int kCollectText = 23501;
constexpr int kProgressText = 23502;
constexpr int kTimeLeftText = 23503;
constexpr int kRewardText = 23504;

// The middle of the panel's right edge: each of its looks is as wide as it needs, leftwards from there.
constexpr Vec2 kPanelPlace{546, 314};
constexpr Vec2 kContentSize{212, 68};
constexpr Vec2 kResultSize{272, 76};
constexpr Vec2 kHintSize{kContentSize.x, 40};

void AddContent(KyQuestPanel& panel) {
    // Half the width to the left puts the right edge on the panel's origin: this look spans x -212
    // to 0, and the wider result -272 to 0.
    GameObject& button = BareButton(panel.Object(), "Content", {-kContentSize.x / 2, 0}, kContentSize);
    GameObject& face = FaceOf(button);
    panel.contentContainer = button;
    Picture(face, "Plate", "plate", Vec2(0), kContentSize);

    constexpr Vec2 kIconPlace{-56, 0};
    // The fish, the multiplier and the gun share nearly one spot, as alternatives for the same
    // icon; this is the room they have.
    panel.iconBox = {80, 54};
    panel.fishes = Picture(face, "Fish", "", kIconPlace);
    panel.multipliers = Picture(Group(face, "Bet", kIconPlace), "Multiplier", "");
    // Guns are tall, and so lie on their side.
    panel.guns = Picture(face, "Gun", "", kIconPlace + Vec2(5, 8));
    panel.guns->Object().SetLocalEulerAngles({0, 0, -70}).SetLocalScale({1.8f, 1.8f, 1});
    // The tag gets its seat later, in AddQuests, which therefore has to call this function first.
    panel.gunPrice = AddGunPriceTag(face, kIconPlace + Vec2(4, -25));

    panel.message = Caption(face, "Status", "", {.at = {40, 13}, .box = {108, 32}, .size = 25});
    panel.time = Caption(face, "Time", "", {.at = {40, -14}, .size = 20, .tone = Tone::Gold});
}

void AddResult(KyQuestPanel& panel) {
    GameObject& result =
        MakeTouchable(Picture(panel.Object(), "Result", "plate", {-kResultSize.x / 2, 0}, kResultSize));
    panel.resultContainer = result;
    Icon(result, "Coin", "icon_coin", {-104, 0}, Vec2(38));
    panel.coin = Caption(result, "Award", "", {.at = {-46, 1}, .box = {72, 36}, .size = 28, .tone = Tone::Gold});

    // The button blinks right out: a dull one under it keeps its place.
    constexpr Vec2 kCollectPlace{60, -1};
    constexpr Vec2 kCollectSize{132, 56};
    // It matches the button's picture, place and size exactly, and the grey tint is what makes it
    // look dull.
    Picture(result, "Socket", "button_green", kCollectPlace, kCollectSize).color = Color::Hex(0x788c8c);
    GameObject& collect = TextButton(result, "Collect", kCollectText, kCollectPlace, Candy::Green, kCollectSize);
    auto& flick = collect.Add<KyQuestCollectFlick>();
    // The flick component needs both the text and the picture, so that they can blink together.
    flick.label = collect.GetInChildren<Label>();
    flick.sprite = collect.GetInChildren<Sprite>();
    result.SetActive(false);
}

void AddHint(KyQuestPanel& panel) {
    // Its top edge is at y -38, just where the taller result plate ends, so the hint touches
    // neither look's contents.
    Sprite& plate = Picture(panel.Object(), "Hint", "plate_pill", {-kHintSize.x / 2, -58}, kHintSize);
    auto& fade = plate.Object().Add<KyTextFadeOut>();
    fade.sprite = plate;
    fade.label = Caption(plate.Object(), "Text", kHintText, {.at = {0, 1}, .box = kHintSize - Vec2(32, 8), .size = 18});
    fade.totalTime = 8;
    panel.hint = plate.Object();
    panel.hint->SetActive(false);
}

// A well with a heading; returns the label of its figure.
Label& AddFigure(GameObject& content, std::string name, int heading, float x, Tone tone) {
    // The name is still needed for the caption two lines down, where it is moved from. This use
    // has to stay ahead of that one.
    GameObject& well = Picture(content, name + "Well", "panel_inset", {x, -118}, {204, 96}).Object();
    Caption(well, "Heading", heading, {.at = {0, 24}, .box = {180, 28}, .size = 20, .tone = Tone::Soft});
    return Caption(well, std::move(name), "", {.at = {0, -14}, .box = {180, 44}, .size = 34, .tone = tone});
}

void BuildQuestDetail(GameObject& root) {
    GameObject& content = DialogFrame(root, {720, 410}, "");
    CloseButton(content, "BtnClose");
    auto& detail = root.Add<UIQuestDetail>();
    // The frame is created with an empty title and its label is fetched by name, so that the quest
    // can set it. The lookup is not checked for null: DialogFrame must provide a direct child with
    // this name.
    detail.title = content.FindChild("captionText")->Get<Label>();

    GameObject& card = Picture(content, "Card", "card", {-218, 40}, {204, 180}).Object();
    Picture(card, "Glow", "glow", Vec2(0), Vec2(170)).color = Color::Hex(0x9fe4ff, 0.5f);
    detail.icon = Picture(card, "Icon", "", {0, 6});
    detail.iconBox = {170, 164};
    detail.gunPrice = AddGunPriceTag(card, {0, -64});
    detail.description =
        Caption(content, "Description", "", {.at = {110, 40}, .box = {400, 170}, .size = 28, .wraps = true});

    // The wells are 204 wide and 218 apart, which leaves 14 between them. The left one lines up
    // with the picture card above.
    detail.status = AddFigure(content, "Status", kProgressText, -218, Tone::White);
    Label& time = AddFigure(content, "RemainTime", kTimeLeftText, 0, Tone::White);
    // The countdown component is added to the label's own object and then told to write into that
    // label.
    detail.remainTime = time.Object().Add<UIQuestRemainTime>();
    detail.remainTime->time = time;

    Label& award = AddFigure(content, "Award", kRewardText, 218, Tone::Gold);
    // Makes room for the coin. The label now spans x -23 to 67 and the coin -66 to -26, so
    // together they are centred in the well.
    award.Object().SetLocalPosition({22, -14, 0});
    award.size.x = 90;
    // The coin goes on the well, which is the label's parent, so that its place is measured from
    // the well's middle.
    Icon(*award.Object().Parent(), "Coin", "icon_coin", {-46, -15}, Vec2(40));
    detail.award = award;
}

}  // namespace

void AddQuests(GuiManager& gui, GameObject& hud, KyPlayerController& seat) {
    GameObject::Create("QuestSystem").Add<KyQuestSystem>();
    gui.guiQuestDetail = AddDialog(gui, "UIQuestDetail");

    auto& panel = Group(hud, "QuestPanel", kPanelPlace).Add<KyQuestPanel>();
    panel.controller = seat;
    // Panel and seat refer to each other, so both links are set here together.
    seat.questPanel = panel;
    AddContent(panel);
    panel.gunPrice->seat = seat;
    AddResult(panel);
    AddHint(panel);
}

void RegisterQuestDialog(Resources& resources) {
    resources.RegisterTemplate("Prefabs/GUI/UIQuestDetail", BuildQuestDetail);
}

}  // namespace sb
