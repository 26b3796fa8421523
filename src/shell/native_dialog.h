#pragma once

#include <string>
#include <vector>

#include "engine/ui/label.h"
#include "engine/ui/overlay.h"

namespace sb {

// The system's alert and progress dialog, drawn in the game's own window over everything but the fade. A button
// closes it, and sends its event by name to the receiving object.
class NativeDialog final : public Overlay {
public:
    static constexpr char kTemplate[] = "Prefabs/GUI/NativeDialog";

    struct Choice {
        std::string label;
        std::string eventName;
    };
    struct Request {
        std::string title;
        std::string message;
        // The back key or a tap beside the dialog closes it, with no event.
        bool cancelable = false;
        // The positive one, then the negative. With none it is a progress dialog.
        std::vector<Choice> choices;
        std::string receiver;
    };

    // In place of whatever it was showing.
    void Show(Request request);
    void HideProgress();

    void OnBack() override { Cancel(); }
    void OnClick(GameObject& clicked) override;

    Ref<Label> title;
    Ref<Label> message;
    Ref<GameObject> backdrop;
    Ref<GameObject> positiveButton;
    Ref<GameObject> negativeButton;
    Ref<GameObject> spinner;
    // From the middle to each of two buttons.
    float buttonOffset = 0;

private:
    void ShowChoice(GameObject& button, std::size_t index, float x) const;
    void Answer(std::size_t index);
    void Cancel();

    Request request_;
};

// How the game asks for native dialogs. Each call makes the dialog first where the scene has none yet, and throws if
// that fails.
class NativeDialogBinding {
public:
    static void Init();
    static void ShowAlertDialog1(std::string title, std::string message, bool cancelable, std::string positiveLabel,
                                 std::string positiveEventName, std::string eventReceiver);
    static void ShowAlertDialog2(std::string title, std::string message, bool cancelable, std::string positiveLabel,
                                 std::string positiveEventName, std::string negativeLabel,
                                 std::string negativeEventName, std::string eventReceiver);
    static void ShowProgressDialog(std::string title, std::string message);
    static void HideProgressDialog();

private:
    static NativeDialog& Dialog();

    static inline Ref<NativeDialog> obj_nativeDialog;
};

}  // namespace sb
