/*
 * Carries an online match from the room to the payout. Start takes the socket client, copies its
 * room, seats the players and announces readiness after a delay; the client's count of ready users
 * then opens the game and takes the stake. From there Update sends captured actions and watches
 * the clock, while ActionGameLog replays what arrives from the other side. isAccessGame and
 * isGameEnd split this into waiting, playing and over, and they keep the stake and the payout from
 * happening twice.
 */
#include "net/online/online_controller.h"

#include <algorithm>

#include "data/localization.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/sprite.h"
#include "framework/utils.h"
#include "gameplay/seasons/season_manager.h"
#include "net/online/computer_opponent.h"
#include "net/online/final_score.h"
#include "net/online/online_manager.h"
#include "net/online/socket_client.h"
#include "net/player_online.h"
#include "profile/player_profile.h"
#include "shell/scene_manager.h"
#include "shell/scenes.h"
#include "shell/system.h"
#include "ui/dialogs/gui_manager.h"
#include "ui/dialogs/message_dialog.h"

namespace sb {
namespace {

// Seconds.
constexpr float kReadyDelay = 2;
constexpr float kReadyTimeOut = 12;
constexpr float kFadeInterval = 0.05f;
constexpr int kScoringStopsEarlyBy = 3;
constexpr float kRejoinInterval = 0.5f;
constexpr float kRejoinTimeOut = 2;
// A server time further than this from the match's start is nonsense.
constexpr float kLongestMatch = 24 * 60 * 60;

constexpr int kRejoinChecks = 5;

// After so many sends without an idle second, one pause of that length is forced.
constexpr int kSendsBeforePause = 100;
constexpr float kIdleSeconds = 1;

// The computer's kill roll gains a number from this range, over the system's `scaleAI`.
constexpr int kLeastEdge = 10;
constexpr int kMostEdge = 39;

constexpr int kCaption = 8003;
constexpr int kNobodyCameText = 8007;
constexpr int kConnectionLostText = 8011;
// A diamond room stakes nothing, so leaving one costs nothing either.
constexpr int kDiamondLeaveQuestion = 8014;

template <class Event>
std::optional<Event> ReadEvent(const std::string& json) {
    // The text comes off the network, so a malformed message is logged and dropped instead of
    // throwing into the match.
    try {
        return KyUtils::ToObject<Event>(json);
    } catch (const std::exception&) {
        Log::Error("Ky Message event client logic error");
        return std::nullopt;
    }
}

std::string WithPlainQuotes(std::string text) {
    // Erasing the backslash leaves the quote at the same index, so the search resumes there
    // without skipping anything.
    for (std::size_t at = 0; (at = text.find("\\\"", at)) != std::string::npos;) text.erase(at, 1);
    return text;
}

// The share comes from the server, so it may be anything.
int ShareOf(int bet, float share) {
    // Converting a float beyond int's range is undefined, so the product is first held within two
    // billion, just under the largest int. A bet of 100 at a share of 0.5 gives 50.
    constexpr float kLimit = 2e9f;
    return static_cast<int>(std::clamp(static_cast<float>(bet) * share, -kLimit, kLimit));
}

}  // namespace

void KySceneOnlineController::Start() {
    // Both stamps start equal. WatchTheWait later moves only timeBeginAwake, which is how
    // CheckReadyToPlay can tell that the time-out box was shown.
    timeBeginAwake = timeReadyStart = Time::RealTime();
    // The callback looks at the client and the seat when it fires, since playerInfoMe is filled
    // only further down by SeatPlayers.
    After(kReadyDelay, [this] {
        if (client && playerInfoMe) client->Send_OnlineReady(playerInfoMe->sid);
    });

    TakeClient();
    roomData = client->kyRoomOnlinePlay;
    client->roomName = roomData.roomName;
    client->roomType = roomData.roomType;
    sequenceTime = sequenceTimeSendData = roomData.timeSequenceUpdate;
    timeForPlay = roomData.timePlay;
    if (roomData.isDiamondRoom) leaveQuestion_ = kDiamondLeaveQuestion;
    ShowClock(timeForPlay);
    KyFishSeasonManager::Instance().SetSeasonOnlineName(KyUtils::KY_PATH_ROUTE_ONLINE +
                                                        std::to_string(roomData.routeID));

    SeatPlayers();
    // A room that doesn't list this player, or whose type has no bet, ends here before any stake
    // is taken. Bet() can therefore fall back on 0 without affecting a running match.
    if (!playerInfoMe || !BetOfRoomType(roomData.roomType)) return LoseConnection();
    if (playerInfoMe->location > 0) TurnTable();
    SetUpOpponent();
    if (roomData.isDiamondRoom) ShowDiamonds();
    GuiManager::HidePanel(GuiManager::Instance().guiOnlinePlay);
}

void KySceneOnlineController::TakeClient() {
    using Self = KySceneOnlineController;
    // Each signal connected here needs its Disconnect in DestroyClient, as TryReconnect runs the
    // two in turn.
    client = KyOnlineManager::Instance().GetKyClient();
    client->checkedUserOnlineReady.Connect(*this, std::bind_front(&Self::CheckReadyToPlay, this));
    client->logClientLogic.Connect(*this, std::bind_front(&Self::ActionGameLog, this));
    client->getFinalResult.Connect(*this, std::bind_front(&Self::GetFinalResult, this));
    client->getReconnectResult.Connect(*this, std::bind_front(&Self::GetReconnectResult, this));
    client->networkError.Connect(*this, std::bind_front(&Self::OnNetworkError, this));
}

void KySceneOnlineController::DestroyClient() {
    if (!client) return;
    // Disconnecting comes before the reset, so nothing the client reports while closing reaches
    // this scene.
    client->checkedUserOnlineReady.Disconnect(*this);
    client->logClientLogic.Disconnect(*this);
    client->getFinalResult.Disconnect(*this);
    client->getReconnectResult.Disconnect(*this);
    client->networkError.Disconnect(*this);
    KyOnlineManager::Instance().ResetSocketClient();
}

void KySceneOnlineController::SeatPlayers() {
    // Both seats are first set up as empty, so one that no member takes is still in a defined
    // state.
    const KyUserOnlinePlay nobody{.location = 1};
    kyPlayer01->SetupOnline(nobody, roomData.isDiamondRoom);
    kyPlayer02->SetupOnline(nobody, roomData.isDiamondRoom);
    for (const KyUserOnlinePlay& member : roomData.listPlayer) {
        const bool isMe = member.sid == KySocketBase::SID;
        (isMe ? kyPlayer01 : kyPlayer02)->SetupOnline(member, roomData.isDiamondRoom);
        if (isMe) playerInfoMe = member;
    }
}

void KySceneOnlineController::SetUpOpponent() {
    kyPlayer02->isAutoPlay = roomData.isAutoPlay;
    KyAIAutoPlay& computer = KyAIAutoPlay::Instance();
    // Cleared before the early return, so that the computer stays idle in a room between two
    // people.
    computer.isActiveAuto = false;
    if (!roomData.isAutoPlay) return;
    computer.SetDelayActive();
    // An edge of 20 with a scaleAI of 100 makes a scalar of 1.2.
    const auto edge = static_cast<float>(Random().Range(kLeastEdge, kMostEdge + 1));
    kyPlayer02->SetAutoAIScalar(edge / KySystem::Instance().scaleAI + 1);
}

void KySceneOnlineController::ShowDiamonds() {
    for (const auto& icon : {coinOver1, coinOver2, coinIcon1, coinIcon2}) icon->SetSprite(KyUtils::NAME_DIAMOND_ICON);
    for (const auto& icon : otherCoinIcons) icon->SetSprite(KyUtils::NAME_DIAMOND_ICON);
}

int KySceneOnlineController::Bet() const {
    return BetOfRoomType(roomData.roomType).value_or(0);
}

void KySceneOnlineController::Settle(int gold) const {
    if (roomData.isDiamondRoom) return;
    KyPlayerProfile& profile = KyPlayerProfile::Instance();
    profile.AddGold(gold);
    profile.ForceSave();
}

void KySceneOnlineController::CheckReadyToPlay(int countUser) {
    // The count must match the room's list exactly. Reports that come after the start are ignored,
    // so the stake is taken once.
    if (isAccessGame || isGameEnd || countUser != std::ssize(roomData.listPlayer)) return;
    // A time-out box left up would now lead out of a match that has been paid for.
    if (const bool hasTimedOut = timeBeginAwake > timeReadyStart; hasTimedOut) GUIMessageDialog::Withdraw(*this);
    isAccessGame = true;
    timeReadyStart = Time::RealTime();
    StartRoutine(FadeOverlay(kFadeInterval));
    KyFishSeasonManager::Instance().canStart = true;
    Settle(-Bet());
}

void KySceneOnlineController::Update() {
    if (!isAccessGame) return WatchTheWait();
    if (!isGameEnd) {
        SendCapturedActions();
        // With 50 seconds to play, scoring stops just after 47. This branch then runs every frame,
        // but SetupFinalResult sends once, and the remaining seconds let the other side's final
        // score arrive before the two are compared.
        if (SecondsPlayed() + kScoringStopsEarlyBy > timeForPlay) {
            kyPlayer01->StopScoring();
            kyPlayer02->StopScoring();
            SetupFinalResult();
        }
        if (SecondsPlayed() > timeForPlay) {
            isTimeUp = true;
            // EndMatch sets isGameEnd, which shuts this block, so the payout below happens a
            // single time.
            EndMatch();
            SetFinalResult();
        }
    }
    ShowClock(timeForPlay);
}

void KySceneOnlineController::WatchTheWait() {
    if (isGameEnd || Time::RealTime() - timeBeginAwake <= kReadyTimeOut) return;
    // Restarting the wait keeps the box from being raised every frame; it returns only after
    // another full time-out.
    timeBeginAwake = Time::RealTime();
    GUIMessageDialog::Show({*this, std::bind_front(&KySceneOnlineController::OnErrorFunction, this)},
                           Text(kNobodyCameText), Text(kCaption));
}

void KySceneOnlineController::SendCapturedActions() {
    const ActionMap& actions = kyPlayer01->KyNetEvent_Capture.listEvent;
    const double sinceLastSend = Time::RealTime() - timeUpdateSequence;
    if (actions.empty()) {
        // timeUpdateSequence is left alone while there is nothing to send, so a quiet second after
        // the last send clears both the count and a forced pause.
        if (sinceLastSend <= kIdleSeconds) return;
        checkSendCount = 0;
        sequenceTime = sequenceTimeSendData;
        return;
    }
    // Actions held back here stay in the capture list and go out together with the next send.
    if (sinceLastSend <= sequenceTime || !client) return;

    // The 101st send in a row sets the wait after it to one second and starts the count again.
    const bool pauses = ++checkSendCount > kSendsBeforePause;
    if (pauses) checkSendCount = 0;
    sequenceTime = pauses ? kIdleSeconds : sequenceTimeSendData;
    timeUpdateSequence = Time::RealTime();

    // actions refers to the live capture list, so the package has to be built and sent before the
    // reset below.
    const KyOnlineCapturePackage package(playerInfoMe->sid, actions);
    client->Send_ClientLogicEvent(package.SID, WithPlainQuotes(package.jsonMsgs), kyPlayer01->Gold());
    kyPlayer01->ResetSyncDataOnline();
}

void KySceneOnlineController::ActionGameLog(const std::string& listEvent) {
    const auto event = ReadEvent<KyNetEvent_ClientLogicEvent>(listEvent);
    if (!event) return;
    if (!playerInfoMe) return Log::Error("Ky Message event player me null");
    // This player's actions were captured from play on this machine, and replaying them would
    // carry them out twice.
    if (event->SID == playerInfoMe->sid) return Log::Info("Except me");

    const float seconds = KyOnlineManager::Instance().GetSecondPlayOnline(event->timeServer);
    KyFishSeason* season = KyFishSeasonManager::Instance().GetCurrentSeason();
    // A time out of range only skips the synchronising; the actions are still replayed.
    if (season && std::abs(seconds) < kLongestMatch) season->SyncTimeSpawn(seconds);
    for (const auto& action : KyOnlineCapturePackage::Deserialize(event->listEvents)) Replay(*action);
}

void KySceneOnlineController::SetupFinalResult() {
    // isSetResult is set only when a report goes out, so a missing client leaves the next frame
    // free to try again.
    if (isSetResult || !client || !playerInfoMe) return;
    isSetResult = true;
    client->Send_FinalResultEvent(playerInfoMe->sid, kyPlayer01->Gold());
}

void KySceneOnlineController::GetFinalResult(const std::string& jsonObject) {
    const auto result = ReadEvent<KyNetEvent_FinalResult>(jsonObject);
    // The reported score replaces the total that replayed actions had built up for the other seat.
    // A result under another id is ignored.
    if (result && result->SID == kyPlayer02->playerOnline.sid) kyPlayer02->ProcessLanChangeGold(result->score);
}

void KySceneOnlineController::SetFinalResult() {
    using enum UIOnlineFinalScore::MatchOnlineResult;
    const int bet = Bet();
    const int mine = kyPlayer01->Gold();
    const int theirs = kyPlayer02->Gold();
    // The stake left the profile at the start, so the credit includes it. With a bet of 100 a win
    // credits 200 for a gain of 100, a draw returns the 100, and a loss credits nothing. The panel
    // shows the gain or loss, not the credit.
    if (mine > theirs) {
        Settle(2 * bet);
        onlineFinalResult->Show(WIN, roomData.isDiamondRoom ? ShareOf(bet, roomData.taxPercent) : bet);
    } else if (mine == theirs) {
        Settle(bet);
        onlineFinalResult->Show(DEUCE, 0);
    } else {
        onlineFinalResult->Show(LOSE, -bet);
    }
}

void KySceneOnlineController::EndMatch() {
    // This can run twice on one path, from LoseConnection and again from OnErrorClose, so it must
    // stay harmless to repeat.
    isGameEnd = true;
    WithdrawLeaveQuestion();
    KyAIAutoPlay::Instance().isActiveAuto = false;
}

void KySceneOnlineController::OnClick(GameObject& clicked) {
    if (clicked.Name() != "BtnResultClose") return MatchController::OnClick(clicked);
    // The manager that owns the client lives across scenes, so the client and its room would
    // otherwise follow into the main menu.
    DestroyClient();
    SceneManager::Instance().LoadScene(KyScenes::MainMenu);
}

bool KySceneOnlineController::UserClose(DialogResult result) {
    // Only a Yes reaches the exchange, so a No leaves the way out open, while a second Yes doesn't
    // load the menu again.
    if (result != DialogResult::Yes || std::exchange(isLeaving_, true)) return true;
    EndMatch();
    DestroyClient();
    SceneManager::Instance().LoadSceneWithLoading(KyScenes::MainMenu);
    return true;
}

bool KySceneOnlineController::OnErrorFunction(DialogResult /*result*/) {
    SceneManager::Instance().LoadScene(KyScenes::MainMenu);
    return true;
}

bool KySceneOnlineController::OnErrorClose(DialogResult result) {
    EndMatch();
    DestroyClient();
    return OnErrorFunction(result);
}

void KySceneOnlineController::OnNetworkError(bool /*failed*/) {
    // Late in the match a lost connection is ignored, and the clock brings it to its normal end.
    if (isGameEnd || SecondsPlayed() >= KyUtils::TIME_IGNORE_DISCONNECT) return;
    Log::Warning("Ky SceneOnlineController: OnNetworkError");
    LoseConnection();
}

void KySceneOnlineController::LoseConnection() {
    // Ending the match first stops sending and the clock's payout while the box waits for an
    // answer. A stake already taken is not returned.
    EndMatch();
    GUIMessageDialog::Show({*this, std::bind_front(&KySceneOnlineController::OnErrorClose, this)},
                           Text(kConnectionLostText), Text(kCaption));
}

void KySceneOnlineController::TryReconnect() {
    isReconnectSuccess = false;
    DestroyClient();
    StartRoutine(Rejoin());
}

Routine KySceneOnlineController::Rejoin() {
    co_await Seconds(kRejoinInterval);
    TakeClient();
    // Five checks half a second apart, after the first pause, give up about three seconds after
    // TryReconnect. If the client has been dropped meanwhile, the routine ends without a message.
    for (reConnectCount = 0; reConnectCount < kRejoinChecks; ++reConnectCount) {
        co_await Seconds(kRejoinInterval);
        if (!client) co_return;
        if (client->IsConnected()) co_return client->ReConnect(roomData.roomName);
    }
    LoseConnection();
}

Routine KySceneOnlineController::TimeOutRejoin() {
    co_await Seconds(kRejoinTimeOut);
    if (!isReconnectSuccess || !isGameEnd) LoseConnection();
}

void KySceneOnlineController::OnDestroy() {
    ShowGunCamera();
    if (mainCamera) TurnAround(mainCamera->Object());
}

}  // namespace sb
