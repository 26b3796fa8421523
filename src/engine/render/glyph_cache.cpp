/*
 * Packs rasterized letters into one square, single-channel texture, row by row. Find draws a
 * letter on its first request and remembers where it lies. Once one does not fit, the overflow
 * flag stays up until StartAfresh empties the page. Each change to the pixels raises the page's
 * revision.
 */
#include "engine/render/glyph_cache.h"

#include <algorithm>

namespace sb {
namespace {

constexpr int kFirstSide = 1024;
constexpr int kLargestSide = 2048;
// Clear pixels round each glyph, so that filtering fades its edge and never reads a neighbour.
constexpr int kMargin = 1;

}  // namespace

GlyphCache::GlyphCache() {
    page_.channels = 1;
    Reset(kFirstSide);
}

void GlyphCache::StartAfresh() {
    Reset(std::min(static_cast<int>(page_.size.x) * 2, kLargestSide));
}

// Clearing the map ends the life of every reference that Find returned.
void GlyphCache::Reset(int side) {
    page_.size = Vec2(static_cast<float>(side));
    page_.pixels.assign(static_cast<std::size_t>(side) * side, 0);
    ++page_.revision;
    glyphs_.clear();
    cursor_ = {0, 0};
    rowHeight_ = 0;
    overflowed_ = false;
}

const GlyphCache::Glyph& GlyphCache::Find(Font& font, char32_t code, int pixelSize, float outline) {
    const auto [known, isNew] = glyphs_.try_emplace({code, pixelSize, outline, &font});
    // Empty results are remembered too, so a letter that found no room stays empty until the next
    // reset.
    if (isNew) known->second = Insert(font.Rasterize(code, pixelSize, outline));
    return known->second;
}

GlyphCache::Glyph GlyphCache::Insert(const Font::Bitmap& bitmap) {
    // A blank letter needs no room and is no overflow.
    if (bitmap.pixels.empty()) return {};
    const int side = static_cast<int>(page_.size.x);
    // A 10 by 12 glyph takes a 12 by 14 cell.
    const glm::ivec2 cell = bitmap.size + 2 * kMargin;
    if (cursor_.x + cell.x > side) {
        cursor_ = {0, cursor_.y + rowHeight_};
        rowHeight_ = 0;
    }
    if (cell.x > side || cursor_.y + cell.y > side) {
        overflowed_ = true;
        return {};
    }

    const glm::ivec2 corner = cursor_;
    cursor_.x += cell.x;
    rowHeight_ = std::max(rowHeight_, cell.y);
    for (std::ptrdiff_t row = 0; row < bitmap.size.y; ++row) {
        std::copy_n(bitmap.pixels.begin() + row * bitmap.size.x, bitmap.size.x,
                    page_.pixels.begin() + (corner.y + kMargin + row) * side + corner.x + kMargin);
    }
    ++page_.revision;
    // The area grows by the margin to match the cell's uv, so texels keep their size on the
    // screen.
    const Vec2 offset = bitmap.offset - kMargin;
    return {{offset, offset + Vec2(cell)}, {Vec2(corner) / page_.size, Vec2(corner + cell) / page_.size}};
}

}  // namespace sb
