/*
 * Turns typed text and key presses into an edited string, shown in a label with a blinking caret.
 * Awake connects the signals; typing and keys then reach Insert and OnKey only while the field has
 * the focus. The text is held as code points, so cursor_ counts letters rather than bytes and
 * stays between 0 and the text's length. Edits end in Show, which refreshes the label and restarts
 * the blink.
 */
#include "engine/ui/input_field.h"

#include "engine/core/time.h"
#include "engine/core/utf8.h"
#include "engine/input/input.h"
#include "engine/input/pointer_router.h"

namespace sb {

std::string InputField::Text() const {
    return EncodeUtf8(text_);
}

void InputField::SetText(std::string_view text) {
    text_.clear();
    cursor_ = 0;
    Insert(text);
}

bool InputField::HasFocus() const {
    return Input::Get().HasTyping(*this);
}

void InputField::SetFocus(bool focus) {
    if (focus) {
        Input::Get().TakeTyping(*this);
        cursor_ = text_.size();
    } else {
        Input::Get().ReleaseTyping(*this);
    }
    Show();
}

void InputField::Awake() {
    PointerRouter::Get().pressedAnywhere.Connect(*this,
                                                 [this](GameObject* pressed) { SetFocus(pressed == &Object()); });
    Input::Get().textTyped.Connect(*this, [this](std::string_view text) {
        if (HasFocus()) Insert(text);
    });
    Input::Get().keyDown.Connect(*this, [this](Key key) {
        if (HasFocus()) OnKey(key);
    });
    Show();
}

// The caret blinks once a second, and is always lit just after an edit.
void InputField::Update() {
    caret_->SetEnabled(HasFocus() && std::fmod(Time::RealTime() - editedAt_, 1.0) < 0.6);
    if (caret_->IsEnabled()) caret_->Object().SetLocalPosition({label_->CaretX(cursor_), 0, 0});
}

void InputField::Insert(std::string_view text) {
    // Control codes, line feeds among them, and letters past maxLength are dropped. Putting "xy"
    // into "ab" at cursor 1 gives "axyb" and cursor 3.
    for (const char32_t code : DecodeUtf8(text)) {
        if (code >= U' ' && code != 0x7F && text_.size() < maxLength) text_.insert(cursor_++, 1, code);
    }
    Show();
}

void InputField::OnKey(Key key) {
    switch (key) {
        case Key::Backspace:
            if (cursor_ > 0) text_.erase(--cursor_, 1);
            break;
        // At the end of the text this erases nothing, as erase accepts a position equal to the
        // length.
        case Key::Delete: text_.erase(cursor_, 1); break;
        case Key::Left: cursor_ -= cursor_ > 0 ? 1 : 0; break;
        case Key::Right: cursor_ = std::min(cursor_ + 1, text_.size()); break;
        case Key::Home: cursor_ = 0; break;
        case Key::End: cursor_ = text_.size(); break;
        case Key::Enter: return submitted();
        default: return;
    }
    Show();
}

void InputField::Show() {
    // One dot per code point keeps the label's letters in step with cursor_, which Update hands to
    // CaretX.
    label_->SetText(EncodeUtf8(masked ? std::u32string(text_.size(), U'•') : text_));
    if (placeholder_) placeholder_->SetEnabled(text_.empty());
    editedAt_ = Time::RealTime();
}

}  // namespace sb
