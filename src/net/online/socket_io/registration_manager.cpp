/*
 * Matches incoming frames to the code that waits for them. One map holds callbacks under
 * acknowledgement ids, the other holds frame handlers under event names, and both are filled
 * through AddOnce. An acknowledgement with plain text is answered on a new thread and one with a
 * decoded body on the caller's, while InvokeOnEvent runs its handler on the caller's thread.
 */
#include "net/online/socket_io/registration_manager.h"

#include <stdexcept>

#include "engine/core/log.h"

namespace sb::KyNetSocket {
namespace {

std::string KeyOf(std::string_view eventName, std::string_view endPoint) {
    return fmt::format("{}::{}", eventName, endPoint);
}

template <class Key, class Handler>
void AddOnce(std::map<Key, Handler>& registry, const Key& key, Handler handler) {
    // emplace leaves the map as it was when the key is taken, so the handler registered first
    // stays in force after the throw.
    if (!registry.emplace(key, std::move(handler)).second) {
        throw std::invalid_argument(fmt::format("A handler is already registered for {}", key));
    }
}

}  // namespace

void RegistrationManager::AddCallBack(const M_Message& frame) {
    const auto* event = dynamic_cast<const M_EventMessage*>(&frame);
    if (event && event->AckId) AddCallBack(*event->AckId, event->Callback);
}

void RegistrationManager::AddCallBack(int ackId, AckCallback callback) {
    AddOnce(callBackRegistry_, ackId, std::move(callback));
}

AckCallback RegistrationManager::FindCallBack(std::optional<int> ackId) const {
    const auto found = ackId ? callBackRegistry_.find(*ackId) : callBackRegistry_.end();
    return found == callBackRegistry_.end() ? nullptr : found->second;
}

void RegistrationManager::InvokeCallBack(std::optional<int> ackId, std::string text) {
    AckCallback callback = FindCallBack(ackId);
    if (!callback) return;
    // The destructor of a future from std::async waits for its call, so only finished ones are
    // dropped here; erasing a running one would hold this thread until that callback returns.
    std::erase_if(running_, [](const std::future<void>& call) {
        return call.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    running_.push_back(std::async(std::launch::async, std::move(callback), std::any(std::move(text))));
}

void RegistrationManager::InvokeCallBack(std::optional<int> ackId, const JsonEncodedEventMessage& body) {
    if (const AckCallback callback = FindCallBack(ackId)) callback(body);
}

void RegistrationManager::AddOnEvent(std::string eventName, FrameHandler handler) {
    AddOnce(eventNameRegistry_, eventName, std::move(handler));
}

void RegistrationManager::AddOnEvent(std::string_view eventName, std::string_view endPoint, FrameHandler handler) {
    AddOnEvent(KeyOf(eventName, endPoint), std::move(handler));
}

bool RegistrationManager::InvokeOnEvent(const M_Message& frame) {
    // A frame "chat" from endpoint "/room" is looked up as "chat::/room", with no second try under
    // plain "chat".
    const auto found =
        eventNameRegistry_.find(frame.Endpoint.empty() ? frame.Event() : KeyOf(frame.Event(), frame.Endpoint));
    if (found == eventNameRegistry_.end()) return false;
    try {
        const FrameHandler handler = found->second;  // a copy, as it may dispose of the registry
        handler(frame);
        return true;
    } catch (const std::exception& failure) {
        Log::Error("Exception on InvokeOnEvent: {}", failure.what());
        return false;
    }
}

void RegistrationManager::Dispose() {
    callBackRegistry_.clear();
    eventNameRegistry_.clear();
}

}  // namespace sb::KyNetSocket
