/*
 * Tests the baking of SVG art, first its steps one by one (posing, drawing frames, packing) and
 * then whole bakes. A whole bake writes sources into a temporary tree, calls Update, and mostly
 * judges the result by reading back sprites.json and the atlas images. The expected numbers can be
 * worked out from the shapes in the SVG, the margin around a frame and the two scales, 1 and 1.5.
 */
#include <gmock/gmock.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "bake/assets.h"
#include "bake/drawing.h"
#include "bake/error.h"
#include "bake/motion.h"
#include "bake/output_tree.h"
#include "bake/packing.h"

namespace sb::bake {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::ThrowsMessage;

// The picture is a square of the given side. Attributes go on the root element, which is where
// clips and borders are declared.
std::string Svg(std::string_view attributes, std::string_view body, int side = 20) {
    return fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" width="{0}" height="{0}" {1}>{2}</svg>)", side,
                       attributes, body);
}

TEST(Motion, PosesAnElement) {
    const struct {
        const char* element;
        // Motions are separated by semicolons. The first one ends up outermost, and the element's
        // own transform stays innermost, as the case with movex, rotate and scale shows.
        const char* motions;
        // Position in the clip, from 0 to 1. Swing, sway and pulse follow a sine of it, so swing
        // is at its full 10 degrees at 0.25. For sway, 2 cycles x 0.125 + a phase of 0.5 = 0.75 of
        // a turn, where the sine is -1, so (2, -6) becomes (-2, 6).
        double t;
        const char* attribute;
        // Listed values are spread evenly over the clip: "movey 0 8 2" at 0.75 is halfway from 8
        // to 2, which is 5. A scale of 0 is written as 0.001. Opacity multiplies the element's
        // own, 0.5 x 0.5 = 0.25. Morph is midway between the two paths at 0, so x is (0 + 4) / 2 =
        // 2, but the flags of an arc cannot be blended and come from the first path.
        const char* expected;
    } cases[] = {
        {"<g/>", "swing 10 3 4", 0.25, "transform", "rotate(10 3 4)"},
        {"<g/>", "sway 2 -6 0.5 2", 0.125, "transform", "translate(-2 6)"},
        {"<g/>", "pulse 0.5 0 3 4", 0.75, "transform", "translate(3 4) scale(0.5 1) translate(-3 -4)"},
        {"<g/>", "scalex 0 0 1 -1", 0.5, "transform", "translate(0 0) scale(0.001 1) translate(0 0)"},
        {"<g/>", "movey 0 8 2", 0.75, "transform", "translate(0 5)"},
        {"<g transform='scale(2)'/>", "movex 0 4; rotate 1 2 0 90", 1, "transform",
         "translate(4 0) rotate(90 1 2) scale(2)"},
        {"<linearGradient/>", "movex 3", 0.5, "gradientTransform", "translate(3 0)"},
        {"<g opacity='0.5'/>", "opacity 1 0", 0.5, "opacity", "0.25"},
        {"<g display='none'/>", "show", 0, "display", "inline"},
        {"<path d='M0-2.5.5 1a1 1 0 012 2z' data-d='M4,2.5 .5 3 a3 3 0 0 0 4 4z'/>", "morph", 0, "d",
         "M2 0 0.5 2a2 2 0 0 1 3 3z"},
    };
    for (const auto& c : cases) {
        pugi::xml_document document;
        ASSERT_TRUE(document.load_string(c.element));
        ApplyMotions(document.first_child(), c.motions, c.t);
        EXPECT_STREQ(document.first_child().attribute(c.attribute).value(), c.expected) << c.motions;
    }
}

TEST(Drawing, ALoopStopsShortOfItsEndAndAClipPlayedOnceReachesIt) {
    const Drawing drawing = Drawing::Parse("eel.svg", Svg("data-clips='swim 4 10 loop; dead 3 10 once'",
                                                          "<g data-swim='movex 0 8' data-dead='movey 0 8'/>"));
    // The frames of the clips follow one another, four of swim and then three of dead. Stops the
    // test here on a wrong count, since the lines below index up to 6.
    ASSERT_EQ(drawing.frames.size(), 7U);
    // A loop of four is drawn at 0, 1/4, 1/2 and 3/4, so its last frame is at 6 of 8. Drawing the
    // end too would show the first pose twice in a row.
    EXPECT_THAT(drawing.frames[3], HasSubstr("\"translate(6 0)\""));
    // Three frames played once are drawn at 0, 1/2 and 1, so the last one has the full 8.
    EXPECT_THAT(drawing.frames[6], HasSubstr("\"translate(0 8)\""));
}

