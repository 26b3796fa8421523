/*
 * Drives the GUI dialogs through a running engine, mostly by simulated taps, and checks what is
 * shown, what takes touches and which callbacks run. The fixture registers a small dialog template
 * and a scene before loading that scene, so each test starts with a fresh GUI. Tests of message
 * boxes go through Ask, which records answers and drops in one list, so that their order can be
 * compared as well.
 */
#include <gmock/gmock.h>

#include "data/localization.h"
#include "scenes/catalog.h"
#include "scenes/common/gui.h"
#include "scenes/common/theme.h"
#include "support/engine_test.h"
#include "ui/dialogs/dialog_handler.h"
#include "ui/dialogs/message_dialog.h"

namespace sb {
namespace {

using testing::ElementsAre;
using enum GUIDialogBase::GUIPanelStatus;

// Counts the accepted clicks on its button and hides the dialog it sits in, which it finds among
// its parents.
class PrizeDialog final : public UIBaseDialogHandler {
public:
    void OnClick(GameObject& clicked) override {
        if (clicked.Name() != "BtnOK") return;
        ++paid;
        GuiManager::HidePanel(Object().GetInParents<GUIDialogBase>());
    }

    int paid = 0;
};

class Dialogs : public test::EngineTest {
protected:
    Dialogs() {
        RegisterContent(*engine);
        engine->resources.RegisterTemplate("Prefabs/GUI/Prize", [](GameObject& root) {
            root.Add<PrizeDialog>();
            GameObject& content = theme::DialogFrame(root, {400, 300}, "Prize");
            theme::TextButton(content, "BtnOK", "OK", {0, 0});
            // Switched off in the template, so that a test can tell whether showing the dialog
            // wrongly switches on its children.
            theme::Group(content, "Extra").SetActive(false);
        });
        engine->world.RegisterScene("Test", [] {
            GameObject::Create("Localization").Add<KyLocalization>();
            AddGui();
        });
        LoadScene();
    }

    void LoadScene() {
        engine->world.LoadScene("Test");
        Step();
    }

    static GuiManager& Gui() { return GuiManager::Instance(); }
    // Only for names that exist below the GUI object, since the result is dereferenced at once.
    static GameObject& Find(std::string_view name) { return *Gui().Object().FindDescendant(name); }
    static std::string Message() { return Find("messageText").Get<Label>()->Text(); }

    // Taps the screen where the object appears instead of calling its handler, so anything that
    // covers or disables it takes effect.
    void Click(std::string_view name) { Tap(Gui().uiCamera->WorldToScreenPoint(Find(name).Position())); }
    // Waits for the dialog to settle before the tap. Use Click alone to tap in the middle of a
    // transition.
    void Answer(std::string_view button) {
        Wait(0.5);
        Click(button);
    }
    // The answer and the drop are both written down.
    void Ask(const std::string& message, MessageBoxButtons buttons = MessageBoxButtons::OK) {
        // The message is captured by copy because the callback runs after Ask has returned.
        const auto answer = [this, message](DialogResult result) {
            events.push_back("answered " + message);
            // False keeps the box open, so a cancelled message stays up and can be answered again.
            return result != DialogResult::Cancel;
        };
        GUIMessageDialog::Show(
            {.callback = {Gui(), answer}, .message = message, .buttons = buttons, .onDropped = [this, message] {
                 events.push_back("dropped " + message);
             }});
    }

