#pragma once

#include "engine/ui/text_layout.h"
#include "engine/ui/widget.h"

namespace sb {

// UTF-8 text in the widget's rectangle. Text that does not fit shrinks until it does; a size of 0 sets no limit.
class Label final : public Widget {
public:
    enum class Align { Left, Center, Right };
    enum class VerticalAlign { Top, Middle, Bottom };

    explicit Label(Font* labelFont = nullptr, float labelFontSize = 24) : font(labelFont), fontSize(labelFontSize) {}

    const std::string& Text() const { return text_; }
    void SetText(std::string_view text) { text_ = text; }

    // The lines as they are drawn, and the font size after shrinking.
    const TextLayout& Layout() const;
    float FittedFontSize() const;
    // The local X just before the letter of that index on the first line.
    float CaretX(std::size_t index) const;

    void Draw(DrawContext& context) const override;

    Font* font;
    float fontSize;
    bool wraps = false;
    Align align = Align::Center;
    VerticalAlign verticalAlign = VerticalAlign::Middle;
    float outline = 0;
    Color outlineColor = kBlack;
    // Tints the foot of each letter.
    Color gradient = kWhite;

private:
    // What a layout depends on, besides the text.
    struct Inputs {
        const Font* font = nullptr;
        float fontSize = 0;
        Vec2 size{0};
        bool wraps = false;

        bool operator==(const Inputs&) const = default;
    };

    float LineStart(const TextLayout::Line& line) const;
    void AddLetters(DrawContext& context, float outlineWidth, Color top, Color bottom) const;

    std::string text_;
    mutable std::string laidOutText_;
    mutable Inputs laidOutFor_;
    mutable TextLayout layout_;
    mutable float fittedSize_ = 0;
};

}  // namespace sb
