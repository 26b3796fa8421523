/*
 * Tests how a player's actions are gathered in a buffer and packed for sending. The buffer holds
 * one action of each kind. KyOnlineCapturePackage writes the whole list as one text, while
 * KyLanCapturePackage packs a single action, and the Deserialize of each must give back the same
 * classes and values or drop what it cannot read.
 */
#include "net/capture.h"

#include <gmock/gmock.h>

#include "support/engine_test.h"

namespace sb {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;
using enum KyMessageProperties;

std::vector<int> IdsOf(const ActionMap& actions) {
    std::vector<int> ids;
    for (const auto& action : actions) ids.push_back(action->eventName);
    return ids;
}

class Capture : public test::EngineTest {
protected:
    void CaptureOneOfEach() {
        buffer.AddEventFigure(-33.3f);
        buffer.AddEventShot(2, 0, 347.123f);
        buffer.AddEventHitFish(2, 0, Vec3(1), std::vector{7001, 7002});
        buffer.AddEventChangeGun(5);
        buffer.AddEventChangeScore(990);
        buffer.AddEventStopShot();
    }

    KyNetEvent_Capture buffer;
};

TEST_F(Capture, KeepsTheNewestOfEachKindInItsFirstPlaceAndAddsUpKills) {
    // The second shot takes over the place of the first, so rA ends at 20 and the order stays 104,
    // 105, 107. Kills are joined instead: 7001 and 7002, then nothing, then 4005.
    buffer.AddEventShot(1, 0, 10);
    buffer.AddEventHitFish(1, 0, {}, std::vector{7001, 7002});
    buffer.AddEventChangeScore(990);
    buffer.AddEventHitFish(1, 0, {}, {});
    buffer.AddEventHitFish(1, 0, {}, std::vector{4005});
    buffer.AddEventShot(2, 0, 20);

    EXPECT_THAT(IdsOf(buffer.listEvent), ElementsAre(104, 105, 107));
    EXPECT_EQ(buffer.listEvent.Find<KyNetEvent_Shot>(Shot)->rA, 20);
    EXPECT_THAT(buffer.listEvent.Find<KyNetEvent_HitFish>(HitFish)->fDieID, ElementsAre(7001, 7002, 4005));

    buffer.Reset();
    EXPECT_EQ(KyOnlineCapturePackage("1", buffer.listEvent).jsonMsgs, "");
}

TEST_F(Capture, APackageTextHoldsEachActionStampedByTheNetworkClock) {
    // At 4 frames a second, the 3 steps before Restart do not count and the 13 after it give 13 /
    // 4 = 3.25 seconds.
    framesPerSecond = 4;
    Step(3);
    NetworkClock::Restart();
    Step(13);
    buffer.AddEventShot(2, 0, 12.5f);
    buffer.AddEventChangeScore(990);
    EXPECT_EQ(
        KyOnlineCapturePackage("1", buffer.listEvent).jsonMsgs,
        R"({"rA":12.5,"gID":2,"eventTime":3.25,"eventName":104}${"cMoney":990,"eventTime":3.25,"eventName":107}$)");
}

TEST_F(Capture, BothPackagesGiveBackTheSameClassesAndValues) {
    CaptureOneOfEach();
    const ActionMap online =
        KyOnlineCapturePackage::Deserialize(KyOnlineCapturePackage("1", buffer.listEvent).jsonMsgs);
    EXPECT_EQ(IdsOf(online), IdsOf(buffer.listEvent));
    EXPECT_EQ(online.Find<KyNetEvent_Shot>(Shot)->rA, 347.123f);

    for (const auto& sent : buffer.listEvent) {
        const auto lan = KyLanCapturePackage::Deserialize(KyLanCapturePackage({}, *sent).data);
        for (const auto* received : std::array<const KyNetEvent_Logic*, 2>{online.Find(sent->Id()), lan.get()}) {
            ASSERT_TRUE(received);
            EXPECT_EQ(typeid(*received), typeid(*sent));
            EXPECT_EQ(ToJson(*received), ToJson(*sent));
        }
    }
}

TEST_F(Capture, ABadPieceCostsOnlyItself) {
    // Pieces are cut at $, and empty ones are passed over. The three lost are the broken one, the
    // one with a text for rA, and the one whose cMoney is 2^32 + 1.
    const ActionMap actions = KyOnlineCapturePackage::Deserialize(
        R"($${"eventName":102,"eventTime":1}${broken${"eventName":104,"eventTime":1,"rA":"left"}$)"
        R"({"eventName":150,"eventTime":1}${"eventName":101,"rA":5}${"eventName":107,"eventTime":1,"cMoney":4294967297})");
    EXPECT_THAT(IdsOf(actions), ElementsAre(102, 150, 101));
    EXPECT_EQ(actions.Find<KyNetEvent_Figure>(FigureDown)->rA, 5);
    EXPECT_EQ(Logged("Exception:"), 3);
    EXPECT_EQ(Logged("KyNetEvent_Logic failed ex:"), 1);
}

TEST_F(Capture, ALanPackageThatHoldsNoActionGivesNone) {
    // Well-formed JSON padded with spaces beyond the limit, so its length must get it refused. In
    // the list below, 1e39 is more than a float can hold.
    const std::string oversize = R"({"eventName":109})" + std::string(KyLanCapturePackage::kMaxBytes, ' ');
    for (const std::string& text : {""s, "null"s, "{}"s, R"({"eventName":104,"rA":1e39})"s, oversize}) {
        EXPECT_FALSE(KyLanCapturePackage::Deserialize(KyLanCapturePackage::Bytes(text.begin(), text.end()))) << text;
    }
}

}  // namespace
}  // namespace sb
