/*
 * Runs the immediate-mode GUI inside a whole test engine. A test hands Paint a closure, which a
 * component then calls on each OnGUI, while the test sends touches and keys and steps the frames.
 * What a closure gathers therefore builds up over many passes unless it is reset.
 */
#include "framework/toolkit/layout.h"
#include "support/engine_test.h"

namespace sb {
namespace {

using namespace DUvavaveza;
using Kind = InputEvent::Kind;

struct Painter : Component {
    void OnGUI() override { paint(Gui::Get()); }
    std::function<void(Gui&)> paint;
};

class GuiTest : public test::EngineTest {
protected:
    GuiTest() { engine->developerGui = std::make_unique<Gui>("fonts/Lato-Bold.ttf"); }

    // Returns once the layout has settled.
    void Paint(std::function<void(Gui&)> paint) {
        // The painter stays after Paint returns, so whatever the closure captures by reference
        // must live as long as the test keeps stepping. A second Paint adds another painter beside
        // the first.
        GameObject::Create("Painter").Add<Painter>().paint = std::move(paint);
        Step(4);
    }

    // The tests rely on this conversion being its own inverse: here it turns a point of the GUI
    // into the place to touch.
    static Vec2 OnScreen(Vec2 point) { return Gui::ScreenToGuiPoint(point); }
};

TEST_F(GuiTest, GroupsShareOutTheRoomThatIsLeft) {
    std::vector<std::string> rects;
    Paint([&](Gui& gui) {
        // Keeps the rectangles of the last pass alone.
        rects.clear();
        const auto button = [&](const LayoutOptions& options) {
            gui.Button("x", options);
            rects.push_back(gui.LastRect().ToString());
        };
        const Layout::Area area({100, 50, 400, 300});
        {
            const Layout::Horizontal row;
            const Layout::AlignToCenter centred;
            button({.width = 100, .height = 20});
        }
        Layout::Horizontal row({.expandHeight = true});
        {
            const Layout::Vertical column({.width = 60});
            button({.height = 10, .expandWidth = true});
            button({.height = 10, .expandWidth = true});
        }
        button({.expandWidth = true, .expandHeight = true});
        row.Dispose();
        // A second Dispose must do nothing. If it closed another group, it would be the area's,
        // and the last button would lose its place.
        row.Dispose();
        button({.width = 30, .height = 20});
    });
    // Groups lie 4 apart. The centred button starts at 100 + (400 - 100) / 2 = 250. The next row
    // starts at 50 + 20 + 4 = 74, and its wide button gets 400 - 60 - 4 = 336. Its height is what
    // the two 20 high rows and two gaps leave of 300, which is 252.
    EXPECT_EQ(rects, (std::vector<std::string>{"LTWH( 250, 50, 100, 20 )", "LTWH( 100, 74, 60, 10 )",
                                               "LTWH( 100, 88, 60, 10 )", "LTWH( 164, 74, 336, 252 )",
                                               "LTWH( 100, 330, 30, 20 )"}));
}

TEST_F(GuiTest, ScopesPutThingsBackAlsoWhenAHookThrows) {
    bool throws = true;
    Paint([&](Gui& gui) {
        gui.Window(1, {0, 0, 100, 100}, gui.skin.box, [&] {
            const Layout::SetColor red(kRed);
            const Layout::GUIEnabled off(false);
            const Layout::Horizontal row;
            // Ending the inner colour must bring back red, the colour around it, and not the
            // default.
            Layout::SetColor(kBlack).Dispose();
            EXPECT_EQ(gui.color, kRed);
            if (std::exchange(throws, false)) throw std::runtime_error("in a window");
        });
    });
    // Arms the first painter again. It throws once in each Paint, which makes the two expected
    // exceptions.
    throws = true;
    expectedExceptions = 2;
    Paint([](Gui& gui) {
        gui.Button("x");
        EXPECT_EQ(gui.color, kWhite);
        EXPECT_TRUE(gui.enabled);
        // A row left open by the throw would show here as a shifted button.
        EXPECT_EQ(gui.LastRect().left, 0);
    });
}

TEST_F(GuiTest, AFingerGoesToTheGuiOrToTheGameButNeverBoth) {
    int clicks = 0;
    bool enabled = true;
    Paint([&](Gui& gui) {
        const Layout::GUIEnabled state(enabled);
        clicks += gui.Button({10, 10, 100, 30}, "x");
    });
    const Vec2 onButton = OnScreen({50, 20});

    Touch(Kind::FingerDown, onButton);
    EXPECT_TRUE(engine->input.Fingers().empty());
    Touch(Kind::FingerUp, onButton);
    Tap(onButton);
    Step();
    EXPECT_EQ(clicks, 2) << "a tap within one frame counts too";

    // This finger starts beside the button, so it belongs to the game, and lifting it over the
    // button is no click.
    Touch(Kind::FingerDown, {600, 300});
    EXPECT_EQ(engine->input.Fingers().size(), 1u);
    Touch(Kind::FingerUp, onButton);
    EXPECT_TRUE(engine->input.Fingers().empty()) << "the game sees its own finger lift, wherever that is";

    Touch(Kind::FingerDown, onButton);
    Touch(Kind::FingerCancel, onButton);
    enabled = false;
    Tap(onButton);
    Step(2);
    EXPECT_EQ(clicks, 2);
}

TEST_F(GuiTest, AFieldWithTheFocusTakesTheKeys) {
    std::string text;
    Paint([&](Gui& gui) { gui.TextField("field", text, {.width = 200}); });
    Tap(OnScreen({100, 10}));
    Step(2);
    EXPECT_TRUE(devices.input.textInput);

    devices.input.Push({.kind = Kind::Text, .text = "cáxx"});
    // Two backspaces, one pushed here and one pressed below, take off both x and leave "cá".
    devices.input.Push({.kind = Kind::KeyDown, .key = Key::Backspace});
    PressKey(Key::Backspace);
    EXPECT_FALSE(engine->input.WasAnyKeyPressed() || engine->input.WasReleased(Key::Backspace));
    Type("`");
    Type("!");
    Step(3);
    EXPECT_EQ(text, "cá!");

    // The first Back ends the editing and is kept from the game; the second one reaches it.
    PressKey(Key::Back);
    EXPECT_FALSE(engine->input.WasPressed(Key::Back));
    Step(2);
    EXPECT_FALSE(devices.input.textInput);
    PressKey(Key::Back);
    EXPECT_TRUE(engine->input.WasPressed(Key::Back));
}

TEST_F(GuiTest, AScrollViewFollowsTheWheelAndItsBarWithinItsContent) {
    Vec2 position{0, 50000};
    Paint([&](Gui& gui) {
        const auto view = Layout::Scroll::ScrollView(position, LayoutOptions{.width = 200, .height = 100});
        gui.Space(500);
    });
    // Content of 500 in a view of 100 can scroll by 400 at most, so 50000 is cut to that. One
    // notch of the wheel then takes off 48.
    EXPECT_EQ(position, Vec2(0, 400));
    Touch(Kind::Hover, OnScreen({50, 50}));
    Touch(Kind::Scroll, {0, 1});
    EXPECT_EQ(position.y, 352);

    Touch(Kind::FingerDown, OnScreen({194, 80}));
    // Dragging the bar above the view stops at 0 and does not go negative.
    Touch(Kind::FingerMove, OnScreen({194, -50}));
    EXPECT_EQ(position.y, 0);
}

}  // namespace
}  // namespace sb
