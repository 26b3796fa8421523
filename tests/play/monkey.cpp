#include "play/monkey.h"

#include <fmt/core.h>

#include <array>
#include <cmath>

#include "play/driver.h"
#include "play/screen.h"
#include "shell/scenes.h"

namespace sb::play {
namespace {

using Kind = InputEvent::Kind;

constexpr int kFirstFinger = 2000;
constexpr int kMostFingers = 4;
constexpr std::string_view kExitButton = "NativeDialog/BtnPositive";

// Seconds that a mood lasts at most: longer than a match.
constexpr float kLongestMood = 240;

// All that closes, declines or leaves. A message box's first button is its "OK" or "Yes".
constexpr std::array kWaysOut{
    "NativeDialog/BtnNegative",
    "UIMessageDialog/Btn01",
    "UIMessageDialog/Btn02",
    "BtnClose",
    "CloseBtn",
    "BtnCancel",
    "BtnOK",
    "UILuckyGold/BtnOk",
    "RateLater",
    "BtnResultClose",
    "BtnSkip",
    "LanguageSelection/OuterArea",
    "SettingBtn",
    "BackBtn",
};
// Seconds. The longest that anything may hold a player is a LAN match's wait for its start.
constexpr double kHomePatience = 120;
constexpr double kPauseBetweenSteps = 0.7;
// The menu must stay clear for this long: some dialogs open a moment after it.
constexpr double kHomeRest = 3;

constexpr std::array kTexts{
    "a",
    "42",
    "000123456789",
    "-1",
    "  ",
    "Cá mập đỏ",
    "海底大战",
    "{0} %s %n",
    "[ff0000]x[-]",
    "\"'\\/<>&|,;:",
    "🐟",
    "127.0.0.1",
    "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW",
};
constexpr std::array kEditingKeys{Key::Backspace, Key::Delete, Key::Enter, Key::Left, Key::Right, Key::Home, Key::End};

// Seeded apart from the engine, whose own chance stays as it is.
Random OwnRandom(const Driver& driver) {
    return Random(Random(driver.clock.seed).NextBits() ^ static_cast<std::uint64_t>(driver.engine.clock.frame));
}

bool IsAt(Vec2 point, std::string_view path) {
    for (const GameObject* object = PointerRouter::ObjectAt(point); object; object = object->Parent()) {
        if (MatchesPath(*object, path)) return true;
    }
    return false;
}

class Monkey {
public:
    explicit Monkey(Driver& driver) : driver_(driver), random_(OwnRandom(driver)) {}

    void Act() {
        if (driver_.Seconds() >= moodEndsAt_) {
            staysAtTable_ = Chance(0.5f);
            moodEndsAt_ = driver_.Seconds() + random_.Range(0.0f, kLongestMood);
        }
        const int roll = random_.Next(100);
        if (driver_.input.textInput && Chance(0.5f)) {
            Type();
        } else if (roll < 50) {
            Tap(ButtonOrAnywhere());
        } else if (roll < 67) {
            Tap(Anywhere());
        } else if (roll < 79) {
            const Vec2 point = ButtonOrAnywhere();
            Tap(point);
            driver_.Wait(random_.Range(0.0f, 0.15f));
            Tap(point);
        } else if (roll < 95) {
            Drag();
        } else {
            driver_.PressKey(Key::Back);
        }
        // Now and then it leaves the game alone long enough for something to happen by itself.
        driver_.Wait(random_.Range(0.0f, Chance(0.04f) ? 6.0f : 0.4f));
        Look();
    }

private:
    struct Stroke {
        int finger;
        Vec2 from;
        Vec2 to;
    };

    bool Chance(float probability) { return random_.Value() < probability; }
    auto Pick(const auto& choices) { return choices[random_.Next(static_cast<int>(choices.size()))]; }

    Vec2 Anywhere() { return kScreenRect.At({random_.Value(), random_.Value()}); }

    Vec2 ButtonOrAnywhere() {
        const std::vector<Vec2> buttons = AllTapPoints();
        return buttons.empty() ? Anywhere() : Pick(buttons);
    }

