#pragma once

#include <functional>
#include <string>

#include "engine/scene/component.h"

namespace sb::Ky::MessageBox {

enum class DialogResult { None, Ok, Cancel, Abort, Retry, Ignore, Yes, No };
enum class MessageBoxButtons { OK, OKCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
enum class MessageBoxIcon { None, Hand, Exclamation, Asterisk, Stop, Error, Warning, Information };
enum class MessageBoxDefaultButton { Button1, Button2, Button3 };

// Takes the player's answer; false keeps the box open. Requests outlive scenes, so it is bound to the component it
// calls into, and is skipped once that is gone.
class MessageCallback {
public:
    MessageCallback() = default;
    MessageCallback(std::nullptr_t) {}
    MessageCallback(Component& owner, std::function<bool(DialogResult)> answer)
        : owner_(owner), answer_(std::move(answer)) {}

    explicit operator bool() const { return owner_ && answer_; }
    // There was something to call, and its owner has gone.
    bool IsOrphaned() const { return answer_ && !owner_; }
    bool operator()(DialogResult result) const { return answer_(result); }
    bool BelongsTo(const Component& owner) const { return owner_.Get() == &owner; }

private:
    Ref<Component> owner_;
    std::function<bool(DialogResult)> answer_;
};

// One request for the message box.
struct MessageItem {
    MessageCallback callback;
    std::string message;
    std::string caption;
    MessageBoxButtons buttons = MessageBoxButtons::OK;
    MessageBoxDefaultButton defaultButton = MessageBoxDefaultButton::Button1;
    // The words of the OK button, for a box whose texts are not in the player's language; empty for the usual ones.
    std::string okText;
    // Runs in place of a callback that will never be called: the request was pushed out of the queue, its owner is
    // gone, or the game is quitting. It must not count on anything that dies with a scene.
    std::function<void()> onDropped;
};

}  // namespace sb::Ky::MessageBox

namespace sb {

using Ky::MessageBox::DialogResult;
using Ky::MessageBox::MessageBoxButtons;
using Ky::MessageBox::MessageCallback;
using Ky::MessageBox::MessageItem;

}  // namespace sb
