#pragma once

#include <functional>
#include <map>
#include <optional>

#include "engine/scene/game_object.h"

namespace sb {

// Every object there is: those of the loaded scene, and those kept across scenes.
class World {
public:
    using SceneBuilder = std::function<void()>;

    explicit World(RoutineScheduler& routines);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Get() { return *current_; }

    void RegisterScene(std::string name, SceneBuilder builder);
    // Asks for the scene; it replaces the present one at the end of the frame. The last request wins.
    void LoadScene(std::string_view name);
    const std::string& SceneName() const { return sceneName_; }

    // Runs `build` with every hook of the components it adds held back until it has finished.
    void Build(const std::function<void()>& build);

    std::span<GameObject* const> Roots() const { return roots_; }
    std::size_t ObjectCount() const { return objects_.size(); }

    // Calls `visit` on each object, depth first. It must not change the tree.
    template <class Visit>
    void Walk(Inactive inactive, Visit&& visit) const {
        for (GameObject* root : roots_) root->Walk(inactive, visit);
    }

    // The first active object of that name.
    GameObject* FindObject(std::string_view name) const;

    // The first T on an active object.
    template <class T>
    T* Find() const {
        for (const GameObject* root : roots_) {
            if (T* found = root->GetInChildren<T>()) return found;
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> FindAll(Inactive inactive = Inactive::Skip) const {
        std::vector<T*> found;
        Walk(inactive, [&](GameObject& object) { object.ForEach<T>([&](T& match) { found.push_back(&match); }); });
        return found;
    }

    // Calls a hook on every running component.
    void NotifyAll(const std::function<void(Component&)>& hook);

    // The steps of a frame, for the engine.
    void StartNewComponents();
    void UpdateComponents();
    void DestroyDoomed();
    bool LoadRequestedScene();
    // Ends the scene, then what was kept across scenes.
    void DestroyEverything();

private:
    friend class Component;
    friend class GameObject;

    GameObject& NewObject(std::string name, GameObject* parent);
    void Admit(Component& component, bool updates);
    void DestroyTrees(const std::vector<GameObject*>& tops);
    void DestroyRoots(bool keptToo);
    void FreeDead();

    static inline World* current_ = nullptr;

    RoutineScheduler& routines_;
    std::map<std::string, SceneBuilder, std::less<>> scenes_;
    std::string sceneName_;
    std::optional<std::string> requestedScene_;

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
    std::vector<Component*> updating_;  // those with an Update of their own, in order of creation
    std::vector<Component*> refreshing_;
    std::vector<Ref<Component>> unstarted_;
    std::vector<Ref<Component>> beingBuilt_;
    std::vector<Ref<Component>> doomedComponents_;
    std::vector<Ref<GameObject>> doomedObjects_;
    int buildDepth_ = 0;
    bool hasDead_ = false;
};

}  // namespace sb
