#pragma once

#include <algorithm>

#include "engine/devices/display.h"

namespace sb {

using PixelSize = glm::ivec2;

// The largest centred area of a window that has the screen's shape, in whole pixels from the bottom left.
struct Letterbox {
    explicit Letterbox(PixelSize window) : window(glm::max(window, 1)) {
        const Vec2 fit = Vec2(this->window) / kScreenSize;
        size = glm::max(PixelSize(glm::round(kScreenSize * std::min(fit.x, fit.y))), 1);
        origin = (this->window - size) / 2;
    }

    // Pixels for each unit of the screen.
    float Scale() const { return static_cast<float>(size.y) / kScreenSize.y; }
    bool HasBars() const { return size != window; }

    glm::ivec2 ToPixel(Vec2 screenPoint) const {
        return origin + glm::ivec2(glm::round(screenPoint / kScreenSize * Vec2(size)));
    }
    // From a fraction of the window's width and height, counted from its top left.
    Vec2 ToScreen(Vec2 fraction) const {
        const Vec2 pixel = Vec2(fraction.x, 1 - fraction.y) * Vec2(window);
        return (pixel - Vec2(origin)) / Vec2(size) * kScreenSize;
    }

    PixelSize window;
    PixelSize size{};
    glm::ivec2 origin{};
};

}  // namespace sb
