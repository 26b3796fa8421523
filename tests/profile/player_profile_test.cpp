/*
 * Tests the player's profile from its setters down to the text in the preferences. Values live in
 * groups such as "basic" and "item", each stored as one encrypted JSON object. A setter puts its
 * group into the store at once, while the store itself is written to disk later, in batches or by
 * ForceSave. The profile is a single shared instance, so a test calls Load to make it read what
 * the test has put into the store.
 */
#include "profile/player_profile.h"

#include <gmock/gmock.h>

#include "framework/constants.h"
#include "profile/encryption.h"
#include "profile/system_helper.h"
#include "support/engine_test.h"

namespace sb {
namespace {

using Meters = KyPlayerProfile::Meters;

// The key that the fixture's constructor computes from the test device's first identifier. Text
// sealed with it can be compared directly with what the game stores, as equal input encrypts to
// equal text.
constexpr std::string_view kDeviceKey = "012345678";

// The group {"lightning":4,"nuke":2,"powerUp":{"2":500}} as an outside tool encrypts it:
//     K=30313233343536373800000000000000
//     printf %s "$UPPER_CASE_MD5,$JSON" | openssl enc -aes-128-cbc -K $K -iv $K -a -A
// The game writes the very same text, so `openssl enc -d` with that key and IV reads what the game stores.
constexpr char kItemVector[] =
    "qUMRQhZzMWpPjGXx9ebixlfwyxdt/uWcqNXE2l5+H/IPg2gb36JumLimrf+VS0gGN4RmXxKYbSvU4Hm7hqxx4GCwOm5KQs3CiqH/6zmrQOM=";

class ProfileTest : public test::EngineTest {
protected:
    ProfileTest() { SystemHelper::ComputeDeviceUniqueID(); }

    // Gives the one profile a new stream, so it reads the store again. A reference from an earlier
    // Load is to the same object.
    static KyPlayerProfile& Load() {
        KyPlayerProfile& profile = KyPlayerProfile::Instance();
        profile.Load(std::make_unique<KyProfileDataStream_Internal>(3));
        return profile;
    }

    static std::string Sealed(std::string_view json) { return Encryption::EncryptWithChecksum(json, kDeviceKey); }

