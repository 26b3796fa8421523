/*
 * Turns a tap on a room button into a delayed start of a match against the computer. Opening the
 * panel clears the last selection and shows one tab; from then on uiOnlineTab decides which
 * covers, room types and currency the index-based methods work with. An accepted tap writes the
 * room type into the client's record and starts a chain of routines that ends in RoomReady, with a
 * time-out message behind it. Each link puts its successor into joining_, which is the handle that
 * StopJoining uses to end the join.
 */
#include "net/online/room_picker.h"

#include "data/localization.h"
#include "engine/ui/label.h"
#include "framework/parse.h"
#include "framework/utils.h"
#include "meta/http/http_client.h"
#include "net/online/online_manager.h"
#include "net/online/socket_client.h"
#include "profile/player_profile.h"
#include "shell/scene_manager.h"
#include "shell/scenes.h"
#include "ui/dialogs/gui_manager.h"
#include "ui/dialogs/message_dialog.h"

namespace sb {
namespace {

constexpr std::string_view kRoomButton = "Pack";
constexpr std::string_view kLock = "Lock";
constexpr float kJoinDelay = 1;

constexpr int kJoiningText = 8001;
constexpr int kTimeOutCaption = 8003;
constexpr int kTimeOutText = 8004;
constexpr int kPickRoomText = 8006;
constexpr int kOfflineCaption = 10001;
constexpr int kOfflineText = 10015;

}  // namespace

void UIOnlinePlay::Start() {
    client_ = KyOnlineManager::Instance().GetKyClient();
}

void UIOnlinePlay::OnBeginShow(const std::any& parameter) {
    // A parameter of another type yields null here, and the tab chosen last stays.
    if (const auto* tab = std::any_cast<UIOnlineTab>(&parameter)) uiOnlineTab = *tab;
    isSelected = false;
    isReadyConnect = false;
    OnOpen();
}

void UIOnlinePlay::OnOpen() {
    // A join left over from an earlier showing is ended before the panel is used again.
    StopJoining();
    Object().SetActive(true);
    // Both tabs go dark first because the tab methods below only switch their own one on.
    tabPlayBet->SetActive(false);
    tabPlayDiamond->SetActive(false);
    waitingObject->SetActive(false);
    uiOnlineTab == UIOnlineTab::TabDiamond ? OnTabDiamondBet() : OnTabPlayBet();
    labelMessage->SetText(Text(kPickRoomText));
}

void UIOnlinePlay::OnTabPlayBet() {
    uiOnlineTab = UIOnlineTab::TabBetNormal;
    tabPlayBet->SetActive(true);
    CoverRoomsOutOfReach();
}

void UIOnlinePlay::OnTabDiamondBet() {
    uiOnlineTab = UIOnlineTab::TabDiamond;
    tabPlayDiamond->SetActive(true);
    CoverRoomsOutOfReach();
}

std::span<const Ref<GameObject>> UIOnlinePlay::Covers() const {
    if (uiOnlineTab == UIOnlineTab::TabDiamond) return disableBGDiamond;
    return disableBG;
}

int UIOnlinePlay::RoomTypeAt(int index) const {
    using enum SocketJoinRoomType;
    // Relies on consecutive enumerators: with the diamond tab open, index 2 gives 7 + 2 - 1 = 8,
    // which is roomTypeDiamond2.
    return static_cast<int>(uiOnlineTab == UIOnlineTab::TabDiamond ? roomTypeDiamondStart : roomTypeBet1) + index - 1;
}

bool UIOnlinePlay::CanAfford(int index) const {
    // Turns down 0, which OnClick passes for a name without a number, and anything past the open
    // tab's covers: 6 for bets, 3 for diamonds.
    if (index < 1 || index > std::ssize(Covers())) return false;
    const KyPlayerProfile& profile = KyPlayerProfile::Instance();
    const int type = RoomTypeAt(index);
    // The range check above matters here, since an optional without a value compares below any
    // number and would pass.
    return (IsDiamondRoomType(type) ? profile.Diamond() : profile.Gold()) >= BetOfRoomType(type);
}

void UIOnlinePlay::CoverRoomsOutOfReach() {
    for (int index = 1; const auto& cover : Covers()) {
        const bool isOutOfReach = !CanAfford(index++);
        cover->SetActive(isOutOfReach);
        ShowLock(*cover, isOutOfReach);
    }
}

// A cover greys a room out; its lock tells that the player cannot pay for it, and not merely that another is chosen.
void UIOnlinePlay::ShowLock(GameObject& cover, bool isLocked) {
    if (GameObject* lock = cover.FindChild(kLock)) lock->SetActive(isLocked);
}

void UIOnlinePlay::OnClick(GameObject& clicked) {
    const std::string_view name = clicked.Name();
    if (name == "BtnClose") {
        OnCloseFunc();
    } else if (name.starts_with(kRoomButton)) {
        // "Pack3" asks for room 3.
        OnBetItemClick(ParseNumber<int>(name.substr(kRoomButton.size())).value_or(0));
    }
}

void UIOnlinePlay::OnBetItemClick(int index) {
    if (!CanAfford(index)) return;
    if (!KyHttpClient::IsInternetReachable()) return OnNetworkError(true);
    // Comes after the other two checks so that a refused tap does not use up the selection. Once
    // set, further taps are ignored until OnBeginShow clears the flag.
    if (std::exchange(isSelected, true)) return;

    roomType = static_cast<SocketJoinRoomType>(RoomTypeAt(index));
    labelMessage->SetText(Text(kJoiningText));
    ShowWaiting(index);
    StopJoining();
    // RoomReady takes the room type from this record, so it is written before the join starts.
    client_->kyRoomOnlinePlay.roomType = static_cast<int>(roomType);
    joining_ = StartRoutine(StartJoinRoom());
}

// Covers every room of the tab but the chosen one, and moves the waiting sign to where the chosen
// cover lies. Locks still follow the balance, so an affordable room that was not chosen is grey
// without a lock.
void UIOnlinePlay::ShowWaiting(int idx) {
    for (int index = 1; const auto& cover : Covers()) {
        const bool isChosen = index == idx;
        cover->SetActive(!isChosen);
        ShowLock(*cover, !CanAfford(index++));
        if (isChosen) waitingObject->SetPosition(cover->Position()).SetActive(true);
    }
}

Routine UIOnlinePlay::StartJoinRoom() {
    co_await Seconds(kJoinDelay);
    joining_ = StartRoutine(StartJoinRoomAI());
}

Routine UIOnlinePlay::StartJoinRoomAI() {
    co_await Seconds(KyUtils::WAIT_PLAY_AUTO);
    // The time-out is already running when RoomReady is called, because RoomReady logs its
    // failures and does not report them here.
    joining_ = StartRoutine(TimeOutJoinRoom());
    client_->RoomReady();
}

Routine UIOnlinePlay::TimeOutJoinRoom() {
    co_await Seconds(KyUtils::WAIT_TIME_OUT);
    // The player's answer comes back through OnCloseResult, where Yes or Ok gives up the join and
    // hides the picker.
    GUIMessageDialog::Show({*this, std::bind_front(&UIOnlinePlay::OnCloseResult, this)}, Text(kTimeOutText) + ".",
                           Text(kTimeOutCaption));
}

void UIOnlinePlay::StopJoining() {
    joining_.Stop();
}

void UIOnlinePlay::OnClose() {
    StopJoining();
    OnCloseFunc();
}

void UIOnlinePlay::OnCloseFunc() {
    GuiManager::HidePanel(GuiManager::Instance().guiOnlinePlay);
}

bool UIOnlinePlay::OnCloseResult(DialogResult result) {
    if (result == DialogResult::Yes || result == DialogResult::Ok) OnClose();
    return true;
}

bool UIOnlinePlay::OnErrorClose(DialogResult /*result*/) {
    // Once the online scene is the current one, the error no longer closes the picker.
    if (SceneManager::Instance().GetCurrentScene() != KyScenes::Online) OnClose();
    return true;
}

void UIOnlinePlay::OnNetworkError(bool /*failed*/) {
    GUIMessageDialog::Show(nullptr, Text(kOfflineText), Text(kOfflineCaption));
}

}  // namespace sb
