/*
 * Keeps recent paragraphs and puts the lines that fit into a label. Each change goes through Show,
 * which breaks everything anew and limits the scroll.
 */
#include "engine/ui/text_list.h"

#include <algorithm>

#include "engine/core/utf8.h"
#include "engine/input/pointer_router.h"
#include "engine/render/font.h"

namespace sb {

void TextList::Add(std::string paragraph) {
    paragraphs_.push_back(std::move(paragraph));
    while (paragraphs_.size() > maxParagraphs) paragraphs_.pop_front();
    scrolledBack_ = 0;
    Show();
}

void TextList::Clear() {
    paragraphs_.clear();
    Show();
}

void TextList::OnDrag(const Pointer& pointer) {
    // At font size 24 a line is 30 units high, so a delta of -60 scrolls back 2 lines. Fractions
    // are kept, so slow drags add up.
    scrolledBack_ -= pointer.delta.y / (label_->fontSize * TextLayout::kLineHeight);
    Show();
}

void TextList::Show() {
    if (!label_->font) return;
    const Vec2 room = label_->size / label_->fontSize;
    std::vector<TextLayout::Line> lines;
    for (const std::string& paragraph : paragraphs_) {
        TextLayout layout = TextLayout::Break(label_->font->Resolved(), DecodeUtf8(paragraph), room.x);
        std::ranges::move(layout.lines, std::back_inserter(lines));
    }

    const std::size_t shown = std::min(static_cast<std::size_t>(room.y / TextLayout::kLineHeight), lines.size());
    const std::size_t hidden = lines.size() - shown;
    scrolledBack_ = std::clamp(scrolledBack_, 0.0f, static_cast<float>(hidden));
    const std::size_t first = hidden - static_cast<std::size_t>(scrolledBack_);
    std::u32string text;
    for (std::size_t i = first; i < first + shown; ++i) {
        // Line feeds hold the breaks found above, so the label need not wrap.
        if (i > first) text += U'\n';
        for (const TextLayout::Letter& letter : lines[i].letters) text += letter.code;
    }
    label_->SetText(EncodeUtf8(text));
}

}  // namespace sb
