#pragma once

#include <string>
#include <string_view>

#include "framework/singleton.h"

namespace sb {

// The way from one scene to another. It lives for the whole run, and its first frame starts the application.
class SceneManager final : public SingletonMono<SceneManager> {
public:
    // The object that carries it in "Intro".
    static constexpr char kObjectName[] = "SceneManager";

    void Start() override;

    // At the end of this frame, with no fade.
    void LoadScene(std::string_view scene);
    // Behind the fade and the loading screen.
    void LoadSceneWithLoading(std::string_view scene);
    const std::string& GetCurrentScene() const;
    // Leaves a table for the main menu.
    void BackToMM();

private:
    // A table whose tables have not loaded says so in the message box, which leads back to the main menu.
    bool CanOpen(std::string_view scene);

    bool hasToldOfDamage_ = false;
};

// Keeps its object across scene loads. A later object of the same name is destroyed.
class GlobalData final : public GComponent {
public:
    void Awake() override;
};

// Every scene but "Intro" has one: opened without the application behind it, the scene gives way to "Intro".
class KyAutoIntro final : public Component {
public:
    void Awake() override;
};

}  // namespace sb
