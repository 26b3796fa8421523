#pragma once

#include "engine/render/sprite_sheet.h"
#include "engine/ui/widget.h"

namespace sb {

// A picture in the UI, stretched over the widget. One baked with a border is sliced: its corners keep their size.
class Sprite final : public Widget, public SpritePlayer {
public:
    enum class Fill { Horizontal, Radial };

    // At the picture's own size and pivot.
    explicit Sprite(std::string_view sprite = {});
    // At this size, about its middle.
    Sprite(std::string_view sprite, Vec2 widgetSize);

    // Takes the picture's own size.
    void MakePixelPerfect();
    // Takes the largest size within `box` that keeps the picture's shape.
    void FitInto(Vec2 box);

    void Draw(DrawContext& context) const override;

    // The share of the picture that is drawn: from the left, or clockwise from `fillStart` degrees past the top.
    float fillAmount = 1;
    Fill fill = Fill::Horizontal;
    float fillStart = 0;
    bool additive = false;

private:
    enum class Slices { All, Rim, Middle };
    bool HasLargeSolidMiddle() const;
    // The radius of the middle left out of this frame, or zero.
    float HoleIn(const SpriteSheet::Frame& frame) const;
    void AddSlices(DrawContext& context, const SpriteSheet::Frame& frame, PackedColor packed, Slices slices) const;
    // `share` of a turn clockwise from `from` degrees past the top.
    void AddSector(DrawContext& context, const SpriteSheet::Frame& frame, PackedColor packed, float from, float share,
                   float hole) const;
};

// A bar that shows a value from 0 to 1.
class Slider final : public Component {
public:
    explicit Slider(Sprite& bar) : foreground_(bar) { SetValue(0); }

    float Value() const { return value_; }
    void SetValue(float value);

private:
    Ref<Sprite> foreground_;
    float value_ = 0;
};

}  // namespace sb
