#pragma once

#include <memory>

#include "framework/toolkit/collections.h"

namespace sb::DUvavaveza {

enum class EventResponse { Block, PassThrough };

// One callback, which either takes the event or takes nothing.
template <class TEvent>
class EventHandler {
public:
    using EventDelegate = std::function<EventResponse()>;
    using EventDelegateWithParam = std::function<EventResponse(const TEvent&)>;

    explicit EventHandler(EventDelegate delegate) : delegate_(std::move(delegate)) {}
    explicit EventHandler(EventDelegateWithParam delegate) : delegateParam_(std::move(delegate)) {}
    virtual ~EventHandler() = default;

    EventResponse Execute(const TEvent& e) {
        if (delegateParam_) return delegateParam_(e);
        return delegate_ ? OnExecute(e, delegate_) : EventResponse::PassThrough;
    }

protected:
    // A callback that does not see the event cannot block it, unless a subclass says so.
    virtual EventResponse OnExecute(const TEvent& /*e*/, const EventDelegate& delegate) {
        delegate();
        return EventResponse::PassThrough;
    }

private:
    EventDelegate delegate_;
    EventDelegateWithParam delegateParam_;
};

// Hands an event to its handlers, lowest priority first, until one blocks it. A handler added meanwhile waits for the
// next event.
template <class TID, class TEvent, class Hash = std::hash<TID>, class Equal = std::equal_to<TID>>
class EventDispatcher {
public:
    using Handler = std::shared_ptr<EventHandler<TEvent>>;

    static constexpr int kDefaultPriority = 1;

    EventDispatcher() = default;
    EventDispatcher(Hash hash, Equal equal) : eventsMap_(std::move(hash), std::move(equal)) {}

    void AddEventHandler(const TID& eventId, int priority, Handler handler) {
        if (!handler) throw std::invalid_argument("there is no handler");
        eventsMap_.Add(eventId, priority, std::move(handler));
    }

    void AddEventHandler(const TID& eventId, Handler handler) {
        AddEventHandler(eventId, kDefaultPriority, std::move(handler));
    }

    EventResponse Dispatch(const TID& eventId, const TEvent& event) const {
        for (const Handler& handler : eventsMap_.GetValueAsOrderedList(eventId)) {
            if (handler->Execute(event) == EventResponse::Block) return EventResponse::Block;
        }
        return EventResponse::PassThrough;
    }

    auto IDs() const { return eventsMap_.Keys(); }
    bool Contains(const TID& eventId) const { return eventsMap_.ContainsKey(eventId); }

private:
    MultiPriorityMap<TID, Handler, Hash, Equal> eventsMap_;
};

}  // namespace sb::DUvavaveza
