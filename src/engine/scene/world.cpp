/*
 * Keeps the objects and runs the passes of a frame over them. Components come in through Admit,
 * which refreshes them at once or, during a Build, queues them until the outermost Build ends.
 * Destruction has two stages: DestroyTrees runs last hooks and marks things dead, then FreeDead,
 * called from DestroyDoomed, erases them. Pointers in updating_ do not own, so FreeDead must drop
 * the dead ones there before it frees objects and components.
 */
#include "engine/scene/world.h"

#include <stdexcept>

#include "engine/resources.h"

namespace sb {
namespace {

// An OnDestroy may make objects whose OnDestroy makes more; this many rounds are given to settle.
constexpr int kMostRoundsOfDestruction = 16;

}  // namespace

World::World(RoutineScheduler& routines) : routines_(routines) {
    if (current_) throw std::logic_error("there is a world already");
    current_ = this;
}

World::~World() {
    // Cleared while current_ is still set, so that World::Get() works for whatever the objects'
    // destructors call.
    objects_.clear();
    current_ = nullptr;
}

void World::RegisterScene(std::string name, SceneBuilder builder) {
    scenes_[std::move(name)] = std::move(builder);
}

void World::LoadScene(std::string_view name) {
    if (!scenes_.contains(name)) return Resources::Get().ReportMissing("Scenes/" + std::string(name));
    requestedScene_ = name;
}

void World::Build(const std::function<void()>& build) {
    // With builds nested two deep, the inner finish lowers the depth to 1 and returns; the outer
    // one reaches 0 and releases the queue. It must run after a throw too, or the depth would stay
    // up and later components would be held back.
    const auto finish = [this] {
        if (--buildDepth_ > 0) return;
        // The queue is taken out first, since a hook may start another Build that appends to
        // beingBuilt_.
        for (const Ref<Component>& component : std::exchange(beingBuilt_, {})) {
            if (!component) continue;
            component->building_ = false;
            component->Refresh();
        }
    };
    ++buildDepth_;
    try {
        build();
    } catch (...) {
        finish();
        throw;
    }
    finish();
}

GameObject* World::FindObject(std::string_view name) const {
    GameObject* found = nullptr;
    Walk(Inactive::Skip, [&](GameObject& object) {
        // Walk has no early exit, so the test of `found` is what keeps the first match.
        if (!found && object.Name() == name) found = &object;
    });
    return found;
}

void World::NotifyAll(const std::function<void(Component&)>& hook) {
    // A hook may make objects and so move the vector's storage, hence the index; the count fixed
    // beforehand leaves the new ones out.
    for (std::size_t i = 0, count = objects_.size(); i < count; ++i) objects_[i]->Notify(hook);
}

void World::StartNewComponents() {
    // A Start may add to the list.
    for (std::size_t i = 0; i < unstarted_.size(); ++i) {
        Component* component = unstarted_[i];
        if (!component || !component->running_ || component->started_) continue;
        // Set before the call, so a component listed twice starts once, even if its Start throws.
        component->started_ = true;
        Guard(*component, [component] { component->Start(); });
    }
    unstarted_.clear();
}

void World::UpdateComponents() {
    // Components added by an Update lie beyond `count` and wait for the next pass.
    for (std::size_t i = 0, count = updating_.size(); i < count; ++i) {
        Component& component = *updating_[i];
        if (component.running_ && component.started_) Guard(component, [&] { component.Update(); });
    }
}

void World::DestroyDoomed() {
    // Last hooks may doom more things, so this repeats until both lists are empty.
    while (!doomedComponents_.empty() || !doomedObjects_.empty()) {
        for (const auto& component : std::exchange(doomedComponents_, {})) {
            if (component) component->DestroyImmediate();
        }
        for (const auto& object : std::exchange(doomedObjects_, {})) {
            if (object) object->DestroyImmediate();
        }
    }
    FreeDead();
}

bool World::LoadRequestedScene() {
    if (!requestedScene_) return false;
    // Taken out before anything is destroyed or built, so a LoadScene made by a hook or builder
    // stands as a new request.
    const std::string name = *std::exchange(requestedScene_, std::nullopt);
    DestroyRoots(false);
    sceneName_ = name;
    try {
        Build(scenes_.at(name));
    } catch (...) {
        ReportException(name);
    }
    // True even when the builder threw, because the old scene has gone by then.
    return true;
}

void World::DestroyEverything() {
    DestroyRoots(false);
    DestroyRoots(true);
}

GameObject& World::NewObject(std::string name, GameObject* parent) {
    GameObject& object = *objects_.emplace_back(new GameObject(std::move(name)));
    object.parent_ = parent;
    object.Siblings().push_back(&object);
    if (parent) {
        object.layer_ = parent->layer_;
        object.activeInHierarchy_ = parent->activeInHierarchy_;
        // DestroyTrees has already passed a dead parent, so the new child has to be ended here.
        if (parent->dead_) object.DestroyImmediate();
    }
    return object;
}

void World::Admit(Component& component, bool updates) {
    if (updates) updating_.push_back(&component);
    if (buildDepth_ == 0) return component.Refresh();
    component.building_ = true;
    beingBuilt_.emplace_back(component);
}

// Every last hook runs before any Ref goes empty, so what ends together can still see each other.
void World::DestroyTrees(const std::vector<GameObject*>& tops) {
    for (GameObject* top : tops) {
        for (GameObject* object : top->Descendants()) {
            // Keeps last hooks from running twice when a hook destroys part of the same tree or
            // when the tops overlap.
            if (std::exchange(object->dying_, true)) continue;
            object->ForEach<Component>([](Component& component) { component.RunLastHooks(); });
        }
    }
    for (GameObject* top : tops) {
        // A hook's own call may have finished this tree already.
        if (top->dead_) continue;
        // Must come before parent_ is cleared, which decides whose list Siblings() gives.
        std::erase(top->Siblings(), top);
        top->parent_ = nullptr;
        top->Walk(Inactive::Include, [](GameObject& object) {
            object.ForEach<Component>([](Component& component) { component.Expire(); });
            object.dead_ = true;
            object.activeInHierarchy_ = false;
            object.ExpireRefs();
        });
    }
    hasDead_ = true;
}

void World::DestroyRoots(bool keptToo) {
    for (int round = 0; round < kMostRoundsOfDestruction; ++round) {
        // A copy, because DestroyTrees takes the tops out of roots_.
        std::vector<GameObject*> leaving = roots_;
        if (!keptToo) std::erase_if(leaving, [](const GameObject* root) { return root->keptAcrossScenes_; });
        if (leaving.empty()) break;
        DestroyTrees(leaving);
    }
    DestroyDoomed();
}

void World::FreeDead() {
    if (!std::exchange(hasDead_, false)) return;
    const auto isDead = [](const auto& thing) { return thing->dead_; };
    std::erase_if(updating_, isDead);
    std::erase_if(objects_, isDead);
    for (const auto& object : objects_) std::erase_if(object->components_, isDead);
}

}  // namespace sb