    std::vector<std::string> events;
};

TEST_F(Dialogs, ContentIsLoadedOnceKeepsItsFlagsAndIsDestroyedAfterTheTimeout) {
    GUIDialogBase& dialog = AddDialog(Gui(), "Prize", {.layer = 3});
    // The second round also shows that showing a dialog restarts its timeout: by its end, over 200
    // seconds have passed since the first hiding.
    for (int round = 0; round < 2; ++round) {
        GuiManager::ShowPanel(&dialog);
        EXPECT_EQ(dialog.status, Showing);
        Wait(1);
        EXPECT_EQ(dialog.status, Showed);
        EXPECT_EQ(Find("BtnOK").Get<Widget>()->depth, 53);
        EXPECT_EQ(dialog.guiControlLocation->LocalPosition().z, -50);
        GuiManager::HidePanel(&dialog);
        Wait(100);
        EXPECT_EQ(dialog.status, Hidden);
    }
    // Together with the last wait, this makes 121 seconds hidden. The timeout must lie between
    // 100, which the content survived, and 121.
    Wait(21);
    EXPECT_EQ(dialog.status, Invalid);
    EXPECT_FALSE(dialog.guiControlDlg);
    GuiManager::ShowPanel(&dialog);
    EXPECT_TRUE(Find("BtnOK").IsActiveInHierarchy());
    EXPECT_FALSE(Find("Extra").IsActiveSelf());
}

TEST_F(Dialogs, AHidingDialogTakesNoClicksAndCanBeShownAgain) {
    GUIDialogBase& dialog = AddDialog(Gui(), "Prize");
    GuiManager::ShowPanel(&dialog);
    Answer("BtnOK");
    // This tap follows at once, while the dialog is still hiding, and must not raise the count to
    // 2.
    Click("BtnOK");
    EXPECT_EQ(dialog.status, Hiding);
    EXPECT_EQ(Find("Prize").Get<PrizeDialog>()->paid, 1);
    GuiManager::ShowPanel(&dialog);
    // Longer than the timeout of hidden content, so a hiding that was still pending would show up
    // here.
    Wait(200);
    EXPECT_EQ(dialog.status, Showed);
    EXPECT_EQ(dialog.guiControlLocation->LocalScale(), Vec3(1));
}

TEST_F(Dialogs, TheBackdropStandsBehindTheFrontDialogAndTakesTheTouches) {
    // The front dialog is shown first, so only its higher layer can put it in front.
    GUIDialogBase& front = AddDialog(Gui(), "Prize", {.layer = 20});
    GUIDialogBase& back = AddDialog(Gui(), "Prize", {.layer = 2});
    back.isSetupLocation = true;
    // Moves the back dialog's button to x = 1040, clear of the front dialog, which is 400 wide.
    // Only the backdrop can then keep touches from it.
    back.vectorSetupLocation = {400, 0};
    GuiManager::ShowPanel(&front);
    GuiManager::ShowPanel(&back);
    Wait(1);
    EXPECT_NEAR(Gui().blackBorder->LocalPosition().z, -168, 0.01);
    EXPECT_EQ(PointerRouter::ObjectAt({1040, 360}), Gui().blackBorder);
    GuiManager::HidePanel(&front);
    // There is no wait after hiding, so the backdrop must move behind the remaining dialog at
    // once.
    EXPECT_EQ(PointerRouter::ObjectAt({1040, 360})->Name(), "BtnOK");
    GuiManager::HidePanel(&back);
    EXPECT_FALSE(Gui().blackBorder->IsActiveSelf());
}

TEST_F(Dialogs, AnAnsweredMessageFadesWhereItStandsAndComesBackWhole) {
    Ask("1");
    Answer("Btn01");
    // Short enough to land in the middle of the fade, where alpha is neither full nor gone.
    Wait(0.15);
    const Panel& content = *Find("UIContent").Get<Panel>();
    EXPECT_GT(content.alpha, 0.1f);
    EXPECT_LT(content.alpha, 0.9f);
    EXPECT_EQ(PointerRouter::ObjectAt({310, 360}), &Find("UIContent")) << "its edge still covers what is behind";
    EXPECT_EQ(PointerRouter::ReachableAt({310, 360}), nullptr);
    // Asked during the fade, this reuses the same panel, so its alpha must climb back to full.
    Ask("2");
    Wait(0.5);
    EXPECT_GT(content.alpha, 0.98f);
    EXPECT_EQ(Message(), "2");
    Answer("Btn01");
}

TEST_F(Dialogs, AMissingTemplateFailsTheShow) {
    expectsMissingAssets = true;
    GUIDialogBase& dialog = AddDialog(Gui(), "Nothing");
    EXPECT_FALSE(dialog.TryShow());
    EXPECT_EQ(dialog.status, Invalid);
    EXPECT_EQ(Logged("Error:"), 1);
}

TEST_F(Dialogs, TheNewestOfThreeMessagesShowsAndEachEndsExactlyOnce) {
    for (const char* message : {"1", "2", "3"}) Ask(message);
    // A fourth request pushes out the oldest, so "1" is dropped without ever being answered.
    Ask("4", MessageBoxButtons::OKCancel);
    Answer("Btn02");
    EXPECT_EQ(Message(), "4");
    Answer("Btn01");
    EXPECT_EQ(Message(), "3");
    EXPECT_FALSE(Find("Btn02").IsActiveSelf());
    Answer("Btn01");
    // Message "2" is still open here, and ending the scene must drop it.
    Restart();
    // "4" is answered twice because its first answer was Cancel, which leaves it open.
    EXPECT_THAT(events, ElementsAre("dropped 1", "answered 4", "answered 4", "answered 3", "dropped 2"));
}

TEST_F(Dialogs, EachSetOfButtonsHasItsOwnLabelsAnswersAndRow) {
    using enum DialogResult;
    struct Case {
        MessageBoxButtons buttons;
        std::vector<std::string> labels;
        std::vector<DialogResult> results;
    };
    const Case cases[] = {
        {MessageBoxButtons::OK, {"OK"}, {Ok}},
        {MessageBoxButtons::OKCancel, {"OK", "Cancel"}, {Ok, Cancel}},
        {MessageBoxButtons::AbortRetryIgnore, {"About", "Retry", "Ignore"}, {Abort, Retry, Ignore}},
        {MessageBoxButtons::YesNoCancel, {"YES", "NO", "CANCEL"}, {Yes, No, Cancel}},
        {MessageBoxButtons::YesNo, {"OK", "Cancel"}, {Yes, No}},
        {MessageBoxButtons::RetryCancel, {"RETRY", "CANCEL"}, {Retry, Cancel}},
        {static_cast<MessageBoxButtons>(9), {"CLOSE"}, {None}},
    };
    const GUIMessageDialog& box = *Gui().guiMessageDialogHandler;
    for (const Case& row : cases) {
        std::vector<DialogResult> answers;
        // Captured by reference: while it is false every button can be tried in one showing, and
        // setting it to true lets the next click close the box.
        bool closes = false;
        GUIMessageDialog::Show({Gui(), [&](DialogResult result) { return answers.push_back(result), closes; }}, "?", "",
                               row.buttons);
        Wait(0.5);
        // The number of buttons selects where the row starts: two labels give index 1,
        // location2Btn. Each further button stands one distance along.
        const float firstX = std::array{box.location1Btn, box.location2Btn, box.location3Btn}[row.labels.size() - 1].x;
        std::vector<std::string> labels;
        for (std::size_t i = 0; i < 3; ++i) {
            GameObject& button = Find(fmt::format("Btn0{}", i + 1));
            if (!button.IsActiveSelf()) continue;
            labels.push_back(button.FindDescendant("staticText")->Get<Label>()->Text());
            EXPECT_FLOAT_EQ(button.LocalPosition().x, firstX + box.distance * static_cast<float>(i));
            Click(button.Name());
        }
        EXPECT_EQ(labels, row.labels);
        EXPECT_EQ(answers, row.results) << "a false answer keeps the same buttons up";
        closes = true;
        Click("Btn01");
        EXPECT_FALSE(box.IsOpen());
        // Lets the box finish closing before the next row opens it again.
        Wait(0.5);
    }
}

TEST_F(Dialogs, AMessageQueuedByAnAnswerIsTheOneThatStays) {
    // The callback asks anew and then returns true. That must close "first" and not the message
    // just queued.
    GUIMessageDialog::Show({Gui(), [&](DialogResult) { return Ask("second"), true; }}, "first");
    Answer("Btn01");
    EXPECT_EQ(Message(), "second");
    Answer("Btn01");
    EXPECT_FALSE(Gui().guiMessageDialogHandler->IsOpen());
}

TEST_F(Dialogs, ARequestFromAnEarlierSceneClosesWithoutItsCallback) {
    Ask("old");
    // Loading the scene again drops the open request, so only its drop is recorded and no answer.
    LoadScene();
    EXPECT_FALSE(Gui().guiMessageDialogHandler->IsOpen());
    Ask("new");
    Answer("Btn01");
    EXPECT_THAT(events, ElementsAre("dropped old", "answered new"));
    EXPECT_FALSE(Gui().guiMessageDialogHandler->IsOpen());
}

TEST_F(Dialogs, AMessageClosesWhenItsAskerHasGoneOrItsCallbackFails) {
    // Both requests carry the throwing callback, but only one may run it: the other's asker is
    // destroyed before any answer.
    expectedExceptions = 1;
    auto& asker = GameObject::Create("Asker").Add<Component>();
    const auto fail = [](DialogResult) -> bool { throw std::runtime_error("broken"); };
    GUIMessageDialog::Show({.callback = {asker, fail}, .onDropped = [&] { events.push_back("dropped gone"); }});
    GUIMessageDialog::Show({.callback = {Gui(), fail}, .onDropped = [&] { events.push_back("dropped failed"); }});
    asker.Destroy();
    Answer("Btn01");
    Answer("Btn01");
    // The callback that threw counts as having been answered, so its request is closed without
    // onDropped.
    EXPECT_THAT(events, ElementsAre("dropped gone"));
    EXPECT_FALSE(Gui().guiMessageDialogHandler->IsOpen());
}

}  // namespace
}  // namespace sb
