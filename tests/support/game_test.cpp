/*
 * Starts the whole game on the test engine and works its screen by object paths, as a player
 * would. Launch, a first frame and the end of the fade lead to the main menu; after that, waiting
 * means stepping frames until a condition holds.
 */
#include "support/game_test.h"

#include "play/screen.h"
#include "profile/player_profile.h"
#include "scenes/catalog.h"
#include "shell/scene_manager.h"
#include "shell/scenes.h"
#include "shell/transition_manager.h"
#include "ui/dialogs/gui_manager.h"

namespace sb::test {

void GameTest::Boot() {
    BootWithPopups();
    const GuiManager& gui = GuiManager::Instance();
    GuiManager::HidePanel(gui.guiDailyGift);
    GuiManager::HidePanel(gui.guiLuckyGold);
    Wait(0.25);
}

void GameTest::BootWithPopups() {
    Launch();
    // Launch runs no frame, and WaitForTransition needs a TransitionManager to exist.
    Step();
    WaitForTransition();
    ASSERT_EQ(Scene(), KyScenes::MainMenu);
}

void GameTest::Launch() {
    RegisterContent(*engine);
    engine->world.LoadScene(KyScenes::Intro);
}

void GameTest::Reboot() {
    Restart();
    Boot();
}

void GameTest::RebootAfterKill() {
    RestartAfterKill();
    Boot();
}

void GameTest::Enter(std::string_view scene) {
    SceneManager::Instance().LoadSceneWithLoading(scene);
    WaitForTransition();
    ASSERT_EQ(Scene(), scene);
}

void GameTest::WaitForTransition() {
    ASSERT_NE(TransitionManager::Instance(), nullptr) << "the game has not started";
    EXPECT_TRUE(WaitUntil([] { return !TransitionManager::Instance()->IsBusy(); })) << "the fade never ended";
}

// Looks before it steps, so a condition that already holds costs no frame. The limit is simulated
// time: 15 seconds are about 900 frames at 60 a second.
bool GameTest::WaitUntil(const std::function<bool()>& condition, double seconds) {
    const double deadline = devices.clock.seconds + seconds;
    while (!condition()) {
        if (devices.clock.seconds >= deadline) return false;
        Step();
    }
    return true;
}

// No frame passes between the look that finds the point and the tap, so the object cannot move
// away. On a timeout the assertion returns before the empty point is used.
void GameTest::Click(std::string_view path) {
    std::optional<Vec2> point;
    ASSERT_TRUE(WaitUntil([&] { return (point = play::FindTapPoint(path)).has_value(); }))
        << play::ExplainUnreachable(path);
    Tap(*point);
}

bool GameTest::IsVisible(std::string_view path) {
    return play::IsVisible(path);
}

std::string GameTest::TextAt(std::string_view path) {
    return play::TextAt(path);
}

GameObject* GameTest::Find(std::string_view path) {
    const std::vector<GameObject*> found = play::FindByPath(path);
    return found.empty() ? nullptr : found.front();
}

KyPlayerProfile& GameTest::Profile() {
    return KyPlayerProfile::Instance();
}

}  // namespace sb::test
