/*
 * Serves alerts and progress displays with a single dialog object. The binding creates it on
 * demand and passes it a request, which Show stores and lays out; the click handlers read that
 * stored request later to learn which event to send and to whom. The number of choices decides the
 * kind: none means progress with a spinner, one or two mean an alert with buttons.
 */
#include "shell/native_dialog.h"

#include <stdexcept>

#include "engine/resources.h"
#include "engine/scene/world.h"

namespace sb {

void NativeDialog::Show(Request request) {
    request_ = std::move(request);
    Object().SetActive(true);
    title->SetText(request_.title);
    message->SetText(request_.message);
    spinner->SetActive(request_.choices.empty());
    // A lone button sits in the middle. With a buttonOffset of 120, two buttons stand at -120 and
    // 120, and one stands at 0.
    const float offset = request_.choices.size() > 1 ? buttonOffset : 0;
    ShowChoice(*positiveButton, 0, -offset);
    ShowChoice(*negativeButton, 1, offset);
}

void NativeDialog::HideProgress() {
    // An alert that has taken the place of the progress display stays up, since it still waits for
    // an answer.
    if (request_.choices.empty()) Object().SetActive(false);
}

void NativeDialog::OnClick(GameObject& clicked) {
    if (&clicked == positiveButton) Answer(0);
    if (&clicked == negativeButton) Answer(1);
    if (&clicked == backdrop) Cancel();
}

void NativeDialog::ShowChoice(GameObject& button, std::size_t index, float x) const {
    button.SetActive(index < request_.choices.size());
    if (!button.IsActiveSelf()) return;
    button.GetInChildren<Label>()->SetText(request_.choices[index].label);
    button.SetLocalPosition({x, button.LocalPosition().y, 0});
}

void NativeDialog::Answer(std::size_t index) {
    // The receiver may ask for the next dialog.
    const Request answered = std::exchange(request_, {});
    Object().SetActive(false);
    // The receiver may have gone with its scene by now. The dialog has closed all the same, and
    // the event is dropped.
    if (const GameObject* receiver = World::Get().FindObject(answered.receiver)) {
        receiver->SendMessage(answered.choices.at(index).eventName);
    }
}

void NativeDialog::Cancel() {
    if (request_.cancelable) Object().SetActive(false);
}

void NativeDialogBinding::Init() {
    // The existing dialog is reused while the reference holds; once it is empty, the next call
    // makes another.
    if (obj_nativeDialog) return;
    const Template* source = Resources::Get().LoadTemplate(NativeDialog::kTemplate);
    if (!source) throw std::runtime_error("the native dialog has no template");
    obj_nativeDialog = source->Instantiate().Get<NativeDialog>();
    obj_nativeDialog->Object().SetActive(false);
}

void NativeDialogBinding::ShowAlertDialog1(std::string title, std::string message, bool cancelable,
                                           std::string positiveLabel, std::string positiveEventName,
                                           std::string eventReceiver) {
    Dialog().Show({title, message, cancelable, {{positiveLabel, positiveEventName}}, eventReceiver});
}

void NativeDialogBinding::ShowAlertDialog2(std::string title, std::string message, bool cancelable,
                                           std::string positiveLabel, std::string positiveEventName,
                                           std::string negativeLabel, std::string negativeEventName,
                                           std::string eventReceiver) {
    Dialog().Show({title,
                   message,
                   cancelable,
                   {{positiveLabel, positiveEventName}, {negativeLabel, negativeEventName}},
                   eventReceiver});
}

void NativeDialogBinding::ShowProgressDialog(std::string title, std::string message) {
    // The request is left without choices and not cancelable, so neither the back key nor a tap
    // beside it closes the dialog.
    Dialog().Show({.title = std::move(title), .message = std::move(message)});
}

void NativeDialogBinding::HideProgressDialog() {
    // If there is no dialog yet, this makes a hidden one. Its empty request counts as progress, so
    // hiding it changes nothing.
    Dialog().HideProgress();
}

NativeDialog& NativeDialogBinding::Dialog() {
    Init();
    return *obj_nativeDialog;
}

}  // namespace sb
