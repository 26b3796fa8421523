/*
 * Fits text to a widget's rectangle and draws it letter by letter. Layout breaks the text and
 * settles the font size, and keeps both until the font, the sizes, the wrapping or the text
 * changes. The members that read layout_ or fittedSize_ rely on Layout having run first, since
 * both may be stale until then.
 */
#include "engine/ui/label.h"

#include <limits>

#include "engine/core/utf8.h"
#include "engine/render/glyph_cache.h"

namespace sb {
namespace {

constexpr float kSmallestFontSize = 6;
// Capitals are centred on their line.
constexpr float kCapitalHeight = 0.72f;
constexpr float kNoLimit = std::numeric_limits<float>::max();

// Whether one local unit along this axis is one screen unit, straight across or straight up.
bool IsOnGrid(Vec2 axis) {
    // Quarter turns and mirrored axes pass too, since only absolute lengths are compared.
    const Vec2 length = glm::abs(axis);
    return std::min(length.x, length.y) < 1e-3f && std::abs(std::max(length.x, length.y) - 1) < 1e-3f;
}

}  // namespace

const TextLayout& Label::Layout() const {
    if (!font) return layout_;
    const Inputs inputs{&font->Resolved(), fontSize, size, wraps};
    if (inputs == laidOutFor_ && text_ == laidOutText_) return layout_;
    laidOutFor_ = inputs;
    laidOutText_ = text_;

    const std::u32string codes = DecodeUtf8(text_);
    const Vec2 room{size.x > 0 ? size.x : kNoLimit, size.y > 0 ? size.y : kNoLimit};
    // Layouts are in ems, so wrapped text must be broken anew at each size. Unwrapped text 5 ems
    // wide in a width of 100 steps from 24, which needs 120, down to 20, which needs 100. At 6 or
    // less the search ends even if the text still overflows.
    for (fittedSize_ = fontSize;; fittedSize_ -= 1) {
        layout_ = TextLayout::Break(font->Resolved(), codes, wraps ? room.x / fittedSize_ : kNoLimit);
        const bool fits = layout_.Width() * fittedSize_ <= room.x + 0.01f && layout_.Height() * fittedSize_ <= room.y;
        if (fits || fittedSize_ <= kSmallestFontSize) return layout_;
    }
}

float Label::FittedFontSize() const {
    Layout();
    return fittedSize_;
}

float Label::CaretX(std::size_t index) const {
    if (Layout().lines.empty()) return 0;
    const TextLayout::Line& line = layout_.lines.front();
    // An index past the last letter gives the end of the line.
    return LineStart(line) + fittedSize_ * (index < line.letters.size() ? line.letters[index].x : line.width);
}

float Label::LineStart(const TextLayout::Line& line) const {
    // Relies on Left, Center and Right being 0, 1 and 2: of 80 spare units they leave 0, 40 and 80
    // before the line.
    return LocalRect().min.x + (size.x - line.width * fittedSize_) * static_cast<float>(align) / 2;
}

void Label::Draw(DrawContext& context) const {
    const Color shown = color.Faded(context.alpha);
    if (!font || text_.empty() || shown.a <= 0) return;
    Layout();
    // The outline fades faster, or it would show through the letters as they fade.
    const Color rim = outlineColor.Faded(shown.a * shown.a);
    if (outline > 0) AddLetters(context, outline * fittedSize_ / fontSize, rim, rim);
    AddLetters(context, 0, shown, shown * gradient);
    context.SubmitQuads(context.glyphs.Page());
}

void Label::AddLetters(DrawContext& context, float outlineWidth, Color top, Color bottom) const {
    const float pixelScale = context.pixelScale;
    const int pixelSize = std::max(static_cast<int>(std::lround(fittedSize_ * pixelScale)), 1);
    // Quarter-pixel steps let nearly equal outlines ask for the same glyph: 1.3 becomes 1.25.
    const float outlinePixels = std::round(outlineWidth * pixelScale * 4) / 4;
    const ScreenPlane plane = context.PlaneOf(Object());
    const bool snaps = IsOnGrid(plane.x) && IsOnGrid(plane.y);
    const PackedColor topColor = Pack(top);
    const PackedColor bottomColor = Pack(bottom);

    const float slack = size.y - layout_.Height() * fittedSize_;
    // The first baseline lies 0.985 em below the top of the text, which leaves 0.265 em both above
    // and below the capitals in a line of 1.25.
    float baseline = LocalRect().max.y - slack * static_cast<float>(verticalAlign) / 2 -
                     (TextLayout::kLineHeight + kCapitalHeight) / 2 * fittedSize_;
    for (const TextLayout::Line& line : layout_.lines) {
        const float start = LineStart(line);
        for (const TextLayout::Letter& letter : line.letters) {
            const GlyphCache::Glyph& glyph =
                context.glyphs.Find(font->Resolved(), letter.code, pixelSize, outlinePixels);
            if (glyph.area == Rect{}) continue;
            Vec2 pen = plane.At({start + letter.x * fittedSize_, baseline});
            // Adding 0.51 rather than 0.5 sends 10.4999 and 10.5 to the same pixel, so rounding
            // errors do not make letters jitter.
            if (snaps) pen = glm::floor(pen * pixelScale + 0.51f) / pixelScale;
            context.AddQuad({pen, plane.x / pixelScale, plane.y / pixelScale}, glyph.area, glyph.uv, topColor,
                            bottomColor);
        }
        baseline -= TextLayout::kLineHeight * fittedSize_;
    }
}

}  // namespace sb