TEST(Drawing, ABadSourceIsRefusedWithItsFileName) {
    const std::string clips = "data-clips='swim 2 10 loop'";
    // Each source has one fault, paired with the part of the message that names it. The borders of
    // 12 and 12 add up to 24 in a picture of 20. In the morph, the second commands differ, L
    // against H, so their numbers cannot be paired.
    const std::pair<std::string, const char*> cases[] = {
        {Svg("", "\n<g>"), "line 2"},
        {"<svg/>", "no width"},
        {Svg("", "<filter><feDropShadow/></filter>"), "feDropShadow"},
        {Svg("", "<use xlink:href='other.svg#fin'/>"), "another file"},
        {Svg("data-border='12 0 12 0'", ""), "data-border"},
        {Svg("data-clips='swim 0 10 loop'", ""), "data-clips"},
        {Svg(clips, "<g data-swim='wiggle 1'/>"), "wiggle: no such motion"},
        {Svg(clips, "<g data-swim='swing 1'/>"), "takes 3 to 5 numbers"},
        {Svg(clips, "<path d='M0 0L1 1' data-d='M0 0H1' data-swim='morph'/>"), "command 2"},
    };
    for (const auto& c : cases) {
        EXPECT_THAT([&] { Drawing::Parse("eel.svg", c.first); },
                    ThrowsMessage<BakeError>(AllOf(HasSubstr("eel.svg: "), HasSubstr(c.second))));
    }
}

TEST(Packing, KeepsRectanglesEvenApartAndOnThePage) {
    constexpr int kWidth = 256;
    std::vector<Rect> rects(40);
    // A fixed but uneven mix of sizes, up to 90 x 50. For i = 3 it gives 1 + 111 % 90 = 22 by 1 +
    // 69 % 50 = 20.
    for (int i = 0; i < 40; ++i) rects[i] = {0, 0, 1 + i * 37 % 90, 1 + i * 23 % 50};
    const Extent used = Pack(rects, kWidth);
    EXPECT_LE(used.width, kWidth);
    for (const Rect& a : rects) {
        // Even coordinates stay whole at scale 1.5, as 2 becomes 3. An odd one would fall between
        // two pixels.
        EXPECT_TRUE(a.x % 2 == 0 && a.y % 2 == 0);
        EXPECT_TRUE(a.x > 0 && a.y > 0 && a.x + a.width < used.width && a.y + a.height < used.height);
        for (const Rect& b : rects) {
            // The largest of the four distances between facing edges. It is negative if the two
            // overlap, and being apart along one axis is enough.
            const int gap =
                std::max({a.x - b.x - b.width, b.x - a.x - a.width, a.y - b.y - b.height, b.y - a.y - a.height});
            // A rectangle overlaps itself, so it is left out by its address.
            EXPECT_TRUE(&a == &b || gap >= kPadding);
        }
    }
}

// Whole bakes of a small source tree.
class Bake : public testing::Test {
protected:
    // Takes away sources, output and cache together, so each test starts from nothing.
    ~Bake() override { fs::remove_all(root); }

    // Bakes everything and returns how many files in the output were touched. The cache lies under
    // root too, so it lasts from one Update to the next within a test.
    int Update() const { return UpdateOutputTree(output, BakeAssets(source, Cache(root / "cache"))); }

    // The process ID keeps test runs at the same time out of each other's files. Must be declared
    // before `source` and `output`, which are initialized from it.
    const fs::path root = fs::temp_directory_path() / fmt::format("seabrawl-bake-{}", getpid());
    const fs::path source = root / "source";
    const fs::path output = root / "output";
};

