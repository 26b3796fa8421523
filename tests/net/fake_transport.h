/*
 * Lets a test play the peer of a socket client without a network. Outgoing text lands in a list,
 * and incoming text is parsed into a frame and passed to the client's own message handling. Open()
 * gives the client a socket that reports itself open.
 */
#pragma once

#include "net/online/socket_client.h"

namespace sb::test {

// The socket client with a transport that a test stands behind: it records what is sent, and takes frame texts in.
class FakeTransport final : public KySocketClient {
public:
    using KySocketClient::Send;

    void Awake() override {
        // The base Awake is not called; dispatching is the one job added here.
        jobScheduler.AddJob(
            "Dispatch", [this](const std::any& param) { return OnDispatchMessage(param); }, 0, updateMessageInterval);
    }

    void Open() { wsClient = std::make_unique<OpenSocket>(); }

    void Emit(const std::string& eventName, const KyNetSocket::JsonText& payload, const std::string& endPoint,
              KyNetSocket::AckCallback callback) override {
        Send(KyNetSocket::M_EventMessage(eventName, payload, endPoint, std::move(callback)));
    }

    void Send(const std::string& text) override { sent.push_back(text); }

    void wsClient_MessageReceived(const std::string& text) override {
        if (const auto frame = M_Message::Factory(text)) OnMessageEvent(*frame);
    }

    void Receive(const std::string& name, const std::string& json) {
        // The name goes in unescaped, so it must not hold quotes.
        wsClient_MessageReceived(R"(5:::{"name":")" + name + R"(","args":[)" + json + "]}");
    }

    std::vector<std::string> sent;

private:
    struct OpenSocket final : WebSocketClient {
        WebSocketState State() const override { return WebSocketState::Open; }
    };
};

}  // namespace sb::test
