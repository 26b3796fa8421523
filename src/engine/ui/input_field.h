#pragma once

#include "engine/devices/input_device.h"
#include "engine/scene/signal.h"
#include "engine/ui/label.h"

namespace sb {

// One line of typed text, shown in a label. A press on its object's collider gives it the focus; any other takes it.
class InputField final : public Component {
public:
    // The caret is moved along the label, and must share its origin. The placeholder shows while there is no text.
    InputField(Label& label, Widget& caret, Label* placeholder = nullptr)
        : label_(label), caret_(caret), placeholder_(placeholder) {}

    std::string Text() const;
    void SetText(std::string_view text);

    bool HasFocus() const;
    void SetFocus(bool focus);

    void Awake() override;
    void Update() override;
    void OnDisable() override { SetFocus(false); }

    // In letters.
    std::size_t maxLength = 64;
    // Shows a dot for each letter.
    bool masked = false;
    // Raised by the enter key.
    Signal<> submitted;

private:
    void Insert(std::string_view text);
    void OnKey(Key key);
    void Show();

    Ref<Label> label_;
    Ref<Widget> caret_;
    Ref<Label> placeholder_;
    std::u32string text_;
    std::size_t cursor_ = 0;
    double editedAt_ = 0;
};

}  // namespace sb
