/*
 * Checks the small value types and conversions against worked results, with an eye on rounding,
 * tolerance and absent values. The last test needs a running engine, since it picks objects by
 * their colliders.
 */
#include <gmock/gmock.h>

#include <array>

#include "framework/toolkit/gcolor.h"
#include "framework/toolkit/helpers.h"
#include "framework/toolkit/value_types.h"
#include "support/engine_test.h"

namespace sb {
namespace {

using namespace Nq4::Extensions;

TEST(GColor, PacksAlphaRedGreenBlueAndCutsTowardZero) {
    GColor orange = Color{1, 0.5f, 0, 1};
    // 0.5 x 255 = 127.5 is cut to 127, which is 0x7F.
    EXPECT_EQ(orange.color, 0xFFFF7F00);
    orange.SetB(9);
    EXPECT_EQ(orange.ToString(), "_RGBA( 255, 127, 9, 255 )");
    EXPECT_EQ(static_cast<Color>(GColor(0x33FF0066)), (Color{1, 0, 0.4f, 0.2f}));
    // Green becomes 510, or 0x1FE, and its top bit spills into the byte for red.
    EXPECT_EQ(GColor(Color{0, 2, 0, 0}).color, 0x0001FE00u) << "nothing is clamped";
    EXPECT_EQ(GColor::Aqua, GColor::Cyan);
    EXPECT_EQ(GColor::MediumPurple.color, 0xFF9370D8);
}

TEST(GRect, OverlapsAndUnions) {
    const struct {
        GRect other;
        bool overlaps;
        const char* overlap;
        const char* both;
    } cases[] = {
        {{5, -5, 10, 7.5f}, true, "LTWH( 5, 0, 5, 2.5 )", "LTWH( 0, -5, 15, 15 )"},
        {{10, 0, 5, 5}, true, "LTWH( 10, 0, 0, 5 )", "LTWH( 0, 0, 15, 10 )"},
        {{11, 0, 5, 5}, false, "LTWH( 0, 0, 0, 0 )", "LTWH( 0, 0, 16, 10 )"},
        {{0, 11, 5, 5}, false, "LTWH( 0, 0, 0, 0 )", "LTWH( 0, 0, 10, 16 )"},
    };
    // Touching edges count as an overlap of width 0, while a gap of 1 does not and leaves the
    // rectangle empty.
    for (const auto& [other, overlaps, overlap, both] : cases) {
        GRect square{0, 0, 10, 10};
        // The union has to come first, because IntersectWith changes the square itself.
        EXPECT_EQ(GRect::Union(square, other).ToString(), both);
        EXPECT_EQ(square.IntersectWith(other), overlaps);
        EXPECT_EQ(square.ToString(), overlap);
    }
    // The tolerance grows with the values: half a unit is nothing at a million, but 0.00001 is too
    // much at 1.
    EXPECT_TRUE((GPoint{1e6f, 0}.Equals({1e6f + 0.5f, 0})));
    EXPECT_FALSE((GSize{1, 0}.Equals({1.00001f, 0})));
}

TEST(Extensions, TellAnAbsentValueFromAnEmptyOne) {
    const std::map<std::int16_t, std::any> data{{1, 7}, {2, {}}};
    EXPECT_EQ(GetDataAs<int>(data, 1, 9), 7);
    // Key 2 exists with nothing in it and gives nullopt. The default of 9 is for a key that is
    // absent, such as 3.
    EXPECT_EQ(GetDataAs<int>(data, 2, 9), std::nullopt);
    EXPECT_EQ(GetDataAs<int>(data, 3, 9), 9);
    EXPECT_THROW(GetDataAs<float>(data, 1), std::bad_any_cast);

    const std::vector<float> none;
    EXPECT_TRUE(EqualsEpsilon(none, none, 0.1f));
    EXPECT_TRUE(EqualsEpsilon(std::nullopt, std::nullopt, 0.1f));
    EXPECT_FALSE(EqualsEpsilon(none, std::nullopt, 0.1f));
}

TEST(Extensions, ConvertVectorsColoursAndBytes) {
    const std::array<float, 7> floats{1, 2, 3, 4, 5, 6, 7};
    const std::vector<float> back = ToFloatArray(ToVector3Array(floats));
    // Seven floats fill two vectors, and the seventh is dropped.
    EXPECT_THAT(back, testing::ElementsAre(1, 2, 3, 4, 5, 6));
    // Lists of different length are unequal, however wide the tolerance.
    EXPECT_FALSE(EqualsEpsilon(floats, back, 10));
    EXPECT_THROW(ToVector3(std::span(floats).first(2)), std::out_of_range);
    // The top byte is alpha, so a colour written with six digits is fully transparent.
    EXPECT_EQ(ToColor(0xFF0033), (Color{1, 0, 0.2f, 0}));
    EXPECT_EQ(StringHelper::Utf8ByteArrayToString(StringHelper::StringToUtf8ByteArray("cá\xFF")), "cá\uFFFD");
}

using Picking = test::EngineTest;

TEST_F(Picking, FindsTheNearestObjectOnTheLayers) {
    auto& camera = GameObject::Create("Camera").Add<Camera>();
    GameObject& far = GameObject::Create("Far").SetPosition({0, 0, 9});
    GameObject& near = GameObject::Create("Near").SetPosition({0, 0, 3});
    far.Add<SphereCollider>();
    near.Add<SphereCollider>();
    far.SetLayer(4);
    EXPECT_EQ(PickUtil::PickObject(camera, kScreenRect.Centre(), kAllLayers), &near);
    // Near is not on layer 4, so it does not hide Far.
    EXPECT_EQ(PickUtil::PickObject(camera, kScreenRect.Centre(), MaskOf(4)), &far);
    EXPECT_EQ(PickUtil::PickObject(camera, {0, 0}, kAllLayers), nullptr);
}

}  // namespace
}  // namespace sb
