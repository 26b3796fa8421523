/*
 * Draws quads on an offscreen display and checks the pixels that come back. Pictures are written
 * as PNG files into a temporary folder, which the fixture's asset files read from, so a texture
 * finds its picture by path; other textures carry their pixels in memory. A test queues quads in
 * the shared draw list, captures the frame and compares colours. The list keeps its quads until it
 * is cleared, so it has to be cleared between frames. The clear colour is blue, which shows where
 * nothing was drawn and how much a blend lets through.
 */
#include <fmt/core.h>
#include <gmock/gmock.h>

#include <fstream>

#include "engine/render/draw_list.h"
#include "engine/render/texture.h"
#include "platform/offscreen_display.h"
#include "platform/storage/asset_files.h"
#include "platform/storage/disk.h"
#include "support/sandbox.h"

namespace sb {
namespace {

using Pixel = Picture::Pixel;

// Allows 3 steps of 255 in each of red, green and blue for rounding in blending and filtering.
// Alpha is not compared; tests that care about it list all four channels.
MATCHER_P3(IsAbout, red, green, blue, "") {
    return std::abs(arg[0] - red) <= 3 && std::abs(arg[1] - green) <= 3 && std::abs(arg[2] - blue) <= 3;
}

class Renderer : public testing::Test {
protected:
    Renderer() { list.Clear({0, 0, 1, 1}); }

    // Covers the whole screen with one quad. Screen y goes up while picture rows go down, so v is
    // turned over: the corner at (0, 0) gets the texture coordinate (0, 1). Relief is handed to
    // the shader through the vertices, the same at all four corners.
    void Fill(const DrawState& state, Color color = kWhite, float relief = 0, bool additive = false) {
        const PackedColor packed = Pack(color, additive);
        const auto corner = [&](Vec2 at) { return Vertex{kScreenRect.At(at), {at.x, 1 - at.y}, packed, relief}; };
        list.AddQuads(state, std::array{corner({0, 0}), corner({1, 0}), corner({1, 1}), corner({0, 1})});
    }

    // The pixel in the middle of what was filled, over blue; then starts a new frame.
    Pixel Middle(OffscreenDisplay& display) {
        // The capture has to come before the clear, which throws away the quads it draws. On a
        // display of 64 by 36 the pixel read is (32, 18).
        const Picture picture = display.Capture(list);
        list.Clear({0, 0, 1, 1});
        return picture.At(picture.size.x / 2, picture.size.y / 2);
    }

    void Bake(const std::string& file, Pixel color) {
        Picture picture({8, 8});
        std::ranges::fill(picture.pixels, color);
        ASSERT_TRUE(picture.SavePng(folder.File(file)));
    }

    void WriteFile(const std::string& file, std::string_view content) {
        std::ofstream(folder.File(file), std::ios::binary) << content;
    }

    // The checksum that each chunk of a PNG ends with.
    static std::uint32_t Crc(std::string_view bytes) {
        // The CRC-32 that PNG uses, a bit at a time from the lowest: it starts from all ones and
        // is inverted at the end.
        std::uint32_t crc = 0xffffffff;
        for (const char byte : bytes) {
            // Without the cast a signed char such as 0xa0 would widen to 0xffffffa0 and spoil the
            // upper 24 bits.
            crc ^= static_cast<std::uint8_t>(byte);
            for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (crc & 1 ? 0xedb88320 : 0);
        }
        return ~crc;
    }

    // Gives the texture a single texel held in memory. The number of bytes is the number of
    // channels, so it is read before the vector is moved from.
    static void Paint(Texture& texture, std::vector<std::uint8_t> pixel) {
        texture.size = Vec2(1);
        texture.channels = static_cast<int>(pixel.size());
        texture.pixels = std::move(pixel);
        // Tells the renderer that the pixels are new; without it a texture already uploaded could
        // go on showing its old ones.
        ++texture.revision;
    }

