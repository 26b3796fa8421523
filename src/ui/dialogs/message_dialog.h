#pragma once

#include <array>

#include "ui/dialogs/dialog_base.h"
#include "ui/dialogs/message_box.h"

namespace sb {

class Label;

// The message box. Up to three requests wait in a list that every scene shares; the newest is on screen, and answering
// it brings back the one before.
//
//     GUIMessageDialog::Show({*this, [this](DialogResult result) { return OnAnswer(result); }}, Text(1019), Text(1018),
//                            MessageBoxButtons::YesNo);
class GUIMessageDialog final : public GUIDialogBase {
public:
    // The icon is not shown.
    static void Show(MessageCallback callback, std::string message, std::string caption = {},
                     MessageBoxButtons buttons = MessageBoxButtons::OK, Ky::MessageBox::MessageBoxIcon icon = {},
                     Ky::MessageBox::MessageBoxDefaultButton defaultButton = {});
    static void Show(MessageItem item);
    // Drops that component's requests, the one on screen included.
    static void Withdraw(const Component& owner);

    void OnBtnClick(std::size_t index);

    // Drops the requests whose askers went with the last scene, and brings the rest back if something is at stake.
    void Start() override;
    void OnClick(GameObject& clicked) override;
    void OnApplicationQuit() override;

    // Where the first button goes when there are one, two or three, and the step to the next.
    Vec3 location1Btn{0};
    Vec3 location2Btn{0};
    Vec3 location3Btn{0};
    float distance = 125;

private:
    struct DialogBtnControl {
        void Reset();
        void SetInfomation(DialogResult answer, std::string_view caption, Vec3 position);

        Ref<GameObject> tranformBtn;
        Ref<Label> text;
        DialogResult result = DialogResult::None;
    };

    GameObject* OnInit() override;
    float OnBeginShow(const std::any& parameter) override;
    void OnEndShow() override {}
    // Or hides the box, when no request is left.
    void ShowNewest();
    void SetupDisplayButtons(const MessageItem& item);

    Ref<Label> contentMessage_;
    Ref<Label> captionText_;
    std::array<DialogBtnControl, 3> btnDialog_;
};

}  // namespace sb
