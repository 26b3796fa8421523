#include <gmock/gmock.h>

#include "engine/render/sprite_sheet.h"
#include "engine/render/texture.h"
#include "support/engine_test.h"

namespace sb {
namespace {

class SpriteIndex : public test::EngineTest {};

// The bake spreads an atlas over pages; each sprite is drawn from the page that holds its frames.
TEST_F(SpriteIndex, ASpriteIsDrawnFromItsOwnPageOfTheAtlas) {
    devices.files.overrides["sprites.json"] = R"({
        "atlases": {"reef": [[100, 50], [40, 20]]},
        "textures": {},
        "sprites": {
            "big": {"atlas": "reef", "page": 0, "size": [30, 20], "pivot": [15, 10],
                    "frames": [[50, 10, 20, 10, 5, 4]]},
            "small": {"atlas": "reef", "page": 1, "size": [10, 10], "pivot": [5, 5],
                      "frames": [[2, 2, 10, 10, 0, 0]]},
            "stray": {"atlas": "reef", "page": 2, "size": [10, 10], "pivot": [5, 5], "frames": [[2, 2, 10, 10, 0, 0]]}}})";
    const struct {
        const char* sprite;
        const char* texture;
        Rect uv;
    } cases[] = {
        {"big", "atlases/reef/0", {{0.5f, 0.2f}, {0.7f, 0.4f}}},
        {"small", "atlases/reef/1", {{0.05f, 0.1f}, {0.3f, 0.6f}}},
    };
    for (const auto& c : cases) {
        const SpriteSheet* sheet = engine->resources.LoadSprite(c.sprite);
        ASSERT_NE(sheet, nullptr) << c.sprite;
        EXPECT_EQ(sheet->texture->path, c.texture);
        EXPECT_EQ(sheet->frames.at(0).uv, c.uv) << c.sprite;
    }

    // A sprite on a page the index lacks is missing, and the others are not lost with it.
    expectsMissingAssets = true;
    EXPECT_EQ(engine->resources.LoadSprite("stray"), nullptr);
    EXPECT_EQ(Logged("Missing asset: atlases/reef/2 for sprite stray"), 1);
}

// A damaged index may give a page as no count at all; that sprite is named in the log and left out.
TEST_F(SpriteIndex, ASpriteOnAPagePastCountingIsLeftOut) {
    expectsMissingAssets = true;
    devices.files.overrides["sprites.json"] = R"({
        "atlases": {"reef": [[100, 50]]},
        "textures": {},
        "sprites": {
            "far": {"atlas": "reef", "page": 1e30, "size": [10, 10], "pivot": [5, 5], "frames": [[2, 2, 10, 10, 0, 0]]},
            "below": {"atlas": "reef", "page": -1, "size": [10, 10], "pivot": [5, 5], "frames": [[2, 2, 10, 10, 0, 0]]},
            "kept": {"atlas": "reef", "page": 0, "size": [10, 10], "pivot": [5, 5], "frames": [[2, 2, 10, 10, 0, 0]]}}})";
    EXPECT_NE(engine->resources.LoadSprite("kept"), nullptr);
    const std::pair<const char*, const char*> cases[] = {{"far", "a count is not a whole number"},
                                                         {"below", "a count is out of range"}};
    for (const auto& [name, reason] : cases) {
        EXPECT_EQ(engine->resources.LoadSprite(name), nullptr) << name;
        EXPECT_EQ(Logged(fmt::format("sprites.json: the sprite {} is left out: {}", name, reason)), 1) << name;
    }
}

}  // namespace
}  // namespace sb
