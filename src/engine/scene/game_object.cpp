/*
 * Keeps the tree of objects, with two values cached on each node: whether it is active in the
 * hierarchy, and its world pose. Activity is pushed down at once and then passed to the
 * components' Refresh. A pose is only marked stale on the way down and is computed when next asked
 * for, from the parent's. Creation and destruction are handed to the World, which also holds the
 * list of objects without a parent.
 */
#include "engine/scene/game_object.h"

#include <algorithm>
#include <stdexcept>

#include "engine/scene/world.h"

namespace sb {

GameObject& GameObject::Create(std::string name) {
    return World::Get().NewObject(std::move(name), nullptr);
}

GameObject& GameObject::AddChild(std::string name) {
    return World::Get().NewObject(std::move(name), this);
}

void GameObject::SetLayer(int layer) {
    Walk(Inactive::Include, [layer](GameObject& object) { object.layer_ = layer; });
}

void GameObject::SetActive(bool active) {
    activeSelf_ = active;
    RefreshActive();
}

void GameObject::SetActiveRecursively(bool active) {
    // RefreshActive would not do here: it returns early when this object's own state is unchanged,
    // though flags further down may have changed.
    Walk(Inactive::Include, [active](GameObject& object) { object.activeSelf_ = active; });
    UpdateActiveFlags();
    RefreshComponents();
}

// All flags are set before any hook runs, so a hook sees the tree as it will be.
void GameObject::RefreshActive() {
    // Switching a child on under an inactive parent changes only activeSelf_, so it ends here and
    // no hook runs.
    if (activeInHierarchy_ == (activeSelf_ && (!parent_ || parent_->activeInHierarchy_))) return;
    UpdateActiveFlags();
    RefreshComponents();
}

void GameObject::UpdateActiveFlags() {
    activeInHierarchy_ = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    for (GameObject* child : children_) child->UpdateActiveFlags();
}

// Hooks may rearrange the tree, so the components are listed first, on a stack that nested calls share.
void GameObject::RefreshComponents() {
    std::vector<Component*>& stack = World::Get().refreshing_;
    const std::size_t first = stack.size();
    Walk(Inactive::Include, [&](GameObject& object) {
        for (const auto& component : object.components_) stack.push_back(component.get());
    });
    // Indexed, since a nested call may grow the stack and move its storage. If this call holds
    // entries 0 to 2, a nested one starts at 3 and cuts back to 3 when done, leaving these intact.
    for (std::size_t i = first, end = stack.size(); i < end; ++i) stack[i]->Refresh();
    stack.resize(first);
}

void GameObject::Destroy() {
    World::Get().doomedObjects_.emplace_back(this);
}

void GameObject::DestroyImmediate() {
    World::Get().DestroyTrees({this});
}

void GameObject::KeepAcrossScenes() {
    // Only the root of the tree carries the flag, so the call climbs to it.
    if (parent_) return parent_->KeepAcrossScenes();
    keptAcrossScenes_ = true;
}

std::vector<GameObject*> GameObject::Descendants(Inactive inactive) {
    std::vector<GameObject*> objects;
    Walk(inactive, [&](GameObject& object) { objects.push_back(&object); });
    return objects;
}

std::vector<GameObject*>& GameObject::Siblings() const {
    return parent_ ? parent_->children_ : World::Get().roots_;
}

void GameObject::SetParent(GameObject* parent, Keep placement) {
    if (parent == parent_ || dead_) return;
    if (parent && parent->IsUnder(*this)) throw std::logic_error("\"" + name_ + "\" cannot go under itself");
    const Pose before = WorldPose();
    // Siblings() depends on parent_, so the object must leave the old list before parent_ changes
    // and join the new one after.
    std::erase(Siblings(), this);
    parent_ = parent;
    Siblings().push_back(this);
    MarkWorldStale();
    if (placement == Keep::World) {
        // Local scale is the old world scale divided by the new parent's: world scale 1 under a
        // parent of scale 2 becomes 0.5.
        const Vec3 parentScale = parent ? parent->WorldPose().scale : Vec3(1);
        SetPosition(before.position).SetRotation(before.rotation);
        SetLocalScale(Pose{.scale = parentScale}.InverseTransformVector(before.scale));
    }
    // Nothing may live on under a dead parent, so the object that was just moved there goes too.
    if (parent && parent->dead_) return DestroyImmediate();
    RefreshActive();
}

bool GameObject::IsUnder(const GameObject& ancestor) const {
    return this == &ancestor || (parent_ && parent_->IsUnder(ancestor));
}

GameObject* GameObject::FindChild(std::string_view path) const {
    const std::size_t slash = path.find('/');
    // For "UIContent/Btn01" the slash is at 9, so "UIContent" is sought here and "Btn01" below it.
    // Only the first child of that name is entered, even if a later namesake has the rest of the
    // path.
    const auto child = std::ranges::find(children_, path.substr(0, slash), &GameObject::Name);
    if (child == children_.end()) return nullptr;
    return slash == std::string_view::npos ? *child : (*child)->FindChild(path.substr(slash + 1));
}

GameObject* GameObject::FindDescendant(std::string_view name) const {
    for (GameObject* child : children_) {
        if (child->name_ == name) return child;
        // A child's whole subtree is searched before the next child, so a deep match can win over
        // a later direct child.
        if (GameObject* found = child->FindDescendant(name)) return found;
    }
    return nullptr;
}

GameObject& GameObject::SetLocalPosition(Vec3 position) {
    local_.position = position;
    MarkWorldStale();
    return *this;
}

GameObject& GameObject::SetLocalRotation(Quat rotation) {
    local_.rotation = rotation;
    MarkWorldStale();
    return *this;
}

GameObject& GameObject::SetLocalScale(Vec3 scale) {
    local_.scale = scale;
    MarkWorldStale();
    return *this;
}

GameObject& GameObject::SetPosition(Vec3 position) {
    return SetLocalPosition(parent_ ? parent_->WorldPose().InverseTransformPoint(position) : position);
}

GameObject& GameObject::SetRotation(Quat rotation) {
    return SetLocalRotation(parent_ ? Inverse(parent_->Rotation()) * rotation : rotation);
}

void GameObject::UpdateWorldPose() const {
    // Asking the parent freshens every ancestor first, so a fresh object never has a stale one
    // above it. The early return in MarkWorldStale relies on that.
    world_ = parent_ ? parent_->WorldPose() * local_ : local_;
    worldIsStale_ = false;
}

// Whatever lies under a stale object is stale already.
void GameObject::MarkWorldStale() {
    if (worldIsStale_) return;
    worldIsStale_ = true;
    for (GameObject* child : children_) child->MarkWorldStale();
}

void GameObject::Attach(std::unique_ptr<Component> component, bool updates) {
    Component& attached = *components_.emplace_back(std::move(component));
    attached.object_ = this;
    // Add must still return a component, so one added to a dead object is kept but expired, and
    // never wakes.
    if (dead_) return attached.Expire();
    World::Get().Admit(attached, updates);
}

void GameObject::SendMessage(std::string_view name) const {
    Notify([name](Component& component) { component.OnMessage(name); });
}

}  // namespace sb
