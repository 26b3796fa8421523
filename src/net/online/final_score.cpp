/*
 * Shows one of three result views and keeps the panel from being closed until the tween of that
 * view has reported its end.
 */
#include "net/online/final_score.h"

#include "engine/resources.h"
#include "engine/tween/tween_event.h"
#include "engine/ui/label.h"
#include "net/online/online_controller.h"

namespace sb {

void UIOnlineFinalScore::Start() {
    AllowClosing(false);
    Object().SetActive(false);
}

void UIOnlineFinalScore::Show(MatchOnlineResult matchResult, int score) {
    AllowClosing(false);
    Object().SetActive(true);
    switch (matchResult) {
        case MatchOnlineResult::WIN: scoreLbl->SetText(std::to_string(score)); return Present(*winObj, "win");
        // A draw borrows the "lose" tween and leaves the score unused, as only the other two views
        // have a label.
        case MatchOnlineResult::DEUCE: return Present(*deuceObj, "lose");
        case MatchOnlineResult::LOSE: loseLbl->SetText(std::to_string(score)); return Present(*loseObj, "lose");
    }
}

void UIOnlineFinalScore::Present(GameObject& view, std::string_view tweenName) {
    for (GameObject* each : {winObj.Get(), deuceObj.Get(), loseObj.Get()}) {
        // Views are compared by address, so the one passed in must be one of these three, or all
        // would be hidden.
        each->SetLocalScale(Vec3(0.01f)).SetActive(each == &view);
    }
    if (TweenEvent* tween = TweenEvent::Find(Object(), tweenName)) tween->Play(view);
}

void UIOnlineFinalScore::OnShowWinFinish() {
    AllowClosing(true);
    if (const Template* firework = Resources::Get().LoadTemplate("Prefabs/Effect/id_eff_magic_spoof_online")) {
        firework->Instantiate();
    }
}

void UIOnlineFinalScore::AllowClosing(bool allowed) {
    isCanClose = allowed;
    closeButton->SetActive(allowed);
}

void UIOnlineFinalScore::OnClick(GameObject& clicked) {
    if (clicked.Name() == "BtnResultClose") OnClose();
}

void UIOnlineFinalScore::OnClose() {
    // The flag is tested here as well as hiding the button, because OnClose is public and can be
    // called without a click.
    if (isCanClose) sceneOnline->UserClose(DialogResult::Yes);
}

}  // namespace sb
