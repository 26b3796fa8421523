/*
 * Checks the maths under the engine against values worked by hand: rotations, splines, calendar
 * ticks, UTF-8, transforms and ray casts. The plain tests call functions directly, while the Space
 * tests run on the engine fixture because they create game objects. Vectors are compared through
 * Near, which accepts a small distance, so rounding does not fail a test.
 */
#include "engine/core/utf8.h"
#include "engine/math/spline.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "support/engine_test.h"

namespace sb {
namespace {

testing::AssertionResult Near(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
    if (glm::distance(actual, expected) <= tolerance) return testing::AssertionSuccess();
    return testing::AssertionFailure() << actual.x << ", " << actual.y << ", " << actual.z;
}

TEST(Rotation, EulerAnglesReadBackWithThePitchNearLevel) {
    // Near compares the three numbers, not the rotations they stand for, so the form read back
    // matters: -10 must return as 350, 360 as 0, and a pitch of 180 as level with yaw and roll
    // turned by 180, so {180, 30, 0} reads {0, 210, 180}.
    const std::pair<Vec3, Vec3> cases[] = {
        {{0, 0, 0}, {0, 0, 0}},        {{10, 20, 30}, {10, 20, 30}},  {{-10, -20, -30}, {350, 340, 330}},
        {{180, 30, 0}, {0, 210, 180}}, {{180, 270, 0}, {0, 90, 180}}, {{90, 180, 0}, {90, 180, 0}},
        {{0, 360, 0}, {0, 0, 0}},
    };
    for (const auto& [given, read] : cases) EXPECT_TRUE(Near(ToEuler(FromEuler(given)), read));
}

TEST(Rotation, YawTurnsClockwiseFromAboveAndAnAboutTurnIsAboutY) {
    EXPECT_TRUE(Near(FromEuler({0, 90, 0}) * kForward, kRight));
    EXPECT_TRUE(Near(ToEuler(LookRotation(-kRight)), {0, 270, 0}));
    // Opposite vectors leave the axis of the turn open; Y is the one required.
    EXPECT_TRUE(Near(ToEuler(FromToRotation(kRight, -kRight)), {0, 180, 0}));
    // The short way to 260 is 100 backwards, so a step of 45 ends at 315.
    EXPECT_TRUE(Near(ToEuler(RotateTowards(kNoRotation, FromEuler({0, 260, 0}), 45)), {0, 315, 0}));
}

TEST(Spline, IsWalkedByArcLengthFromTheFirstPointToTheLast) {
    // The points lie 1, 1 and 18 apart, yet t = 0.25 must still give a quarter of the length, x =
    // 5.
    const BSpline uneven({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {20, 0, 0}});
    EXPECT_NEAR(uneven.Length(), 20, 1e-3);
    for (const float t : {0.0f, 0.25f, 0.5f, 1.0f}) EXPECT_TRUE(Near(uneven.PointAt(t), {20 * t, 0, 0}, 0.02f));

    const BSpline bend({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}});
    EXPECT_TRUE(Near(bend.OrientationAt(0) * kForward, kRight));
    EXPECT_TRUE(Near(bend.OrientationAt(1) * kForward, kForward));
    // Coinciding points have no direction to face.
    EXPECT_EQ(BSpline({Vec3(1), Vec3(1)}).OrientationAt(0.5f), kNoRotation);
}

TEST(Calendar, TicksCountFromTheYearOne) {
    const DateTime newYear = DateTime::FromParts({.year = 2015});
    EXPECT_EQ(newYear.ticks, 635556672000000000);
    // 365 days reach 1 January 2016, and 31 + 28 more reach the leap day.
    const DateTime::Parts leapDay = newYear.AddDays(365 + 59).AddHours(19.5).ToParts();
    EXPECT_EQ(std::tuple(leapDay.year, leapDay.month, leapDay.day, leapDay.hour, leapDay.minute),
              std::tuple(2016, 2, 29, 19, 30));
}

TEST(Utf8, RoundTripsAndReplacesWhatIsMalformed) {
    EXPECT_EQ(EncodeUtf8(DecodeUtf8("Tiếng Việt 汉语 🐟")), "Tiếng Việt 汉语 🐟");
    // Each malformed byte gets its own U+FFFD, both in the overlong pair C0 80 and in the cut-off
    // E1 80.
    EXPECT_EQ(DecodeUtf8("a\xC0\x80z\xE1\x80"), U"a\uFFFD\uFFFDz\uFFFD\uFFFD");
}

using Space = test::EngineTest;

TEST_F(Space, ChildrenFollowTheirParentAndMayKeepTheirPlaceWhenMoved) {
    GameObject& parent = GameObject::Create("parent");
    GameObject& child = parent.AddChild("child").SetLocalPosition(kForward);
    EXPECT_TRUE(Near(child.Position(), kForward));
    // Yaw 90 turns the child's forward offset to the right and the scale doubles it: 5 + 2 = 7.
    parent.SetLocalPosition({5, 0, 0}).SetLocalEulerAngles({0, 90, 0}).SetLocalScale(Vec3(2));
    EXPECT_TRUE(Near(child.Position(), {7, 0, 0}));
    child.SetParent(nullptr);
    EXPECT_TRUE(Near(child.LocalPosition(), {7, 0, 0}));
    EXPECT_TRUE(Near(child.LocalScale(), Vec3(2)));
}

TEST_F(Space, RaysFromATableCameraHitBoxesSpheresAndMeshes) {
    auto& camera =
        GameObject::Create("camera").SetLocalPosition({0, 50, 0}).SetLocalEulerAngles({90, 0, 0}).Add<Camera>();
    camera.orthographicSize = 9;
    EXPECT_TRUE(Near(camera.ViewportToWorldPoint({1, 1}, 50), {16, 0, 9}));

    GameObject::Create("mesh").Add<MeshCollider>(std::make_shared<Mesh>(Mesh::Grid({32, 18}, 2, 2)));
    GameObject::Create("sphere").SetLocalPosition({8, 0, 0}).SetLocalScale(Vec3(2)).Add<SphereCollider>(1);
    // The yaw lays the box's long side along z, so it spans x 7.5 to 8.5 and z -5 to 5: a ray at
    // {8, 0, 4} meets it and one at {9, 0, 0} does not.
    GameObject& box = GameObject::Create("box").SetLocalPosition({8, 5, 0}).SetLocalEulerAngles({0, 90, 0});
    box.Add<BoxCollider>(Vec3(10, 0, 1));
    box.SetLayer(3);

    const auto rayThrough = [&](Vec3 point) { return camera.ScreenPointToRay(camera.WorldToScreenPoint(point)); };
    // Hits come nearest first, not in order of creation: the flat box at y 5, the top of the
    // sphere at its scaled radius 2, then the mesh, where x = 8 is (8 + 16) / 32 = 0.75 across.
    const std::vector<RayHit> hits = Physics::RaycastAll(rayThrough({8, 0, 0}));
    ASSERT_EQ(hits.size(), 3);
    EXPECT_TRUE(Near(hits[0].point, {8, 5, 0}));
    EXPECT_TRUE(Near(hits[1].point, {8, 2, 0}));
    EXPECT_TRUE(Near({hits[2].textureCoord, 0}, {0.75f, 0.5f, 0}));
    EXPECT_TRUE(Physics::Raycast(rayThrough({8, 0, 4}), MaskOf(3)));
    EXPECT_FALSE(Physics::Raycast(rayThrough({9, 0, 0}), MaskOf(3)));
}

}  // namespace
}  // namespace sb