    test::TestPreferences& store = devices.preferences;
};

TEST_F(ProfileTest, TheDeviceKeyIsNineLowerCaseCharactersAtMost) {
    // A new identifier changes nothing until the key is computed again: DeviceUniqueID returns the
    // last one computed. Then the dashes go, the letters become lower case and the first nine
    // characters stay; a shorter result is not padded.
    devices.system.identifier = "AB-CD-EF01-2345";
    EXPECT_EQ(SystemHelper::DeviceUniqueID(), kDeviceKey);
    EXPECT_EQ(SystemHelper::ComputeDeviceUniqueID(), "abcdef012");
    devices.system.identifier = "A-1";
    EXPECT_EQ(SystemHelper::ComputeDeviceUniqueID(), "a1");
}

TEST_F(ProfileTest, BeforeLoadingItGivesDefaultsAndRefusesWrites) {
    // Load is not called here, so no group exists to take the gold: the write is logged and
    // dropped, and Gold still gives its default of 50.
    KyPlayerProfile& profile = KyPlayerProfile::Instance();
    profile.SetGold(900);
    profile.ForceSave();
    EXPECT_EQ(Logged("[Profile] gold isn't in any group!!!"), 1);
    EXPECT_EQ(profile.Gold(), 50);
    EXPECT_EQ(profile.Level(), 1);
    EXPECT_EQ(profile.Xp(), 0);
    EXPECT_EQ(profile.LastTimeDaily(), KyDefines::DEFAULT_1_1_2015);
    EXPECT_TRUE(profile.Music());
    EXPECT_EQ(profile.Powerups(), std::nullopt);
}

TEST_F(ProfileTest, ReadsAndWritesTheStoredForm) {
    store.SetString("item", kItemVector);
    KyPlayerProfile& profile = Load();
    EXPECT_EQ(profile.Lightning(), 4);
    EXPECT_EQ(profile.Powerups(), (Meters{{"2", 500}}));

    // Overwritten, so the match below can come only from SetNuke, which writes out the whole group
    // as loaded, lightning and power-ups included. It does so although nuke was 2 already.
    store.SetString("item", "");
    profile.SetNuke(2);
    EXPECT_EQ(store.GetString("item"), kItemVector);

    profile.SetGold(1234);
    profile.SetStatFirstPay(true);
    profile.SetSound(false);
    // Gold is stored masked: the long number stands for 1234. The first payment is kept as 1, but
    // the sound setting as a JSON false.
    EXPECT_EQ(store.GetString("basic"), Sealed(R"({"gold":3125119653527549784})"));
    EXPECT_EQ(store.GetString("statistic"), Sealed(R"({"firstPay":1})"));
    EXPECT_EQ(store.GetString("settings"), Sealed(R"({"sound":false})"));
}

TEST_F(ProfileTest, EveryFormSurvivesARestart) {
    // Chosen to break a careless conversion: the largest int, a date too long for a double to hold
    // exactly, a fraction that must come back as "0.1", and a name with quotes, a comma and
    // letters beyond ASCII.
    const std::pair<const char*, const char*> values[] = {
        {"gold", "2147483647"},      {"xp", "-5"},          {"dateTurnOffAds", "639000000000000001"},
        {"timeZone", "-25200"},      {"turnOffAds", "0.1"}, {"music", "0"},
        {"stat_firstPay", "1"},      {"nuke", "3"},         {"activeQuest", R"({"name":"cá, \"mập\""})"},
        {"powerups", R"({"5":70})"},
    };
    KyPlayerProfile& before = Load();
    for (const auto& [name, value] : values) EXPECT_TRUE(before.SetByName(name, value)) << name;
    // Text that is no number and a name that is unknown are both refused. Gold must still be
    // 2147483647 after the restart.
    EXPECT_FALSE(before.SetByName("gold", "plenty"));
    EXPECT_FALSE(before.SetByName("silver", "1"));

