#include "net/shot_ledger.h"

#include <gtest/gtest.h>

namespace sb {
namespace {

// How many of these claims find a shot, with one claim at each of those times.
int Credited(ShotLedger& ledger, std::initializer_list<double> claims) {
    int credited = 0;
    for (const double time : claims) credited += ledger.Spend(time);
    return credited;
}

TEST(ShotLedger, EachShotPaysForOneClaimWhileItMayStillHit) {
    ShotLedger ledger(0.25);
    EXPECT_EQ(Credited(ledger, {0}), 0);
    ledger.Fired(1);
    ledger.Fired(1.5);
    EXPECT_EQ(Credited(ledger, {1.6, 1.7, 1.8}), 2);

    ledger.Fired(2);
    EXPECT_EQ(Credited(ledger, {2 + ShotLedger::kFlightSeconds + 0.1}), 0);
}

TEST(ShotLedger, ShotsFasterThanTheQuickestGunCountOnlyAsFarAsTheyBunchedUp) {
    ShotLedger ledger(0.25);
    for (int shot = 0; shot < 100; ++shot) ledger.Fired(10);
    EXPECT_EQ(Credited(ledger, {10, 10, 10, 10, 10, 10}), ShotLedger::kBunched);

    // Ten seconds of shots at two and a half times the gun's pace, each followed by its claim.
    int credited = 0;
    for (int shot = 1; shot <= 100; ++shot) {
        ledger.Fired(10 + shot * 0.1);
        credited += ledger.Spend(10 + shot * 0.1);
    }
    EXPECT_NEAR(credited, 40, 1);

    // At the gun's pace, every one counts.
    ledger.Clear();
    for (int shot = 0; shot < 20; ++shot) ledger.Fired(30 + shot * 0.25);
    credited = 0;
    while (ledger.Spend(35)) ++credited;
    EXPECT_EQ(credited, 20);
}

}  // namespace
}  // namespace sb
