/*
 * Builds the match against the computer: the common match table, the opponent's player, the online
 * controller and the panel with the result. The controller is created before the result panel,
 * because the panel's builder adds its currency icons to the controller's list. Afterwards the two
 * are linked both ways, and the controller receives the coin icons and counters of the score
 * panels. Last, the name labels made by the table are rearranged into badges.
 */
#include "scenes/match/online_match.h"

#include "engine/tween/tween_event.h"
#include "engine/ui/spin.h"
#include "net/online/computer_opponent.h"
#include "net/online/final_score.h"
#include "net/online/online_controller.h"
#include "net/player_online.h"
#include "scenes/common/game_menu.h"
#include "scenes/common/theme.h"
#include "scenes/match/match_table.h"
#include "scenes/table/hud.h"

namespace sb {
namespace {

using theme::Tone;

constexpr int kYouText = 24004;
constexpr int kOpponentText = 24021;
constexpr int kTimeUpText = 24005;
constexpr int kWinText = 24006;
constexpr int kDrawText = 24007;
constexpr int kLoseText = 24008;
constexpr int kContinueText = 24009;
constexpr int kDrawNoteText = 24020;

constexpr Vec2 kResultSize{540, 500};
constexpr Vec2 kEmblemPlace{0, 86};
// The draw view puts its note where the other two views show the amount.
constexpr Vec2 kScorePlace{0, -106};
// Above the slide menu, so an open menu can't hide the result.
constexpr int kResultDepth = kSlideMenuDepth + 5;

// A room against the computer names its members "1" and "2". Set as a number on a badge, after a word for who that is,
// they read as they should.
void DressName(Label& name, int role) {
    // Expects the label to be a direct child of its name tag, as the match table builds it. A
    // second call on the same label would take the badge for the tag.
    GameObject& tag = *name.Object().Parent();
    theme::Caption(tag, "Role", role, {.at = {42, 0}, .box = {172, 32}, .size = 22, .align = Label::Align::Left});
    GameObject& badge = theme::Picture(tag, "Badge", "round_gold", {22, -13}, Vec2(28)).Object();
    // The label is moved, not replaced, so the score panel's reference to it stays good. Its
    // position is set after the move because it counts from the new parent.
    name.Object().SetParent(&badge);
    name.Object().SetLocalPosition({0, 1, 0});
    // The label was built left-aligned for a long name. Alignment, pivot and box all change, to
    // centre a short number in a badge 28 wide.
    name.align = Label::Align::Center;
    name.pivot = Vec2(0.5f);
    name.size = Vec2(20);
    name.outline = 1.6f;
}

// Fills a group that the caller has made and returns the same group, so the call can be assigned
// straight to a field of the result.
GameObject& AddView(GameObject& view, std::string_view emblem, int title, Tone tone) {
    theme::Icon(view, "Emblem", emblem, kEmblemPlace, Vec2(190));
    theme::Caption(view, "Title", title, {.at = {0, -38}, .box = {440, 60}, .size = 46, .tone = tone});
    return view;
}

// What the match won or lost, behind its currency.
Label& AddAmount(GameObject& view, Tone tone, KySceneOnlineController& controller) {
    GameObject& well = theme::Picture(view, "Well", "panel_inset", kScorePlace, {240, 60}).Object();
    // The icon starts as a coin. Through this list the controller can reach it along with the
    // other currency icons of the match.
    controller.otherCoinIcons.emplace_back(theme::Icon(well, "Currency", "icon_coin", {-86, 0}, Vec2(44)));
    return theme::Caption(well, "Score", "", {.at = {22, 1}, .box = {164, 52}, .size = 40, .tone = tone});
}

// The three views lie on top of each other in the same frame, and the result component gets each
// as an object it can show or hide. Only the win and the loss have an amount, so a draw has no
// label to fill.
void AddViews(UIOnlineFinalScore& result, GameObject& content, KySceneOnlineController& controller) {
    GameObject& win = theme::Group(content, "WinView");
    Sprite& rays = theme::Picture(win, "Rays", "rays", kEmblemPlace, Vec2(250));
    rays.color = Color::Hex(0xffd95a, 0.7f);
    rays.Object().Add<Spin>(30);
    result.winObj = AddView(win, "result_win", kWinText, Tone::Gold);
    result.scoreLbl = AddAmount(win, Tone::Green, controller);

    result.deuceObj = AddView(theme::Group(content, "DrawView"), "result_draw", kDrawText, Tone::White);
    theme::Caption(*result.deuceObj, "Note", kDrawNoteText, {.at = kScorePlace, .box = {440, 40}, .tone = Tone::Soft});

    result.loseObj = AddView(theme::Group(content, "LoseView"), "result_lose", kLoseText, Tone::Soft);
    result.loseLbl = AddAmount(*result.loseObj, Tone::Red, controller);
}

UIOnlineFinalScore& AddResultPanel(GameObject& hud, KySceneOnlineController& controller) {
    GameObject& root = theme::Group(hud, "ResultPanel");
    auto& result = root.Add<UIOnlineFinalScore>();
    // It stops the fingers, but leaves the scores and the fireworks bright.
    theme::TouchArea(root, "Shield", Vec2(0), kScreenSize);

    GameObject& content = theme::DialogFrame(root, kResultSize, kTimeUpText);
    AddViews(result, content, controller);
    result.closeButton =
        theme::TextButton(content, "BtnResultClose", kContinueText, {0, -182}, theme::Candy::Green, {240, 64});
    // Set after the shield, the frame and the views have been made, so that they are lifted
    // together.
    theme::SetDepth(root, kResultDepth);

    // Adds a named tween to the panel's root that scales it to full size; OutBack runs slightly
    // past the target and settles back. The callbacks hold `result` by reference, which works
    // because the component and the tweens belong to the same object.
    const auto addPop = [&](std::string name, float seconds, std::function<void()> onComplete) {
        root.Add<TweenEvent>(TweenEvent::Description{.name = std::move(name),
                                                     .kind = TweenEvent::Kind::Scale,
                                                     .to = Vec3(1),
                                                     .time = seconds,
                                                     .ease = Ease::OutBack,
                                                     .onComplete = std::move(onComplete)});
    };
    // There is a pop for a win and one for a loss, and none by the name of a draw.
    addPop("win", 0.5f, [&result] { result.OnShowWinFinish(); });
    addPop("lose", 0.4f, [&result] { result.OnShowLoseFinish(); });
    return result;
}

}  // namespace

void BuildOnlineMatch() {
    const MatchTable match = AddMatchTable("avatar_computer");
    // The computer plays the upper seat, the same kind of seat as the player's own.
    GameObject::Create("ComputerOpponent").Add<KyAIAutoPlay>().playerOnline = match.theirs;

    auto& controller = match.AddController<KySceneOnlineController>();
    controller.onlineFinalResult = AddResultPanel(match.table.hud, controller);
    controller.onlineFinalResult->sceneOnline = controller;

    // The seats' panels are used without a test for null: AddMatchTable has to have built them by
    // now.
    const KyGoldHudPanel& mine = *match.mine.goldHudPanel;
    const KyGoldHudPanel& theirs = *match.theirs.goldHudPanel;
    controller.coinOver1 = mine.coinOver;
    controller.coinOver2 = theirs.coinOver;
    controller.coinIcon1 = mine.coinAnchor->Get<Sprite>();
    controller.coinIcon2 = theirs.coinAnchor->Get<Sprite>();
    // Joins the two icons of the result panel. The price tag of the opponent's gun is not on the
    // list.
    controller.otherCoinIcons.push_back(match.mine.gunHudPanel->priceTag->currency);
    // The names are taken from the score panels, so this can only follow the building of the
    // table.
    DressName(*mine.playerName, kYouText);
    DressName(*theirs.playerName, kOpponentText);
}

}  // namespace sb