    Restart();
    store.Reload();
    KyPlayerProfile& after = Load();
    for (const auto& [name, value] : values) EXPECT_EQ(after.GetByName(name), value);
    EXPECT_EQ(after.GetProperty(KyProfileProperty::NUKE), KyPlayerProfile::Value(std::int64_t{3}));
}

TEST_F(ProfileTest, GoldStaysBetweenZeroAndTheLargestInt) {
    KyPlayerProfile& profile = Load();
    profile.SetGold(-5);
    EXPECT_EQ(profile.Gold(), 0);
    // The first round gives 2,000,000,000. The second would give 4,000,000,000, more than an int
    // holds, and stops at 2147483647.
    for (int i = 0; i < 2; ++i) {
        profile.AddGold(2'000'000'000);
        profile.AddXp(2'000'000'000);
    }
    EXPECT_EQ(profile.Gold(), 2147483647);
    EXPECT_EQ(profile.Xp(), 2147483647);
}

TEST_F(ProfileTest, AnUnreadableGroupStartsEmptyAndSparesTheOthers) {
    const std::string json = R"({"music":false})";
    const std::string good = Sealed(json);
    std::string damaged = good;
    // Swaps one character for another valid one, so the Base64 still decodes. The change spoils
    // the first two cipher blocks, which hold the 32 digits of the checksum, and so the JSON no
    // longer matches them.
    damaged[5] = damaged[5] == 'A' ? 'B' : 'A';
    // Each text fails at a different step, from Base64 through padding, key and checksum to the
    // JSON, which must be whole and an object. The cut at 64 is exact: checksum, comma and JSON
    // are 33 + 15 = 48 bytes, three blocks or 64 characters, so only the padding block is lost.
    const std::string unreadable[] = {
        damaged,
        good.substr(0, good.size() - 1),
        good.substr(0, 64),
        "not Base64!",
        Encryption::EncryptWithChecksum(json, "elsewhere"),
        Encryption::Encrypt(json, kDeviceKey),
        Sealed(R"({"music":false)"),
        Sealed("[false]"),
    };
    store.SetString("item", kItemVector);
    for (const std::string& text : unreadable) {
        store.SetString("settings", text);
        // Saved, so that the bad text is part of the saved game that is copied later.
        store.Save();
        log.clear();
        KyPlayerProfile& profile = Load();
        EXPECT_TRUE(profile.Music()) << text;
        EXPECT_EQ(profile.Nuke(), 2);
        // Loading leaves the bad text in place; the first change to the group replaces it.
        EXPECT_EQ(store.GetString("settings"), text);

        profile.SetMusic(false);
        EXPECT_EQ(store.GetString("settings"), good);
        EXPECT_EQ(store.GetString("item"), kItemVector);

        // The copy is kept as the store is written, and the group that cannot be read is named with it.
        profile.ForceSave();
        // Copies add up over the rounds, so the newest is the last, and its number in the log
        // equals their count.
        ASSERT_FALSE(store.copies.empty());
        EXPECT_EQ(std::get<std::string>(store.copies.back().at("settings")), text);
        EXPECT_THAT(log, testing::ElementsAre(fmt::format("[Profile] The saved settings cannot be read, and starts "
                                                          "afresh. The saved game as it was is kept as copy {}",
                                                          store.copies.size())));
    }
}

// Kept masked in the store as they are, from a game of another version or a hand that changed them.
TEST_F(ProfileTest, NumbersOutOfTheirRangeAreReadWithinIt) {
    // XOR undoes itself, so the stored form of 1234 seen in ReadsAndWritesTheStoredForm yields the
    // mask. Below, value ^ kMask is then the number the store would hold for that value.
    constexpr std::int64_t kMask = 3125119653527549784 ^ 1234;
    // Gold is held to both ends of its range. Of the negative values only xp is read as it stands.
    const std::tuple<const char*, std::int64_t, std::string> stored[] = {
        {"gold", -5, "0"},           {"gold", 5'000'000'000, "2147483647"},
        {"diamond", -1, "0"},        {"countingShowRating", -3, "0"},
        {"dateTurnOffAds", -7, "0"}, {"xp", -9, "-9"},
    };
    for (const auto& [key, value, read] : stored) {
        store.SetString("basic", Sealed(fmt::format(R"({{"{}":{}}})", key, value ^ kMask)));
        EXPECT_EQ(Load().GetByName(key), read) << key << " " << value;
    }
}

// Nothing the game writes nests beyond the power-up meters, and what does is dropped before it is written out again.
TEST_F(ProfileTest, AGroupNestedDeeplyIsReadWithoutWhatNests) {
    const std::string deep = std::string(300'000, '[') + std::string(300'000, ']');
    // "lightning" stands after the deep value, so the reader has to get past it and go on. In the
    // quest group the whole text is the nested array, so nothing of it can be kept.
    store.SetString("item", Sealed(R"({"nuke":2,"deep":)" + deep + R"(,"lightning":4})"));
    const std::string deepQuest = Sealed(deep);
    store.SetString("quest", deepQuest);
    store.Save();
    KyPlayerProfile& profile = Load();
    EXPECT_EQ(profile.Nuke(), 2);
    EXPECT_EQ(profile.Lightning(), 4);
    EXPECT_EQ(profile.QuestDailyCounter(), 0);

    profile.SetNuke(3);
    profile.SetQuestDailyCounter(1);
    profile.ForceSave();
    EXPECT_EQ(store.GetString("item"), Sealed(R"({"lightning":4,"nuke":3})"));
    // One copy serves both groups, as it holds the whole store.
    ASSERT_EQ(store.copies.size(), 1u);
    // Compared inside EXPECT_TRUE, since EXPECT_EQ would print both texts on a failure, some
    // 800,000 characters each.
    EXPECT_TRUE(std::get<std::string>(store.copies[0].at("quest")) == deepQuest);
    EXPECT_THAT(log,
                testing::ElementsAre(
                    "[Profile] The saved quest cannot be read, and starts afresh. The saved game as it was is "
                    "kept as copy 1",
                    R"([Profile] The saved item nests too deep under "deep", which is left out. The saved game as )"
                    "it was is kept as copy 1"));
}

TEST_F(ProfileTest, AValueOfTheWrongFormReadsAsTheDefault) {
    // Text for gold, a fraction for level and a number for a flag all give the defaults. The whole
    // number 3 is good for turnoffads, which may also be a fraction. Among the power-ups only the
    // bad entry is dropped.
    store.SetString("basic", Sealed(R"({"gold":"9","level":2.5,"nextdaily":0,"targetApp":7,"turnoffads":3})"));
    store.SetString("item", Sealed(R"({"nuke":true,"powerUp":{"1":10,"2":"full"}})"));
    KyPlayerProfile& profile = Load();
    EXPECT_EQ(profile.Gold(), 50);
    EXPECT_EQ(profile.Level(), 1);
    EXPECT_TRUE(profile.IsNextDaily());
    EXPECT_EQ(profile.TargetApp(), "");
    EXPECT_EQ(profile.TurnOffAds(), 3);
    EXPECT_EQ(profile.Nuke(), 0);
    EXPECT_EQ(profile.Powerups(), (Meters{{"1", 10}}));
}

TEST_F(ProfileTest, WritesReachTheDiskInBatchesOrWhenForced) {
    KyPlayerProfile& profile = Load();
    profile.SetGold(1);
    profile.SetNuke(1);
    // Just short of the first batch. By 9.9 seconds one write has covered both changes, and later
    // batches had nothing to add.
    Wait(2.9);
    EXPECT_EQ(store.writes, 0);
    Wait(7);
    EXPECT_EQ(store.writes, 1);

    // Nothing has changed since the batch, so even a forced save does not write.
    profile.ForceSave();
    EXPECT_EQ(store.writes, 1);
    profile.SetGold(2);
    profile.ForceSave();
    EXPECT_EQ(store.writes, 2);
}

TEST_F(ProfileTest, AFailedSaveIsTriedAgain) {
    Load().SetGold(700);
    store.failsToWrite = true;
    // The batch at about 3 seconds fails. The change must still count as unsaved for the next one,
    // at about 6 seconds, to write it.
    Wait(3.1);
    store.failsToWrite = false;
    Wait(3);
    store.Reload();
    EXPECT_EQ(Load().Gold(), 700);
}

TEST_F(ProfileTest, AFailedEncryptionKeepsWhatWasStored) {
    // An empty result means that encryption failed. The group's old text must then stay in the
    // store, with one line in the log.
    struct BrokenCipher : KyProfileDataStream_Internal {
        std::string Encrypt(std::string_view) const override { return {}; }
    };
    store.SetString("item", kItemVector);
    KyPlayerProfile::Instance().Load(std::make_unique<BrokenCipher>());
    KyPlayerProfile::Instance().SetNuke(9);
    EXPECT_EQ(store.GetString("item"), kItemVector);
    EXPECT_EQ(Logged("could not be encrypted"), 1);
}

TEST_F(ProfileTest, TheNetworkStreamHoldsChangesUntilTheyAreConfirmed) {
    KyProfileDataStream_Network stream(3);
    EXPECT_EQ(stream.Get("quest", "none"), "none");
    // A change can be read back before it is confirmed, and the payload carries it sealed.
    stream.Set("item", "{}");
    EXPECT_EQ(stream.Get("item", ""), "{}");
    EXPECT_EQ(stream.Payload(), R"({"item":")" + Sealed("{}") + R"("})");

    // A result other than 0 keeps the change for another try; 0 confirms it and clears the list.
    stream.OnFlushCallback(1);
    EXPECT_EQ(stream.DataChanged().size(), 1u);
    stream.OnFlushCallback(0);
    EXPECT_TRUE(stream.DataChanged().empty());
}

}  // namespace
}  // namespace sb
