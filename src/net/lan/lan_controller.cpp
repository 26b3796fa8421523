#include "net/lan/lan_controller.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/label.h"
#include "gameplay/seasons/season_manager.h"
#include "net/lan/lan_network.h"
#include "net/lan/lobby_game.h"
#include "net/player_online.h"
#include "shell/scene_manager.h"
#include "shell/scenes.h"
#include "ui/dialogs/message_dialog.h"

namespace sb {
namespace {

// Seconds.
constexpr int kMatchLength = KyLanNetwork::TIME_PLAYING_ONLAN;
constexpr float kReadyDelay = 2;
constexpr double kStartTimeOut = 40;
constexpr float kFadeInterval = 0.1f;
constexpr double kSendInterval = 0.1;
// So near the end, a lost connection no longer stops the match.
constexpr double kHomeStretch = 10;
// How long the result waits for an opponent's final score: as long as a peer may stall and still be in the match.
constexpr double kLongestWaitForScore = LanDevice::kSilenceSeconds;

constexpr std::size_t kSeats = 2;

constexpr int kLeaveCaption = 25021;
constexpr int kLeaveQuestion = 25022;

}  // namespace

KySceneLanController::KySceneLanController() {
    leaveCaption_ = kLeaveCaption;
    leaveQuestion_ = kLeaveQuestion;
}

void KySceneLanController::Start() {
    Log::Error("{} {}", Name(), static_cast<const void*>(this));
    timeBeginAwake = timeReadyStart = Time::RealTime();
    ShowClock(kMatchLength);

    using Self = KySceneLanController;
    KyLanNetwork& session = KyLanNetwork::Instance();
    kyLobbyGame = session.kyLobbyGame;
    kyLobbyGame->checkedReadyIngame.Connect(*this, std::bind_front(&Self::CheckReadyToPlay, this));
    kyLobbyGame->checkDisconnectHost.Connect(*this, [this](bool) { OnHostLost(); });
    session.actionGameLog.Connect(*this, std::bind_front(&Self::ActionGameLog, this));
    session.actionStartGame.Connect(*this, std::bind_front(&Self::ActionStartGame, this));
    kyPlayer01->sendSycnData.Connect(session, std::bind_front(&KyLanNetwork::SendSycnData, &session));

    serverName->SetText(kyLobbyGame->serverName);
    After(kReadyDelay, [this] { kyLobbyGame->ReadyToPlay(); });
    SeatPlayers();
    if (Peers::Get().IsClient()) {
        Log::Error("Here");
        TurnTable();
    }
}

void KySceneLanController::SeatPlayers() {
    kyPlayer01->SetUpAdhoc({});
    kyPlayer02->SetUpAdhoc({});
    // Nothing stands between the other machine and this table.
    kyPlayer02->weighsClaims = true;
    const std::vector<LanPlayerInfo>& players = kyLobbyGame->playerList;
    Log::Error("{}", players.size());

    std::string names;
    for (std::size_t i = 0; i < std::min(players.size(), kSeats); ++i) {
        const LanPlayerInfo& info = players[i];
        names += fmt::format("{},{}\n", i, info.username);
        const bool isMe = info.player == Peers::Get().LocalPlayer();
        Log::Error("{}{}", isMe ? "Me:" : "friend:", info.username);
        (isMe ? kyPlayer01 : kyPlayer02)->SetUpAdhoc(info);
        if (isMe) playerInfoMe = info;
    }
    listPlayerName->SetText(names);
}

void KySceneLanController::CheckReadyToPlay(bool /*ready*/) {
    if (isAccessGame || isGameEnd) return;
    Log::Error("CheckReadyToPlay:{}", ++countCheckReady);
    if (countCheckReady <= 1 && countCheckReady != kyLobbyGame->GetCurrentCountPlayer()) return;
    StartClock();
    if (Peers::Get().IsServer()) KyLanNetwork::Instance().CallStartGame();
}

void KySceneLanController::ActionStartGame(bool /*started*/) {
    if (isGameEnd || std::exchange(hasStarted_, true)) return;
    StartRoutine(FadeOverlay(kFadeInterval));
    StartClock();
    // The other table's fish swim on while this machine stalls.
    Time::SetKeepsUpWithRealTime(true);
    KyFishSeasonManager::Instance().SetSeasonStart();
}

void KySceneLanController::StartClock() {
    isAccessGame = true;
    KyLanNetwork::SetNetworkTime();
    timeReadyStart = Time::RealTime();
}

void KySceneLanController::ActionGameLog(const KyLanCapturePackage& package) {
    if (isGameEnd || opponentHasFinished_) return;
    const std::unique_ptr<KyNetEvent_Logic> action = KyLanCapturePackage::Deserialize(package.data);
    if (!action) return;
    Replay(*action);
    opponentHasFinished_ = action->Id() == KyMessageProperties::StopShot;
}

void KySceneLanController::Update() {
    if (isGameEnd) return;
    if (!isAccessGame) return WatchTheWait();

    if (Time::RealTime() - timeUpdateSequence > kSendInterval) {
        timeUpdateSequence = Time::RealTime();
        kyPlayer01->CheckSyncDataAdhoc();
    }
    if (SecondsPlayed() > kMatchLength - kHomeStretch) KyLanNetwork::Instance().SetGameState(true);
    if (SecondsPlayed() > kMatchLength) SettleScores();
    ShowClock(kMatchLength);
}

void KySceneLanController::WatchTheWait() {
    if (Time::RealTime() - timeBeginAwake <= kStartTimeOut) return;
    timeBeginAwake = Time::RealTime();
    isAccessGame = true;
    EndMatch();
    GUIMessageDialog::Show({*this, std::bind_front(&KySceneLanController::OnErrorFunction, this)},
                           "Can not access game now, please try again", "Information");
}

// The session tells the player and leads the way out. No result is to come up over that.
void KySceneLanController::OnHostLost() {
    if (!KyLanNetwork::Instance().isGameFinish) EndMatch();
}

// The two clocks run out moments apart, with actions still on their way. So each peer ends with its final score and a
// "stop", and waits for the other's: then both judge by the same two numbers.
void KySceneLanController::SettleScores() {
    if (!kyPlayer01->isStopScore) {
        kyPlayer01->ReportFinalScore();
        kyPlayer01->CheckSyncDataAdhoc();
    }
    const bool isAlone = Peers::Get().ConnectionCount() == 0;
    if (opponentHasFinished_ || isAlone || SecondsPlayed() > kMatchLength + kLongestWaitForScore) ShowResult();
}

void KySceneLanController::ShowResult() {
    EndMatch();
    GUIMessageDialog::Show({*this, std::bind_front(&KySceneLanController::OnGameEndFunction, this)}, ResultText(),
                           "Game Result");
}

std::string KySceneLanController::ResultText() const {
    const int mine = kyPlayer01->Gold();
    const int theirs = kyPlayer02->Gold();
    const std::string& name = kyPlayer02->playerAdhoc.username;
    const std::string verdict = mine > theirs ? "You win " + name : mine < theirs ? "You lose " + name : "Deuce";
    return fmt::format("Timeup ! {}\nYour score: {}\n{} score: {}", verdict, mine, name, theirs);
}

void KySceneLanController::EndMatch() {
    if (std::exchange(isGameEnd, true)) return;
    WithdrawLeaveQuestion();
    kyPlayer01->isStopScore = true;
    kyPlayer01->OnFingerUp();
    kyLobbyGame->LeaveLobbyGame();
}

bool KySceneLanController::UserClose(DialogResult result) {
    if (result != DialogResult::Yes) return true;
    EndMatch();
    return OnGameEndFunction(result);
}

bool KySceneLanController::OnErrorFunction(DialogResult /*result*/) {
    KyLanNetwork::Instance().ReturnToBrowser();
    return true;
}

bool KySceneLanController::OnGameEndFunction(DialogResult /*result*/) {
    SceneManager::Instance().LoadScene(KyScenes::MainMenu);
    return true;
}

// The player may have left by the leave question while the session's notice was waiting under it.
void KySceneLanController::OnDestroy() {
    if (KyLanNetwork::IsInstanceValid()) GUIMessageDialog::Withdraw(KyLanNetwork::Instance());
}

}  // namespace sb
