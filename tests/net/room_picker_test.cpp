/*
 * Clicks through the room picker from the main menu and checks which rooms open for a given purse,
 * and what joining one costs. A click on an open room fixes the choice and, after a while, leads
 * to the match, unless the network is down or the picker is closed first.
 */
#include "net/online/room_picker.h"

#include <gmock/gmock.h>

#include "data/localization.h"
#include "engine/ui/sprite.h"
#include "net/match_fixture.h"

namespace sb {
namespace {

using testing::ElementsAre;

class RoomPicker : public test::MatchTest {
protected:
    static std::vector<int> OpenRooms() {
        std::vector<int> open;
        for (int index = 1; index <= 6; ++index) {
            const std::string pack = "Pack" + std::to_string(index);
            if (IsVisible(pack) && !IsVisible(pack + "/Cover")) open.push_back(index);
        }
        return open;
    }

    bool ReachesTheMatch() {
        // The comma waits out the transition once the scene is reached and still yields true.
        return WaitUntil([&] { return Scene() == KyScenes::Online; }, 5) && (WaitForTransition(), true);
    }
};

TEST_F(RoomPicker, OnlyARoomWithinReachIsJoinedAndTheFirstChoiceHolds) {
    // One coin short of the third room. The second stakes 1000, which leaves the 999 below.
    Profile().SetGold(1999);
    Click("OnlineModebtn");
    Click("Pack3");
    EXPECT_THAT(OpenRooms(), ElementsAre(1, 2));
    Click("Pack2");
    Click("Pack1");
    EXPECT_THAT(OpenRooms(), ElementsAre(2));
    ASSERT_TRUE(ReachesTheMatch());
    EXPECT_EQ(Profile().Gold(), 999);
    EXPECT_TRUE(Theirs().isAutoPlay);
    EXPECT_THAT(Theirs().autoAIScalar, testing::AllOf(testing::Ge(1.2f), testing::Le(1.78f)));
}

TEST_F(RoomPicker, ADiamondRoomNeedsDiamondsAndStakesNothing) {
    Profile().SetDiamond(250);
    Click("DiamondModebtn");
    Click("Pack3");
    EXPECT_THAT(OpenRooms(), ElementsAre(1, 2));
    Click("Pack2");
    ASSERT_TRUE(ReachesTheMatch());
    // Diamond rooms come after the six gold types, so the second one is 6 + 2.
    EXPECT_EQ(Match().roomData.roomType, 8);
    EXPECT_EQ(Match().coinIcon2->SpriteName(), "kimcuong_icon_highlight");
    EXPECT_EQ(Profile().Gold(), kPurse);
    EXPECT_EQ(Profile().Diamond(), 250);
}

TEST_F(RoomPicker, NoNetworkOrClosingItJoinsNothingAndLeavesTheChoiceOpen) {
    devices.system.reachable = false;
    Click("OnlineModebtn");
    Click("Pack1");
    Wait(0.5);
    EXPECT_EQ(TextAt("messageText"), Text(10015));
    Click("Btn01");

    devices.system.reachable = true;
    Click("Pack1");
    // Closing must also call off the join already under way, hence the full wait for a match that
    // does not come.
    Click("UIOnlinePlay/BtnClose");
    EXPECT_FALSE(ReachesTheMatch());

    Click("OnlineModebtn");
    Click("Pack2");
    ASSERT_TRUE(ReachesTheMatch());
    EXPECT_EQ(Profile().Gold(), kPurse - 1000);
}

}  // namespace
}  // namespace sb
