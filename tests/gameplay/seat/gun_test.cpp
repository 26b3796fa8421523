/*
 * Seats a player and checks the gun from aiming to payout: how it turns, when it fires, what a
 * bullet, a lightning strike or a nuke hits, and what that pays. SitDown comes before a test uses
 * the gun, and stocks of lightning and nukes are put in the profile ahead of it. Some tests call
 * the gun directly, others shoot by touch and then wait for a sound or a shake. Results are read
 * from the state of the fish, the gold, and the bullets and bolts found in the world.
 */
#include "engine/render/particle_emitter.h"
#include "gameplay/effects/camera_effect.h"
#include "gameplay/guns/bullet.h"
#include "gameplay/guns/lightning_bolt.h"
#include "seat_fixture.h"

namespace sb::test {
namespace {

using testing::ElementsAre;
using Kind = InputEvent::Kind;
using GunTest = SeatTest;

TEST_F(GunTest, AimsWithinAHundredDegreesOfStraightAheadFromEitherSideOfTheTable) {
    SitDown();
    // Offsets are in the seat's own space, so the same angles must hold however the seat is
    // turned. An offset of (5, 0, -5) lies at 135 degrees and is held at 100; its mirror image at
    // 225 is held at 260, which is 100 to the other side.
    const struct {
        Vec3 offset;
        float yaw;
        float unclamped;
    } cases[] = {{{0, 0, 5}, 0, 0},
                 {{5, 3, 5}, 45, 45},
                 {{-5, 0, 5}, 315, 315},
                 {{5, 0, -5}, 100, 135},
                 {{-5, 0, -5}, 260, 225}};
    for (const float seatYaw : {0.0f, 90.0f, 180.0f}) {
        seat->Object().SetLocalEulerAngles({0, seatYaw, 0});
        for (const auto& [offset, yaw, unclamped] : cases) {
            const Vec3 target = seat->gunAnchor->Position() + seat->Object().Rotation() * offset;
            // The remainder by 360 lets equal directions match however they are written, such as
            // 315 and -45.
            EXPECT_NEAR(std::remainder(Gun().GetAngleRotateFromTarget(target) - unclamped, 360), 0, 0.01);
            Gun().SetTarget(target);
            EXPECT_NEAR(std::remainder(Gun().angleRotate - yaw, 360), 0, 0.01);
            EXPECT_LT(AngleBetween(seat->gunAnchor->LocalRotation(), AngleAxis(yaw, kUp)), 0.1);
        }
    }
}

TEST_F(GunTest, StaysLevelWithTheFishThroughLongPlay) {
    SitDown();
    Wait(60);
    EXPECT_NEAR(Gun().barrelAnchor->Position().y, 0, 1e-4);
}

TEST_F(GunTest, FiresAtOnceThenByItsCooldownInRealTimeUntilTheGoldRunsOut) {
    SitDown();
    seat->SetCurrentGun(4);
    Profile().SetGold(12);
    // Game time runs at a tenth of its speed, so a cooldown counted in game time would bring the
    // second shot ten times too late. At 4 gold a shot, 12 gold buys three: 8, 4, then 0.
    Time::SetTimeScale(0.1f);
    Touch(Kind::FingerDown, OnScreen({0, 0}));
    EXPECT_EQ(seat->Gold(), 8);
    Wait(Gun().ConfigGun()->cooldown - 0.03);
    EXPECT_EQ(seat->Gold(), 8);
    Wait(0.06);
    EXPECT_EQ(seat->Gold(), 4);
    Wait(2);
    EXPECT_EQ(seat->Gold(), 0);
    EXPECT_EQ(Heard("sound_fire02"), 3);
    EXPECT_EQ(InUse("bullets"), 0) << "those that leave the table go back";
}

TEST_F(GunTest, ALongFrameSweepsTheWholePathAndHitsTheFirstFishInSetOrder) {
    SitDown();
    KyFish& far = PutFish({0, 5}, kDoomed);
    KyFish& near = PutFish({0, -1}, kDoomed);
    ShootAt({0, 0});
    // Two seconds pass in a single step, so the bullet covers its whole path at once and both fish
    // lie on it. The one put first is hit, although the other is named the nearer.
    devices.clock.seconds += 2;
    Step();
    EXPECT_EQ(far.state, KyFishState::Dying);
    EXPECT_EQ(near.state, KyFishState::Swim);
    EXPECT_EQ(InUse("effects"), 1);
    Wait(0.3);
    EXPECT_EQ(InUse("effects"), 0);
}

TEST_F(GunTest, ListsTheTargetThenTheSwimmingFishInTheBlastUpToItsLimit) {
    SitDown();
    seat->SetCurrentGun(2);
    ASSERT_EQ(Gun().ConfigGun()->maxHits, 3);
    PutFish({0, 0.2f}).Die();
    PutFish({6, 0});
    KyFish& beside = PutFish({0.5f, 0.5f});
    KyFish& target = PutFish({0, 0});
    PutFish({-0.5f, 0});
    // The target leads the list and is met again in its turn among the fish, using two of the
    // three places. The dying fish and the one 6 units off are passed over, and the limit cuts off
    // the last.
    EXPECT_THAT(Gun().CheckExplodeHitTargets(Vec3(0), target), ElementsAre(&target, &beside, &target));
}

TEST_F(GunTest, ANewerRemoteTurnTakesOverAndTheOlderFiresAtOnce) {
    SitDown();
    const auto bulletYaws = [] {
        std::vector<long> yaws;
        for (KyBullet* bullet : World::Get().FindAll<KyBullet>())
            yaws.push_back(std::lround(bullet->Object().LocalEulerAngles().y));
        return yaws;
    };
    Gun().SetTargetAndShotDelay(40, true);
    Step(3);
    EXPECT_FLOAT_EQ(Gun().angleRotate, 10);
    // The gun has turned only as far as 10 when the second order comes. The first bullet must
    // still leave at its own 40 degrees, at once, without the barrel jumping there.
    Gun().SetTargetAndShotDelay(330, true);
    Step(1);
    EXPECT_THAT(bulletYaws(), ElementsAre(40));
    EXPECT_FLOAT_EQ(Gun().angleRotate, 10);

    // Even a gun that is put away meanwhile fires its last shot from the turret.
    KyGun& turning = Gun();
    seat->SetCurrentGun(2);
    Step(10);
    EXPECT_THAT(bulletYaws(), ElementsAre(40, 330));
    // It turns the short way from 10 down through zero, so the angle reads -30 and not 330.
    EXPECT_FLOAT_EQ(turning.angleRotate, -30);
    for (KyBullet* bullet : World::Get().FindAll<KyBullet>()) EXPECT_NEAR(bullet->Object().Position().y, 0, 0.01);
}

TEST_F(GunTest, LightningStrikesTheHitFishAndTheHullOfThoseInSightAtBetOne) {
    Profile().SetLightning(2);
    SitDown();
    PutFish({0, 0}, kDoomed, 1);
    PutFish({-2.55f, 0}, kDoomed, 10);
    PutFish({0, 6}, kDoomed, 100);
    // Lies within the triangle of the three fish above: at height 2 the slanting side is at x =
    // -1.7, and this one is at -0.8. It is doomed as well, so surviving shows that it was not
    // struck.
    const KyFish& inside = PutFish({-0.8f, 2}, kDoomed);
    const KyFish& outOfSight = PutFish({20, 0}, kDoomed);
    Click("BetBtn");
    Choose("Lightning");
    ShootAt({0, 0});
    EXPECT_EQ(World::Get().FindAll<KyLightningBolt>().size(), 1) << "one joins the bullet to the barrel";
    ASSERT_TRUE(WaitUntil([&] { return Heard("sound_hit01") == 1; }));

    std::vector<std::size_t> lengths;
    for (KyLightningBolt* bolt : World::Get().FindAll<KyLightningBolt>()) {
        lengths.push_back(bolt->Object().Get<ParticleEmitter>()->particles.size());
    }
    // These match ten particles a unit, cut to whole numbers, over the distances from the hit fish
    // to each corner: 0 to itself, 2.55 and 6.
    EXPECT_THAT(lengths, testing::UnorderedElementsAre(0, 25, 60));
    Wait(1);
    EXPECT_THAT(World::Get().FindAll<KyLightningBolt>(), testing::IsEmpty());
    // The values 1, 10 and 100 let the total tell who paid: 2 x 1 + 10 + 100 = 112.
    EXPECT_EQ(seat->Gold(), kPurse + 112) << "the hit fish is a corner too, and pays twice";
    EXPECT_EQ(inside.state, KyFishState::Swim);
    EXPECT_EQ(outOfSight.state, KyFishState::Swim);
    EXPECT_EQ(Profile().Xp(), 0);
    EXPECT_EQ(TextAt("Lightning"), "1");
    EXPECT_EQ(Gun().Id(), KyGameConstant::LIGHTNING_GUN);
}

TEST_F(GunTest, LightningSparesAFishThatHasYetToTakeItsPlace) {
    Profile().SetLightning(1);
    SitDown();
    PutFish({4, 3});
    PutFish({-4, 3});
    KyFish& newcomer = PutFish({0, 0}, kDoomed);
    newcomer.Setup(*newcomer.configFish, nullptr, nullptr);
    Choose("Lightning");
    ShootAt({4, 3});
    ASSERT_TRUE(WaitUntil([&] { return Heard("sound_hit01") == 1; }));
    EXPECT_EQ(newcomer.state, KyFishState::Swim);
}

TEST_F(GunTest, ANukeGoesOffNearAFishAndShakesTheSeaOnceButNotTheGun) {
    Profile().SetNuke(2);
    SitDown();
    const KyFish& passed = PutFish({1.3f, 0});
    const KyFish& inBlast = PutFish({5, 1}, kDoomed);
    const KyFish& beyond = PutFish({12, 1}, kDoomed);
    Vec3 ignored;
    // The line through the sea at the point aimed at misses this fish's collider, so the nuke has
    // to go off by nearness and not by a direct hit.
    ASSERT_FALSE(passed.fastCollider->IsLineSegmentIntersect({0, 0, -9}, {0, 0, 9}, ignored));
    const Vec3 gunAt = seat->gunAnchor->Position();
    const auto& shaker = *World::Get().Find<KyCameraEffect>();

    Choose("Nuke");
    ShootAt({0, 0});
    ASSERT_TRUE(WaitUntil([&] { return shaker.IsShaking(); }));
    const double began = Time::GameTime();
    Step(4);
    EXPECT_GT(std::abs(shaker.PosX()), 1);
    EXPECT_LT(glm::distance(seat->gunAnchor->Position(), gunAt), 1e-3);
    EXPECT_EQ(inBlast.state, KyFishState::Dying);
    EXPECT_EQ(beyond.state, KyFishState::Swim);

    // A second nuke during the shake is heard but must not prolong it: the shaking still ends 3
    // seconds after it began, with the camera back at exactly zero.
    PutFish({0, 0});
    ShootAt({0, 0});
    ASSERT_TRUE(WaitUntil([&] { return !shaker.IsShaking(); }));
    EXPECT_EQ(Heard("sound_hit_nuke"), 2);
    EXPECT_NEAR(Time::GameTime() - began, 3, 0.05);
    EXPECT_EQ(Vec2(shaker.PosX(), shaker.PosZ()), Vec2(0));
    EXPECT_EQ(InUse("effects"), 0);
}

}  // namespace
}  // namespace sb::test