TEST_F(Bake, TrimsAFrameToTheSamePlaceAtBothScales) {
    WriteFile(source / "art/table/dot.svg", Svg("", "<rect x='6' y='4' width='8' height='10' fill='red'/>"));
    Update();
    const nlohmann::json index = nlohmann::json::parse(ReadFile(output / "sprites.json"));
    // Place on the page, size, then where the trimmed part sat in the picture: (6, 4), as in the
    // SVG.
    EXPECT_EQ(index["sprites"]["dot"]["frames"].dump(), "[[2,2,8,10,6,4]]");
    // 8 x 10 with a margin of 2 on all sides.
    EXPECT_EQ(index["atlases"]["table"].dump(), "[[12,14]]");
    EXPECT_EQ(Image::FromPng(ReadFile(output / "atlases/table/0@1.png")).VisibleBounds(), (Rect{2, 2, 8, 10}));
    // All four numbers are 1.5 times those above, so the index needs just one set of them.
    EXPECT_EQ(Image::FromPng(ReadFile(output / "atlases/table/0@1.5.png")).VisibleBounds(), (Rect{3, 3, 12, 15}));
}

// A stretched panel's middle is drawn without blending only where it, and what filtering blends into it, is opaque.
TEST_F(Bake, MarksAPanelWhoseMiddleIsOpaque) {
    // Borders of 12 leave a middle from 12 to 28. The rounded corners of the first panel end at 6
    // and do not touch it. The stroke of the third covers 0 to 8 and 32 to 40, so its middle is
    // empty. The gap in the last runs from 9 to 10, outside the middle.
    const std::pair<std::string, bool> panels[] = {
        {"<rect width='40' height='40' rx='6' fill='blue'/>", true},
        {"<rect width='40' height='40' fill='blue' fill-opacity='0.5'/>", false},
        {"<rect x='4' y='4' width='32' height='32' fill='none' stroke='blue' stroke-width='8'/>", false},
        // A gap outside the middle, but near enough for filtering to blend it in.
        {"<rect width='9' height='40' fill='blue'/><rect x='10' width='30' height='40' fill='blue'/>", false},
    };
    for (size_t i = 0; i < std::size(panels); ++i) {
        WriteFile(source / fmt::format("art/ui/panel{}.svg", i), Svg("data-border='12 12 12 12'", panels[i].first, 40));
    }
    // Opaque all over, but without borders there is no middle to mark.
    WriteFile(source / "art/ui/plain.svg", Svg("", "<rect width='40' height='40' fill='blue'/>", 40));
    Update();
    const nlohmann::json index = nlohmann::json::parse(ReadFile(output / "sprites.json"));
    for (size_t i = 0; i < std::size(panels); ++i) {
        // A missing flag reads as false, so the index may leave it out.
        EXPECT_EQ(index["sprites"][fmt::format("panel{}", i)].value("solidMiddle", false), panels[i].second) << i;
    }
    EXPECT_FALSE(index["sprites"]["plain"].value("solidMiddle", false));
}

// A hollow picture's middle is left undrawn where it, and what filtering blends into it, is clear in every frame.
TEST_F(Bake, MeasuresTheClearMiddleOfAHollowPicture) {
    // Each picture comes with the least and the greatest result allowed. A stroke of 20 on a
    // radius of 50 covers 40 to 60, which leaves a hole of 40. The dot is drawn at 40 and then at
    // 20 from the middle, so the second frame spoils the hole. A stroke of 70 leaves a hole of 50
    // - 35 = 15.
    const std::pair<std::string, std::pair<int, int>> pictures[] = {
        // Clear within 40 of the middle, less a pixel and the reach of filtering.
        {Svg("", "<circle cx='60' cy='60' r='50' fill='none' stroke='blue' stroke-width='20'/>", 120), {33, 35}},
        {Svg("", "<circle cx='60' cy='60' r='50' fill='blue'/>", 120), {0, 0}},
        // A dot that comes near the middle in the second frame.
        {Svg("data-clips='spin 2 10 loop'",
             "<circle cx='60' cy='60' r='50' fill='none' stroke='blue' stroke-width='20'/>"
             "<circle data-spin='movex 40 0' cx='60' cy='60' r='2' fill='blue'/>",
             120),
         {0, 0}},
        // Too small a hole to be worth it, and a picture that is not square.
        {Svg("", "<circle cx='60' cy='60' r='50' fill='none' stroke='blue' stroke-width='70'/>", 120), {0, 0}},
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="160" height="120"><circle cx='80' cy='60' r='50' )"
         R"(fill='none' stroke='blue' stroke-width='20'/></svg>)",
         {0, 0}},
    };
    for (size_t i = 0; i < std::size(pictures); ++i) {
        WriteFile(source / fmt::format("art/ui/dial{}.svg", i), pictures[i].first);
    }
    Update();
    const nlohmann::json index = nlohmann::json::parse(ReadFile(output / "sprites.json"));
    for (size_t i = 0; i < std::size(pictures); ++i) {
        const int clear = index["sprites"][fmt::format("dial{}", i)].value("clearMiddle", 0);
        EXPECT_GE(clear, pictures[i].second.first) << i;
        EXPECT_LE(clear, pictures[i].second.second) << i;
    }
}

