#pragma once

#include "ui/dialogs/message_box.h"
#include "ui/menus/slide_menu.h"

namespace sb {

// The menu of a table: options, help, and the way back to the main menu.
class KySettingPanel final : public SlideMenu {
public:
    // The first of the scene, or null.
    static KySettingPanel* Instance() { return instance_; }

    void Awake() override;
    void OnClick(GameObject& clicked) override;

    // Leaves the table, asking first where something is at stake or `prompt` is set. While a question is open, further
    // calls do nothing.
    void OnPressBackBtn(bool prompt);
    bool OnBackToMMResult(DialogResult result);

    // For developers: starts the next quest on offer.
    static void TestQuest();

private:
    // Lets the back action work again.
    void ReleaseBackGuard() { enterOnPressBackBtn_ = false; }

    static inline Ref<KySettingPanel> instance_;

    bool enterOnPressBackBtn_ = false;
};

}  // namespace sb
