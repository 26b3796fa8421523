/*
 * Draws a picture stretched over its widget, as a grid of up to nine slices or as a fan of quads.
 * Draw picks the way from the fill, the picture's borders and its clear middle; AddSlices or
 * AddSector then adds vertices to the context, and SubmitQuads follows with the texture and
 * whether to blend. Places on the picture are shares from 0 to 1, counted from its bottom left.
 * Slider shows its value through a sprite's fillAmount.
 */
#include "engine/ui/sprite.h"

#include <array>

#include "engine/render/texture.h"

namespace sb {
namespace {

// The four lines that cut one axis into its three slices: where they lie on the widget, and on the picture from 0 to 1.
struct Cuts {
    std::array<float, 4> place;
    std::array<float, 4> share;
};

// Borders keep their size while they fit: 0 to 100 with borders of 10 and a picture of 40 is cut
// at 0, 10, 90, 100, with shares 0, 0.25, 0.75, 1. In a width of 16 they shrink by 0.8 to 8 each,
// and the middle closes up.
Cuts CutAxis(float from, float to, float pictureSize, float lowBorder, float highBorder) {
    const float borders = lowBorder + highBorder;
    const float squeeze = borders > to - from && borders > 0 ? (to - from) / borders : 1;
    return {{from, from + lowBorder * squeeze, to - highBorder * squeeze, to},
            {0, lowBorder / pictureSize, 1 - highBorder / pictureSize, 1}};
}

// A smaller opaque middle spares too little to pay for the draw call of its own that it needs.
constexpr float kLeastSolidMiddle = 128;

// Shares count upwards but the frame's uv runs downwards, hence the flip.
Vec2 UvAt(const SpriteSheet::Frame& frame, Vec2 share) {
    return frame.uv.At({share.x, 1 - share.y});
}

}  // namespace

Sprite::Sprite(std::string_view sprite) {
    SetSprite(sprite);
    MakePixelPerfect();
    // Turns the pivot from picture units into a share of the size. This needs the sheet, so
    // SetSprite must come first.
    if (Sheet()) pivot = Sheet()->pivot / Sheet()->size;
}

Sprite::Sprite(std::string_view sprite, Vec2 widgetSize) : Widget(widgetSize) {
    SetSprite(sprite);
}

void Sprite::MakePixelPerfect() {
    if (Sheet()) size = Sheet()->size;
}

void Sprite::FitInto(Vec2 box) {
    if (!Sheet()) return;
    const Vec2 scale = box / Sheet()->size;
    // The smaller scale keeps both sides within the box, and may enlarge: 64 by 32 in a box of 100
    // by 100 becomes 100 by 50.
    size = Sheet()->size * std::min(scale.x, scale.y);
}

void Sprite::Draw(DrawContext& context) const {
    const SpriteSheet::Frame* frame = CurrentFrame();
    const Color shown = color.Faded(context.alpha);
    // The negated comparison also rejects a fillAmount that is not a number.
    if (!frame || shown.a <= 0 || !(fillAmount > 0)) return;
    const PackedColor packed = Pack(shown, additive);
    const Texture& texture = *Sheet()->texture;
    const bool blends = !texture.opaque || packed[3] < 255;
    const float hole = HoleIn(*frame);
    if (fill == Fill::Radial && fillAmount < 1) {
        AddSector(context, *frame, packed, fillStart, fillAmount, hole);
    } else if (hole > 0 && fillAmount >= 1) {
        AddSector(context, *frame, packed, 0, 1, hole);
    } else if (blends && packed[3] == 255 && HasLargeSolidMiddle()) {
        // Only the rim blends. The middle of a large panel then costs less, and the renderer need not draw what lies
        // under it at all.
        AddSlices(context, *frame, packed, Slices::Rim);
        context.SubmitQuads(texture, true);
        AddSlices(context, *frame, packed, Slices::Middle);
        context.SubmitQuads(texture, false);
        // Both parts have been submitted by now, so the shared submit below must be skipped.
        return;
    } else {
        AddSlices(context, *frame, packed, Slices::All);
    }
    context.SubmitQuads(texture, blends);
}

bool Sprite::HasLargeSolidMiddle() const {
    const SpriteSheet& sheet = *Sheet();
    const Vec2 middle = size - sheet.borderMin - sheet.borderMax;
    return sheet.solidMiddle && middle.x >= kLeastSolidMiddle && middle.y >= kLeastSolidMiddle;
}

float Sprite::HoleIn(const SpriteSheet::Frame& frame) const {
    const SpriteSheet& sheet = *Sheet();
    // AddSector stretches one frame over the whole widget, with no regard to borders, so a hole is
    // used only for an untrimmed picture without any.
    const bool whole = frame.area == Rect{Vec2(0), sheet.size};
    return whole && sheet.borderMin == Vec2(0) && sheet.borderMax == Vec2(0) ? sheet.clearMiddle : 0;
}

void Sprite::AddSlices(DrawContext& context, const SpriteSheet::Frame& frame, PackedColor packed, Slices slices) const {
    const SpriteSheet& sheet = *Sheet();
    const ScreenPlane plane = context.PlaneOf(Object());
    const Rect whole = LocalRect();
    const Rect area{whole.At(frame.area.min / sheet.size), whole.At(frame.area.max / sheet.size)};
    const Cuts xs = CutAxis(area.min.x, area.max.x, sheet.size.x, sheet.borderMin.x, sheet.borderMax.x);
    const Cuts ys = CutAxis(area.min.y, area.max.y, sheet.size.y, sheet.borderMin.y, sheet.borderMax.y);
    // The fill is a share of the whole widget, not of the trimmed frame within it.
    const float limit = whole.At({Clamp01(fillAmount), 0}).x;

    for (std::size_t column = 0; column < 3; ++column) {
        const float left = xs.place[column];
        const float right = std::min(xs.place[column + 1], limit);
        // Besides skipping empty columns, this keeps the division below from having a zero
        // divisor.
        if (right <= left) continue;
        // A column cut short shows less of the picture instead of squeezing it: one from 10 to 90
        // with shares 0.25 to 0.75, cut at 50, ends at share 0.5.
        const float rightShare =
            glm::mix(xs.share[column], xs.share[column + 1], (right - left) / (xs.place[column + 1] - left));
        for (std::size_t row = 0; row < 3; ++row) {
            if (ys.place[row + 1] <= ys.place[row]) continue;
            const bool middle = column == 1 && row == 1;
            if ((slices == Slices::Rim && middle) || (slices == Slices::Middle && !middle)) continue;
            const Rect uv{UvAt(frame, {xs.share[column], ys.share[row + 1]}), UvAt(frame, {rightShare, ys.share[row]})};
            context.AddQuad(plane, {{left, ys.place[row]}, {right, ys.place[row + 1]}}, uv, packed, packed);
        }
    }
}

// A fan from the middle to the picture's edge, with a spoke at every corner and side that it sweeps past. Round a hole
// the spokes are twice as many, and start from a polygon within it.
void Sprite::AddSector(DrawContext& context, const SpriteSheet::Frame& frame, PackedColor packed, float from,
                       float share, float hole) const {
    const ScreenPlane plane = context.PlaneOf(Object());
    const auto vertexAt = [&](Vec2 place) {
        return Vertex{plane.At(LocalRect().At(place)), UvAt(frame, place), packed};
    };
    const auto directionAt = [](float degrees) {
        return Vec2{std::sin(degrees * kDegToRad), std::cos(degrees * kDegToRad)};
    };
    const auto edgeAt = [&](float degrees) {
        const Vec2 direction = directionAt(degrees);
        // Dividing by the longer component pushes the point out to the edge of the square: 45
        // degrees gives the corner (1, 1), and 90 degrees gives (1, 0.5).
        return vertexAt(0.5f + 0.5f * direction / std::max(std::abs(direction.x), std::abs(direction.y)));
    };
    const Vec2 holeShare = hole / Sheet()->size;
    const auto innerAt = [&](float degrees) { return vertexAt(0.5f + holeShare * directionAt(degrees)); };
    const float step = hole > 0 ? 22.5f : 45;
    const float end = from + share * 360;
    float angle = from;
    // Starts at the first multiple of the step past `from`. From 30 degrees with a share of 0.25
    // and no hole, the quads span 30 to 45, 45 to 90 and 90 to 120. Without a stop at each corner,
    // a quad would cut that corner off.
    for (int spoke = static_cast<int>(std::floor(from / step)) + 1; angle < end; ++spoke) {
        const float next = std::min(static_cast<float>(spoke) * step, end);
        // With no hole both inner points fall on the middle, and the quad becomes a triangle.
        context.vertices.insert(context.vertices.end(), {innerAt(angle), edgeAt(angle), edgeAt(next), innerAt(next)});
        angle = next;
    }
}

void Slider::SetValue(float value) {
    value_ = Clamp01(value);
    if (foreground_) foreground_->fillAmount = value_;
}

}  // namespace sb
