// Hit shapes, routes, and one fish's life, alone and in a formation.
#include <gmock/gmock.h>

#include "engine/render/animated_sprite.h"
#include "engine/render/mesh_renderer.h"
#include "gameplay/fish/formation_preview.h"
#include "gameplay/fish/route.h"
#include "sea_fixture.h"
#include "shell/system.h"

namespace sb::test {
namespace {

using testing::ElementsAre;

// Matches a vector within 0.01 units and prints the actual coordinates on failure.
MATCHER_P(IsNear, expected, "") {
    *result_listener << "is " << arg.x << ", " << arg.y << ", " << arg.z;
    return glm::distance(arg, expected) < 0.01f;
}

constexpr int kSardine = 1;
constexpr int kPuffer = 5;

// Builds routes, formations and fish with round numbers, so that positions can be worked out by
// hand: the usual route is 40 units long and is swum at 4 units a second, so x is 20 minus 4 times
// the seconds passed.
class Fish : public SeaTest {
protected:
    Fish() { Open(); }

    static KyRoute& Route(std::vector<Vec3> nodes) {
        auto& route = GameObject::Create("Route").Add<KyRoute>();
        route.spline = BSpline(std::move(nodes));
        // Takes the samples from the spline, so it has to follow the assignment above.
        route.CalculateSegments();
        return route;
    }

    static KyRoute& Leftward() { return Route({{20, 0, 0}, {-20, 0, 0}}); }
    static const ConfigFishRecord& Kind(int id) { return *ConfigManager::configFish->GetFishByID(id); }

    // It crosses the table in ten seconds.
    static KyFish& Launch(int kind = kSardine, KyRoute& route = Leftward()) {
        KyFish& fish = *KyFishManager::Instance().SpawnFish(kind);
        fish.speed = 0.1f;
        fish.Setup(Kind(kind), nullptr, &route);
        return fish;
    }

    // Makes a formation with a single slot, index 0. Its events are what a member meets along its
    // way.
    static FGCustomInfo& Formation(Vec3 slot, std::vector<FGCustomEvent> events = {}) {
        auto& info = GameObject::Create("Formation").Add<FGCustomInfo>();
        info.customEvent = std::move(events);
        info.Object().AddChild("Slot").SetLocalPosition(slot).Add<FGCustomNode>();
        return info;
    }

