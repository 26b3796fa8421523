#pragma once

#include "engine/scene/game_object.h"
#include "ui/dialogs/message_box.h"

namespace sb {

class Camera;
class KyPlayerOnline;
class Label;
struct KyNetEvent_Logic;

// What the online and the LAN match have in common: two seats, the waiting overlay, the clock and the leave question.
// Its own object carries the Panel that fades the overlay. Times are on the real-time clock.
class MatchController : public Component {
public:
    // The running match's controller, of either kind, or null. It never makes one.
    static MatchController* Current();

    // Asks whether to leave, and gives the answer to UserClose. `onClosed` runs when the question is gone.
    void ClickExitButton(std::function<void()> onClosed = {});
    // Leaves the match on Yes.
    virtual bool UserClose(DialogResult result) = 0;

    void OnClick(GameObject& clicked) override;
    // Takes back the leave question, once there is no match left to leave.
    void WithdrawLeaveQuestion();

    // This player's seat, and the opponent's.
    Ref<KyPlayerOnline> kyPlayer01;
    Ref<KyPlayerOnline> kyPlayer02;
    Ref<GameObject> WaitMenu;
    Ref<Label> lblTimePlay;
    Ref<Camera> mainCamera;
    // The sea bed. It turns with the view, so that both players see it the right way up.
    Ref<GameObject> backdrop;

    // When the wait for the start began, when actions were last sent, and when the match clock started.
    double timeBeginAwake = 0;
    double timeUpdateSequence = 0;
    double timeReadyStart = 0;
    // The wait is over.
    bool isAccessGame = false;
    bool isGameEnd = false;

protected:
    // Shows one of the opponent's actions on its seat. Values that no seat can have are ignored.
    void Replay(const KyNetEvent_Logic& action);

    double SecondsPlayed() const;
    // Shows what is left of a match of that length as mm:ss, down to 00:00.
    void ShowClock(int matchSeconds);

    // Fades the waiting overlay out in steps of that many seconds, then hands the table to the players.
    Routine FadeOverlay(float interval);

    // Shows the table from its far side, and moves each seat across, so this player is still at the bottom.
    void TurnTable();
    static void TurnAround(GameObject& object);
    static void ShowGunCamera();

    // The string ids of the leave question.
    int leaveCaption_ = 8003;
    int leaveQuestion_ = 8013;
};

}  // namespace sb
