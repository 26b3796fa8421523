/*
 * Checks what is kept on disk, against real files, processes, signals and limits: saved
 * preferences, the lock on the data folder, settings, the device identifier and assets. Tests work
 * in a temporary folder of their own with the log captured, and usually open a second object on
 * the same path to see what really reached the disk. Several run through a table of cases, and
 * have to remove the files and clear the log after each, since the next one compares both in full.
 * Helpers that change rights or start a process undo it in their destructors.
 */
#include <gmock/gmock.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <regex>
#include <tuple>

#include "platform/services.h"
#include "platform/startup_error.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/disk.h"
#include "platform/system/identity.h"
#include "support/sandbox.h"

namespace sb {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

// Leaves the shipped settings as they are, where the narrower reach takes the outside addresses
// away.
constexpr Services::Reach kEverywhere = Services::Reach::Everywhere;

class Storage : public testing::Test {
protected:
    // The path is for comparing with the log; by the time a test sees it, the file has been
    // removed.
    struct Copy {
        std::string path;
        std::string content;
    };

    // The names in the folder, in order.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
            names.push_back(entry.path().filename().string());
        }
        // A directory is listed in no particular order, and the tests compare whole lists.
        std::ranges::sort(names);
        return names;
    }

    // The copies of the saved game that have been kept, which are then removed. A folder's content is its name.
    std::vector<Copy> TakeCopies() const {
        std::vector<Copy> copies;
        for (const std::string& name : Names()) {
            // The whole name has to match: a date, a time of six digits and perhaps a further
            // number. Files such as "prefs.json" or "prefs.json.tmp" are passed over and stay
            // where they are.
            static const std::regex kDated(R"(prefs-\d{4}-\d\d-\d\d-\d{6}(-\d+)?\.json)");
            if (!std::regex_match(name, kDated)) continue;
            const std::string path = folder.File(name);
            // A folder cannot be read as a file, so it gets the same words that stand for it in
            // the table of damaged files.
            const bool isFolder = std::filesystem::is_directory(path);
            copies.push_back({path, isFolder ? "a folder" : folder.Read(name)});
            std::filesystem::remove_all(path);
        }
        return copies;
    }

    test::TempFolder folder;
    test::LogCapture log;
    // Initialised from the folder's path, so it has to stay declared after it.
    const std::string prefs = folder.File("prefs.json");
};

// Takes away the right to write in a folder, from root too.
class ReadOnly {
public:
    explicit ReadOnly(std::string folder) : folder_(std::move(folder)) {
        constexpr uid_t kNobody = 65534;
        // This comes before the change of user, since afterwards the process may no longer own the
        // folder. Root passes over the mode bits, so for root the mode alone would hold nothing
        // back.
        chmod(folder_.c_str(), 0555);
        holds = user_ != 0 || seteuid(kNobody) == 0;
    }
    // The user comes back first, because changing the mode takes the owner or root. Without the
    // right to write, the folder could not be emptied when the test is over.
    ~ReadOnly() {
        EXPECT_EQ(seteuid(user_), 0);
        chmod(folder_.c_str(), 0700);
    }

    // False when root could not change its user. The folder can then still be written to, and a
    // test that counts on the opposite has to skip.
    bool holds;

private:
    std::string folder_;
    // Set before the constructor's body runs, so it holds the user from before the change.
    uid_t user_ = geteuid();
};

TEST_F(Storage, PreferencesKeepTheirValuesAndKindsOverARestart) {
    FilePreferences first(prefs);
    // Quotes, a line break and letters beyond ASCII have to survive being written as JSON.
    first.SetString("name", "Cá \"mập\"\n");
    // Has to come back as a text, though it looks like a number.
    first.SetString("digits", "12");
    // The byte C3 opens a two-byte character in UTF-8 and is cut off here. JSON cannot hold it, so
    // it comes back as the replacement character, and the save goes through all the same.
    first.SetString("torn", "a\xC3");
    first.SetInt("lowest", INT32_MIN);
    ASSERT_TRUE(first.Save());

    const FilePreferences second(prefs);
    EXPECT_EQ(second.GetString("name"), "Cá \"mập\"\n");
    EXPECT_EQ(second.GetString("digits"), "12");
    EXPECT_EQ(second.GetString("torn"), "a\uFFFD");
    EXPECT_EQ(second.GetInt("lowest"), INT32_MIN);
    EXPECT_THAT(log.lines, ElementsAre());
}