    // Launch first sets the fish up alone, and SetupInGroup then sets it up again as a member. An
    // index without a slot, such as 1, is allowed and tested.
    static KyFish& Member(const FGCustomInfo& formation, KyRoute& route = Leftward(), int index = 0) {
        KyFish& fish = Launch();
        fish.SetupInGroup(Kind(kSardine), nullptr, &route, 1, &formation, index);
        return fish;
    }
};

TEST_F(Fish, CapsulesFollowTheirObjectAndTouchingIsAMiss) {
    GameObject& body = GameObject::Create("Body");
    auto& shape = body.Add<FastCollider>();
    shape.colliderNodes.emplace_back().Init("body", &body);
    Vec3 point;
    // The capsule's radius is 0.5, so a segment at z 0.5 only grazes it. That counts as a miss,
    // and the output point is left untouched.
    EXPECT_FALSE(shape.IsLineSegmentIntersect({-3, 0, 0.5f}, {3, 0, 0.5f}, point));
    EXPECT_EQ(point, Vec3(0));
    EXPECT_TRUE(shape.IsLineSegmentIntersect({0.5f, 0, 3}, {0.5f, 0, 0.4f}, point));
    EXPECT_THAT(point, IsNear(Vec3(0.5f, 0, 0.4f)));
    // The gap equals the two radii, 1 + 0.5, so this is a touch as well.
    EXPECT_FALSE(shape.IsSphereOverlapped({0, 0, 1.5f}, 1));

    // Stretching z does not widen the capsule. The x scale does: 2 doubles the radius to 1, so
    // 10.9 is within reach of the centre at 10 and 11.1 is not. The yaw lays the long side along
    // z.
    body.SetLocalScale({1, 1, 4});
    EXPECT_FALSE(shape.IsSphereOverlapped({0, 0, 1.5f}, 1));
    body.SetLocalScale({2, 1, 1}).SetLocalEulerAngles({0, 90, 0}).SetPosition({10, 0, 0});
    EXPECT_TRUE(shape.IsSphereOverlapped({10.9f, 0, 2}, 0));
    EXPECT_FALSE(shape.IsSphereOverlapped({11.1f, 0, 0}, 0));
}

TEST_F(Fish, ARouteInterpolatesItsSamplesAndHoldsAtItsEnd) {
    const KyRoute& route = Route({{0, 0, 0}, {10, 0, 10}, {20, 0, -10}, {40, 0, 0}});
    ASSERT_EQ(route.positions.size(), 33u);
    // 33 samples make 32 steps. 0.5 falls exactly on sample 16, 0.51 × 32 = 16.32 lies 0.32 of the
    // way to sample 17, and anything past 1 stays on the last.
    EXPECT_EQ(route.GetPositionOnRoute(0.5f), route.positions[16]);
    EXPECT_THAT(route.GetPositionOnRoute(0.51f), IsNear(glm::mix(route.positions[16], route.positions[17], 0.32f)));
    EXPECT_EQ(route.GetPositionOnRoute(1.05f), route.positions[32]);
}

TEST_F(Fish, ANewcomerTakesTheSlotFreedLastAndTheNextNumberOfItsKind) {
    KyFish::ResetFishIDs();
    const auto identities = [] {
        std::vector<int> numbers;
        for (const KyFish& fish : Alive()) numbers.push_back(fish.fishIdentify);
        return numbers;
    };
    const std::array fishes{&Launch(), &Launch(), &Launch(), &Launch()};
    fishes[0]->Despawn();
    fishes[2]->Despawn();
    // Despawning twice must not free the slot twice, or two newcomers would share it.
    fishes[2]->Despawn();
    for (int i = 0; i < 3; ++i) Launch(kPuffer);
    // Listed by slot: the first puffer took slot 2, freed last, the second took slot 0, and the
    // third needed a new one. Numbers are the kind times 1,000 plus a count for that kind, so
    // puffers start at 5000 whatever the sardines used.
    EXPECT_THAT(identities(), ElementsAre(5001, 1001, 5000, 1003, 5002));

    for (KyFish& fish : Alive()) fish.Despawn();
    EXPECT_TRUE(Alive().IsEmpty());
}

TEST_F(Fish, IsVisibleOnlyOnTheTableAndLeavesAtTheRoutesEnd) {
    // The bounds must be known before a fish can be judged to be on the table.
    KySystem::Instance().CalculateBound();
    const KyFish& fish = Launch();
    // At 0.9 s the fish is at x 16.4, just off the table, and at 1.1 s at 15.6, just on it. After
    // 9.95 s it is still on its way, and after 10.05 s it is past the end.
    Wait(0.9);
    EXPECT_FALSE(fish.IsVisible());
    Wait(0.2);
    EXPECT_TRUE(fish.IsVisible());
    Wait(8.85);
    EXPECT_TRUE(Alive().Contains(fish));
    Wait(0.1);
    EXPECT_TRUE(Alive().IsEmpty());
}

TEST_F(Fish, SwimsHeadFirstWithItsBackUpTheScreenFromEitherSideOfTheTable) {
    for (const float cameraYaw : {0.0f, 180.0f}) {
        GameObject& camera = Camera::Main()->Object().SetLocalEulerAngles({90, cameraYaw, 0});
        for (const Vec3 way : {kRight, -kRight, Vec3(0.6f, 0, 0.8f), Vec3(-0.6f, 0, -0.8f)}) {
            KyRoute& route = Route({way * -20.0f, way * 20.0f});
            const std::array fishes{&Launch(kSardine, route), &Member(Formation({0, 0, 1}), route)};
            Step(10);
            for (const KyFish* fish : fishes) {
                // The head points along the object's negative right axis and the back along its
                // forward axis. The back must face up the screen, which flips with the camera's
                // yaw. On the slanted routes the best possible value is 0.6, hence the limit of
                // 0.5.
                EXPECT_THAT(-fish->Object().Right(), IsNear(way));
                EXPECT_GT(glm::dot(fish->Object().Forward(), camera.Up()), 0.5f);
            }
        }
    }
}

TEST_F(Fish, ACaughtFishFadesWhereItIsAndIsWholeAgainInItsNextLife) {
    KyFish& fish = Launch();
    // The end of the route is 0.2 s away and the fade takes about a second, so a dying fish that
    // swam on would leave before it had faded.
    Wait(9.8);
    const Vec3 place = fish.Object().Position();
    const Ref<GameObject> bolt = fish.particle = fish.Object().AddChild("Bolt");
    int payments = 0;
    // The flash is made to last as long as the fade, so the test shows that it does not disturb
    // the alpha.
    fish.flickTime = 1;
    fish.OnBulletHit();
    fish.Die([&] { ++payments; });
    // Payment comes at once, not after the fade.
    EXPECT_EQ(payments, 1);
    EXPECT_EQ(fish.sprite->CurrentClip()->name, "dead");
    for (int frame = 1; frame < 60; ++frame) {
        Step();
        EXPECT_NEAR(fish.sprite->color.a, 1 - frame / 60.0, 0.001);
    }
    EXPECT_EQ(fish.Object().Position(), place);
    EXPECT_TRUE(Alive().Contains(fish));
    Step(2);
    EXPECT_TRUE(Alive().IsEmpty());

    // The same object is used again from the pool, so whatever the last life changed has to be
    // undone: the attached bolt, the colour, the clip and the flash time.
    ASSERT_EQ(&Launch(), &fish);
    Step();
    EXPECT_FALSE(bolt);
    EXPECT_EQ(fish.sprite->color, kWhite);
    EXPECT_EQ(fish.sprite->CurrentClip()->name, "swim");
    EXPECT_EQ(fish.flickTime, KyFish::FLICK_TIME);
}

TEST_F(Fish, ASecondHitStartsTheFlashAgain) {
    KyFish& fish = Launch();
    fish.OnBulletHit();
    Wait(0.2);
    fish.OnBulletHit();
    // Green just after the second hit and then every five frames: it drops to 0 and is back at 1
    // after fifteen.
    for (const float green : {0.5f, 0.0f, 0.5f, 1.0f}) {
        EXPECT_EQ(fish.sprite->color, (Color{1, green, green, 1}));
        Step(5);
    }
}

TEST_F(Fish, AModelFlashesItsOwnRimAndNoOtherFishs) {
    const auto skin = std::make_shared<Material>();
    const Template model{"model", [&](GameObject& root) {
                             auto& renderer = root.AddChild("Body").Add<MeshRenderer>();
                             renderer.mesh = std::make_shared<Mesh>(Mesh::Grid({2, 1}, 1, 1));
                             // All fish made from this model are given the same material. A flash
                             // that wrote to it would colour every one of them, so a fish has to
                             // change a material of its own.
                             renderer.materials = {skin};
                             root.Add<KyFish>();
                         }};
    // The manager keeps a pointer to the template, so it must be set before the launches and the
    // template must live as long as it is used.
    KyFishManager::Instance().fishPrefabs[kSardine] = &model;
    const auto rims = [this] {
        std::vector<Color> colors;
        for (const DrawList::Batch& batch : engine->Draw().Batches()) {
            if (batch.state.shader == Shader::RimLight) colors.push_back(batch.state.tint);
        }
        return colors;
    };
    KyFish& hit = Launch();
    Launch();
    Wait(5);
    EXPECT_EQ(hit.viewType, KyFishViewType::Model3D);
    hit.OnBulletHit();
    EXPECT_THAT(rims(), ElementsAre(kRed, kWhite));
    Wait(0.25);
    // With the flash over, a single rim batch is left, and it is white.
    EXPECT_THAT(rims(), ElementsAre(kWhite));
    // The shared material still has the shader it started with.
    EXPECT_EQ(skin->shader, Shader::Sprite);

    hit.Die();
    Wait(1.1);
    EXPECT_EQ(Alive().Count(), 1);
}

TEST_F(Fish, AMemberKeepsItsPlaceAndOneWithoutASlotSwimsAlone) {
    FGCustomInfo& formation = Formation({2, 0, -1});
    formation.baseSpeed = FishSpeed::MINIMUM;
    const KyFish& member = Member(formation);
    const KyFish& stray = Member(formation, Leftward(), 1);
    Wait(5);
    // At the minimum speed the member has covered 14 of the 40 units, and its slot adds 2: 20 - 14
    // + 2 = 8. The stray takes neither the slot nor the formation's speed and is at 20 - 20 = 0.
    EXPECT_THAT(member.Object().Position(), IsNear(Vec3(8, 0, -1)));
    EXPECT_THAT(stray.Object().Position(), IsNear(Vec3(0)));
}

TEST_F(Fish, AMembersSpeedChangesAtOnceNearTheStartAndIsEasedLater) {
    using enum FGKindEvent;
    // The first event multiplies the speed of 0.1 by 2, the second by 10, at 5 and 50 percent of
    // the route.
    const KyFish& fish = Member(Formation({}, {{VELOCITY, 2, 0.05f}, {VELOCITY, 10, 0.5f}}));
    while (fish.listEvent.size() == 2) Step();
    EXPECT_FLOAT_EQ(fish.internalSpeed, 0.2f);
    while (!fish.listEvent.empty()) Step();
    EXPECT_FLOAT_EQ(fish.internalSpeed, 0.2f);
    Step();
    // The target is 0.1 × 10 = 1. The frame that takes the event leaves the speed at 0.2, the next
    // brings it to 0.7, and the one after adds 0.009 of the 0.3 still missing.
    EXPECT_FLOAT_EQ(fish.internalSpeed, 0.7f);
    Step();
    EXPECT_FLOAT_EQ(fish.internalSpeed, 0.709f);
}

TEST_F(Fish, AMemberStopsStartsWeavesAndLeavesOnCue) {
    using enum FGKindEvent;
    const KyFish& fish = Member(Formation(
        {}, {{STOP, 1, 0.2f}, {START, 1, 0.4f}, {CURVE, 1, 0.5f, 3, 5}, {CURVE, 1, 0.52f, 9, 1}, {LOSE, 1, 0.6f}}));
    Wait(3.9);
    // The fish stopped at 20 percent of the route, x = 12, and is still there almost two seconds
    // later.
    EXPECT_NEAR(fish.PosX(), 12, 0.1);
    Wait(0.2);
    // Progress went on counting during the stop, so at 40 percent the fish continues from x = 4
    // and not from 12; a tenth of a second later it is at 3.6.
    EXPECT_NEAR(fish.PosX(), 3.6, 0.01);
    Wait(1.4);
    // Half a second into the first weave is a quarter of a wave, so z is at its full height of 3.
    // The second weave, with height 9, came while the first was running and is ignored.
    EXPECT_NEAR(fish.PosZ(), 3, 0.01);
    Wait(0.55);
    // 60 percent of the route is reached after 6 s, and this is 6.05 s.
    EXPECT_TRUE(Alive().IsEmpty());
}

TEST_F(Fish, ThePreviewMarksEachSlotAndDrawsItsWeaveOnlyWhenSimulated) {
    FGCustomInfo& formation = Formation({2, 0, -1});
    formation.GetNodes()[0]->heightSin = 3;
    EXPECT_EQ(FormationPreview::Of(formation, *Camera::Main(), false).lines.size(), 2u);

    formation.isSimulation = true;
    const auto preview = FormationPreview::Of(formation, *Camera::Main(), false);
    // The weave starts at the slot, {2, 0, -1}. Point 50 is 5 units along and at the crest, -1 + 3
    // = 2, and the last point is 40 units along and back at the slot's own z.
    EXPECT_THAT(preview.lines.at(0).points.at(50), IsNear(Vec3(7, 0, 2)));
    EXPECT_THAT(preview.lines.at(0).points.back(), IsNear(Vec3(42, 0, -1)));
    ASSERT_EQ(preview.spheres.size(), 2u);
    EXPECT_FLOAT_EQ(preview.spheres[0].radius, 0.225f);
}

}  // namespace
}  // namespace sb::test
