#pragma once

#include "framework/singleton.h"
#include "net/match_controller.h"
#include "net/online/room.h"

namespace sb {

class KySocketClient;
class Sprite;
class UIOnlineFinalScore;

// Runs the match of an online room: seats its members, takes the bet once all are ready, exchanges actions through
// the socket client while the clock runs, and pays out by the two scores.
class KySceneOnlineController final : public SingletonMono<KySceneOnlineController, MatchController> {
public:
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnClick(GameObject& clicked) override;

    // What the client reports.
    void CheckReadyToPlay(int countUser);
    void ActionGameLog(const std::string& listEvent);
    void GetFinalResult(const std::string& jsonObject);
    void GetReconnectResult(bool /*result*/) { isReconnectSuccess = true; }
    void OnNetworkError(bool failed);

    // Reports this player's final score, once.
    void SetupFinalResult();
    // Pays out, and shows the result.
    void SetFinalResult();

    // Answers of the message boxes.
    bool UserClose(DialogResult result) override;
    bool OnErrorFunction(DialogResult result);
    bool OnErrorClose(DialogResult result);

    // For a transport: takes a fresh client and rejoins the room; gives up on a rejoin that got no answer.
    void TryReconnect();
    Routine TimeOutRejoin();
    void DestroyClient();

    Ref<UIOnlineFinalScore> onlineFinalResult;
    // The two seats' currency icons.
    Ref<Sprite> coinOver1;
    Ref<Sprite> coinOver2;
    Ref<Sprite> coinIcon1;
    Ref<Sprite> coinIcon2;
    // Those beside the other amounts: the price of a shot, and the result.
    std::vector<Ref<Sprite>> otherCoinIcons;

    // A copy, as it outlasts a client that is dropped.
    KyRoomOnlinePlay roomData;
    std::optional<KyUserOnlinePlay> playerInfoMe;
    Ref<KySocketClient> client;
    // Seconds before the next send, and between sends as a rule.
    float sequenceTime = 0.1f;
    float sequenceTimeSendData = 0.1f;
    // Sends since the last idle second.
    int checkSendCount = 0;
    int timeForPlay = 50;
    bool isTimeUp = false;
    bool isSetResult = false;
    bool isReconnectSuccess = true;
    int reConnectCount = 0;

private:
    void TakeClient();
    void SeatPlayers();
    void SetUpOpponent();
    void ShowDiamonds();
    int Bet() const;
    // Changes the profile's gold and saves it at once. Diamond rooms take and credit nothing.
    void Settle(int gold) const;

    void WatchTheWait();
    void SendCapturedActions();
    Routine Rejoin();
    void LoseConnection();
    void EndMatch();

    bool isLeaving_ = false;
};

}  // namespace sb
