#pragma once

#include <future>
#include <map>

#include "net/online/socket_io/frames.h"

namespace sb::KyNetSocket {

using FrameHandler = std::function<void(const M_Message&)>;

// A connection's handlers, by acknowledgement id and by event name. Registering a key twice throws.
class RegistrationManager {
public:
    // Lets the acknowledgement of a sent event frame reach its callback. Other frames are ignored.
    void AddCallBack(const M_Message& frame);
    void AddCallBack(int ackId, AckCallback callback);
    // Starts the callback on a thread of its own; only the registry's destructor waits for it.
    void InvokeCallBack(std::optional<int> ackId, std::string text);
    void InvokeCallBack(std::optional<int> ackId, const JsonEncodedEventMessage& body);

    void AddOnEvent(std::string eventName, FrameHandler handler);
    void AddOnEvent(std::string_view eventName, std::string_view endPoint, FrameHandler handler);
    // Whether a handler took the frame without failing.
    bool InvokeOnEvent(const M_Message& frame);

    void Dispose();

private:
    AckCallback FindCallBack(std::optional<int> ackId) const;

    std::map<int, AckCallback> callBackRegistry_;
    std::map<std::string, FrameHandler> eventNameRegistry_;
    std::vector<std::future<void>> running_;
};

}  // namespace sb::KyNetSocket
