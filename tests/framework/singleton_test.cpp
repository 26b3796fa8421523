/*
 * Tests three kinds of singleton: one made on demand, one that must be placed by hand, and a
 * system module. The small types here exist to be looked up, and the tests follow them through
 * creation, scene changes and destruction.
 */
#include "framework/singleton.h"

#include "support/engine_test.h"

namespace sb {
namespace {

struct Harbour : SingletonMono<Harbour> {
    // Asks for the instance while it is still being made. It must already be registered by then,
    // or the lookup would not find this object.
    void Awake() override { seenWhileWaking = &Instance(); }
    Harbour* seenWhileWaking = nullptr;
};

struct Beacon : ManualSingletonMono<Beacon> {};

struct Tides : SystemModuleSingleton<Tides> {
    std::vector<std::type_index> GetDependencies() override { return {}; }
    void Init() override {}
    void Shutdown() override {}
};

using SingletonTest = test::EngineTest;

TEST_F(SingletonTest, AManagerThatNoSceneHoldsIsMadeOnce) {
    // Asking whether an instance is valid must not create one.
    EXPECT_FALSE(Harbour::IsInstanceValid());
    Harbour& harbour = Harbour::Instance();
    EXPECT_EQ(harbour.Name(), "[@Harbour]");
    EXPECT_EQ(harbour.seenWhileWaking, &harbour);
    EXPECT_EQ(&Harbour::Instance(), &harbour);
    EXPECT_EQ(World::Get().ObjectCount(), 1u);
    EXPECT_EQ(Tides::Instance().Name(), "Tides");
}

TEST_F(SingletonTest, AManagerDiesWithItsSceneAndTheNextScenesIsFound) {
    World::Get().RegisterScene("Bay", [] {
        GameObject& hidden = GameObject::Create("Hidden");
        // A manager on an inactive object is passed over in the lookup, although it was added
        // first.
        hidden.SetActive(false);
        hidden.Add<Harbour>();
        GameObject::Create("Placed").Add<Harbour>();
    });
    Harbour::Instance();
    World::Get().LoadScene("Bay");
    Step();
    EXPECT_EQ(Harbour::Instance().Name(), "Placed");

    // No instance may outlast the world it lived in.
    Restart();
    EXPECT_FALSE(Harbour::IsInstanceValid());
}

TEST_F(SingletonTest, OnlyTheFirstManualSingletonIsRegistered) {
    EXPECT_EQ(Beacon::Instance(), nullptr);
    Beacon& first = GameObject::Create("First").Add<Beacon>();
    Beacon& second = GameObject::Create("Second").Add<Beacon>();
    GameObject::Create("Third").Add<Beacon>();

    // Destroying one that was not registered must leave the registration alone. When the
    // registered one goes, the third is not promoted in its place.
    second.DestroyImmediate();
    EXPECT_EQ(Beacon::Instance(), &first);
    first.DestroyImmediate();
    EXPECT_EQ(Beacon::Instance(), nullptr);
}

}  // namespace
}  // namespace sb
