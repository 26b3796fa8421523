/*
 * Lays out rectangles with stb_rect_pack on a grid of cells, then turns the cell positions back
 * into pixels and measures the room used.
 */
#include "bake/packing.h"

#include <stb_rect_pack.h>

#include <algorithm>
#include <vector>

#include "bake/error.h"

namespace sb::bake {
namespace {

// Packing in cells of two pixels puts every corner on a whole pixel at scale 1.5 as well.
constexpr int kCell = 2;
constexpr int kUnlimitedCells = 1 << 24;

int CellsFor(int length) {
    // Rounds up to whole cells: 5 pixels and 4 of padding take 5 cells, or 10 pixels.
    return (length + kPadding + kCell - 1) / kCell;
}

}  // namespace

Extent Pack(std::span<Rect> rects, int pageWidth) {
    std::vector<stbrp_rect> cells(rects.size());
    for (size_t i = 0; i < rects.size(); ++i) {
        cells[i].w = CellsFor(rects[i].width);
        cells[i].h = CellsFor(rects[i].height);
    }
    const int columns = pageWidth / kCell;
    std::vector<stbrp_node> nodes(columns);
    stbrp_context context;
    // One node per column lets the packer place rectangles at any column without widening them.
    stbrp_init_target(&context, columns, kUnlimitedCells, nodes.data(), columns);
    if (!stbrp_pack_rects(&context, cells.data(), static_cast<int>(cells.size()))) {
        throw BakeError("a frame is wider than {} pixels", pageWidth - kPadding);
    }

    Extent used;
    for (size_t i = 0; i < rects.size(); ++i) {
        // Half the padding goes before the rectangle: one in cell 5 starts at pixel 12.
        rects[i].x = cells[i].x * kCell + kPadding / 2;
        rects[i].y = cells[i].y * kCell + kPadding / 2;
        used.width = std::max(used.width, (cells[i].x + cells[i].w) * kCell);
        used.height = std::max(used.height, (cells[i].y + cells[i].h) * kCell);
    }
    return used;
}

}  // namespace sb::bake