    void Look() {
        // Filling the draw list lays out every text, whatever has been typed into it.
        if (Chance(0.25f)) driver_.engine.Draw();
        driver_.visited.insert(driver_.engine.world.SceneName());
        driver_.visited.merge(OpenDialogs());
    }

    bool WouldLeave(Vec2 point) const {
        if (IsAt(point, kExitButton)) return true;
        if (!staysAtTable_ || driver_.engine.world.SceneName() == KyScenes::MainMenu) return false;
        return IsAt(point, "BackBtn") || (IsAt(point, "UIMessageDialog/Btn01") && IsVisible("UIMessageDialog/Btn02"));
    }

    // Only a release on the button can confirm, so there the finger is taken away as the system would take it.
    void Lift(int finger, Vec2 point) {
        driver_.Touch(WouldLeave(point) ? Kind::FingerCancel : Kind::FingerUp, finger, point);
    }

    void Tap(Vec2 point) {
        if (WouldLeave(point)) return;
        if (const GameObject* object = PointerRouter::ReachableAt(point)) driver_.visited.insert(object->Name());
        driver_.Touch(Kind::FingerDown, kFirstFinger, point);
        driver_.Wait(random_.Range(0.0f, 0.1f));
        Lift(kFirstFinger, point);
        driver_.Step();
    }

    void Drag() {
        std::vector<Stroke> strokes;
        for (int finger = kFirstFinger + random_.Next(kMostFingers); finger >= kFirstFinger; --finger) {
            const Vec2 from = Chance(0.5f) ? ButtonOrAnywhere() : Anywhere();
            if (WouldLeave(from)) continue;
            // Some fingers only hold, so that several buttons are clicked in one frame.
            strokes.push_back({finger, from, Chance(0.3f) ? from : Chance(0.5f) ? ButtonOrAnywhere() : Anywhere()});
            driver_.Touch(Kind::FingerDown, finger, from);
        }
        const double start = driver_.Seconds();
        const double duration = random_.Range(0.05f, 1.5f);
        for (float progress = 0; progress < 1;) {
            driver_.Step();
            progress = Clamp01(static_cast<float>((driver_.Seconds() - start) / duration));
            for (const Stroke& stroke : strokes) {
                driver_.Touch(Kind::FingerMove, stroke.finger, glm::mix(stroke.from, stroke.to, progress));
            }
        }
        driver_.Step();
        for (const Stroke& stroke : strokes) Lift(stroke.finger, stroke.to);
        driver_.Step();
    }

    void Type() {
        if (Chance(0.6f)) {
            driver_.Type(Pick(kTexts));
        } else {
            driver_.PressKey(Pick(kEditingKeys));
        }
    }

    Driver& driver_;
    Random random_;
    // Without this mood it would walk out within seconds, and never meet a quest, a new season or a match's result.
    bool staysAtTable_ = false;
    double moodEndsAt_ = 0;
};

bool IsHome(const Driver& driver) {
    return driver.engine.world.SceneName() == KyScenes::MainMenu && FindTapPoint("SingleModeBtn");
}

}  // namespace

void RunMonkey(Driver& driver, double seconds) {
    Monkey monkey(driver);
    for (const double end = driver.Seconds() + seconds; driver.Seconds() < end;) {
        monkey.Act();
        if (driver.engine.HasQuit()) throw Failure("the game quit without being told to");
    }
}

void GoHome(Driver& driver) {
    Random random = OwnRandom(driver);
    const double deadline = driver.Seconds() + kHomePatience;
    while (driver.WaitUntil([&] { return !IsHome(driver); }, kHomeRest)) {
        if (driver.Seconds() > deadline) {
            throw Failure(fmt::format("no way out of {}, which shows: {}", World::Get().SceneName(), VisibleTexts()));
        }
        std::vector<Vec2> ways;
        for (const char* path : kWaysOut) {
            if (const std::optional<Vec2> point = FindTapPoint(path)) ways.push_back(*point);
        }
        // By chance, since no fixed choice does: "OK" leaves a table, but asks again where a gift needs the network.
        if (!ways.empty()) driver.Tap(ways[random.Next(static_cast<int>(ways.size()))]);
        driver.Wait(kPauseBetweenSteps);
    }
}

}  // namespace sb::play
