/*
 * Plays the real game while the disk under its data folder is full or read-only, and checks that
 * play goes on, that the trouble is told once, and that saving catches up after repair. Each
 * parametrized test mounts a tmpfs over a TempFolder before a Driver starts; Break and Mend then
 * change that disk, under a running game or between two. Experience is the measure: comparing it
 * across a Restart shows what reached the disk. The last test mounts nothing, but changes the
 * device identifier between two starts on one folder and looks at the files left there.
 */
#include <gmock/gmock.h>
#include <sched.h>
#include <sys/mount.h>

#include <filesystem>

#include "play/autoplay.h"
#include "play/driver.h"
#include "play/monkey.h"
#include "play/queries.h"
#include "profile/player_profile.h"
#include "profile/system_helper.h"
#include "support/sandbox.h"

namespace sb::play {
namespace {

using testing::HasSubstr;

enum class Fault { Full, ReadOnly };

// The game's data lies on a small disk of its own, which only this process sees.
class BadDataFolder : public testing::TestWithParam<Fault> {
protected:
    static constexpr std::size_t kDiskSize = 64 * 1024;

    void SetUp() override {
        const std::string size = "size=" + std::to_string(kDiskSize);
        // Making the mounts private keeps the tmpfs from spreading to the parent namespace, where
        // a shared root would show it to other processes. These calls need privileges, hence the
        // skip.
        if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("tmpfs", disk.Path().c_str(), "tmpfs", 0, size.c_str()) != 0) {
            GTEST_SKIP() << "No mount namespace can be made here";
        }
    }

    void TearDown() override {
        // The game quits while its disk is still there. The unmount then has to come before `disk`
        // is destroyed, as a mount point cannot be removed.
        game.reset();
        umount2(disk.Path().c_str(), MNT_DETACH);
    }

    void Break() {
        if (GetParam() == Fault::ReadOnly) return Remount(MS_RDONLY);
        // The ballast asks for all 65536 bytes, so however much the saves already take, it leaves
        // no room. Write does not report that it fell short.
        disk.Write("ballast", std::string(kDiskSize, 'x'));
    }

    void Mend() {
        // Writable first, since nothing can be removed from a read-only disk. Where there is no
        // ballast, remove does nothing, so this also suits ReadOnly and a disk not yet broken.
        Remount(0);
        std::filesystem::remove(disk.File("ballast"));
    }

    void Remount(unsigned long flags) {
        ASSERT_EQ(mount(nullptr, disk.Path().c_str(), nullptr, MS_REMOUNT | MS_BIND | flags, nullptr), 0);
    }

    void Restart() {
        game.emplace(Options{.dataHome = disk.Path()});
        GoHome(*game);
    }

    // Every shot earns experience, so that tells how far play has come.
    static int Xp() { return KyPlayerProfile::Instance().Xp(); }

    void PlayARound() {
        const int before = Xp();
        KyPlayerProfile::Instance().SetGold(1000);
        game->Click("SingleModeBtn");
        game->Wait(5);
        Autoplay(*game, 10);
        GoHome(*game);
        EXPECT_GT(Xp(), before);
    }

    auto Complaints() const { return std::ranges::count_if(log.lines, testing::Matches(HasSubstr("Cannot save"))); }

