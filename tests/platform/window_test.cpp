#include <gtest/gtest.h>

#include "platform/sdl/gl_surface.h"

namespace sb {
namespace {

// What the desktop leaves: a panel at the top, a frame round the window, a second screen beside the first.
TEST(FitWindow, KeepsTheGamesShapeWithinWhatTheDesktopLeavesAndCentresIt) {
    struct Case {
        SDL_Rect usable;
        WindowFrame frame;
        glm::ivec2 corner;
        PixelSize size;
    };
    const PixelSize game{1280, 720};
    for (const Case& example : {
             Case{{0, 0, 1920, 1080}, {}, {320, 180}, game},
             Case{{0, 0, 1024, 768}, {}, {0, 96}, {1024, 576}},
             Case{{0, 27, 1366, 741}, {30, 2, 2, 2}, {53, 57}, {1260, 709}},
             Case{{1920, 0, 1024, 768}, {}, {1920, 96}, {1024, 576}},
             Case{{0, 0, 1280, 720}, {24, 0, 0, 0}, {21, 24}, {1237, 696}},
         }) {
        const WindowPlace place = FitWindow(example.usable, game, example.frame);
        EXPECT_EQ(place.corner, example.corner) << example.usable.w << "x" << example.usable.h;
        EXPECT_EQ(place.size, example.size) << example.usable.w << "x" << example.usable.h;
    }
}

}  // namespace
}  // namespace sb
