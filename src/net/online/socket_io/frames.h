#pragma once

#include <any>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>

#include "net/online/socket_io/event_body.h"

namespace re2 {
class RE2;
}

// The text frames of Socket.IO 0.9: `type:id:endpoint:data`. Any thread may build and parse them.
namespace sb::KyNetSocket {

// The value is the frame's first digit.
enum class SocketIOMessageTypes { Disconnect, Connect, M_Heartbeat, Message, JSONMessage, Event, ACK, Error, Noop };

// Given an acknowledgement's data: a std::string or a JsonEncodedEventMessage.
using AckCallback = std::function<void(const std::any&)>;

// Base of all frames. One with too few fields is never an error: it keeps what could be read.
class M_Message {
public:
    static constexpr std::string_view SPLITCHARS = ":";
    static const re2::RE2 reMessageType;

    // The frame of the class that the text's first digit names. Any other text is logged, and gives null.
    static std::unique_ptr<M_Message> Factory(std::string_view rawMessage);

    M_Message() = default;
    explicit M_Message(std::string_view rawMessage) { ReadFields(rawMessage); }
    virtual ~M_Message() = default;

    // The event name that the frame reports.
    virtual std::string Event() const { return event_; }
    virtual void SetEvent(std::string name) { event_ = std::move(name); }
    // The text to send.
    virtual std::string Encoded() const { return EncodeFields(false); }

    // The body in the data field, parsed on first use; null when it is malformed.
    const JsonEncodedEventMessage* Json() const;
    const JsonEncodedEventMessage* JsonEncodedMessage() const { return Json(); }
    void SetJson(JsonEncodedEventMessage body) { json_ = std::move(body); }

    std::string RawMessage;
    SocketIOMessageTypes MessageType = SocketIOMessageTypes::Message;
    std::optional<int> AckId;
    std::string Endpoint;
    std::string MessageText;

protected:
    explicit M_Message(SocketIOMessageTypes type) : MessageType(type) {}

    // Keeps the text and, when it has all four, its fields.
    bool ReadFields(std::string_view rawMessage);
    std::string EncodeFields(bool wantsAck) const;

private:
    std::string event_;
    mutable std::optional<JsonEncodedEventMessage> json_;
};

class M_DisconnectMessage final : public M_Message {
public:
    explicit M_DisconnectMessage(std::string endPoint = {});
    static M_DisconnectMessage Deserialize(std::string_view rawMessage);

    std::string Event() const override { return "disconnect"; }
    std::string Encoded() const override { return "0::" + Endpoint; }
};

class M_ConnectMessage final : public M_Message {
public:
    explicit M_ConnectMessage(std::string endPoint = {});
    static M_ConnectMessage Deserialize(std::string_view rawMessage);

    std::string Event() const override { return "connect"; }
    std::string Encoded() const override { return "1::" + Endpoint + (Query.empty() ? "" : "?" + Query); }

    std::string Query;
};

class M_Heartbeat final : public M_Message {
public:
    static constexpr char _Heartbeat[] = "2::";

    M_Heartbeat() : M_Message(SocketIOMessageTypes::M_Heartbeat) {}

    std::string Encoded() const override { return _Heartbeat; }
};

class M_TextMessage final : public M_Message {
public:
    static constexpr char eventName[] = "message";

    explicit M_TextMessage(std::string textMessage = {}) { MessageText = std::move(textMessage); }
    static M_TextMessage Deserialize(std::string_view rawMessage);

    std::string Event() const override { return eventName; }
};

class M_JSONMessage final : public M_Message {
public:
    M_JSONMessage() : M_Message(SocketIOMessageTypes::JSONMessage) {}
    explicit M_JSONMessage(JsonText jsonObject, std::optional<int> ackId = std::nullopt, std::string endpoint = {});
    static M_JSONMessage Deserialize(std::string_view rawMessage);

    void SetMessage(JsonText value) { MessageText = std::move(value.text); }

    // Throws when the data is not a T.
    template <class T>
    T Message() const {
        return KyUtils::ToObject<T>(MessageText);
    }
};

// Gives each frame class that derives from it a count of its own: 1, 2, ... and 0 after the largest int.
template <class Frame>
class AckCounter {
public:
    static int NextAckID() {
        const std::lock_guard lock(ackLock);
        return _akid = _akid == std::numeric_limits<int>::max() ? 0 : _akid + 1;
    }

    static inline std::mutex ackLock;
    static inline int _akid = 0;
};

class M_EventMessage final : public M_Message, public AckCounter<M_EventMessage> {
public:
    M_EventMessage() : M_Message(SocketIOMessageTypes::Event) {}
    // With a callback, the frame takes an id and asks to be acknowledged.
    M_EventMessage(std::string eventName, JsonText jsonObject, std::string endpoint = {}, AckCallback callBack = {});
    static M_EventMessage Deserialize(std::string_view rawMessage);

    std::string Encoded() const override { return EncodeFields(Callback != nullptr); }

    AckCallback Callback;
};

// Read as `6:::id+data`; written like any other frame, its id in the id field.
class M_AckMessage final : public M_Message, public AckCounter<M_AckMessage> {
public:
    static const re2::RE2 reAckComplex;

    M_AckMessage() : M_Message(SocketIOMessageTypes::ACK) {}
    static M_AckMessage Deserialize(std::string_view rawMessage);

    std::string Encoded() const override { return EncodeFields(Callback != nullptr); }

    std::function<void()> Callback;
};

class M_ErrorMessage final : public M_Message {
public:
    M_ErrorMessage() : M_Message(SocketIOMessageTypes::Error) {}
    static M_ErrorMessage Deserialize(std::string_view rawMessage);

    std::string Event() const override { return "error"; }

    std::string Reason;
    std::string Advice;
};

class M_NoopMessage final : public M_Message {
public:
    M_NoopMessage() : M_Message(SocketIOMessageTypes::Noop) {}
    static M_NoopMessage Deserialize(std::string_view /*rawMessage*/) { return {}; }
};

// What a socket's notifications carry.
struct MessageEventArgs {
    const M_Message& Message;
};

struct ErrorEventArgs {
    explicit ErrorEventArgs(std::string message, std::exception_ptr exception = nullptr)
        : Message(std::move(message)), Exception(std::move(exception)) {}

    std::string Message;
    std::exception_ptr Exception;
};

}  // namespace sb::KyNetSocket
