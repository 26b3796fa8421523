#include "meta/ads/ads.h"

#include "gameplay/seasons/season_manager.h"
#include "gameplay/table/main_controller.h"
#include "gameplay/table/player_multi_controller.h"
#include "meta/ads/giftbox_panel.h"
#include "profile/player_profile.h"
#include "shell/scenes.h"
#include "support/game_test.h"

namespace sb {
namespace {

class AdsTest : public test::GameTest {
protected:
    void SetUp() override { Boot(); }

    static void StartSeason(bool special) {
        auto& seasons = KyFishSeasonManager::Instance();
        const auto& positions = special ? seasons.listSpecialSeasonID : seasons.listNormalSeasonID;
        seasons.SetSeason(seasons.listSeason.at(positions.at(0)).name);
    }

    test::TestAds& ads = devices.ads;
};

TEST_F(AdsTest, TheBannerIsLoadedAgainAMinuteAfterAFailureOrAShow) {
    EXPECT_EQ(ads.initialized.size(), 2u);
    ads.failsToLoad = true;
    ads.ready = {"", "banner"};
    KyAdsBanner::Instance().isAbleToShow = true;
    Wait(59);
    EXPECT_EQ(ads.bannerLoads, 1);
    EXPECT_FALSE(ads.showsBanner);

    ads.failsToLoad = false;
    Wait(3);
    EXPECT_TRUE(ads.showsBanner);
    Wait(60);
    EXPECT_EQ(ads.bannerLoads, 3);
}

TEST_F(AdsTest, ComingBackToTheTableDoesNotMakeTheBannerReloadMoreOften) {
    ads.ready = {"", "banner"};
    for (int visit = 0; visit < 3; ++visit) {
        KyAdsBanner::Instance().Hide(false);
        KyAdsBanner::Instance().Show();
        Wait(5);
    }
    const int loads = ads.bannerLoads;
    Wait(120);
    EXPECT_EQ(ads.bannerLoads, loads + 2);
}

TEST_F(AdsTest, ABannerHiddenWhileItWaitsNeverAppears) {
    KyAdsBanner::Instance().Show();
    Wait(2);
    KyAdsBanner::Instance().Hide(false);
    ads.ready = {"", "banner"};
    Wait(3);
    EXPECT_FALSE(ads.showsBanner);
}

TEST_F(AdsTest, TheGiftBoxStaysUntilAVideoIsFinishedAndAnswered) {
    Enter(KyScenes::Single);
    const int gold = Profile().Gold();
    KyGiftboxPanel::Instance()->ShowGiftbox();
    EXPECT_EQ(TextAt("Giftbox"), "+50");
    Click("Giftbox");
    Wait(1);
    EXPECT_TRUE(ads.videos.empty());
    ads.ready = {"rewardedVideo"};
    Step();
    Click("Giftbox");
    Click("Giftbox");
    ASSERT_EQ(ads.videos.size(), 3u);

    ads.videos[0](ShowResult::Failed);
    ads.videos[1](ShowResult::Skipped);
    EXPECT_FALSE(IsVisible("UIMessageDialog"));
    ads.videos[2](ShowResult::Finished);
    EXPECT_EQ(Profile().Gold(), gold);
    EXPECT_TRUE(IsVisible("Giftbox"));
    Click("UIMessageDialog/Btn01");
    EXPECT_EQ(Profile().Gold(), gold + 50);
    EXPECT_FALSE(IsVisible("Giftbox"));
}

TEST_F(AdsTest, AVideoWatchedToItsEndIsPaidOnceEvenIfTheGameIsKilledBeforeItsAnswer) {
    Enter(KyScenes::Single);
    const int gold = Profile().Gold();
    ads.ready = {"rewardedVideo"};
    KyAdsVideo::Instance().ShowRewardVideo();
    Step();
    ASSERT_EQ(ads.videos.size(), 1u);
    ads.videos[0](ShowResult::Finished);
    RebootAfterKill();
    EXPECT_EQ(TextAt("messageText"), "Thanks for watching! You have received 50 gold.");
    EXPECT_EQ(Profile().Gold(), gold);
    Click("UIMessageDialog/Btn01");
    EXPECT_EQ(Profile().Gold(), gold + 50);
    RebootAfterKill();
    EXPECT_FALSE(IsVisible("UIMessageDialog"));
    EXPECT_EQ(Profile().Gold(), gold + 50);
}

TEST_F(AdsTest, InSinglePlayOnlyASpecialSeasonBringsAVideoAndOnlyIfOneIsReady) {
    Enter(KyScenes::Single);
    StartSeason(true);
    ads.ready = {"video"};
    StartSeason(false);
    Wait(2);
    EXPECT_TRUE(ads.videos.empty());
    StartSeason(true);
    EXPECT_EQ(ads.videos.size(), 1u);
}

TEST_F(AdsTest, AtTheSharedTableEverySeasonButTheFirstBringsAVideoThatPaysTheMainSeat) {
    ads.ready = {"video"};
    Enter(KyScenes::Multi);
    ASSERT_TRUE(WaitUntil([] { return KyFishSeasonManager::Instance().GetCurrentSeason() != nullptr; }));
    EXPECT_TRUE(ads.videos.empty());
    StartSeason(false);
    ASSERT_EQ(ads.videos.size(), 1u);

    const auto& seat = *KyMainController::Instance().mainController;
    const int seatGold = seat.Gold();
    const int gold = Profile().Gold();
    ads.videos[0](ShowResult::Finished);
    Click("UIMessageDialog/Btn01");
    Wait(4);
    EXPECT_EQ(seat.Gold(), seatGold + 50);
    EXPECT_EQ(Profile().Gold(), gold + 50);
}

}  // namespace
}  // namespace sb
