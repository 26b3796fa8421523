#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/guard.h"
#include "engine/math/math.h"
#include "engine/scene/component.h"

namespace sb {

using LayerMask = std::uint32_t;
inline constexpr LayerMask kAllLayers = ~LayerMask{0};
constexpr LayerMask MaskOf(int layer) {
    return LayerMask{1} << layer;
}

// Whether a search goes into objects that are switched off.
enum class Inactive { Skip, Include };

// A named place in the scene's tree that carries components. The world owns it; keep it in a Ref.
class GameObject final : public Referable {
public:
    // A new object at the top of the scene.
    static GameObject& Create(std::string name);
    // A new last child, at this object's origin and on its layer.
    GameObject& AddChild(std::string name);

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    int Layer() const { return layer_; }
    // Moves the object and all under it.
    void SetLayer(int layer);

    bool IsActiveSelf() const { return activeSelf_; }
    bool IsActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    // Sets the flag of this object and of every one under it.
    void SetActiveRecursively(bool active);

    // Removes the object and all under it at the end of the frame.
    void Destroy();
    // Removes them now; their memory lasts until the end of the frame, so this is safe from inside their hooks.
    void DestroyImmediate();
    // The tree that this object is in survives scene loads.
    void KeepAcrossScenes();

    // The tree.

    GameObject* Parent() const { return parent_; }
    // Do not add, move or destroy children while walking this; walk Descendants() for that.
    std::span<GameObject* const> Children() const { return children_; }
    // This object and all under it, depth first.
    std::vector<GameObject*> Descendants(Inactive inactive = Inactive::Include);
    enum class Keep { Local, World };
    // None puts it at the top of the scene.
    void SetParent(GameObject* parent, Keep placement = Keep::World);
    bool IsUnder(const GameObject& ancestor) const;
    // A direct child, active or not, or one further down by a path such as "UIContent/Btn01".
    GameObject* FindChild(std::string_view path) const;
    // The first of that name anywhere below, active or not.
    GameObject* FindDescendant(std::string_view name) const;

    // Calls `visit` on this object and those under it, depth first. It must not change the tree.
    template <class Visit>
    void Walk(Inactive inactive, Visit&& visit) {
        if (inactive == Inactive::Skip && !activeInHierarchy_) return;
        visit(*this);
        for (GameObject* child : children_) child->Walk(inactive, visit);
    }

    // Placement.

    const Pose& LocalPose() const { return local_; }
    const Pose& WorldPose() const {
        if (worldIsStale_) UpdateWorldPose();
        return world_;
    }

    Vec3 LocalPosition() const { return local_.position; }
    Quat LocalRotation() const { return local_.rotation; }
    Vec3 LocalScale() const { return local_.scale; }
    Vec3 LocalEulerAngles() const { return ToEuler(local_.rotation); }
    GameObject& SetLocalPosition(Vec3 position);
    GameObject& SetLocalRotation(Quat rotation);
    GameObject& SetLocalScale(Vec3 scale);
    GameObject& SetLocalEulerAngles(Vec3 degrees) { return SetLocalRotation(FromEuler(degrees)); }

    Vec3 Position() const { return WorldPose().position; }
    Quat Rotation() const { return WorldPose().rotation; }
    GameObject& SetPosition(Vec3 position);
    GameObject& SetRotation(Quat rotation);
    Vec3 Right() const { return Rotation() * kRight; }
    Vec3 Up() const { return Rotation() * kUp; }
    Vec3 Forward() const { return Rotation() * kForward; }

    // Components. T may be any base or interface of the component sought.

    // Its Awake runs at once, or when the builder at work has finished.
    template <class T, class... Args>
    T& Add(Args&&... args) {
        constexpr bool kInheritsEmptyUpdate = requires {
            requires std::is_same_v<decltype(&T::Update), void (Component::*)()>;
        };
        T* component = new T(std::forward<Args>(args)...);
        Attach(std::unique_ptr<Component>(component), !kInheritsEmptyUpdate);
        return *component;
    }

    // The first T on this object, or null.
    template <class T>
    T* Get() const {
        for (const auto& component : components_) {
            if (T* match = Cast<T>(*component)) return match;
        }
        return nullptr;
    }

    template <class T>
    T& GetOrAdd() {
        T* existing = Get<T>();
        return existing ? *existing : Add<T>();
    }

    // The first T on this object or under it, depth first.
    template <class T>
    T* GetInChildren(Inactive inactive = Inactive::Skip) const {
        if (inactive == Inactive::Skip && !activeInHierarchy_) return nullptr;
        if (T* own = Get<T>()) return own;
        for (const GameObject* child : children_) {
            if (T* found = child->GetInChildren<T>(inactive)) return found;
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetAllInChildren(Inactive inactive = Inactive::Skip) {
        std::vector<T*> found;
        Walk(inactive, [&](GameObject& object) { object.ForEach<T>([&](T& match) { found.push_back(&match); }); });
        return found;
    }

    // The first T on this object or the nearest ancestor that has one.
    template <class T>
    T* GetInParents() const {
        T* own = Get<T>();
        return own || !parent_ ? own : parent_->GetInParents<T>();
    }

    // Calls `visit` on each T of this object; it may add and destroy components.
    template <class T, class Visit>
    void ForEach(Visit&& visit) const {
        for (std::size_t i = 0, count = components_.size(); i < count; ++i) {
            if (T* match = Cast<T>(*components_[i])) visit(*match);
        }
    }

    // Calls a hook on each running component of this object.
    template <class Hook>
    void Notify(Hook&& hook) const {
        ForEach<Component>([&](Component& component) {
            if (component.IsRunning()) Guard(*this, [&] { hook(component); });
        });
    }

    // Calls OnMessage on each running component of this object.
    void SendMessage(std::string_view name) const;

private:
    friend class World;

    explicit GameObject(std::string name) : name_(std::move(name)) {}

    template <class T>
    static T* Cast(Component& component) {
        return component.dead_ ? nullptr : dynamic_cast<T*>(&component);
    }

    void Attach(std::unique_ptr<Component> component, bool updates);
    std::vector<GameObject*>& Siblings() const;
    void RefreshActive();
    void UpdateActiveFlags();
    void RefreshComponents();
    void UpdateWorldPose() const;
    void MarkWorldStale();

    std::string name_;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Pose local_;
    mutable Pose world_;
    mutable bool worldIsStale_ = true;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool keptAcrossScenes_ = false;
    bool dying_ = false;
    bool dead_ = false;
};

}  // namespace sb
