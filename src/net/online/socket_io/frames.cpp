/*
 * Reads and writes Socket.IO frames of the form type:id:endpoint:data. Factory picks the frame
 * class by the leading digit, and that class's Deserialize cuts the text into fields. A frame with
 * too few fields is still returned, with the missing ones left at their defaults, so callers
 * cannot take a non-null frame for a complete one. The JSON body is either set while the frame is
 * built or parsed from MessageText when Json is first called.
 */
#include "net/online/socket_io/frames.h"

#include <re2/re2.h>

#include "engine/core/log.h"
#include "framework/parse.h"

namespace sb::KyNetSocket {
namespace {

// The frame's fields, the last of them keeping any further colons.
std::vector<std::string_view> SplitFields(std::string_view text, std::size_t most) {
    // With most = 4, the text 5:::{"a":1} gives "5", "", "" and {"a":1}, whose own colon stays.
    // Fewer colons give fewer fields, which callers detect by the size. The views point into the
    // caller's text and must not outlive it.
    std::vector<std::string_view> fields;
    while (fields.size() + 1 < most) {
        const std::size_t colon = text.find(M_Message::SPLITCHARS);
        if (colon == std::string_view::npos) break;
        fields.push_back(text.substr(0, colon));
        // Takes the separator to be a single character.
        text.remove_prefix(colon + 1);
    }
    fields.push_back(text);
    return fields;
}

bool HoldsBoth(std::string_view text, std::string_view first, std::string_view second) {
    return text.find(first) != std::string_view::npos && text.find(second) != std::string_view::npos;
}

template <class Frame>
std::unique_ptr<M_Message> Parsed(std::string_view rawMessage) {
    return std::make_unique<Frame>(Frame::Deserialize(rawMessage));
}

}  // namespace

// One digit from 0 to 8 and a colon must open the frame, which also ensures that Factory has a
// first character to convert.
const RE2 M_Message::reMessageType("(?i)^[0-8]{1}:");
// The s flag lets the dot match line breaks, so a payload may span several lines.
const RE2 M_AckMessage::reAckComplex(R"((?s)^\[(?P<payload>.*)\]$)");

std::unique_ptr<M_Message> M_Message::Factory(std::string_view rawMessage) {
    if (RE2::PartialMatch(rawMessage, reMessageType)) {
        switch (static_cast<SocketIOMessageTypes>(rawMessage.front() - '0')) {
            case SocketIOMessageTypes::Disconnect: return Parsed<M_DisconnectMessage>(rawMessage);
            case SocketIOMessageTypes::Connect: return Parsed<M_ConnectMessage>(rawMessage);
            // A heartbeat carries nothing to read, so the rest of the text is ignored.
            case SocketIOMessageTypes::M_Heartbeat: return std::make_unique<M_Heartbeat>();
            case SocketIOMessageTypes::Message: return Parsed<M_TextMessage>(rawMessage);
            case SocketIOMessageTypes::JSONMessage: return Parsed<M_JSONMessage>(rawMessage);
            case SocketIOMessageTypes::Event: return Parsed<M_EventMessage>(rawMessage);
            case SocketIOMessageTypes::ACK: return Parsed<M_AckMessage>(rawMessage);
            case SocketIOMessageTypes::Error: return Parsed<M_ErrorMessage>(rawMessage);
            case SocketIOMessageTypes::Noop: return Parsed<M_NoopMessage>(rawMessage);
        }
    }
    Log::Error("Message.Factory did not find matching message type: {}", rawMessage);
    return nullptr;
}

const JsonEncodedEventMessage* M_Message::Json() const {
    if (!json_) {
        // Text that lacks either word gives an empty body without an attempt to parse it; text
        // that has both but is not a valid body gives null. The pointer returned leads into this
        // frame and is good only while the frame lives.
        json_ = HoldsBoth(MessageText, "name", "args") ? JsonEncodedEventMessage::Deserialize(MessageText)
                                                       : JsonEncodedEventMessage();
    }
    return json_ ? &*json_ : nullptr;
}

bool M_Message::ReadFields(std::string_view rawMessage) {
    // Kept first, so that the raw text is there even when the fields cannot be read.
    RawMessage = rawMessage;
    const auto fields = SplitFields(rawMessage, 4);
    if (fields.size() != 4) return false;
    AckId = ParseNumber<int>(fields[1]);
    Endpoint = fields[2];
    MessageText = fields[3];
    return true;
}

std::string M_Message::EncodeFields(bool wantsAck) const {
    // An event with id 7 that wants an answer, no endpoint and the text x becomes 5:7+::x, and
    // without an id 5:::x. The colons of empty fields stay, since ReadFields needs four fields.
    const std::string id = AckId ? std::to_string(*AckId) + (wantsAck ? "+" : "") : "";
    return fmt::format("{}:{}:{}:{}", static_cast<int>(MessageType), id, Endpoint, MessageText);
}

M_DisconnectMessage::M_DisconnectMessage(std::string endPoint) : M_Message(SocketIOMessageTypes::Disconnect) {
    Endpoint = std::move(endPoint);
}

M_DisconnectMessage M_DisconnectMessage::Deserialize(std::string_view rawMessage) {
    M_DisconnectMessage frame;
    frame.RawMessage = rawMessage;
    // Three fields are enough as this frame has no data: 0::/chat gives the endpoint /chat.
    if (const auto fields = SplitFields(rawMessage, 3); fields.size() == 3) frame.Endpoint = fields[2];
    return frame;
}

M_ConnectMessage::M_ConnectMessage(std::string endPoint) : M_Message(SocketIOMessageTypes::Connect) {
    Endpoint = std::move(endPoint);
}

M_ConnectMessage M_ConnectMessage::Deserialize(std::string_view rawMessage) {
    M_ConnectMessage frame;
    frame.RawMessage = rawMessage;
    if (const auto fields = SplitFields(rawMessage, 3); fields.size() == 3) {
        // 1::/chat?room=2 gives the endpoint /chat and the query room=2.
        const auto parts = Split(fields[2], "?");
        frame.Endpoint = parts[0];
        if (parts.size() > 1) frame.Query = parts[1];
    }
    return frame;
}

M_TextMessage M_TextMessage::Deserialize(std::string_view rawMessage) {
    M_TextMessage frame;
    // Text that does not have the four fields is taken whole as the message.
    if (!frame.ReadFields(rawMessage)) frame.MessageText = rawMessage;
    return frame;
}

M_JSONMessage::M_JSONMessage(JsonText jsonObject, std::optional<int> ackId, std::string endpoint) : M_JSONMessage() {
    AckId = ackId;
    Endpoint = std::move(endpoint);
    SetMessage(std::move(jsonObject));
}

M_JSONMessage M_JSONMessage::Deserialize(std::string_view rawMessage) {
    M_JSONMessage frame;
    frame.ReadFields(rawMessage);
    return frame;
}

M_EventMessage::M_EventMessage(std::string eventName, JsonText jsonObject, std::string endpoint, AckCallback callBack)
    : M_Message(SocketIOMessageTypes::Event), Callback(std::move(callBack)) {
    Endpoint = std::move(endpoint);
    // An id is drawn only when there is a callback to match with the answer.
    if (Callback) AckId = NextAckID();
    // Must come before the next line, which moves the name away.
    SetEvent(eventName);
    SetJson({std::move(eventName), std::move(jsonObject)});
    MessageText = Json()->ToJsonString();
}

M_EventMessage M_EventMessage::Deserialize(std::string_view rawMessage) {
    M_EventMessage frame;
    if (!frame.ReadFields(rawMessage)) return frame;
    // A plain text search that spares the parser: without both keys, each directly followed by its
    // colon, the frame gets an empty body.
    if (!HoldsBoth(frame.MessageText, "name\":", "args\":")) {
        frame.SetJson({});
    } else if (auto body = JsonEncodedEventMessage::Deserialize(frame.MessageText)) {
        frame.SetEvent(body->name);
        frame.SetJson(std::move(*body));
    }
    return frame;
}

M_AckMessage M_AckMessage::Deserialize(std::string_view rawMessage) {
    M_AckMessage frame;
    frame.RawMessage = rawMessage;
    const auto fields = SplitFields(rawMessage, 4);
    if (fields.size() != 4) return frame;
    frame.Endpoint = fields[2];

    // The acknowledged id stands at the front of the data and not in the id field, hence no
    // ReadFields here. 6:::4+["a"] gives AckId 4 and the text ["a"].
    const auto parts = Split(fields[3], "+");
    if (parts.size() > 1) frame.AckId = ParseNumber<int>(parts[0]);
    // Without a plus sign AckId is still empty, so this return also ensures that parts[1] exists
    // below.
    if (!frame.AckId) return frame;
    frame.MessageText = parts[1];

    JsonEncodedEventMessage body;
    // The match writes straight into the new argument: everything between the outer brackets
    // becomes one text. Without brackets the body is dropped and MessageText alone remains.
    if (RE2::PartialMatch(frame.MessageText, reAckComplex, &body.args.emplace_back())) frame.SetJson(std::move(body));
    return frame;
}

M_ErrorMessage M_ErrorMessage::Deserialize(std::string_view rawMessage) {
    M_ErrorMessage frame;
    const auto fields = Split(rawMessage, SPLITCHARS);
    if (fields.size() != 4) return frame;
    frame.Endpoint = fields[2];
    frame.MessageText = fields[3];
    // 7:::a+b gives the reason a and the advice b. Without a plus sign both stay empty and the
    // text is found in MessageText.
    if (const auto parts = Split(fields[3], "+"); parts.size() > 1) {
        frame.Reason = parts[0];
        frame.Advice = parts[1];
    }
    return frame;
}

}  // namespace sb::KyNetSocket