    test::TempFolder disk;
    test::LogCapture log;
    std::optional<Driver> game;
};

TEST_P(BadDataFolder, IsLoggedOnceWhilePlayGoesOnAndLeavesTheLastSave) {
    Restart();
    PlayARound();
    const int saved = Xp();
    Break();
    PlayARound();
    EXPECT_EQ(Complaints(), 1);
    // The failing round raised the experience in memory, so the old figure can only come from the
    // disk: with 120 saved and 200 reached since, 120 must return.
    Restart();
    EXPECT_EQ(Xp(), saved);
}

TEST_P(BadDataFolder, StopsNoFirstStartAndIsCaughtUpWithOnceMended) {
    Break();
    Restart();
    PlayARound();
    EXPECT_EQ(Complaints(), 1);
    Mend();
    game->Wait(4);
    const std::string saved = disk.Read("seabrawl/prefs.json");
    const int xp = Xp();

    // As if it had been killed then, with no save on the way out.
    game.reset();
    // Quitting may write the file too, which would hide that no save came during the four seconds.
    disk.Write("seabrawl/prefs.json", saved);
    Restart();
    EXPECT_EQ(Xp(), xp);
}

// Told on the main menu as soon as it is known, in the player's language, and only once however often it is seen.
TEST_P(BadDataFolder, TheMainMenuTellsOnceARunThatProgressIsNotSaved) {
    for (const std::string language : {"en", "vi"}) {
        SCOPED_TRACE(language);
        Mend();
        Break();
        game.emplace(Options{.dataHome = disk.Path(), .language = language});
        const std::string folder = disk.File("seabrawl");
        const std::string told =
            language == "en" ? "cannot write to the folder " + folder : "không ghi được vào thư mục " + folder;
        int tellings = 0;
        bool showing = false;
        // Counts appearances, not looks: looks that find no, yes, yes, no, yes make two tellings.
        // The watcher refers to locals of this pass, so the game is reset before they go.
        game->watchers.emplace_back([&] {
            const bool shows = ParseQuery("texts")(*game).find(told) != std::string::npos;
            if (shows && !showing) ++tellings;
            showing = shows;
        });
        EXPECT_TRUE(game->WaitUntil([&] { return tellings == 1; }, 20));
        GoHome(*game);
        PlayARound();
        game->Wait(5);
        EXPECT_EQ(tellings, 1);
        game.reset();
    }
}

// As when the machine's identifier changes: no group can be read, and each is named with the copy before any is lost.
TEST(ForeignSave, IsKeptWholeBeforeItIsFirstReplaced) {
    const test::TempFolder home;
    const test::LogCapture log;
    std::optional<Driver> game;
    const auto start = [&](std::string_view deviceId) {
        game.reset();
        const Options options{.dataHome = home.Path(), .settings = fmt::format(R"({{"deviceId": "{}"}})", deviceId)};
        // The key is made once in a process, as in the game.
        game.emplace(options, [](Engine& engine) {
            // Computed again at each start, or the second game would keep the key of the first
            // identifier and could read the save.
            SystemHelper::ComputeDeviceUniqueID();
            Driver::StartGame(engine);
        });
        GoHome(*game);
    };
    start("the-first-one");
    KyPlayerProfile::Instance().SetGold(777);
    game.reset();
    const std::string foreign = home.Read("seabrawl/prefs.json");
    ASSERT_THAT(foreign, HasSubstr("basic"));

    start("another-one");
    EXPECT_EQ(KyPlayerProfile::Instance().Gold(), 50);
    game->Wait(4);
    std::vector<std::string> copies;
    for (const auto& entry : std::filesystem::directory_iterator(home.File("seabrawl"))) {
        if (entry.path().filename().string().starts_with("prefs-")) copies.push_back(entry.path().string());
    }
    ASSERT_EQ(copies.size(), 1u);
    // Read wants a name relative to the folder: under "/tmp/a", "/tmp/a/seabrawl/prefs-1" is cut
    // at 7 to "seabrawl/prefs-1".
    EXPECT_EQ(home.Read(copies[0].substr(home.Path().size() + 1)), foreign);
    EXPECT_THAT(log.lines, testing::Contains("[Profile] The saved basic cannot be read, and starts afresh. The saved "
                                             "game as it was is kept as " +
                                             copies[0]));
    EXPECT_NE(home.Read("seabrawl/prefs.json"), foreign);
}

INSTANTIATE_TEST_SUITE_P(, BadDataFolder, testing::Values(Fault::Full, Fault::ReadOnly),
                         [](const auto& test) { return test.param == Fault::Full ? "Full" : "ReadOnly"; });

}  // namespace
}  // namespace sb::play
