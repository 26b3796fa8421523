/*
 * Pins down when components wake, start, update and go away, and what may happen to them in the
 * middle of it. A spy component writes each of its hooks into a shared trace and then runs
 * whatever the test planted for that hook, such as destroying an object or throwing. The tests
 * step the engine by frames or seconds and compare the trace. Routines, scene loads, signals,
 * pools, tweens and resource loading are checked on the same fixture.
 */
#include <gmock/gmock.h>

#include "engine/core/time.h"
#include "engine/scene/pool.h"
#include "engine/tween/tween_event.h"
#include "support/engine_test.h"

namespace sb {
namespace {

using testing::ElementsAre;
using Trace = std::vector<std::string>;

// Writes down its hooks, and does what the test gives it to do in them.
class Spy : public Component {
public:
    explicit Spy(Trace& trace) : trace_(trace) {}

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    // Waits before each note, so even an interval of 0 gives its first tick in the routine phase
    // of a frame and not at the call to StartRoutine.
    Routine Tick(float interval, int times) {
        for (int i = 0; i < times; ++i) {
            co_await Seconds(interval);
            Note("Tick");
        }
    }

    // Actions by hook name; "Tick" works as a name too, since the routine notes it the same way.
    std::map<std::string, std::function<void()>> during;

private:
    void Note(const std::string& hook) {
        trace_.push_back(Name() + "." + hook);
        // Runs after the entry is written, so the trace shows the hook even if the action throws.
        // It is also the last thing done here, because the action may destroy this very spy.
        if (during.contains(hook)) during[hook]();
    }

    Trace& trace_;
};

class Lifetime : public test::EngineTest {
protected:
    // The trace is a member of this class and would be gone before the base class drops the
    // engine. Spies that are still alive write to it as they are destroyed, so the engine has to
    // go first.
    ~Lifetime() override { engine.reset(); }

    Spy& AddSpy(const std::string& name) { return GameObject::Create(name).Add<Spy>(trace); }
    // Hands over the entries so far and leaves the trace empty, often just to drop the Awake and
    // OnEnable that AddSpy causes at once.
    Trace TakeTrace() { return std::exchange(trace, {}); }
    int Count(const std::string& entry) const { return static_cast<int>(std::ranges::count(trace, entry)); }

