#pragma once

#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/type_name.h"
#include "engine/scene/world.h"

namespace sb {

// The framework's component base.
class GComponent : public Component {};

namespace detail {

// Refills an empty cache with the first active T or, failing that, with one on a new object.
template <class T>
T& FindOrCreate(Ref<T>& cache, std::string_view namePrefix, std::string_view nameSuffix) {
    cache = World::Get().Find<T>();
    if (cache) return *cache;
    std::string name(namePrefix);
    name.append(TypeName<T>()).append(nameSuffix);
    T& created = GameObject::Create(std::move(name)).Add<T>();
    cache = created;
    return created;
}

}  // namespace detail

// Base of the game's managers. One that no scene holds is made on first use, and dies with that scene.
template <class T, class Base = Component>
class SingletonMono : public Base {
public:
    static T& Instance() {
        T* live = singleton_.Get();
        return live ? *live : detail::FindOrCreate(singleton_, "[@", "]");
    }

    // Whether Instance has been asked for and is still alive. Neither searches nor creates.
    static bool IsInstanceValid() { return singleton_.Get() != nullptr; }

    // Names the object after the manager.
    void Reset() { this->Object().SetName(TypeName<T>()); }

private:
    static inline Ref<T> singleton_;
};

// A singleton that is never made on demand: the first to wake is the instance until it is destroyed. A subclass that
// has its own Awake or OnDestroy calls these too.
template <class T>
class ManualSingletonMono : public Component {
public:
    static T* Instance() { return instance_.Get(); }

    void Awake() override {
        if (!instance_) instance_ = static_cast<T*>(this);
    }

    void OnDestroy() override {
        if (instance_.Get() == this) instance_ = nullptr;
    }

    // Names the object after the component.
    void Reset() { Object().SetName(TypeName<T>()); }

private:
    static inline Ref<T> instance_;
};

// A plain object that is made on first use and lasts as long as the process.
template <class T>
class Singleton {
public:
    static T& Instance() {
        static T singleton;
        return singleton;
    }
};

// A component that is brought up after the modules it depends on, and shut down on request.
class SystemModule : public GComponent {
public:
    virtual std::vector<std::type_index> GetDependencies() = 0;
    virtual void Init() = 0;
    virtual void Shutdown() = 0;
};

// A module that is found or made like a SingletonMono; the object made for it bears its bare type name.
template <class T>
class SystemModuleSingleton : public SystemModule {
public:
    static T& Instance() {
        T* live = singleton_.Get();
        return live ? *live : detail::FindOrCreate(singleton_, "", "");
    }

private:
    static inline Ref<T> singleton_;
};

}  // namespace sb
