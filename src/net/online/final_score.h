#pragma once

#include "engine/scene/game_object.h"

namespace sb {

class KySceneOnlineController;
class Label;

// The result panel of an online match. Its object carries the tween events "win" and "lose", and it cannot be closed
// until the one it played has finished.
class UIOnlineFinalScore final : public Component {
public:
    enum class MatchOnlineResult { WIN, DEUCE, LOSE };

    void Start() override;
    void OnClick(GameObject& clicked) override;

    void Show(MatchOnlineResult matchResult, int score);
    void OnShowWinFinish();
    void OnShowLoseFinish() { AllowClosing(true); }
    void OnClose();

    Ref<GameObject> winObj;
    Ref<GameObject> loseObj;
    Ref<GameObject> deuceObj;
    Ref<Label> scoreLbl;
    Ref<Label> loseLbl;
    Ref<KySceneOnlineController> sceneOnline;
    // Shows only while it works.
    Ref<GameObject> closeButton;
    bool isCanClose = false;

private:
    void AllowClosing(bool allowed);
    void Present(GameObject& view, std::string_view tweenName);
};

}  // namespace sb
