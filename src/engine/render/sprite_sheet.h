#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/math.h"

namespace sb {

struct Texture;

// A baked sprite: its frames in an atlas and its named animations. Lengths are screen units, from the bottom left.
struct SpriteSheet {
    struct Frame {
        Rect area;  // the part of the sprite's size that is not empty
        Rect uv;
    };
    struct Clip {
        std::string name;
        int first = 0;
        int count = 1;
        float fps = 1;
        bool loops = false;
    };

    // Null when there is none of that name.
    const Clip* FindClip(std::string_view clipName) const;

    std::string name;
    const Texture* texture = nullptr;
    Vec2 size{0};
    Vec2 pivot{0};
    // The margins that keep their size when the sprite is stretched: left and bottom, right and top.
    Vec2 borderMin{0};
    Vec2 borderMax{0};
    // Whether the part between the margins is opaque in every frame, so that it may be drawn without blending.
    bool solidMiddle = false;
    // The radius about the middle within which every frame is clear, with what filtering blends into it, or zero. An
    // untrimmed frame is then drawn as a ring round it.
    float clearMiddle = 0;
    std::vector<Frame> frames;
    std::vector<Clip> clips;
};

// Which frame of a sheet shows. The frame follows from the game clock, so a playing animation costs nothing to update.
class SpritePlayer {
public:
    const SpriteSheet* Sheet() const { return sheet_; }
    // Shows the first frame of a sprite; an empty name shows nothing.
    void SetSprite(std::string_view name);
    std::string_view SpriteName() const { return sheet_ ? std::string_view(sheet_->name) : std::string_view(); }

    // An animation the sprite lacks leaves it as it is. One that does not loop stays on its last frame.
    void Play(std::string_view clip, int startFrame = 0);
    void Play(int clipIndex);
    // The animation last played, or null.
    const SpriteSheet::Clip* CurrentClip() const { return clip_; }
    // Null without a sheet.
    const SpriteSheet::Frame* CurrentFrame() const;

private:
    const SpriteSheet* sheet_ = nullptr;
    const SpriteSheet::Clip* clip_ = nullptr;
    double startedAt_ = 0;
};

}  // namespace sb
