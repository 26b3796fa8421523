#pragma once

#include "engine/render/skinned_mesh_renderer.h"
#include "platform/offscreen_display.h"
#include "scenes/common/stage.h"
#include "support/engine_test.h"

namespace sb::test {

// A black table to draw meshes on.
class MeshTest : public EngineTest {
protected:
    MeshTest() { AddTableCamera("Camera").backgroundColor = kBlack; }

    // What is really drawn at a point of the table, as 0xRRGGBB.
    int ColorAt(float x, float z) {
        const Picture picture = display_.Capture(engine->Draw());
        const Vec2 pixel = (Vec2(x, -z) / kTableSize + 0.5f) * Vec2(picture.size);
        const Picture::Pixel color = picture.At(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
        return color[0] << 16 | color[1] << 8 | color[2];
    }

private:
    OffscreenDisplay display_{devices.files, {320, 180}};
};

}  // namespace sb::test
