#include "framework/utils.h"

#include <gmock/gmock.h>

#include "framework/random_helper.h"
#include "support/engine_test.h"

namespace sb {
namespace {

using UtilsTest = test::EngineTest;

TEST(SaturatingAdd, StopsAtTheEndsOfInt) {
    using Int = std::numeric_limits<int>;
    EXPECT_EQ(SaturatingAdd(50, -70), -20);
    EXPECT_EQ(SaturatingAdd(Int::max() - 1, 2), Int::max());
    // This sum overflows even 64 bits, so it must be clamped without being computed first.
    EXPECT_EQ(SaturatingAdd(5, std::numeric_limits<std::int64_t>::max()), Int::max());
    EXPECT_EQ(SaturatingAdd(-5, std::numeric_limits<std::int64_t>::min()), Int::min());
}

TEST_F(UtilsTest, APlayerWithoutANameIsGivenOneToKeep) {
    const std::string name = KyUtils::GetPlayerName();
    EXPECT_THAT(name, testing::MatchesRegex("Fisher [0-9]{1,5}"));
    // The second call returns the same name, so the one made up at random was kept.
    EXPECT_EQ(KyUtils::GetPlayerName(), name);

    KyUtils::SetPlayerName("a{b\"c,d:e$f}");
    // The characters { " , : and $ are removed, while the closing brace stays.
    EXPECT_EQ(devices.preferences.GetString("FisherName"), "abcdef}");
}

TEST_F(UtilsTest, OpensTheStoreOrElseItsWebPage) {
    KyUtils::OpenAppStore("com.example.game");
    KyUtils::OpenAppStore("market://search?q=fish");
    // From here on market addresses fail to open, so a bare id and a details address both lead to
    // the web page. An https address is opened as it is.
    devices.system.unopenableScheme = "market://";
    KyUtils::OpenAppStore("com.example.game");
    KyUtils::OpenAppStore("market://details?id=com.example.game");
    KyUtils::OpenAppStore("https://example.com/game");

    const auto webPage = testing::EndsWith("/store/apps/details?id=com.example.game");
    EXPECT_THAT(devices.system.openedUrls,
                testing::ElementsAre("market://details?id=com.example.game", "market://search?q=fish", webPage, webPage,
                                     "https://example.com/game"));
}

TEST_F(UtilsTest, RouletteFollowsFitness) {
    const std::array group{0, 1, 3};
    std::array<int, 4> picks{};
    // Each value is its own weight, so 3 is expected in 3/4 of 4,000 picks. The standard deviation
    // is about 27, which makes 120 a wide margin. A weight of 0 is not picked while others have
    // some.
    for (int i = 0; i < 4000; ++i) ++picks[RandomHelper::SelectRoulette(group, std::identity{})];
    EXPECT_EQ(picks[0], 0);
    EXPECT_NEAR(picks[3], 3000, 120);

    // With no weight at all the first item is chosen, whereas an empty group throws.
    EXPECT_EQ(RandomHelper::SelectRoulette(std::array{7, 8}, [](int) { return 0; }), 7);
    EXPECT_THROW(RandomHelper::SelectRoulette(std::vector<int>{}, std::identity{}), std::invalid_argument);
}

}  // namespace
}  // namespace sb
