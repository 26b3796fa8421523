#pragma once

#include <functional>

#include "support/engine_test.h"

namespace sb {
class KyPlayerProfile;
}

namespace sb::test {

// The real game, with its scenes and assets, on stand-in devices. It has not started yet: set the devices up, then
// call Boot. Paths are those of the play scripts: "BtnClose", "UIMessageDialog/Btn01".
class GameTest : public EngineTest {
protected:
    // Starts the game and waits for the main menu to have faded in. Gifts that pop up at start are dismissed, unpaid.
    void Boot();
    // The same, leaving whatever pops up.
    void BootWithPopups();
    // Opens "Intro", and runs no frame.
    void Launch();
    // Quits in an orderly way, and boots again on the same saved game.
    void Reboot();
    // Boots again on what the disk held when the game was killed.
    void RebootAfterKill();

    // Goes there by its loading sequence, and waits for the fade to end.
    void Enter(std::string_view scene);
    void WaitForTransition();
    // False when it did not come true in time.
    bool WaitUntil(const std::function<bool()>& condition, double seconds = 15);

    // Waits until a finger would reach the object, and taps it; the test fails if none ever does.
    void Click(std::string_view path);
    static bool IsVisible(std::string_view path);
    // Of the first label at or under the active object.
    static std::string TextAt(std::string_view path);
    static GameObject* Find(std::string_view path);

    const std::string& Scene() const { return engine->world.SceneName(); }
    static KyPlayerProfile& Profile();
};

}  // namespace sb::test
