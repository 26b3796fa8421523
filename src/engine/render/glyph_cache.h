#pragma once

#include <map>
#include <tuple>

#include "engine/render/font.h"
#include "engine/render/texture.h"

namespace sb {

// One texture of the letters drawn so far, each at the real pixel size it was wanted in.
class GlyphCache {
public:
    struct Glyph {
        Rect area;  // in pixels from the pen
        Rect uv;
    };

    GlyphCache();

    // Gives an empty glyph when there is no room left.
    const Glyph& Find(Font& font, char32_t code, int pixelSize, float outline);
    const Texture& Page() const { return page_; }

    bool HasOverflowed() const { return overflowed_; }
    // Forgets every glyph, and grows the texture while it can. Whatever was drawn with it must be drawn again.
    void StartAfresh();

private:
    void Reset(int side);
    Glyph Insert(const Font::Bitmap& bitmap);

    Texture page_;
    std::map<std::tuple<char32_t, int, float, const Font*>, Glyph> glyphs_;
    // Glyphs are laid in rows, left to right.
    glm::ivec2 cursor_{0};
    int rowHeight_ = 0;
    bool overflowed_ = false;
};

}  // namespace sb
