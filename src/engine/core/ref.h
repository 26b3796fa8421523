#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <vector>

namespace sb {

// Base of everything a Ref can point to. It holds a slot in a process-wide table; the slot's generation moves on when
// the holder goes, which empties every Ref to it at once. Main thread only.
class Referable {
public:
    Referable(const Referable&) = delete;
    Referable& operator=(const Referable&) = delete;

protected:
    Referable();
    ~Referable();

    // Empties every Ref to this ahead of the destructor, for things whose memory must outlast the running call.
    void ExpireRefs();

private:
    template <class T>
    friend class Ref;

    [[noreturn]] static void ThrowEmpty(const std::type_info& refType);

    // Never freed, so that a Ref with static lifetime can be read at any time.
    static inline constinit std::uint32_t* generations_ = nullptr;

    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

// A weak reference: reads as null once its target is destroyed. T may be incomplete where the Ref is declared, and may
// be an interface that the target implements. Going through an empty Ref throws, and the frame loop logs that.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}

    template <class U>
    requires std::convertible_to<U*, T*> && std::derived_from<U, Referable> Ref(U* target) {
        if (!target) return;
        const Referable& referable = *target;
        target_ = target;
        slot_ = referable.slot_;
        generation_ = referable.generation_;
    }

    template <class U>
    requires std::convertible_to<U*, T*> && std::derived_from<U, Referable> Ref(U& target) : Ref(&target) {}

    template <class U>
    requires(!std::same_as<U, T>) && std::convertible_to<U*, T*> Ref(const Ref<U>& other)
        : target_(other.Get()),
    slot_(other.slot_), generation_(other.generation_) {}

    T* Get() const { return target_ && Referable::generations_[slot_] == generation_ ? target_ : nullptr; }
    operator T*() const { return Get(); }
    T* operator->() const { return &**this; }
    T& operator*() const {
        T* target = Get();
        if (!target) Referable::ThrowEmpty(typeid(Ref));
        return *target;
    }

private:
    template <class U>
    friend class Ref;

    T* target_ = nullptr;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace sb
