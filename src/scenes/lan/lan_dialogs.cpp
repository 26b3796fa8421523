/*
 * Builds the two LAN dialogs from theme widgets and hands those widgets to the components that run
 * them. Each builder puts the component on the dialog's root first, then the page functions create
 * the widgets and store them in its fields. Each dialog holds two pages over the same area: the
 * browser has the host list and the password login, the room dialog has the creation form and the
 * joined room with its chat. RegisterLanDialogs offers the builders as templates, and
 * AddLanDialogs gives the main menu its slots for them.
 */
#include <fmt/core.h>

#include "engine/resources.h"
#include "engine/ui/text_list.h"
#include "net/lan/host_browser.h"
#include "net/lan/join_room.h"
#include "net/lan/nat_tester.h"
#include "scenes/common/gui.h"
#include "scenes/common/theme.h"
#include "scenes/lan/lan.h"

namespace sb {
namespace {

using theme::Candy;
using theme::Tone;
using Align = Label::Align;

// Numbers of texts, which the widgets accept in place of a string. Some serve in several places,
// such as kPasswordText on the login, the creation form and the room page, so a new wording has to
// fit each of them.
constexpr int kBrowserTitle = 25000;
constexpr int kYourNameText = 25001;
constexpr int kYourAddressText = 25002;
constexpr int kRefreshText = 25003;
constexpr int kCreateRoomText = 25004;
constexpr int kJoinText = 25005;
constexpr int kFullText = 25006;
constexpr int kLockedText = 25007;
constexpr int kPasswordText = 25008;
constexpr int kCancelText = 25009;
constexpr int kRoomTitle = 25010;
constexpr int kRoomNameText = 25011;
constexpr int kNoPasswordText = 25012;
constexpr int kCreateHintText = 25013;
constexpr int kPlayersText = 25014;
constexpr int kChatHintText = 25015;
constexpr int kStartText = 25016;
constexpr int kWaitForHostText = 25017;

constexpr Vec2 kDialogSize{920, 620};
// The host list begins at this x too (-38 - 764 / 2 = -420), and so do the centred wells of the
// other pages, which are 840 wide. Moving one edge means moving the others.
constexpr float kLeftEdge = -420;
constexpr float kButtonsY = -246;
// Paired buttons stand at x = -150 and 150, so this width leaves 40 between them.
constexpr Vec2 kWideButton{260, 68};

// With its size the well spans x = -420 to 344, which leaves a strip on its right for the round
// paging buttons at x = 388.
constexpr Vec2 kListPlace{-38, -12};
constexpr Vec2 kListSize{764, 356};
constexpr Vec2 kRowSize{736, 104};
// A row's height plus a gap of 8. Three rows take 3 * 104 + 2 * 8 = 328 of the well's 356, with 14
// left above and below.
constexpr float kRowPitch = 112;

// In letters.
constexpr std::size_t kLongestPlayerName = 16;
constexpr std::size_t kLongestRoomName = 24;
constexpr std::size_t kLongestPassword = 32;
constexpr std::size_t kLongestChatLine = 80;

// Because of the left alignment, `at` is the left end of the text and not its centre. The box is
// half as high again as the letters.
Label& AddLeftText(GameObject& parent, std::string name, const theme::Words& words, Vec2 at, float width, float size,
                   Tone tone = Tone::White) {
    return theme::Caption(parent, std::move(name), words,
                          {.at = at, .box = {width, size * 1.5f}, .size = size, .tone = tone, .align = Align::Left});
}

InputField& AddField(GameObject& parent, std::string name, int hint, Vec2 at, float width, std::size_t maxLength) {
    InputField& field = theme::TextField(parent, std::move(name), hint, at, width);
    field.maxLength = maxLength;
    return field;
}

// The creation form and the login both get their field here and so share one length limit: a
// password that a host can type also fits the field of the guest who has to repeat it.
InputField& AddPasswordField(GameObject& parent, int hint, Vec2 at, float width) {
    InputField& field = AddField(parent, "InputPassword", hint, at, width, kLongestPassword);
    field.masked = true;
    return field;
}

// The plate is a picture and no button, since the row around it takes the press. A row gets two
// plates at the same spot, "BtnJoin" and "BtnJoinDisable", so one has to be hidden for the other
// to be read.
void AddJoinPlate(GameObject& face, std::string name, std::string_view sprite, int text) {
    GameObject& plate = theme::Picture(face, std::move(name), sprite, {272, 0}, {156, 64}).Object();
    theme::Caption(plate, "staticText", text, {.at = {0, 3}, .box = {124, 48}});
}

// The whole row is the button.
void AddHostRow(GameObject& page, int number) {
    // Row 2 sits at the centre of the list and the others are counted from it: row 1 lies at y =
    // -12 + 112 = 100, row 3 at -124. Numbers start at 1, and they also form the object names,
    // such as "ChooseRoom01".
    const Vec2 place = kListPlace + Vec2(0, kRowPitch * static_cast<float>(2 - number));
    GameObject& row = theme::Group(page, fmt::format("ChooseRoom0{}", number), place);
    GameObject& face = theme::FaceOf(theme::BareButton(row, fmt::format("BtnItem0{}", number), Vec2(0), kRowSize));
    theme::Picture(face, "Background", "card", Vec2(0), kRowSize);
    theme::Picture(face, "BGInsideFull", "panel_inset", Vec2(0), kRowSize).color.a = 0.75f;
    theme::Icon(face, "Emblem", "mode_lan", {-306, 0}, {92, 78});
    AddLeftText(face, "ServerName", "", {-246, 17}, 280, 30, Tone::Gold);
    AddLeftText(face, "ServerIP", "", {-246, -21}, 280, 20, Tone::Soft);
    theme::Icon(face, "LockIcon", "icon_lock", {58, 1}, Vec2(32)).color = Color::Hex(0xffd95a);
    theme::Icon(face, "PlayersIcon", "icon_person", {108, 1}, Vec2(30));
    AddLeftText(face, "ServerStatus", "", {128, 0}, 60, 26);
    AddJoinPlate(face, "BtnJoin", "button_green", kJoinText);
    AddJoinPlate(face, "BtnJoinDisable", "button_grey", kFullText);
}

void AddListPage(UILanMultiPlayer& browser, GameObject& content) {
    GameObject& page = theme::Group(content, "ChooseRoom");
    browser.objectChooseRoom = page;

    constexpr float kHeadY = 210;
    theme::Icon(page, "Avatar", "avatar_player", {kLeftEdge + 30, kHeadY}, Vec2(60));
    browser.playerName = AddField(page, "InputPlayerName", kYourNameText, {-188, kHeadY}, 320, kLongestPlayerName);
    theme::Caption(page, "AddressCaption", kYourAddressText,
                   {.at = {344, kHeadY + 14}, .box = {300, 26}, .size = 18, .tone = Tone::Soft, .align = Align::Right});
    // Right-aligned at x = 344, the right edge of the list below, so that an address of any length
    // ends flush with it.
    browser.userIP = theme::Caption(page, "UserIP", "", {.at = {344, kHeadY - 13}, .size = 24, .align = Align::Right});

    theme::Picture(page, "Well", "panel_inset", kListPlace, kListSize);
    browser.messageLabel =
        theme::Caption(page, "MessageLabel", "", {.at = kListPlace, .box = {700, 60}, .size = 32, .tone = Tone::Soft});
    for (int number = 1; number <= UILanMultiPlayer::kRows; ++number) AddHostRow(page, number);
    // Both paging buttons use the downward arrow; this one has its "Icon" child turned by half a
    // circle to point up. They are level with rows 1 and 3, one row pitch above and below the
    // middle of the list.
    GameObject& up = theme::RoundButton(page, "BtnBack", "icon_down", {388, kListPlace.y + kRowPitch});
    up.FindDescendant("Icon")->SetLocalEulerAngles({0, 0, 180});
    theme::RoundButton(page, "BtnNext", "icon_down", {388, kListPlace.y - kRowPitch});

    theme::TextButton(page, "BtnRefresh", kRefreshText, {-150, kButtonsY}, Candy::Blue, kWideButton);
    theme::TextButton(page, "BtnCreateHost", kCreateRoomText, {150, kButtonsY}, Candy::Green, kWideButton);
}

void AddLoginPage(UILanMultiPlayer& browser, GameObject& content) {
    GameObject& page = theme::Group(content, "Login");
    browser.objectLogin = page;
    theme::Picture(page, "Well", "panel_inset", {0, 24}, {840, 428});
    theme::Icon(page, "Lock", "icon_lock", {0, 136}, Vec2(52)).color = Color::Hex(0xffd95a);
    browser.loginserverName =
        theme::Caption(page, "LoginServerName", "", {.at = {0, 62}, .box = {700, 56}, .size = 40, .tone = Tone::Gold});
    theme::Caption(page, "Hint", kLockedText, {.at = {0, 2}, .box = {700, 40}, .tone = Tone::Soft});
    browser.loginServerPass = AddPasswordField(page, kPasswordText, {0, -84}, 460);
    theme::TextButton(page, "BtnCancel", kCancelText, {-150, kButtonsY}, Candy::Blue, kWideButton);
    theme::TextButton(page, "BtnJoinLogin", kJoinText, {150, kButtonsY}, Candy::Green, kWideButton);
}

// The component has to exist before the pages are built, as they write their widgets into it.
void BuildBrowser(GameObject& root) {
    auto& browser = root.Add<UILanMultiPlayer>();
    root.Add<NatTester>();
    GameObject& content = theme::DialogFrame(root, kDialogSize, kBrowserTitle);
    AddListPage(browser, content);
    AddLoginPage(browser, content);
    theme::CloseButton(content, "BtnClose");
}

void AddCreatePage(UIJoinRoom& room, GameObject& content) {
    GameObject& page = theme::Group(content, "CreateRoom");
    room.objectCreate = page;
    theme::Picture(page, "Well", "panel_inset", {0, 24}, {840, 428});
    theme::Picture(page, "Glow", "glow", {-268, 70}, {280, 250}).color = Color::Hex(0x58c4ff, 0.5f);
    theme::Icon(page, "Emblem", "mode_lan", {-268, 70}, {220, 184});

    constexpr float kFieldWidth = 480;
    constexpr float kFieldX = 130;
    // The left edge of the fields plus a small indent: 130 - 240 + 6 = -104. The captions thus
    // follow when the fields are moved or widened.
    constexpr float kCaptionX = kFieldX - kFieldWidth / 2 + 6;
    AddLeftText(page, "NameCaption", kRoomNameText, {kCaptionX, 180}, kFieldWidth, 24, Tone::Gold);
    room.serverName = AddField(page, "InputServerName", kRoomNameText, {kFieldX, 130}, kFieldWidth, kLongestRoomName);
    AddLeftText(page, "PasswordCaption", kPasswordText, {kCaptionX, 54}, kFieldWidth, 24, Tone::Gold);
    room.serverPass = AddPasswordField(page, kNoPasswordText, {kFieldX, 4}, kFieldWidth);
    theme::Caption(page, "Hint", kCreateHintText,
                   {.at = {0, -112}, .box = {740, 80}, .size = 24, .tone = Tone::Soft, .wraps = true});
    theme::TextButton(page, "BtnCreateHost", kCreateRoomText, {0, kButtonsY}, Candy::Green, kWideButton);
}

// Returns the value label, which starts empty; the small caption above it is fixed. The name is
// read for the group before it is moved into the label, so these steps can't be swapped. A fact
// reaches from 17 left of `at` to 136 right of it, which just fits the 162 between the two facts
// on the room page.
Label& AddRoomFact(GameObject& page, std::string name, std::string_view icon, int caption, Vec2 at) {
    GameObject& fact = theme::Group(page, name + "Fact", at);
    theme::Icon(fact, "Icon", icon, Vec2(0), Vec2(34));
    AddLeftText(fact, "Caption", caption, {26, 14}, 110, 18, Tone::Soft);
    return AddLeftText(fact, std::move(name), "", {26, -12}, 110, 26);
}

TextList& AddChatLog(GameObject& page, Vec2 at, Vec2 size) {
    GameObject& well = theme::MakeTouchable(theme::Picture(page, "ChatContent", "panel_inset", at, size));
    const Vec2 box = size - Vec2(44, 24);
    Label& lines =
        theme::Caption(well, "Lines", "", {.at = {-box.x / 2, 0}, .box = box, .size = 22, .align = Align::Left});
    // Lines start at the top of the box and grow downwards; centred text would shift with each new
    // line.
    lines.verticalAlign = Label::VerticalAlign::Top;
    return well.Add<TextList>(lines);
}

void AddRoomPage(UIJoinRoom& room, GameObject& content) {
    GameObject& page = theme::Group(content, "JoinRoom");
    room.objectJoin = page;

    constexpr float kHeadY = 210;
    room.titleName = AddLeftText(page, "TitleName", "", {kLeftEdge + 8, kHeadY}, 500, 36, Tone::Gold);
    room.currentNumber = AddRoomFact(page, "CurrentNumber", "icon_person", kPlayersText, {134, kHeadY});
    room.passProtected = AddRoomFact(page, "PassProtected", "icon_lock", kPasswordText, {296, kHeadY});

    room.chatContent = AddChatLog(page, {0, 26}, {840, 284});
    // As wide as the host list and at the same x, so the send button stands in the same column as
    // the paging buttons of the browser.
    room.chatInput = AddField(page, "InputChat", kChatHintText, {-38, -158}, 764, kLongestChatLine);
    theme::RoundButton(page, "BtnSend", "icon_send", {388, -158});

    // The start button and the guest's hint lie on the same spot, so just one of them can be shown
    // at a time. The component gets the hint as an object, not as a label, because its text is
    // fixed.
    room.btnAccessGame = theme::TextButton(page, "BtnStartGame", kStartText, {0, kButtonsY}, Candy::Green, kWideButton);
    room.guestHint = theme::Caption(page, "GuestHint", kWaitForHostText,
                                    {.at = {0, kButtonsY}, .box = {800, 44}, .tone = Tone::Soft})
                         .Object();
}

void BuildRoom(GameObject& root) {
    auto& room = root.Add<UIJoinRoom>();
    GameObject& content = theme::DialogFrame(root, kDialogSize, kRoomTitle);
    AddCreatePage(room, content);
    AddRoomPage(room, content);
    // Both pages cover the same area, so the room page starts hidden and the dialog opens on the
    // creation form.
    room.objectJoin->SetActive(false);
    theme::CloseButton(content, "BtnClose");
}

}  // namespace

// The names equal the last part of the template paths in RegisterLanDialogs, so rename them
// together.
void AddLanDialogs(GuiManager& gui) {
    gui.guiLanMultiPlayer = AddDialog(gui, "UILanMultiPlayer");
    gui.guiJoinRoomHandler = AddDialog(gui, "UIJoinRoom", {.layer = 6});
}

// Passes the builders themselves; no dialog is built by this call.
void RegisterLanDialogs(Resources& resources) {
    resources.RegisterTemplate("Prefabs/GUI/UILanMultiPlayer", BuildBrowser);
    resources.RegisterTemplate("Prefabs/GUI/UIJoinRoom", BuildRoom);
}

}  // namespace sb
