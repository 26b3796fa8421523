#pragma once

#include "net/capture.h"
#include "net/match_controller.h"

namespace sb {

class KyLobbyGame;

// Runs a LAN match. Each peer plays its own seat, sends what it does ten times a second and replays the other's; at the
// end each compares the two scores for itself. Nothing is staked or paid.
class KySceneLanController final : public MatchController {
public:
    KySceneLanController();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // A peer's scene is there. When both are, the host starts the match.
    void CheckReadyToPlay(bool ready);
    // The host has started it. Only the first time counts.
    void ActionStartGame(bool started);
    void ActionGameLog(const KyLanCapturePackage& package);

    bool UserClose(DialogResult result) override;
    bool OnErrorFunction(DialogResult result);
    bool OnGameEndFunction(DialogResult result);

    // On the waiting overlay.
    Ref<Label> serverName;
    Ref<Label> listPlayerName;

    Ref<KyLobbyGame> kyLobbyGame;
    int countCheckReady = 0;
    LanPlayerInfo playerInfoMe;

private:
    void SeatPlayers();
    void StartClock();
    void WatchTheWait();
    void OnHostLost();
    void SettleScores();
    void ShowResult();
    std::string ResultText() const;
    void EndMatch();

    bool hasStarted_ = false;
    bool opponentHasFinished_ = false;
};

}  // namespace sb
