#pragma once

#include <deque>

#include "engine/ui/label.h"

namespace sb {

// A running log of paragraphs in a label, newest last. Dragging its object's collider scrolls back through them.
class TextList final : public Component {
public:
    explicit TextList(Label& label) : label_(label) {}

    // Scrolls to the end.
    void Add(std::string paragraph);
    void Clear();
    const std::deque<std::string>& Paragraphs() const { return paragraphs_; }

    void OnDrag(const Pointer& pointer) override;

    // The oldest go first.
    std::size_t maxParagraphs = 50;

private:
    void Show();

    Ref<Label> label_;
    std::deque<std::string> paragraphs_;
    float scrolledBack_ = 0;  // in lines
};

}  // namespace sb
