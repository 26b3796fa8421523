/*
 * Asks the leave question, replays the opponent's actions on kyPlayer02, and runs the clock, the
 * overlay's fade and the turn of the view. A derived class decides in UserClose what an answer
 * does. The clock counts from timeReadyStart, which must be set before its figures mean anything.
 * The gun camera is looked up at each use and may be absent.
 */
#include "net/match_controller.h"

#include "data/localization.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/ui/label.h"
#include "framework/utils.h"
#include "gameplay/guns/gun_manager.h"
#include "net/net_events.h"
#include "net/player_online.h"
#include "ui/dialogs/message_dialog.h"

namespace sb {
namespace {

// The whole fade takes this many intervals: at 0.05 seconds each, one second.
constexpr int kFadeSteps = 20;

// Owns the leave question, so that it can be taken back apart from what else the match has to say.
class LeaveQuestion final : public Component {};

// Null without a gun manager or while it has no camera, so callers check it.
Camera* GunCamera() {
    const auto* guns = World::Get().Find<KyGunManager>();
    return guns ? guns->GunCamera.Get() : nullptr;
}

}  // namespace

MatchController* MatchController::Current() {
    return World::Get().Find<MatchController>();
}

void MatchController::ClickExitButton(std::function<void()> onClosed) {
    // An ended match has no stake left to lose, and its own way out.
    if (isGameEnd) {
        // Calling an empty std::function throws, hence the test.
        if (onClosed) onClosed();
        return;
    }
    // Holds its own copy of onClosed, as the answer may come after this function has returned.
    // onClosed runs before UserClose, which may leave the match.
    const auto answer = [this, onClosed](DialogResult result) {
        if (onClosed) onClosed();
        return UserClose(result);
    };
    // Asking again reuses the same LeaveQuestion, the one that WithdrawLeaveQuestion looks for.
    // onDropped covers a box that goes away without an answer.
    GUIMessageDialog::Show(MessageItem{.callback = {Object().GetOrAdd<LeaveQuestion>(), answer},
                                       .message = Text(leaveQuestion_),
                                       .caption = Text(leaveCaption_),
                                       .buttons = MessageBoxButtons::YesNo,
                                       .onDropped = onClosed});
}

void MatchController::OnClick(GameObject& clicked) {
    if (clicked.Name() == "BackBtn") ClickExitButton();
}

void MatchController::WithdrawLeaveQuestion() {
    // Get finds nothing if the question was never asked, and then there is nothing to take back.
    if (const auto* question = Object().Get<LeaveQuestion>()) GUIMessageDialog::Withdraw(*question);
}

void MatchController::Replay(const KyNetEvent_Logic& action) {
    KyPlayerOnline& seat = *kyPlayer02;
    // The action's concrete type picks the branch. Types without one, such as KyNetEvent_Level and
    // KyNetEvent_StopShot, are passed over.
    if (const auto* turn = dynamic_cast<const KyNetEvent_Figure*>(&action)) {
        // The id is read from the message and need not match the type, so a figure event with
        // another id, such as FigureUp, turns nothing.
        if (turn->Id() == KyMessageProperties::FigureMove) seat.ProcessLanFigureMove(turn->rA);
    } else if (const auto* shot = dynamic_cast<const KyNetEvent_Shot*>(&action)) {
        seat.ProcessLanShot(shot->gID, 0, shot->rA);
    } else if (const auto* hit = dynamic_cast<const KyNetEvent_HitFish*>(&action)) {
        seat.ProcessLanHitFish(hit->gID, 0, hit->fDieID);
    } else if (const auto* gun = dynamic_cast<const KyNetEvent_ChangeGun*>(&action)) {
        seat.ProcessLanCurrentGun(gun->gID);
    } else if (const auto* gold = dynamic_cast<const KyNetEvent_ChangeMoney*>(&action)) {
        seat.ProcessLanChangeGold(gold->cMoney);
    }
}

double MatchController::SecondsPlayed() const {
    return Time::RealTime() - timeReadyStart;
}

void MatchController::ShowClock(int matchSeconds) {
    // Part seconds are dropped: 12.7 seconds into a match of 100 count as 12, leaving 88, shown as
    // 01:28.
    const int played = static_cast<int>(SecondsPlayed());
    const int left = matchSeconds > played ? matchSeconds - played : 0;
    lblTimePlay->SetText(FormatMinutesSeconds(left));
}

Routine MatchController::FadeOverlay(float interval) {
    for (int step = kFadeSteps; step > 0; --step) {
        co_await Seconds(interval);
        // Runs from 20/20 down to 1/20, so alpha ends at 0.05 and switching WaitMenu off removes
        // the rest. Without the cast, integer division would give 0 for every step below 20.
        Object().Get<Panel>()->alpha = static_cast<float>(step) / kFadeSteps;
    }
    ShowGunCamera();
    WaitMenu->SetActive(false);
}

void MatchController::ShowGunCamera() {
    if (Camera* gunCamera = GunCamera()) gunCamera->Object().SetActiveRecursively(true);
}

void MatchController::TurnAround(GameObject& object) {
    // The turn is multiplied on the left, so it goes about the up axis and not the object's own
    // tilted one. A second half turn would undo the first.
    object.SetRotation(AngleAxis(180, kUp) * object.Rotation());
}

void MatchController::TurnTable() {
    TurnAround(mainCamera->Object());
    if (Camera* gunCamera = GunCamera()) TurnAround(gunCamera->Object());
    TurnAround(*backdrop);
    kyPlayer01->SetupClient();
    kyPlayer02->SetupClient();
}

}  // namespace sb