// However many creatures there are, every page at every scale stays within the 2048 x 2048 that any device takes.
TEST_F(Bake, SpreadsAnAtlasOverPagesThatEveryDeviceTakes) {
    const std::pair<std::string, Pixel> fish[] = {{"red", {255, 0, 0, 255}},
                                                  {"lime", {0, 255, 0, 255}},
                                                  {"blue", {0, 0, 255, 255}},
                                                  {"yellow", {255, 255, 0, 255}}};
    // Two frames of 400 and 450 x 700: no two such fish share a page.
    for (const auto& [colour, pixel] : fish) {
        WriteFile(source / fmt::format("art/creatures/{}.svg", colour),
                  Svg("data-clips='swim 2 10 loop'",
                      fmt::format("<rect width='400' height='700' fill='{}' data-swim='movex 0 100'/>", colour), 720));
    }
    // Small enough to fit beside a fish, so it must not open a fifth page.
    WriteFile(source / "art/creatures/dot.svg", Svg("", "<rect width='8' height='8' fill='red'/>"));
    Update();

    const nlohmann::json index = nlohmann::json::parse(ReadFile(output / "sprites.json"));
    const nlohmann::json& pages = index["atlases"]["creatures"];
    ASSERT_EQ(pages.size(), 4U);
    std::vector<Image> pictures;
    for (size_t page = 0; page < pages.size(); ++page) {
        for (const double scale : {1.0, 1.5}) {
            const Image picture =
                Image::FromPng(ReadFile(output / fmt::format("atlases/creatures/{}@{}.png", page, scale)));
            // The index gives page sizes at scale 1, and Scaled turns them into the pixels of each
            // image.
            EXPECT_EQ(picture.Width(), Scaled(pages[page][0], scale));
            EXPECT_EQ(picture.Height(), Scaled(pages[page][1], scale));
            EXPECT_TRUE(picture.Width() <= 2048 && picture.Height() <= 2048) << page << " at " << scale;
            // Frames are also given at scale 1, so just those images are kept. They go in by page
            // number, which lets a sprite's page serve as the index.
            if (scale == 1) pictures.push_back(picture);
        }
    }
    // Each frame is found on its sprite's page, in the fish's colour.
    for (const auto& [colour, pixel] : fish) {
        const nlohmann::json& sprite = index["sprites"][colour];
        const Image& picture = pictures.at(sprite["page"].get<size_t>());
        ASSERT_EQ(sprite["frames"].size(), 2U);
        for (const nlohmann::json& frame : sprite["frames"]) {
            // 200 across and 350 down from the frame's corner lies well inside the fish in both
            // frames, away from any blended edge.
            const Pixel seen = picture.At(frame[0].get<int>() + 200, frame[1].get<int>() + 350);
            EXPECT_TRUE(seen.r == pixel.r && seen.g == pixel.g && seen.b == pixel.b && seen.a == 255) << colour;
        }
    }
}