// The child reports each save that it has finished, and is killed a little later each round.
TEST_F(Storage, AKillInTheMiddleOfASaveLosesNoFinishedSave) {
    // Makes each save long enough for the kill to land in the middle of one.
    const std::string ballast(200'000, 'x');
    for (int round = 0; round < 25; ++round) {
        int channel[2];
        ASSERT_EQ(pipe(channel), 0);
        const pid_t child = fork();
        if (child == 0) {
            FilePreferences store(prefs);
            store.SetString("ballast", ballast);
            // Goes on from the count in the file, so the numbers rise across rounds and an older
            // save coming back would show.
            for (int count = store.GetInt("count") + 1;; ++count) {
                store.SetInt("count", count);
                // The count is sent after the save has returned, so what the parent reads is a
                // save that was finished. The child leaves by _exit so as not to run the test's
                // own clean-up, which would remove the folder under the parent.
                if (!store.Save() || write(channel[1], &count, sizeof count) < 0) _exit(1);
            }
        }
        // While the parent held this end open, the last loop of reads would never see the end of
        // the pipe and would hang.
        close(channel[1]);
        int finished = 0;
        // Waits for one finished save, so that there is something that could be lost.
        ASSERT_GT(read(channel[0], &finished, sizeof finished), 0);
        // From 0 in the first round to 24 * 700 = 16,800 microseconds in the last, so the kills
        // fall at different points of a save.
        usleep(round * 700);
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        while (read(channel[0], &finished, sizeof finished) > 0) continue;
        close(channel[0]);

        const FilePreferences store(prefs);
        // Not equal, because a save may have been completed just before the kill without being
        // reported.
        ASSERT_GE(store.GetInt("count"), finished);
        // A plain comparison, so that a failure does not print 200,000 characters twice.
        ASSERT_TRUE(store.GetString("ballast") == ballast);
    }
    EXPECT_THAT(log.lines, ElementsAre());
}

TEST_F(Storage, AnUnreadableFileIsKeptAsItWasBeforeItIsFirstReplaced) {
    // A text cut short, an empty file, valid JSON that is not an object, and a folder in the
    // file's place.
    for (const char* damaged : {R"({"gold": 1)", "", "[1]", "a folder"}) {
        SCOPED_TRACE(damaged);
        std::filesystem::remove_all(prefs);
        const bool isFolder = damaged == std::string_view("a folder");
        if (isFolder) {
            folder.Write("prefs.json/inside", "");
        } else {
            folder.Write("prefs.json", damaged);
        }
        FilePreferences store(prefs);
        EXPECT_FALSE(store.HasKey("gold"));
        // Opening keeps no copy; the first save that would replace the file does.
        EXPECT_THAT(TakeCopies(), ElementsAre());

        store.SetInt("fresh", 1);
        EXPECT_TRUE(store.Save());
        const std::vector<Copy> copies = TakeCopies();
        ASSERT_THAT(copies, ElementsAre(testing::Field(&Copy::content, damaged)));
        EXPECT_THAT(log.lines,
                    ElementsAre(fmt::format("{} cannot be read{}, and the game starts afresh. The saved "
                                            "game as it was is kept as {}",
                                            prefs, isFolder ? " (Not a regular file)" : "", copies[0].path)));
        // Opened anew, so the value comes from the disk.
        EXPECT_EQ(FilePreferences(prefs).GetInt("fresh"), 1);
        log.lines.clear();
    }
}

// None of these is read, nor waited on, nor copied: each is moved aside as it stands, and the game starts afresh.
TEST_F(Storage, ASavedGameThatIsNotAPlainFileIsMovedAsideUnread) {
    const auto fifo = [&] { return mkfifo(prefs.c_str(), 0600); };
    const auto deviceLink = [&] { return symlink("/dev/zero", prefs.c_str()); };
    // It has a size of 2,147,483,648 bytes but takes up next to no disk, so its length is what
    // counts against it.
    const auto sparse = [&] { return truncate(folder.Write("prefs.json", "").c_str(), 2LL << 30); };
    const std::tuple<const char*, std::function<int()>, const char*> cases[] = {
        {"a FIFO", fifo, "Not a regular file"},
        {"a link to /dev/zero", deviceLink, "Not a regular file"},
        {"a sparse file of 2 GB", sparse, "File too large"},
    };
    for (const auto& [what, make, reason] : cases) {
        SCOPED_TRACE(what);
        ASSERT_EQ(make(), 0);
        struct stat before {};
        // lstat looks at the link itself; stat would follow it to /dev/zero.
        lstat(prefs.c_str(), &before);

        FilePreferences store(prefs);
        EXPECT_FALSE(store.HasKey("gold"));
        store.SetInt("fresh", 1);
        EXPECT_TRUE(store.Save());

        // A hyphen sorts before a dot, so the file that was moved aside is the first name.
        ASSERT_THAT(Names(), ElementsAre(testing::StartsWith("prefs-"), "prefs.json"));
        const std::string aside = folder.File(Names().front());
        struct stat after {};
        lstat(aside.c_str(), &after);
        // The same inode means that the very same entry was renamed, and not a copy made of it.
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_THAT(log.lines, ElementsAre(fmt::format("{} cannot be read ({}), and the game starts afresh. The "
                                                       "saved game as it was is kept as {}",
                                                       prefs, reason, aside)));
        EXPECT_EQ(FilePreferences(prefs).GetInt("fresh"), 1);
        std::filesystem::remove(aside);
        std::filesystem::remove(prefs);
        log.lines.clear();
    }
}

// Only a regular file is read, and only up to the size it may have. A file of /proc says it is empty, and is not.
TEST(Disk, OnlyARegularFileOfAFittingSizeIsRead) {
    const test::TempFolder folder;
    const std::string eight = folder.Write("eight", "12345678");
    const std::string fifo = folder.File("fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // An empty error code stands for a refusal as not a regular file, which has no standard code
    // to compare with. The eight bytes are one too many for a limit of 7, and are read below with
    // a limit of 8.
    const std::tuple<std::string, std::size_t, std::error_code> refused[] = {
        {eight, 7, std::make_error_code(std::errc::file_too_large)},
        {fifo, 100, {}},
        {"/dev/zero", 100, {}},
        {folder.Path(), 100, {}},
        {folder.File("none"), 100, std::make_error_code(std::errc::no_such_file_or_directory)},
    };
    for (const auto& [path, maxBytes, wanted] : refused) {
        std::error_code error;
        EXPECT_EQ(ReadWholeFile(path, maxBytes, error), std::nullopt) << path;
        if (wanted) {
            EXPECT_EQ(error, wanted) << path;
        } else {
            EXPECT_TRUE(IsNotRegularFile(error)) << path << ": " << error.message();
        }
    }
    EXPECT_EQ(ReadWholeFile(eight, 8), "12345678");
    // Reading has to go on to the end of the data, since the size that is reported is 0.
    EXPECT_THAT(ReadWholeFile("/proc/self/status", 1 << 20).value_or(""), HasSubstr("\nPid:"));
    // For the same reason the limit has to count the bytes that were read and not the size
    // reported.
    EXPECT_EQ(ReadWholeFile("/proc/self/status", 8), std::nullopt);
}

TEST_F(Storage, ValuesOfAnotherKindAreLeftOutAndTheRestIsKept) {
    // The last one is a whole number, but above 2,147,483,647, the most that an int holds.
    for (const char* odd : {"1.5", "true", "null", "{}", "5000000000"}) {
        SCOPED_TRACE(odd);
        // Doubled braces are single ones to fmt, so the first round writes {"gold": 7, "odd": 1.5,
        // "name": "Cá"}.
        const std::string text = fmt::format(R"({{"gold": 7, "odd": {}, "name": "Cá"}})", odd);
        folder.Write("prefs.json", text);
        FilePreferences store(prefs);
        EXPECT_EQ(store.GetInt("gold"), 7);
        EXPECT_EQ(store.GetString("name"), "Cá");
        EXPECT_FALSE(store.HasKey("odd"));

        store.SetInt("gold", 8);
        EXPECT_TRUE(store.Save());
        const std::vector<Copy> copies = TakeCopies();
        // The copy is the text as it stood, so the value that was left out can still be found
        // there.
        ASSERT_THAT(copies, ElementsAre(testing::Field(&Copy::content, text)));
        EXPECT_THAT(log.lines, ElementsAre(fmt::format(R"({} holds values that are neither texts nor whole numbers, )"
                                                       R"(under "odd". They are left out, and the rest is kept. The )"
                                                       "saved game as it was is kept as {}",
                                                       prefs, copies[0].path)));
        EXPECT_EQ(FilePreferences(prefs).GetInt("gold"), 8);
        log.lines.clear();
    }
}

// Neither a link nor a folder that someone has put where a save might write first is followed or in the way, and what
// an unfinished save left is cleared away.
TEST_F(Storage, ASaveGoesRoundWhateverLiesBesideTheFile) {
    const std::string outside = folder.Write("outside", "untouched");
    // A save that wrote through either link would change the file outside.
    ASSERT_EQ(symlink(outside.c_str(), (prefs + ".tmp").c_str()), 0);
    ASSERT_EQ(symlink(outside.c_str(), (prefs + ".tmp-planted").c_str()), 0);
    folder.Write("prefs.json.tmp-folder/inside", "");
    // A plain file under a temporary name, as a killed save leaves it. Its 3 must not turn up as
    // the saved value, and it is the one entry missing from the list below.
    folder.Write("prefs.json.tmp-Ab12Cd", R"({"gold": 3})");

    FilePreferences store(prefs);
    store.SetInt("gold", 2);
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(FilePreferences(prefs).GetInt("gold"), 2);
    EXPECT_EQ(folder.Read("outside"), "untouched");
    EXPECT_THAT(Names(), ElementsAre("outside", "prefs.json", "prefs.json.tmp", "prefs.json.tmp-folder",
                                     "prefs.json.tmp-planted"));
    EXPECT_THAT(log.lines, ElementsAre());
}

TEST_F(Storage, AFullDiskLeavesTheLastSaveIsLoggedOnceAndIsTriedAgain) {
    folder.Write("prefs.json", R"({"gold": 1})");
    FilePreferences store(prefs);
    store.SetInt("gold", 2);

    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    // The soft limit alone is lowered. The hard one stays, as an ordinary process could not raise
    // it again.
    const rlimit fiveBytes{5, usual.rlim_max};
    // By default this signal ends the process; ignored, it lets the write fail with an error, as
    // on a full disk.
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &fiveBytes);
    // The second save runs when the first has failed, so two failures have to leave a single line
    // in the log.
    const bool saved = store.Save() || store.Save();
    // Put back before the checks, because the limit holds for the whole process, its reports to a
    // file included.
    setrlimit(RLIMIT_FSIZE, &usual);

    EXPECT_FALSE(saved);
    EXPECT_THAT(log.lines, ElementsAre(HasSubstr("Cannot save " + prefs)));
    EXPECT_EQ(FilePreferences(prefs).GetInt("gold"), 1);
    // Nothing has been set since the failure, so the store has to remember that its values are
    // still unsaved.
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(FilePreferences(prefs).GetInt("gold"), 2);
}

TEST_F(Storage, AReadOnlyFolderStopsNothingAndItsDamagedFileIsNeverOverwritten) {
    folder.Write("prefs.json", "damaged");
    // Lives longer than the block, so the store that failed to save is the one that tries again
    // once the folder can be written to.
    std::optional<FilePreferences> store;
    {
        const ReadOnly readOnly(folder.Path());
        if (!readOnly.holds) GTEST_SKIP() << "Root cannot give up its rights here";
        EXPECT_NO_THROW(DataFolder{folder.Path()});
        store.emplace(prefs);
        store->SetInt("gold", 2);
        // The damaged file cannot be copied, so the save is refused and does not replace it.
        EXPECT_FALSE(store->Save());
        EXPECT_THAT(log.lines, testing::Contains(HasSubstr("Cannot keep a copy of " + prefs)));
    }
    EXPECT_TRUE(store->Save());
    // The copy is made at the first save that can make it, with the content still untouched.
    EXPECT_THAT(TakeCopies(), ElementsAre(testing::Field(&Copy::content, "damaged")));
}

TEST_F(Storage, ASecondCopyIsRefusedOnlyWhileTheFirstRuns) {
    // Takes the lock and gives it up in the same statement, since the object is a temporary.
    const auto open = [&] { DataFolder{folder.Path()}; };
    {
        const DataFolder first(folder.Path());
        // Both copies are in one process here, so the lock has to refuse its own process too.
        EXPECT_THAT(open, ThrowsMessage<StartupError>(HasSubstr("already running")));
    }
    EXPECT_NO_THROW(open());
}

// A process that does something and then waits, until this is gone and kills it.
class OtherProcess {
public:
    // Returns once the child has finished acting: the child sends a byte through the pipe after
    // that, and the parent waits for it. What the child has set up is therefore in place for the
    // lines that follow.
    explicit OtherProcess(const std::function<void()>& act) {
        int ready[2];
        if (pipe(ready) != 0) return;
        id_ = fork();
        if (id_ == 0) {
            act();
            if (write(ready[1], "", 1) != 1) _exit(1);
            pause();
        }
        char byte = 0;
        EXPECT_EQ(read(ready[0], &byte, 1), 1);
        close(ready[0]);
        close(ready[1]);
    }
    ~OtherProcess() {
        // A kill runs no destructors, so the child's files stay behind as they would after a
        // crash.
        kill(id_, SIGKILL);
        // Until it is waited for, a dead child keeps its process number and would still look alive
        // to others.
        waitpid(id_, nullptr, 0);
    }
    // A copy would kill and wait for the same process number twice.
    OtherProcess(const OtherProcess&) = delete;
    OtherProcess& operator=(const OtherProcess&) = delete;

private:
    pid_t id_ = -1;
};

// A folder tampered with: its lock cannot be had, and a lock file that names the process stands in for it.
TEST_F(Storage, WhereTheLockCannotBeHadALockFileKeepsOtherCopiesOffUntilItsProcessIsGone) {
    const std::string lock = folder.File("seabrawl/lock");
    const std::string lockFile = folder.File("seabrawl/lock.pid");
    // Each returns 0 when it has worked. All three leave something at the lock's path that cannot
    // be opened and locked as a file; the link points into a folder that does not exist.
    const std::pair<const char*, std::function<int()>> planted[] = {
        {"a folder", [&] { return mkdir(lock.c_str(), 0700); }},
        {"a FIFO", [&] { return mkfifo(lock.c_str(), 0600); }},
        {"a link into no folder", [&] { return symlink("nowhere/lock", lock.c_str()); }},
    };
    const auto open = [&] { DataFolder{folder.Path()}; };
    for (const auto& [what, plant] : planted) {
        SCOPED_TRACE(what);
        std::filesystem::create_directories(folder.File("seabrawl"));
        ASSERT_EQ(plant(), 0);
        {
            const DataFolder first(folder.Path());
            EXPECT_THAT(log.lines, ElementsAre(AllOf(HasSubstr(lock + " cannot be locked"), HasSubstr(lockFile))));
            // The file starts with the process number and a space, which is how another copy finds
            // out who holds it.
            EXPECT_THAT(folder.Read("seabrawl/lock.pid"), testing::StartsWith(std::to_string(getpid()) + ' '));
            EXPECT_THAT(open, ThrowsMessage<StartupError>(HasSubstr("already running")));
        }
        // Given up in the ordinary way, the lock file is removed with it.
        EXPECT_FALSE(PathExists(lockFile));

        // Another process holds it, until it is killed.
        {
            // Static, so that the folder stays held after the function has returned, while the
            // child waits.
            const OtherProcess other([&] { static const DataFolder held(folder.Path()); });
            EXPECT_THAT(open, ThrowsMessage<StartupError>(HasSubstr("already running")));
            // Nor is a copy that has the kernel's lock let in beside it.
            std::filesystem::rename(lock, lock + "-planted");
            // With the planted thing out of the way the lock itself can be had, yet the lock file
            // still names a living process, and that alone has to be enough for a refusal.
            EXPECT_THAT(open, ThrowsMessage<StartupError>(HasSubstr("already running")));
            // The refused attempt has left a lock of its own here, which makes room for the
            // planted one to come back.
            std::filesystem::remove(lock);
            std::filesystem::rename(lock + "-planted", lock);
        }
        // The killed process left its lock file behind. Since it is gone, the file is taken over,
        // and removed when the temporary goes.
        EXPECT_NO_THROW(open());
        EXPECT_FALSE(PathExists(lockFile));
        std::filesystem::remove_all(folder.File("seabrawl"));
        log.lines.clear();
    }
}

// A process that is gone, one that came later under the same number, and a file that names none.
TEST_F(Storage, ALockFileOfAProcessThatIsGoneIsTakenOver) {
    const pid_t gone = fork();
    if (gone == 0) _exit(0);
    // Once it has been waited for, its number belongs to no process.
    waitpid(gone, nullptr, 0);
    // The parent process is alive, but the figure after its number does not fit it, so the number
    // alone must not count as proof that the holder still runs.
    for (const std::string& left : {fmt::format("{} 0\n", gone), fmt::format("{} 1\n", getppid()), std::string("?")}) {
        SCOPED_TRACE(left);
        // A folder with something in it cannot be locked, which forces the use of the lock file.
        folder.Write("seabrawl/lock/planted", "");
        folder.Write("seabrawl/lock.pid", left);
        EXPECT_NO_THROW({
            const DataFolder taken(folder.Path());
            EXPECT_THAT(folder.Read("seabrawl/lock.pid"), testing::StartsWith(std::to_string(getpid()) + ' '));
        });
        EXPECT_THAT(Names(), ElementsAre("seabrawl"));
        std::filesystem::remove_all(folder.File("seabrawl"));
    }
}

TEST_F(Storage, OwnSettingsOverrideTheShippedOnesKeyByKey) {
    EXPECT_EQ(Services(folder.Path(), kEverywhere).settings.adsVideoInterval, 300);
    // The misspelt key is logged and does no more harm: the three good ones beside it apply.
    folder.Write("seabrawl/settings.json",
                 R"({"store": "none", "deviceId": "mine", "stroe": 1, "adsVideoInterval": 0.5})");
    const Services services(folder.Path(), kEverywhere);
    EXPECT_EQ(services.settings.store, Settings::Store::None);
    EXPECT_EQ(services.settings.adsVideoInterval, 0.5);
    EXPECT_EQ(services.DeviceIdentifier(), "mine");
    // A key that the player's file leaves out keeps its shipped value.
    EXPECT_NE(services.settings.countryLookupUrl, "");
    EXPECT_THAT(log.lines, ElementsAre(HasSubstr("stroe")));
}

TEST_F(Storage, ADriverReachesOutOnlyWhereItsOwnSettingsSay) {
    folder.Write("seabrawl/settings.json", R"({"gameServerHost": "localhost:8443"})");
    const Settings settings = Services(folder.Path(), Services::Reach::ThisMachine).settings;
    // The host stands because the player's file names it. The two settings that it does not name
    // are closed to the outside.
    EXPECT_EQ(settings.gameServerHost, "localhost:8443");
    EXPECT_EQ(settings.countryLookupUrl, "");
    EXPECT_EQ(settings.lanDiscovery, Settings::LanDiscovery::Loopback);
}

TEST_F(Storage, BadSettingsNameTheFileAndTheFault) {
    // The first has its fault after a line break, so the message has to count lines. The last two
    // are a number out of range and a text in place of a number.
    const std::pair<const char*, const char*> cases[] = {
        {"{\n\"store\": }", "line 2"},
        {"[]", "one JSON object"},
        {R"({"caFile": 3})", R"("caFile" must be a text)"},
        {R"({"ads": "all"})", R"("ads" must be "house" or "none")"},
        {R"({"adsVideoInterval": -1})", R"("adsVideoInterval" must be a number of seconds)"},
        {R"({"adsVideoInterval": "300"})", R"("adsVideoInterval" must be a number of seconds)"},
    };
    for (const auto& [text, fault] : cases) {
        const std::string file = folder.Write("seabrawl/settings.json", text);
        EXPECT_THAT([&] { Services(folder.Path(), kEverywhere); },
                    ThrowsMessage<StartupError>(AllOf(HasSubstr(file), HasSubstr(fault))));
    }
    const std::string file = folder.File("seabrawl/settings.json");
    std::filesystem::remove(file);
    // Opening a pipe that has no writer would normally wait, so a reader that does not look first
    // would hang here.
    ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
    EXPECT_THAT([&] { Services(folder.Path(), kEverywhere); },
                ThrowsMessage<StartupError>(HasSubstr(file + " cannot be read: Not a regular file.")));
}

// Saved games are encrypted with the identifier, so the hash must never change.
TEST_F(Storage, TheDeviceIdentifierIsAFixedHashOfTheMachineIdOrElseIsKept) {
    const std::string machineId = folder.Write("machine-id", "0123456789abcdef0123456789abcdef\n");
    // Tried in order: the first does not exist, so the second is used.
    const char* const files[] = {"/nowhere", machineId.c_str()};
    const std::string kept = folder.File("device-id");
    EXPECT_EQ(FindDeviceIdentifier(kept, files), "ad905355d9bbf41c744dcfe1cfcb0d24");

    // With no file to read, an identifier is made up and kept at the given path. The same path
    // gives it again, and another path gives a different one.
    const std::string made = FindDeviceIdentifier(kept, {});
    EXPECT_NE(made, FindDeviceIdentifier(folder.File("another"), {}));
    EXPECT_EQ(made, FindDeviceIdentifier(kept, {}));
    // What has been kept comes before a machine id that turns up later, or saved games could no
    // longer be decrypted.
    EXPECT_EQ(made, FindDeviceIdentifier(kept, files));
}

TEST_F(Storage, AssetPathsStayInsideTheirRoot) {
    folder.Write("assets/a..b/c", "inside");
    folder.Write("secret", "outside");
    AssetFiles files(folder.File("assets"));
    EXPECT_EQ(files.Read("a..b/c"), "inside");
    // Two dots inside a name are no step upwards, so "a..b/c" was read above. The second path goes
    // down one folder and up two, which ends outside the root, and "a..b" by itself is a folder.
    for (const char* path : {"../secret", "a..b/../../secret", "a..b", "none"}) EXPECT_FALSE(files.Read(path)) << path;
}

// However an asset is read, a pipe in its place is not waited on, nor a folder taken for it.
TEST_F(Storage, AnAssetThatIsNotAPlainFileIsNeitherReadNorWaitedOn) {
    folder.Write("assets/plain.png", "picture");
    // A pipe without a writer would block an ordinary open.
    ASSERT_EQ(mkfifo(folder.File("assets/pipe.png").c_str(), 0600), 0);
    std::filesystem::create_directories(folder.File("assets/folder.png"));
    AssetFiles files(folder.File("assets"));
    // Three bytes at most are returned, the start of "picture".
    EXPECT_EQ(files.ReadStart("plain.png", 3), "pic");
    EXPECT_TRUE(files.Open("plain.png"));
    for (const char* path : {"pipe.png", "folder.png", "none.png"}) {
        EXPECT_FALSE(files.Read(path)) << path;
        EXPECT_FALSE(files.ReadStart(path, 3)) << path;
        EXPECT_FALSE(files.Open(path)) << path;
    }
    EXPECT_THAT(log.lines, testing::Contains(HasSubstr(folder.File("assets/pipe.png") + " is not read")));
}

}  // namespace
}  // namespace sb
