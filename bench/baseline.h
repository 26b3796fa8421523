#pragma once

#include <algorithm>
#include <array>
#include <stdexcept>
#include <vector>

#include "engine/core/random.h"
#include "engine/render/draw_list.h"
#include "engine/render/sprite_sheet.h"
#include "engine/render/texture.h"
#include "engine/resources.h"

namespace sb::bench {

// The least that a game of this kind could draw: one opaque picture, and 200 upright fish of 96 x 64 in one call, from
// the largest page of the creatures' atlas, so that what it holds does not follow the page that one fish is baked on.
// The game's figures are measured against it in the same run, so that the machine's speed and load weigh on both.
class Baseline {
public:
    // The sea of the table it stands beside, since the display keeps only one full-screen picture at a time.
    explicit Baseline(Resources& resources, std::string_view sea = "sea_single")
        : sea_(resources.LoadTexture(sea)), fishes_(LargestPage(resources.LoadAtlas("creatures"))) {
        for (Vec2& place : places_) place = {random_.Value(), random_.Value()};
    }

    const DrawList& NextFrame() {
        list_.Clear(kBlack);
        AddQuad({.texture = sea_, .blends = false}, kScreenRect, {{0, 0}, {1, 1}});
        for (Vec2& place : places_) {
            place.x = glm::fract(place.x + kSpeed);
            const Vec2 corner = place * (kScreenSize - kSpriteSize);
            AddQuad({.texture = fishes_}, {corner, corner + kSpriteSize}, {Vec2(0), kSpriteSize / fishes_->size});
        }
        return list_;
    }

private:
    static constexpr Vec2 kSpriteSize{96, 64};
    static constexpr float kSpeed = 0.001f;

    static const Texture* LargestPage(const std::vector<const Texture*>& pages) {
        if (pages.empty()) throw std::runtime_error("the creatures' atlas has no page");
        return *std::ranges::max_element(pages, {}, [](const Texture* page) { return page->size.x * page->size.y; });
    }

    void AddQuad(const DrawState& state, const Rect& area, const Rect& uv) {
        std::array<Vertex, 4> corners;
        for (Vertex* corner = corners.data(); const Vec2 share : {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)}) {
            *corner++ = {area.At(share), uv.At({share.x, 1 - share.y})};
        }
        list_.AddQuads(state, corners);
    }

    const Texture* sea_;
    const Texture* fishes_;
    Random random_{1};
    std::array<Vec2, 200> places_;
    DrawList list_;
};

}  // namespace sb::bench