// A table draws wider creatures over narrower ones. With the pages in that order, a crowd of them overlapping takes one
// draw call for each page; with pages packed by area alone, it took one each time two overlapping fish lay apart.
TEST_F(Bake, PagesTheCreaturesByTheirWidth) {
    // The widths are out of order by name, so paging in the order of the files would not pass.
    const std::pair<std::string, int> creatures[] = {{"a", 120}, {"b", 640}, {"c", 250},
                                                     {"d", 500}, {"e", 380}, {"f", 900}};
    for (const auto& [name, width] : creatures) {
        // The picture is as high as it is wide, so the narrower rectangles are cut off below: "a"
        // comes out 120 high, not 600.
        WriteFile(source / fmt::format("art/creatures/{}.svg", name),
                  Svg("data-clips='swim 2 10 loop'",
                      fmt::format("<rect width='{}' height='600' fill='red' data-swim='movex 0 10'/>", width), width));
    }
    Update();

    const nlohmann::json index = nlohmann::json::parse(ReadFile(output / "sprites.json"));
    // With a single page, the comparisons below would all hold and prove nothing.
    ASSERT_GE(index["atlases"]["creatures"].size(), 2U);
    for (const auto& [wider, wide] : creatures) {
        for (const auto& [narrower, narrow] : creatures) {
            if (wide <= narrow) continue;
            // Creatures close in width may share a page, so equal numbers are fine.
            EXPECT_LE(index["sprites"][wider]["page"], index["sprites"][narrower]["page"]) << wider << " " << narrower;
        }
    }
}

TEST_F(Bake, TouchesOnlyWhatChangedAndRemovesOnlyItsOwnStaleFiles) {
    WriteFile(source / "art/textures/sea.svg", Svg("", "<rect width='20' height='20' fill='blue'/>"));
    WriteFile(source / "Config/old.tsv", "a");
    WriteFile(output / "foreign.txt", "b");
    Update();
    EXPECT_EQ(ReadFile(output / "Config/old.tsv"), "a");
    // With nothing changed, no file is written again.
    EXPECT_EQ(Update(), 0);

    WriteFile(source / "art/textures/sea.svg", Svg("", "<rect width='20' height='20' fill='teal'/>"));
    fs::remove(source / "Config/old.tsv");
    // One Update takes in both the new colour and the removed table.
    EXPECT_EQ(Update(), 3);
    // A folder goes too once its last file is gone.
    EXPECT_FALSE(fs::exists(output / "Config"));
    // Not written by a bake, so it stays although no source stands for it.
    EXPECT_TRUE(fs::exists(output / "foreign.txt"));
}

TEST_F(Bake, RefusesWhatNoPageHoldsAndANameUsedTwice) {
    // The eel has ten frames of 440 x 440. A page may be 2048 at scale 1.5, which is 1365 at scale
    // 1, so three fit across and three down, and the tenth finds no room. The sea is 1366 x 1.5 =
    // 2049, one pixel too many.
    const struct {
        const char* file;
        std::string svg;
        const char* error;
    } cases[] = {
        {"art/ui/wall.svg", Svg("", "", 1362), "wider than"},
        {"art/creatures/eel.svg",
         Svg("data-clips='swim 10 10 loop'", "<rect width='440' height='440' data-swim='movex 0 6'/>", 460),
         "does not fit on a page of atlas \"creatures\""},
        {"art/textures/sea.svg", Svg("", "", 1366), "2049 x 2049 at scale 1.5"},
    };
    for (const auto& c : cases) {
        WriteFile(source / c.file, c.svg);
        EXPECT_THAT([&] { Update(); }, ThrowsMessage<BakeError>(
                                           AllOf(HasSubstr(fs::path(c.file).filename().string()), HasSubstr(c.error))));
        // Left in place, this source would make the next case fail for the wrong reason.
        fs::remove(source / c.file);
    }
    // Sprites are named after the file without its folder, so these two both claim "wall".
    WriteFile(source / "art/ui/wall.svg", Svg("", ""));
    WriteFile(source / "art/table/wall.svg", Svg("", ""));
    EXPECT_THAT([&] { Update(); }, ThrowsMessage<BakeError>(HasSubstr("already taken")));
}

}  // namespace
}  // namespace sb::bake