    Trace trace;
};

TEST_F(Lifetime, AFrameStartsThenUpdatesThenWakesRoutinesThenDestroys) {
    Spy& a = AddSpy("a");
    AddSpy("b");
    a.StartRoutine(a.Tick(0, 1));
    // Destroy waits for the end of the frame, so "a" still starts, updates and ticks in the step
    // below.
    a.Object().Destroy();
    TakeTrace();
    Step();
    EXPECT_THAT(trace,
                ElementsAre("a.Start", "b.Start", "a.Update", "b.Update", "a.Tick", "a.OnDisable", "a.OnDestroy"));
}

TEST_F(Lifetime, ABuilderFinishesWiringBeforeAnyHookAndInactiveObjectsSleep) {
    // "wired" comes first in the trace, so no hook may run while the builder is still adding
    // parts. The inactive child gets its Awake on its first activation, not when it is created.
    const Template recipe{"root", [&](GameObject& root) {
                              root.Add<Spy>(trace);
                              GameObject& child = root.AddChild("child");
                              child.Add<Spy>(trace);
                              child.SetActive(false);
                              trace.emplace_back("wired");
                          }};
    const GameObject& root = recipe.Instantiate();
    EXPECT_THAT(TakeTrace(), ElementsAre("wired", "root.Awake", "root.OnEnable"));
    root.FindChild("child")->SetActive(true);
    EXPECT_THAT(trace, ElementsAre("child.Awake", "child.OnEnable"));
}

TEST_F(Lifetime, AHookMayDestroyItsOwnObjectAndTheNextAndMakeMore) {
    const Ref<Spy> a = AddSpy("a");
    const Ref<Spy> b = AddSpy("b");
    // Destroying an object that is already being destroyed must not run OnDestroy again.
    a->during["OnDestroy"] = [&] { a->Object().DestroyImmediate(); };
    a->during["Update"] = [&] {
        b->Object().DestroyImmediate();
        a->Object().DestroyImmediate();
        // Grows the world while the frame is going through its components. The newcomers get no
        // Update in this frame, and with "a" and "b" gone they are the 100 objects counted below.
        for (int i = 0; i < 100; ++i) AddSpy("new");
    };
    Step();
    EXPECT_FALSE(a || b);
    EXPECT_EQ(Count("a.OnDestroy"), 1);
    EXPECT_EQ(Count("b.Update") + Count("new.Update"), 0);
    EXPECT_EQ(engine->world.ObjectCount(), 100);
}

TEST_F(Lifetime, ASceneLoadEmptiesReferencesEvenWhenTheirSlotsAreReused) {
    engine->world.RegisterScene("next", [&] {
        for (int i = 0; i < 10; ++i) AddSpy("new");
    });
    const Ref<Spy> first = AddSpy("first");
    const Ref<Spy> second = AddSpy("second");
    const Ref<Spy> kept = AddSpy("kept");
    kept->Object().KeepAcrossScenes();
    bool couldSeeFirst = false;
    // While one object of the old scene is being destroyed, references to the others still have to
    // work.
    second->during["OnDestroy"] = [&] { couldSeeFirst = first != nullptr; };

    engine->world.LoadScene("next");
    // The load is put off until the next step, so the old scene is still there.
    EXPECT_TRUE(first);
    Step();
    // The ten new spies may take over the places of the old ones. A reference must come out empty
    // then, not lead to the newcomer.
    EXPECT_FALSE(first || second);
    EXPECT_TRUE(kept && couldSeeFirst);
    EXPECT_EQ(Count("new.Start"), 10);
    EXPECT_THROW(first->Name(), std::logic_error);
}

TEST_F(Lifetime, ExceptionsAreLoggedByNameAndTheFrameGoesOn) {
    const auto fail = [] { throw std::runtime_error("boom"); };
    Spy& faulty = AddSpy("faulty");
    faulty.during = {{"Update", fail}, {"Tick", fail}};
    faulty.StartRoutine(faulty.Tick(0, 5));
    // A tween of no duration completes within the step, which makes its callback the third to
    // throw, after Update and Tick.
    Tween::Value(faulty, 0, 1, 0, [](double) {}).OnComplete(fail);
    AddSpy("sound");
    Step();
    expectedExceptions = 3;
    EXPECT_EQ(Logged("\"faulty\": boom"), 3);
    EXPECT_EQ(Count("sound.Update"), 1);
}

TEST_F(Lifetime, ARoutineEndsWhenItStopsItselfOrLosesItsObject) {
    RoutineHandle handle;
    // Each action runs inside the first tick. Switching the object off and on again must not
    // revive the routine. The handle is assigned by the time the first action uses it, because
    // that tick comes 0.1 seconds after the start.
    const std::vector<std::function<void(Spy&)>> endings = {
        [&](Spy&) { handle.Stop(); },
        [](Spy& spy) { spy.StopAllRoutines(); },
        [](Spy& spy) { spy.Object().SetActive(false), spy.Object().SetActive(true); },
        [](Spy& spy) { spy.Object().DestroyImmediate(); },
        [](Spy& spy) { spy.Destroy(); },
    };
    for (const auto& end : endings) {
        TakeTrace();
        Spy& spy = AddSpy("a");
        spy.during["Tick"] = [&] { end(spy); };
        handle = spy.StartRoutine(spy.Tick(0.1f, 5));
        // Leaves room for all five ticks, which would take 0.5 seconds, so a count of 1 means the
        // routine really ended.
        Wait(1);
        EXPECT_EQ(Count("a.Tick"), 1);
        EXPECT_FALSE(handle.IsRunning());
        // Stopping a routine that has already ended has to be harmless.
        handle.Stop();
    }
}

TEST_F(Lifetime, ChainsOfWaitsKeepTimeAndOrderAtAnyFrameRate) {
    std::vector<Trace> orders;
    for (const double fps : {4.0, 15.0, 60.0, 144.0}) {
        framesPerSecond = fps;
        Spy& a = AddSpy("a");
        Spy& b = AddSpy("b");
        // Keeps Start and Update out of the trace; routines go on running on a disabled component.
        a.SetEnabled(false);
        b.SetEnabled(false);
        a.StartRoutine(a.Tick(0.2f, 1000));
        b.StartRoutine(b.Tick(0.03f, 10000));
        TakeTrace();
        Wait(60);
        EXPECT_EQ(Count("a.Tick"), 300) << fps;
        // 60 seconds hold 2000 waits of 0.03. At 4 frames a second there are just 240 frames, so
        // several ticks must fall into one frame, each counted from when the last was due and not
        // from the frame that ran it.
        EXPECT_EQ(Count("b.Tick"), 2000) << fps;
        orders.push_back(TakeTrace());
        // Ticks of both routines that share a frame must still come in order of their due times,
        // or the slow rates would give another order than the fast ones.
        EXPECT_EQ(orders.back(), orders.front()) << fps;
        Restart();
    }
}

TEST_F(Lifetime, AStallIsCappedInGameTimeUnlessPlayMustKeepUp) {
    // One frame now lasts 5 seconds. Game time moves on by 0.25 while TickCount shows the full
    // 5000 milliseconds, until keeping up is switched on.
    framesPerSecond = 0.2;
    Step();
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.25f);
    EXPECT_EQ(Time::TickCount(), 5000);
    Time::SetKeepsUpWithRealTime(true);
    Step();
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 5);
}

