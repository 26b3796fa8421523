#include "play/monkey.h"

#include <array>
#include <cmath>

#include "play/driver.h"
#include "play/screen.h"

namespace sb::play {
namespace {

using Kind = InputEvent::Kind;

constexpr int kFirstFinger = 2000;
constexpr int kMostFingers = 4;
constexpr std::string_view kExitButton = "NativeDialog/BtnPositive";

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

class Monkey {
public:
    // Seeded apart from the engine, whose own chance stays as it is.
    explicit Monkey(Driver& driver)
        : driver_(driver),
          random_(Random(driver.clock.seed).NextBits() ^ static_cast<std::uint64_t>(driver.engine.clock.frame)) {}

    void Act() {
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

    static bool WouldLeave(Vec2 point) {
        for (const GameObject* object = PointerRouter::ObjectAt(point); object; object = object->Parent()) {
            if (MatchesPath(*object, kExitButton)) return true;
        }
        return false;
    }

    // Only a release on the button can confirm, so there the finger is taken away as the system would take it.
    void Lift(int finger, Vec2 point) {
        driver_.Touch(WouldLeave(point) ? Kind::FingerCancel : Kind::FingerUp, finger, point);
    }

    void Tap(Vec2 point) {
        if (WouldLeave(point)) return;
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
};

}  // namespace

void RunMonkey(Driver& driver, double seconds) {
    Monkey monkey(driver);
    for (const double end = driver.Seconds() + seconds; driver.Seconds() < end;) {
        monkey.Act();
        if (driver.engine.HasQuit()) throw Failure("the game quit without being told to");
    }
}

}  // namespace sb::play
