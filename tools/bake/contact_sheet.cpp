/*
 * Draws a sheet in stages: the drawings are loaded, LayOut gives each frame a cell, RenderGround
 * draws the background with all labels as a single SVG, and the frames are blended on top. Layout
 * is done in sequence because each place depends on those before it. Cells point into the vector
 * of drawings, which must stay unchanged until the last frame is drawn.
 */
#include "bake/contact_sheet.h"

#include <algorithm>
#include <pugixml.hpp>
#include <sstream>

#include "bake/drawing.h"
#include "bake/error.h"

namespace sb::bake {
namespace {

constexpr int kRowWidth = 1600;
constexpr int kGap = 8;
constexpr int kLabelHeight = 16;
constexpr int kLetterWidth = 7;

// One frame's place on the sheet; its label goes above it.
struct Cell {
    const Drawing* drawing;
    size_t frame;
    std::string label;
    int x;
    int y;
};

// Lays frames out like words on a page.
struct Layout {
    void Add(const Drawing& drawing, size_t frame, double scale, const std::string& label) {
        // A cell is as wide as its picture or its label, whichever is wider: ten letters claim 70
        // pixels, even above a picture of 64.
        const int cellWidth = std::max(Scaled(drawing.width, scale), static_cast<int>(label.size()) * kLetterWidth);
        // A frame too wide for any row still gets one to itself, and the sheet grows to hold it.
        if (x + cellWidth > kRowWidth) BreakRow();
        cells.push_back({&drawing, frame, label, x, rowTop + kLabelHeight});
        x += cellWidth + kGap;
        width = std::max(width, x);
        height = std::max(height, rowTop + kLabelHeight + Scaled(drawing.height, scale) + kGap);
    }

    void BreakRow() {
        // A second break in a row changes nothing, as `height` grows only when a cell is added.
        x = kGap;
        rowTop = height;
    }

    std::vector<Cell> cells;
    int x = kGap;
    int rowTop = 0;
    int width = 0;
    int height = 0;
};

Layout LayOut(const std::vector<Drawing>& drawings, double scale) {
    Layout layout;
    for (const Drawing& drawing : drawings) {
        if (drawing.clips.empty()) layout.Add(drawing, 0, scale, drawing.name);
        for (const Clip& clip : drawing.clips) {
            // Only a drawing's first clip starts at frame 0, so each animated drawing begins a new
            // row and its later clips follow on.
            if (clip.first == 0) layout.BreakRow();
            for (int i = 0; i < clip.count; ++i) {
                layout.Add(drawing, clip.first + i, scale, i == 0 ? drawing.name + " " + clip.name : std::to_string(i));
            }
        }
    }
    return layout;
}

Image RenderGround(const Layout& layout) {
    pugi::xml_document document;
    document.load_string(
        R"(<svg xmlns="http://www.w3.org/2000/svg" font-family="Lato" font-size="12" fill="#cdeeff"/>)");
    pugi::xml_node root = document.document_element();
    root.append_attribute("width") = layout.width;
    root.append_attribute("height") = layout.height;
    for (const Cell& cell : layout.cells) {
        pugi::xml_node label = root.append_child("text");
        label.append_attribute("x") = cell.x;
        label.append_attribute("y") = cell.y - 4;
        label.text() = cell.label.c_str();
    }
    std::ostringstream svg;
    document.save(svg);
    return Image::FromPng(RunFilter({"rsvg-convert", "--background-color=#0f6ea6"}, svg.str()));
}

}  // namespace

Image MakeContactSheet(const std::vector<fs::path>& sources, double scale, const Cache& cache) {
    std::vector<Drawing> drawings(sources.size());
    ParallelFor(sources.size(), [&](size_t i) { drawings[i] = Drawing::Load(sources[i]); });
    const Layout layout = LayOut(drawings, scale);
    // The ground has a solid background colour, as Blend needs an opaque picture beneath.
    Image sheet = RenderGround(layout);
    ParallelFor(layout.cells.size(), [&](size_t i) {
        const Cell& cell = layout.cells[i];
        sheet.Blend(cell.drawing->Render(cell.frame, scale, cache), cell.x, cell.y);
    });
    return sheet;
}

}  // namespace sb::bake