    test::TempFolder folder;
    // Built from the folder's path, so it has to stay declared after the folder.
    AssetFiles files{folder.Path()};
    DrawList list;
    Texture texture;
};

TEST_F(Renderer, LetterboxesAndClipsTheRightWayUp) {
    OffscreenDisplay display(files, {128, 96});
    // The 1280 by 720 screen is shown at a tenth, 128 by 72, which leaves bars of (96 - 72) / 2 =
    // 12 rows above and below. With y going up, the clip is the upper left quarter: columns 0 to
    // 63 and rows 12 to 47. The pixels below lie on either side of those borders.
    Fill({.clip = {{0, 360}, {640, 720}}}, kRed);
    const Picture picture = display.Capture(list);
    EXPECT_THAT(picture.At(10, 11), IsAbout(0, 0, 0));
    EXPECT_THAT(picture.At(0, 12), IsAbout(255, 0, 0));
    EXPECT_THAT(picture.At(63, 47), IsAbout(255, 0, 0));
    EXPECT_THAT(picture.At(64, 47), IsAbout(0, 0, 255));
    EXPECT_THAT(picture.At(63, 48), IsAbout(0, 0, 255));
    EXPECT_THAT(picture.At(10, 84), IsAbout(0, 0, 0));
}

TEST_F(Renderer, BlendsPremultipliedColours) {
    OffscreenDisplay display(files, {64, 36});
    Bake("half_red@1.png", {255, 0, 0, 128});
    texture.path = "half_red";
    Fill({.texture = &texture});
    // Half red is premultiplied to 128, and blue keeps 255 * (1 - 128 / 255) = 127. Without
    // blending the blue goes entirely, and an additive draw leaves it at its full 255.
    EXPECT_THAT(Middle(display), IsAbout(128, 0, 127));
    Fill({.texture = &texture, .blends = false});
    EXPECT_THAT(Middle(display), IsAbout(128, 0, 0));
    Fill({.texture = &texture}, kWhite, 0, true);
    EXPECT_THAT(Middle(display), IsAbout(128, 0, 255));
}

TEST_F(Renderer, FollowsChangedPixelsAndANewTextureAtAnOldAddress) {
    OffscreenDisplay display(files, {64, 36});
    std::optional<Texture> glyphs(std::in_place);
    // A single channel counts as the opacity of white: 128 of each colour, to which the background
    // adds 127 of blue.
    Paint(*glyphs, {128});
    Fill({.texture = &*glyphs});
    EXPECT_THAT(Middle(display), IsAbout(128, 128, 255));

    // The optional builds the new texture in the storage of the old one. Both have the same
    // address and have been painted once, so neither of these tells them apart, and the number of
    // channels changes from one to four.
    Paint(glyphs.emplace(), {0, 255, 0, 255});
    Fill({.texture = &*glyphs});
    EXPECT_THAT(Middle(display), IsAbout(0, 255, 0));

    // Now the texture stays and its pixels alone change.
    Paint(*glyphs, {255, 0, 0, 255});
    Fill({.texture = &*glyphs});
    EXPECT_THAT(Middle(display), IsAbout(255, 0, 0));
}

TEST_F(Renderer, PicksPicturesByTheWindowAndLetsGoOfAnUnusedBackdrop) {
    Bake("sea@1.png", {255, 0, 0, 255});
    Bake("sea@1.5.png", {0, 255, 0, 255});
    texture.path = "sea";
    texture.size = kScreenSize;
    {
        // A window of 1600 by 900 shows the screen at 1.25, more than the picture at 1 has to
        // give, so the one at 1.5 is taken.
        OffscreenDisplay large(files, {1600, 900});
        Fill({.texture = &texture});
        EXPECT_THAT(Middle(large), IsAbout(0, 255, 0));
    }
    OffscreenDisplay small(files, {64, 36});
    Fill({.texture = &texture});
    EXPECT_THAT(Middle(small), IsAbout(255, 0, 0));

    // The file changes behind the renderer's back, so the colour tells whether the picture was
    // kept or read again. It stays red while it is drawn in each frame. After one frame with the
    // lake alone it has been let go, and the next draw reads the yellow file.
    Bake("sea@1.png", {255, 255, 0, 255});
    Fill({.texture = &texture});
    EXPECT_THAT(Middle(small), IsAbout(255, 0, 0));
    Bake("lake@1.png", {0, 255, 255, 255});
    Texture lake;
    lake.path = "lake";
    lake.size = kScreenSize;
    Fill({.texture = &lake});
    EXPECT_THAT(Middle(small), IsAbout(0, 255, 255));
    Fill({.texture = &texture});
    EXPECT_THAT(Middle(small), IsAbout(255, 255, 0));
}

TEST_F(Renderer, DrawsAPreloadedPictureAndOutlivesOneThatIsNeverDrawn) {
    OffscreenDisplay display(files, {64, 36});
    display.Present(list);
    Bake("half_red@1.png", {255, 0, 0, 128});
    texture.path = "half_red";
    {
        // This texture is gone while its preload may still be under way, and the next one asks for
        // the same path. What goes on in the background must not reach back into the destroyed
        // object.
        Texture shortLived;
        shortLived.path = texture.path;
        display.Preload(shortLived);
    }
    display.Preload(texture);
    Fill({.texture = &texture});
    EXPECT_THAT(Middle(display), IsAbout(128, 0, 127));
}

TEST_F(Renderer, DrawsAGreyPictureAsItIsWhetherOpaqueOrNot) {
    OffscreenDisplay display(files, {64, 36});
    // The opaque grey hides the blue. The faint one is premultiplied to 100 * 128 / 255 = 50, and
    // the blue that shines through makes 50 + 127 = 177.
    for (const auto& [name, pixel, seen] : {std::tuple{"grey", Pixel{100, 100, 100, 255}, Pixel{100, 100, 100, 255}},
                                            {"faint_grey", Pixel{100, 100, 100, 128}, Pixel{50, 50, 177, 255}}}) {
        Bake(std::string(name) + "@1.png", pixel);
        Texture light;
        light.path = name;
        light.repeats = true;
        Fill({.texture = &light});
        EXPECT_THAT(Middle(display), IsAbout(seen[0], seen[1], seen[2])) << name;
    }
}

TEST_F(Renderer, AMissingOrDamagedPictureIsLoggedOnceAndDrawsNothing) {
    OffscreenDisplay display(files, {64, 36});
    display.Present(list);
    Bake("whole@1.png", {255, 0, 0, 255});
    const std::string whole = ReadWholeFile(folder.File("whole@1.png")).value();
    // A header that asks for a picture of 100,000 by 100,000 pixels, its checksum made right.
    std::string huge = whole.substr(0, 33);
    // A PNG starts with 8 bytes of signature and a header chunk of 25: length, type, 13 bytes of
    // data and checksum. Width and height are at 16 and 20, high byte first, and 0x000186a0 is
    // 100,000.
    for (const int at : {16, 20}) huge.replace(at, 4, std::string{'\0', '\x01', '\x86', '\xa0'});
    // The checksum covers the chunk's type and data, 4 + 13 = 17 bytes from 12 on, but not its
    // length. Were it wrong, the file could be refused for that and not for its size.
    const std::uint32_t sum = Crc(std::string_view(huge).substr(12, 17));
    huge.replace(29, 4,
                 {static_cast<char>(sum >> 24), static_cast<char>(sum >> 16), static_cast<char>(sum >> 8),
                  static_cast<char>(sum)});
    WriteFile("cut@1.png", whole.substr(0, whole.size() / 2));
    WriteFile("huge@1.png", huge + whole.substr(33));
    WriteFile("text@1.png", "not a picture");

    for (const bool preloaded : {false, true}) {
        for (const char* name : {"gone", "cut", "huge", "text"}) {
            const test::LogCapture log;
            Texture broken;
            broken.path = name;
            if (preloaded) display.Preload(broken);
            Fill({.texture = &broken});
            // Present draws the list without clearing it, and Middle draws it again, so the broken
            // picture is met in two frames, and in a preload before them in the second round. One
            // line in the log is still all that is allowed.
            display.Present(list);
            EXPECT_THAT(Middle(display), IsAbout(0, 0, 255)) << name;
            EXPECT_THAT(log.lines, testing::ElementsAre(testing::HasSubstr(std::string(name) + "@1.png"))) << name;
        }
    }
}

// A picture is decoded and uploaded a band of rows at a time, on a thread of its own when it is preloaded.
TEST_F(Renderer, DrawsAPictureOfManyBandsWholeWhetherPreloadedOrNot) {
    OffscreenDisplay display(files, {64, 36});
    display.Present(list);
    Picture tall({256, 4096});
    for (int y = 0; y < tall.size.y; ++y) {
        const Pixel color = y < 1200 ? Pixel{255, 0, 0, 255} : y < 3000 ? Pixel{0, 255, 0, 255} : Pixel{0, 0, 0, 255};
        std::fill_n(&tall.At(0, y), tall.size.x, color);
    }
    ASSERT_TRUE(tall.SavePng(folder.File("tall@1.png")));
    for (const bool preloaded : {false, true}) {
        Texture picture;
        picture.path = "tall";
        picture.size = {256, 4096};
        if (preloaded) display.Preload(picture);
        Fill({.texture = &picture});
        const Picture seen = display.Capture(list);
        list.Clear({0, 0, 1, 1});
        // Shrunk to 36 rows, each pixel stands for about 114 rows of the picture. Rows 3, 18 and
        // 33 fall near 398, 2105 and 3811, well inside the red, green and black parts, whose
        // borders are at 1200 and 3000. A band that is lost or out of place would show here.
        EXPECT_THAT(seen.At(32, 3), IsAbout(255, 0, 0)) << preloaded;
        EXPECT_THAT(seen.At(32, 18), IsAbout(0, 255, 0)) << preloaded;
        EXPECT_THAT(seen.At(32, 33), IsAbout(0, 0, 0)) << preloaded;
    }
}

// Preloaded together, pictures larger than all that may wait decoded each come whole, in whatever order they are drawn,
// and one that is dropped on its way gives up its room to the others.
TEST_F(Renderer, PicturesPreloadedTogetherAllComeWhicheverIsDrawnFirst) {
    OffscreenDisplay display(files, {64, 36});
    display.Present(list);
    // None of these is the blue of an empty frame, so a picture that failed to come cannot pass
    // for one that did.
    const std::array colors{Pixel{255, 0, 0, 255}, Pixel{0, 255, 0, 255}, Pixel{0, 0, 0, 255}, Pixel{255, 255, 0, 255}};
    for (std::size_t index = 0; index < colors.size(); ++index) {
        Picture tall({256, 4096});
        std::ranges::fill(tall.pixels, colors[index]);
        ASSERT_TRUE(tall.SavePng(folder.File(fmt::format("tall{}@1.png", index))));
    }
    std::array<Texture, colors.size()> pictures;
    {
        // Shares its file with the first picture and is destroyed at the end of this block, after
        // the others have been asked for.
        Texture dropped;
        dropped.path = "tall0";
        display.Preload(dropped);
        for (std::size_t index = 0; index < pictures.size(); ++index) {
            pictures[index].path = fmt::format("tall{}", index);
            display.Preload(pictures[index]);
        }
    }
    display.Present(list);
    // From the last to the first, against the order of preloading: a renderer that held finished
    // pictures until the earlier ones were drawn would get stuck here. The index is unsigned, so
    // it is tested before it is lowered.
    for (std::size_t index = pictures.size(); index-- > 0;) {
        Fill({.texture = &pictures[index]});
        EXPECT_THAT(Middle(display), IsAbout(colors[index][0], colors[index][1], colors[index][2])) << index;
    }
}

// Drawn at its own size, a picture has no mipmaps made. Shrunk to a quarter, it has them made on another thread, and is
// drawn from them once they have come, or it would show only the texels that its pixels happen to fall between.
TEST_F(Renderer, GivesAPictureMipmapsOnceItIsDrawnShrunk) {
    OffscreenDisplay display(files, {256, 144});
    Picture lines({256, 256});
    for (int y = 0; y < lines.size.y; ++y) {
        for (int x = 0; x < lines.size.x; ++x) lines.At(x, y) = x % 4 ? Pixel{0, 0, 0, 255} : Pixel{255, 255, 255, 255};
    }
    ASSERT_TRUE(lines.SavePng(folder.File("lines@1.png")));
    texture.path = "lines";
    texture.size = {256, 256};
    texture.opaque = true;
    // Keeps the picture's upper left corner in that of the screen. A pixel is 5 units wide here,
    // so a side of 1280 puts 256 texels on 256 pixels, with the lower part off the screen.
    const auto draw = [&](float side) {
        const auto corner = [&](Vec2 at, Vec2 uv) { return Vertex{at, uv}; };
        list.AddQuads({.texture = &texture},
                      std::array{corner({0, 720 - side}, {0, 1}), corner({side, 720 - side}, {1, 1}),
                                 corner({side, 720}, {1, 0}), corner({0, 720}, {0, 0})});
        const Picture seen = display.Capture(list);
        list.Clear({0, 0, 1, 1});
        return seen;
    };
    // Texel on pixel.
    const Picture whole = draw(256 * 5);
    EXPECT_THAT(whole.At(0, 20), IsAbout(255, 255, 255));
    EXPECT_THAT(whole.At(1, 20), IsAbout(0, 0, 0));

    // Once the mipmaps have come, a draw too large for them is shown the first level alone, and the next shrunk one
    // all the levels again.
    for (int time = 0; time < 2; ++time) {
        // A side of 320 is 64 pixels, four texels to each. Pixel 20 has its centre between texels
        // 81 and 82, both black, so without mipmaps it would be 0. One white column in four
        // averages to 255 / 4, about 64.
        const Picture shrunk = draw(256 * 5 / 4);
        EXPECT_NEAR(shrunk.At(20, 20)[0], 64, 10) << time;
        EXPECT_NEAR(shrunk.At(21, 20)[0], 64, 10) << time;
        const Picture large = draw(256 * 5);
        EXPECT_THAT(large.At(0, 20), IsAbout(255, 255, 255)) << time;
        EXPECT_THAT(large.At(1, 20), IsAbout(0, 0, 0)) << time;
    }
}

TEST_F(Renderer, WaterFiltersTheSeaBedWhereItBendsItAndReadsItAsItIsWhereItIsStill) {
    OffscreenDisplay display(files, PixelSize(kScreenSize));
    Picture stripes{PixelSize(kScreenSize)};
    for (int y = 0; y < stripes.size.y; ++y) {
        for (int x = 0; x < stripes.size.x; ++x)
            stripes.At(x, y) = x % 2 ? Pixel{255, 255, 255, 255} : Pixel{0, 0, 0, 255};
    }
    ASSERT_TRUE(stripes.SavePng(folder.File("bed@1.png")));
    Texture bed;
    bed.path = "bed";
    bed.size = kScreenSize;
    bed.opaque = true;
    Texture dark;
    Paint(dark, {0});
    // Half a pixel to the side.
    constexpr float kBend = 0.5f / (0.004f * kScreenSize.x);

    const DrawState still{
        .texture = &bed, .shader = Shader::Water, .blends = false, .secondTexture = &dark, .still = true};
    Fill(still);
    const Picture flat = display.Capture(list);
    list.Clear({0, 0, 1, 1});
    // Differs from the still draw in the flag and in the relief, which moves the reading point by
    // 0.004 * 1280 * kBend = 0.5 texel.
    DrawState bent = still;
    bent.still = false;
    Fill(bent, kWhite, kBend);
    const Picture bending = display.Capture(list);
    // At one texel to a pixel, still water has to give back the stripes untouched. Half a texel to
    // the side lies between a black and a white column, so a filtered reading gives about the mean
    // for odd and even columns alike, where an unfiltered one would give 0 or 255.
    for (const int x : {640, 641, 642}) {
        EXPECT_THAT(flat.At(x, 360), IsAbout(x % 2 ? 255 : 0, x % 2 ? 255 : 0, x % 2 ? 255 : 0)) << x;
        EXPECT_NEAR(bending.At(x, 360)[0], 129, 12) << x;
    }
}

TEST_F(Renderer, WaterAddsItsLightAndRimLightGlowsAtTheEdge) {
    OffscreenDisplay display(files, {64, 36});
    const Color grey{0.4f, 0.4f, 0.4f};
    const DrawState water{.shader = Shader::Water, .secondTexture = &texture, .tint = kRed.WithAlpha(0.1f)};
    Paint(texture, {0});
    Fill(water, grey);
    EXPECT_THAT(Middle(display), IsAbout(102, 102, 102));
    Fill(water, grey, 1);
    // The tint has no green, so a rise in green above 102 comes from the relief and not from the
    // light.
    EXPECT_GT(Middle(display)[1], 108);
    Paint(texture, {255});
    Fill(water, grey);
    // The light adds a tenth of full red, about 25, to the 102 of the grey and leaves the other
    // channels alone.
    EXPECT_THAT(Middle(display), testing::ElementsAre(testing::Gt(125), 102, 102, 255));

    const DrawState rim{.shader = Shader::RimLight, .tint = kRed};
    Fill(rim, grey, 1);
    EXPECT_THAT(Middle(display), IsAbout(102, 102, 102));
    Fill(rim, grey, 0);
    // With relief 0 the colour moves towards the tint: red is full, while green and blue sink
    // below their 102.
    EXPECT_THAT(Middle(display), testing::ElementsAre(255, testing::Lt(90), testing::Lt(90), 255));
}

}  // namespace
}  // namespace sb
