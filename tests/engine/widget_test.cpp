/*
 * Drives the UI widgets with simulated touches and keys, and inspects what they report and draw.
 * The Widgets fixture sets up a camera that maps local positions straight to screen positions, so
 * a test can touch and measure at the coordinates it placed things. Input tests read the shared
 * list that Listener components write to, in order of arrival. Drawing tests ask the engine for a
 * fresh draw list and look at its vertices and batches.
 */
#include <gmock/gmock.h>

#include "engine/physics/collider.h"
#include "engine/render/font.h"
#include "engine/ui/input_field.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text_list.h"
#include "support/engine_test.h"

namespace sb {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Kind = InputEvent::Kind;

// Writes down the events its object receives as "name: event". Several listeners share one list,
// which is how a test sees the order of events across objects. The list is held by reference and
// must outlive the component.
class Listener final : public Component {
public:
    explicit Listener(std::vector<std::string>& heard) : heard_(heard) {}

    void OnClick(GameObject& clicked) override { Note("click " + clicked.Name()); }
    void OnPress(const Pointer& /*pointer*/, bool pressed) override { Note(pressed ? "press" : "release"); }
    void OnDrag(const Pointer& /*pointer*/) override { Note("drag"); }
    void OnDrop(GameObject& dragged) override { Note("drop " + dragged.Name()); }

private:
    void Note(const std::string& what) { heard_.push_back(Name() + ": " + what); }

    std::vector<std::string>& heard_;
};

// A UI in which local positions are screen positions.
class Widgets : public test::EngineTest {
protected:
    Widgets() {
        // Centred on the screen with half its height as orthographic size, the camera shows one
        // unit per pixel. It stands at z -10, so a smaller z is nearer to it.
        auto& camera = GameObject::Create("camera").SetLocalPosition({kScreenRect.Centre(), -10}).Add<Camera>();
        camera.orthographicSize = kScreenSize.y / 2;
        camera.receivesPointers = true;
    }

    // The flat collider has the size of the sprite, so what is seen is also what can be touched.
    // Turning the object turns both.
    GameObject& AddTarget(const std::string& name, Vec2 at, Vec2 size = Vec2(100)) {
        GameObject& object = root.AddChild(name).SetLocalPosition({at, 0});
        object.Add<Sprite>("white", size);
        object.Add<BoxCollider>(Vec3(size, 0));
        object.Add<Listener>(heard);
        return object;
    }

    Label& AddLabel(Vec2 at, Vec2 size) {
        auto& label = root.AddChild("label").SetLocalPosition({at, 0}).Add<Label>(&font, 20);
        label.size = size;
        return label;
    }

    // The box is grown from the first vertex, so something must be drawn: front() on an empty span
    // is undefined.
    Rect DrawnBounds() {
        const std::span<const Vertex> vertices = engine->Draw().Vertices();
        Rect bounds{vertices.front().position, vertices.front().position};
        for (const Vertex& vertex : vertices) bounds = bounds.Including(vertex.position);
        return bounds;
    }

