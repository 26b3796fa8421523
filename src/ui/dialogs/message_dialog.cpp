/*
 * Keeps a list of up to three message requests that outlives scenes, and shows the newest in a box
 * with one to three buttons. Show appends a request and opens the box with it, and OnBeginShow
 * fills in the texts and buttons. A click goes through OnClick to OnBtnClick, which hands the
 * button's result to the request's callback, then drops the request and shows the next newest.
 * Requests leave the list through Drop alone, which also runs onDropped if it is still set.
 */
#include "ui/dialogs/message_dialog.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "data/localization.h"
#include "engine/core/guard.h"
#include "engine/core/log.h"
#include "engine/ui/label.h"
#include "ui/dialogs/gui_manager.h"

namespace sb {
namespace {

constexpr std::size_t kMostRequests = 3;
constexpr int kMessageLayer = 50;
constexpr int kOkText = 2001;
constexpr int kCancelText = 2002;

// Oldest first. A request is shared so that it outlasts its own callback, whatever that does to the list.
std::vector<std::shared_ptr<MessageItem>> items;

struct Choice {
    DialogResult result;
    std::string text;
};

// The order of the choices is the order of the buttons. Their number must stay between one and
// three, since SetupDisplayButtons uses it to pick one of three start positions and to index the
// three buttons.
std::vector<Choice> ChoicesOf(const MessageItem& item) {
    using enum DialogResult;
    switch (item.buttons) {
        case MessageBoxButtons::OK: return {{Ok, item.okText.empty() ? Text(kOkText) : item.okText}};
        case MessageBoxButtons::OKCancel: return {{Ok, Text(kOkText)}, {Cancel, Text(kCancelText)}};
        case MessageBoxButtons::AbortRetryIgnore: return {{Abort, "About"}, {Retry, "Retry"}, {Ignore, "Ignore"}};
        case MessageBoxButtons::YesNoCancel: return {{Yes, "YES"}, {No, "NO"}, {Cancel, "CANCEL"}};
        case MessageBoxButtons::YesNo: return {{Yes, Text(kOkText)}, {No, Text(kCancelText)}};
        case MessageBoxButtons::RetryCancel: return {{Retry, "RETRY"}, {Cancel, "CANCEL"}};
    }
    return {{None, "CLOSE"}};
}

void Drop(MessageItem& item) {
    // The function is moved out first because the erase may destroy the item, when the list held
    // the last share of it. It runs after the erase, so it finds a list without this request and
    // may safely add another.
    const std::function<void()> onDropped = std::exchange(item.onDropped, nullptr);
    std::erase_if(items, [gone = &item](const auto& other) { return other.get() == gone; });
    if (onDropped) onDropped();
}

GameObject& Require(const GameObject& content, const std::string& name) {
    GameObject* part = content.FindDescendant(name);
    if (!part) throw std::runtime_error("the message box has no \"" + name + "\"");
    return *part;
}

}  // namespace

void GUIMessageDialog::Show(MessageCallback callback, std::string message, std::string caption,
                            MessageBoxButtons buttons, Ky::MessageBox::MessageBoxIcon /*icon*/,
                            Ky::MessageBox::MessageBoxDefaultButton defaultButton) {
    Show({std::move(callback), std::move(message), std::move(caption), buttons, defaultButton});
}

// When three requests wait, a fourth pushes out the oldest. The size is tested again after each
// drop, because an onDropped may itself call Show and fill the list up.
void GUIMessageDialog::Show(MessageItem item) {
    while (items.size() >= kMostRequests) Drop(*items.front());
    items.push_back(std::make_shared<MessageItem>(std::move(item)));
    // The parameter carries a copy of the request. The box takes its texts from that copy, while
    // the answer goes to the item in the list.
    GuiManager::ShowPanel(GuiManager::Instance().guiMessageDialogHandler, *items.back());
}

void GUIMessageDialog::Withdraw(const Component& owner) {
    // This has to be read before the drops change which request is last. Only when the newest one
    // goes does the box need new contents.
    const bool isNewest = !items.empty() && items.back()->callback.BelongsTo(owner);
    // The loop runs over a copy of the list, as Drop erases from the list itself.
    for (const auto& item : std::vector(items)) {
        if (item->callback.BelongsTo(owner)) Drop(*item);
    }
    GUIMessageDialog* box = isNewest ? GuiManager::Instance().guiMessageDialogHandler.Get() : nullptr;
    if (box && box->IsOpen()) box->ShowNewest();
}

void GUIMessageDialog::Start() {
    for (const auto& item : std::vector(items)) {
        if (item->callback.IsOrphaned()) Drop(*item);
    }
    // Requests without an onDropped stay in the list but do not reopen the box by themselves. If
    // one request has it, the newest is shown first, whichever that is.
    const bool isAtStake = std::ranges::any_of(items, [](const auto& item) { return item->onDropped != nullptr; });
    if (isAtStake && !IsOpen()) TryShow(*items.back());
}

void GUIMessageDialog::OnClick(GameObject& clicked) {
    for (std::size_t i = 0; i < btnDialog_.size(); ++i) {
        if (btnDialog_[i].tranformBtn == &clicked) return OnBtnClick(i);
    }
}

void GUIMessageDialog::OnBtnClick(std::size_t index) {
    // A click with no request left just closes the box.
    if (items.empty()) return Hide();
    // This share keeps the request alive while its callback changes the list. If the callback
    // calls Show, the new request becomes the newest; the drop below still removes the answered
    // one, and ShowNewest then brings up the new one.
    const std::shared_ptr<MessageItem> answered = items.back();
    if (answered->callback) {
        // Held aside, so that a callback that floods the queue does not also get its request dropped.
        std::function<void()> onDropped = std::exchange(answered->onDropped, nullptr);
        // A callback that fails has still had its answer, or the box would have no way out.
        bool closes = true;
        Guard(*this, [&] { closes = answered->callback(btnDialog_.at(index).result); });
        if (!closes) {
            answered->onDropped = std::move(onDropped);
            return;
        }
    }
    // After an accepted answer onDropped has been taken out, so this only removes the request.
    // When there was no callback, or its owner is gone, onDropped is still in place and runs here.
    Drop(*answered);
    ShowNewest();
}

void GUIMessageDialog::ShowNewest() {
    if (items.empty()) {
        Hide();
    } else {
        TryShow(*items.back());
    }
}

void GUIMessageDialog::OnApplicationQuit() {
    while (!items.empty()) Drop(*items.front());
}

GameObject* GUIMessageDialog::OnInit() {
    layer = kMessageLayer;
    GameObject& content = LoadContent("UIMessageDialog");
    contentMessage_ = Require(content, "messageText").Get<Label>();
    captionText_ = Require(content, "captionText").Get<Label>();
    for (std::size_t i = 0; i < btnDialog_.size(); ++i) {
        // The names count from one: index 0 is "Btn01" and index 2 is "Btn03". A missing part
        // throws in Require, so the references set here are to objects that exist.
        GameObject& button = Require(content, fmt::format("Btn0{}", i + 1));
        btnDialog_[i] = {button, Require(button, "staticText").Get<Label>()};
        btnDialog_[i].Reset();
    }
    return &content;
}

float GUIMessageDialog::OnBeginShow(const std::any& parameter) {
    guiControlDlg->SetActiveRecursively(true);
    if (const auto* item = std::any_cast<MessageItem>(&parameter)) {
        SetupDisplayButtons(*item);
        contentMessage_->SetText(item->message);
        captionText_->SetText(item->caption);
        guiControlLocation->SetLocalPosition({0, 0, -100});
    } else {
        Log::Error("Method to open Message Dialog is not exactly");
    }
    return GUIDialogBase::OnBeginShow(parameter);
}

void GUIMessageDialog::SetupDisplayButtons(const MessageItem& item) {
    // Buttons that the new request does not use stay hidden, without the text and result of the
    // last one.
    for (DialogBtnControl& button : btnDialog_) button.Reset();
    const std::vector<Choice> choices = ChoicesOf(item);
    // The start position depends on the number of choices. With two and a distance of 125, the
    // first button goes to location2Btn and the second 125 to the right of it.
    const Vec3 first = std::array{location1Btn, location2Btn, location3Btn}.at(choices.size() - 1);
    for (std::size_t i = 0; i < choices.size(); ++i) {
        btnDialog_[i].SetInfomation(choices[i].result, choices[i].text,
                                    first + kRight * distance * static_cast<float>(i));
    }
}

void GUIMessageDialog::DialogBtnControl::Reset() {
    result = DialogResult::None;
    text->SetText("");
    tranformBtn->SetActiveRecursively(false);
}

void GUIMessageDialog::DialogBtnControl::SetInfomation(DialogResult answer, std::string_view caption, Vec3 position) {
    tranformBtn->SetActiveRecursively(true);
    result = answer;
    text->SetText(caption);
    tranformBtn->SetLocalPosition(position);
}

}  // namespace sb
