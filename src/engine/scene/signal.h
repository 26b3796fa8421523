#pragma once

#include <functional>
#include <vector>

#include "engine/core/guard.h"
#include "engine/scene/component.h"

namespace sb {

// An event with any number of listeners. Each subscription belongs to a component and ends with it. Listeners may
// connect and disconnect, and the signal itself may go, while it is being raised.
template <class... Args>
class Signal {
public:
    void Connect(Component& owner, std::function<void(Args...)> listener) {
        std::erase_if(subscriptions_, [](const Subscription& other) { return !other.owner; });
        subscriptions_.push_back({owner, std::move(listener)});
    }

    void Disconnect(const Component& owner) {
        std::erase_if(subscriptions_, [&](const Subscription& other) { return other.owner.Get() == &owner; });
    }

    // Calls those who were listening when it was raised and are still there.
    void operator()(Args... args) const {
        if (subscriptions_.size() == 1) return Call(Subscription(subscriptions_.front()), args...);
        for (const Subscription& subscription : std::vector(subscriptions_)) Call(subscription, args...);
    }

private:
    struct Subscription {
        Ref<Component> owner;
        std::function<void(Args...)> listener;
    };

    static void Call(const Subscription& subscription, Args... args) {
        if (subscription.owner) Guard(*subscription.owner, [&] { subscription.listener(args...); });
    }

    std::vector<Subscription> subscriptions_;
};

}  // namespace sb