    std::vector<std::string> heard;
    GameObject& root = GameObject::Create("root");
    Font& font = engine->resources.RegisterFont("latin", {"fonts/Lato-Black.ttf"});
};

TEST_F(Widgets, TwoFingersClickAndDragAtOnceOnTurnedWidgets) {
    root.Add<Listener>(heard);
    // Turned by 90 degrees, the button covers x 190 to 210 and y 100 to 300. The touch at {290,
    // 200} would hit it only unturned and is not heard; the one at {200, 290} is.
    AddTarget("button", {200, 200}, {200, 20}).SetLocalEulerAngles({0, 0, 90});
    AddTarget("pack", {500, 200});
    AddTarget("zone", {800, 200});

    Touch(Kind::FingerDown, {290, 200}, 0);
    Touch(Kind::FingerDown, {200, 290}, 1);
    Touch(Kind::FingerDown, {500, 200}, 2);
    // A second finger on an object that is already held brings no second press.
    Touch(Kind::FingerDown, {500, 210}, 3);
    Touch(Kind::FingerMove, {800, 200}, 2);
    Touch(Kind::FingerUp, {200, 290}, 1);
    Touch(Kind::FingerUp, {800, 200}, 2);
    // The click also reaches the parent, which is told that the button was clicked, while presses
    // stay with the object. The finger that ended over another object gives a release and a drop
    // but no click.
    EXPECT_THAT(heard, ElementsAre("button: press", "pack: press", "pack: drag", "button: release",
                                   "button: click button", "root: click button", "pack: release", "zone: drop pack"));
}

TEST_F(Widgets, TheFrontmostIsFoundByDepthThenNearnessThenOrder) {
    GameObject& first = AddTarget("first", {200, 200});
    GameObject& second = AddTarget("second", {200, 200});
    // Depth and distance are equal here, so the object added later wins. Then z -1 brings the
    // first nearer, and at last a greater depth outweighs nearness.
    EXPECT_EQ(PointerRouter::ObjectAt({200, 200}), &second);
    first.SetLocalPosition({200, 200, -1});
    EXPECT_EQ(PointerRouter::ObjectAt({200, 200}), &first);
    second.Get<Widget>()->depth = 1;
    EXPECT_EQ(PointerRouter::ObjectAt({200, 200}), &second);
}

TEST_F(Widgets, NoClickComesFromALostFingerAClippedPartOrADeafPanel) {
    GameObject& button = AddTarget("button", {200, 200});
    Touch(Kind::FingerDown, {200, 200});
    Touch(Kind::FingerCancel, {200, 200});
    Touch(Kind::FingerDown, {200, 200});
    // Deactivating a held object must still lead to its release, or it would stay pressed; the
    // finger lifted afterwards adds no click.
    button.SetActive(false);
    Touch(Kind::FingerUp, {200, 200});
    // exchange empties the list, so the check at the end sees just the two taps on the panel.
    EXPECT_THAT(std::exchange(heard, {}),
                ElementsAre("button: press", "button: release", "button: press", "button: release"));

    button.SetActive(true);
    auto& panel = root.Add<Panel>();
    // The button spans x 150 to 250 but is cut off at 190. The tap at 200 falls on the clipped
    // part; the tap at 180 falls on the visible part and fails because the panel is not
    // interactable.
    panel.clip = Rect{{0, 0}, {190, 720}};
    Tap({200, 200});
    panel.interactable = false;
    Tap({180, 200});
    EXPECT_THAT(heard, IsEmpty());
}

TEST_F(Widgets, TextWrapsAtBlanksAndShrinksUntilItFits) {
    Label& label = AddLabel({640, 360}, {200, 0});
    label.wraps = true;
    label.SetText("Chơi game thường xuyên nhận nhiều xu\nmiễn phí");
    // One break comes from the newline and one from wrapping the long first part. A height of 0
    // sets no limit, so the font keeps its size.
    EXPECT_EQ(label.Layout().lines.size(), 3);
    EXPECT_EQ(label.FittedFontSize(), 20);

    label.size.y = 50;
    EXPECT_LT(label.FittedFontSize(), 20);
    // The room is the label's box with 2 pixels to spare on each side. A rectangle equal to its
    // intersection with the room lies wholly inside it.
    const Rect room = Rect::Around({640, 360}, {204, 54});
    EXPECT_EQ(DrawnBounds().Intersection(room), DrawnBounds());

    const float latinWidth = label.Layout().Width();
    // The text is not set again, so the layout must notice by itself that the font now draws from
    // another face.
    font.SetReplacement(&engine->resources.RegisterFont("other", {"fonts/Lato-Bold.ttf"}));
    EXPECT_NE(label.Layout().Width(), latinWidth);
}

TEST_F(Widgets, AFieldTakesTypingOnlyWhileItHasTheFocus) {
    Label& label = AddLabel({200, 200}, {300, 40});
    auto& field = AddTarget("field", {200, 200}).Add<InputField>(label, label.Object().AddChild("caret").Add<Widget>());
    field.maxLength = 4;
    Type("x");
    Tap({200, 200});
    // The limit counts characters, not bytes: "Việt" fits in 4 although its ệ takes three bytes.
    // Left and Backspace then remove the ệ, the newline is dropped, and "!" goes in at the caret,
    // which gives "Vi!t".
    Type("Việt Nam");
    EXPECT_TRUE(devices.input.textInput);
    PressKey(Key::Left);
    PressKey(Key::Backspace);
    field.masked = true;
    Type("\n!");
    EXPECT_EQ(field.Text(), "Vi!t");
    // Masking changes what the label shows, not the text that the field returns.
    EXPECT_EQ(label.Text(), "••••");

    // A tap elsewhere takes the focus away, so the Backspace after it changes nothing.
    Tap({900, 200});
    PressKey(Key::Backspace);
    EXPECT_EQ(field.Text(), "Vi!t");
    EXPECT_FALSE(devices.input.textInput);
}

TEST_F(Widgets, AListShowsItsLastLinesAndScrollsBack) {
    Label& label = AddLabel({200, 200}, {300, 55});
    auto& list = AddTarget("list", {200, 200}).Add<TextList>(label);
    for (const char* line : {"one", "two", "three"}) list.Add(line);
    EXPECT_EQ(label.Text(), "two\nthree");
    Touch(Kind::FingerDown, {200, 240});
    // Dragging down by 140 pulls older lines into view. That is further than the three lines
    // reach, so the list must stop at the oldest.
    Touch(Kind::FingerMove, {200, 100});
    EXPECT_EQ(label.Text(), "one\ntwo");
}

TEST_F(Widgets, AFilledSpriteDrawsOnlyItsShare) {
    Sprite& sprite = *AddTarget("bar", {200, 200}).Get<Sprite>();
    sprite.fillAmount = 0.25f;
    // A quarter of the width of 100, counted from the left edge at 150, ends at 175.
    EXPECT_EQ(DrawnBounds(), (Rect{{150, 150}, {175, 250}}));
    sprite.fill = Sprite::Fill::Radial;
    // A radial quarter starts at the top and runs clockwise, so it fills the upper right from the
    // centre {200, 200} to {250, 250}. Two distances can add up to 0 only if both are 0.
    EXPECT_NEAR(glm::distance(DrawnBounds().min, Vec2(200)) + glm::distance(DrawnBounds().max, Vec2(250)), 0, 1e-3);
}

// A hollow dial leaves out its clear middle, whole or filled in part, and still covers all the rest of its share.
TEST_F(Widgets, AHollowSpriteLeavesItsClearMiddleUndrawn) {
    Sprite& dial = root.AddChild("dial").SetLocalPosition({200, 200, 0}).Add<Sprite>("power_arc_track");
    const float hole = dial.Sheet()->clearMiddle;
    ASSERT_GT(hole, 0);
    const float half = dial.size.x / 2;
    // Tells whether a drawn triangle contains the point at this angle, clockwise from straight up,
    // and this distance from the dial's centre. The point is inside when it lies on the same side
    // of all three edges, whichever way the triangle winds; a point on an edge counts as inside.
    const auto covers = [&](float degrees, float radius) {
        const Vec2 point = Vec2(200) + radius * Vec2(std::sin(degrees * kDegToRad), std::cos(degrees * kDegToRad));
        const DrawList& list = engine->Draw();
        const std::span<const Vertex> vertices = list.Vertices();
        for (const DrawList::Batch& batch : list.Batches()) {
            for (std::size_t i = 0; i + 2 < batch.indices.size(); i += 3) {
                const Vec2 a = vertices[batch.indices[i]].position, b = vertices[batch.indices[i + 1]].position,
                           c = vertices[batch.indices[i + 2]].position;
                const auto side = [&](Vec2 from, Vec2 to) {
                    return (to.x - from.x) * (point.y - from.y) - (to.y - from.y) * (point.x - from.x);
                };
                const float ab = side(a, b), bc = side(b, c), ca = side(c, a);
                if ((ab >= 0 && bc >= 0 && ca >= 0) || (ab <= 0 && bc <= 0 && ca <= 0)) return true;
            }
        }
        return false;
    };
    for (float degrees = 3; degrees < 360; degrees += 7) {
        // Straight edges can only approximate a circle, so the check stays 3 percent inside the
        // hole, and half a unit off the borders in the checks below.
        EXPECT_FALSE(covers(degrees, 0.97f * hole)) << degrees;
        EXPECT_TRUE(covers(degrees, hole + 0.5f)) << degrees;
        EXPECT_TRUE(covers(degrees, half - 0.5f)) << degrees;
    }
    // The corner of the square is 1.414 halves from the centre, so the area outside the circle
    // must be drawn too.
    EXPECT_TRUE(covers(45, half * 1.41f));
    dial.fill = Sprite::Fill::Radial;
    dial.fillStart = -30;
    // A quarter turn from -30 ends at 60 degrees: -25 and 55 are inside, -35 and 65 outside.
    dial.fillAmount = 0.25f;
    EXPECT_FALSE(covers(0, hole / 2));
    EXPECT_TRUE(covers(-25, hole + 0.5f));
    EXPECT_TRUE(covers(55, half - 0.5f));
    EXPECT_FALSE(covers(65, half - 0.5f));
    EXPECT_FALSE(covers(-35, half - 0.5f));
}

TEST_F(Widgets, ShapesShareADrawCallUnlessThatWouldChangeThePicture) {
    for (const float x : {200.0f, 400.0f, 600.0f}) {
        AddTarget("button", {x, 200});
        AddLabel({x, 200}, {}).SetText("OK");
    }
    // Three sprites share one batch and three labels the other, although they were added in turn,
    // because no button overlaps another's text.
    EXPECT_EQ(engine->Draw().Batches().size(), 2);
    AddTarget("cover", {200, 200});
    // The cover must hide the first "OK". Joined to the sprites drawn earlier it would end up
    // beneath that text, so it costs a batch of its own.
    EXPECT_EQ(engine->Draw().Batches().size(), 3);
}

// A large opaque middle hides what lies under it without blending, unless the panel is faded or lights what is under
// it. A small one is not worth a draw call of its own.
TEST_F(Widgets, APanelBlendsOnlyItsRimWhileItIsOpaque) {
    Sprite& panel = *AddTarget("panel", {200, 200}, {300, 200}).Get<Sprite>();
    const auto blending = [&] {
        std::vector<bool> blends;
        for (const DrawList::Batch& batch : engine->Draw().Batches()) blends.push_back(batch.state.blends);
        return blends;
    };
    EXPECT_THAT(blending(), ElementsAre(true, false));
    const Rect middle = engine->Draw().Batches()[1].shapes.front();
    // The panel spans x 50 to 350 and y 100 to 300; the opaque part must lie strictly inside,
    // since the rim still blends.
    EXPECT_TRUE(middle.min.x > 50 && middle.max.x < 350 && middle.min.y > 100 && middle.max.y < 300);
    panel.color.a = 0.5f;
    EXPECT_THAT(blending(), ElementsAre(true));
    panel.color.a = 1;
    panel.additive = true;
    EXPECT_THAT(blending(), ElementsAre(true));
    panel.additive = false;
    panel.size = {300, 100};
    EXPECT_THAT(blending(), ElementsAre(true));
    // Overhanging the screen by more than its rim, as the fade between scenes does, it leaves the rim out.
    panel.Object().SetLocalPosition({kScreenRect.Centre(), 0});
    // This leaves 8 pixels beyond the screen on every side.
    panel.size = kScreenSize + 16.0f;
    EXPECT_THAT(blending(), ElementsAre(false));
}

}  // namespace
}  // namespace sb