TEST_F(Lifetime, ASignalSkipsListenersThatHaveGone) {
    Signal<int> signal;
    Spy& a = AddSpy("a");
    Spy& b = AddSpy("b");
    int sum = 0;
    // The first listener destroys the owner of the second and disconnects itself during the same
    // call. The second must then not run, and the later signal of 4 reaches nobody, so the sum
    // stays 3.
    signal.Connect(a, [&](int value) { sum += value, b.Object().DestroyImmediate(), signal.Disconnect(a); });
    signal.Connect(b, [&](int) { ADD_FAILURE(); });
    signal(3);
    signal(4);
    EXPECT_EQ(sum, 3);
}

TEST_F(Lifetime, APoolReusesInstancesAndIgnoresASecondReturn) {
    auto& pool = GameObject::Create("shots").Add<Pool>();
    ASSERT_EQ(Pool::Named("shots"), &pool);
    const Template shot{"shot", [&](GameObject& root) { root.Add<Spy>(trace); }};
    GameObject& first = pool.Spawn(shot);
    pool.Despawn(first);
    // Were the second return accepted, the pool would hold the instance twice and hand it to both
    // of the next two spawns.
    pool.Despawn(first);
    EXPECT_EQ(&pool.Spawn(shot, {1, 2, 3}), &first);
    EXPECT_EQ(first.Position(), Vec3(1, 2, 3));
    EXPECT_NE(&pool.Spawn(shot), &first);
    EXPECT_EQ(Count("shot.Awake"), 2);
    // Two instances are woken once each, while enabling happens at every spawn: twice for the
    // first and once for the other.
    EXPECT_EQ(Count("shot.OnEnable"), 3);
}

TEST_F(Lifetime, TweensLoopCompleteOnTimeAndEndWithTheirOwner) {
    Spy& owner = AddSpy("owner");
    GameObject& target = GameObject::Create("target");
    int completions = 0;
    Tween::MoveTo(owner, target, {10, 0, 0}, 0.5f).Eased(Ease::Linear).Loops(2, Tween::Loop::PingPong).OnComplete([&] {
        ++completions;
    });
    Wait(0.6);
    // The way out takes 0.5 seconds, so at 0.6 the target is 0.1 seconds into the way back: 10 -
    // 10 * 0.1 / 0.5 = 8. Both loops together count as one completion.
    EXPECT_NEAR(target.Position().x, 8, 1e-3);
    Wait(0.4);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(target.Position().x, 0);

    const Ref<Tween> orphan = Tween::ScaleTo(owner, target, Vec3(2), 1).OnComplete([&] { ++completions; });
    // The target lives on, but a tween belongs to its owner: it ends here without calling
    // OnComplete.
    owner.Destroy();
    Wait(2);
    EXPECT_FALSE(orphan);
    EXPECT_EQ(completions, 1);
}

TEST_F(Lifetime, AShakeSwingsByItsAmplitudeAndSettles) {
    std::vector<float> values;
    Tween::Shake(AddSpy("owner"), 0, 3, {.amplitude = 3, .period = 0.05f},
                 [&](float value) { values.push_back(value); });
    Wait(4);
    // The largest swing to either side has to lie between 2 and 3, and the last value must be
    // exactly 0 so that nothing stays displaced.
    EXPECT_NEAR(std::ranges::max(values), 2.5, 0.5);
    EXPECT_NEAR(std::ranges::min(values), -2.5, 0.5);
    EXPECT_EQ(values.back(), 0);
}

TEST_F(Lifetime, AMissingAssetIsOneLineWithItsPath) {
    expectsMissingAssets = true;
    Resources& resources = engine->resources;
    resources.RegisterTemplateFolder("Prefabs/Files/", [&](const std::string& name) {
        resources.LoadFile("Prefabs/Files/" + name + ".json");
        return Template::Builder();
    });
    // The first path has no loader; the second has one whose file does not exist. Either way two
    // attempts give one log line, and in the second case the file and the template are not
    // reported separately.
    for (const char* path : {"Prefabs/None", "Prefabs/Files/None"}) {
        for (int i = 0; i < 2; ++i) EXPECT_FALSE(resources.LoadTemplate(path));
        EXPECT_EQ(Logged(path), 1);
    }
}

}  // namespace
}  // namespace sb
