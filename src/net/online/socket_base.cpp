/*
 * Holds the parts of the connection that do not depend on a transport: reading the handshake's
 * reply, building the socket address, sending heartbeats and passing events on to signals.
 * WaitForHandShake stores the session id that WebSocketAddress and the plain Connect use, so it
 * has to finish before them. The frame handlers here only log, and a derived class overrides those
 * it needs.
 */
#include "net/online/socket_base.h"

#include "engine/core/log.h"
#include "engine/engine.h"

namespace sb {
namespace {

constexpr float kReconnectPause = 5;

// The reply's first piece that is not empty.
std::string SessionIdIn(std::string_view reply) {
    constexpr std::string_view kSeparators = ":<";
    // "abc:60:60" gives "abc"; a reply that is empty or holds separators alone gives an empty id.
    const std::size_t begin = reply.find_first_not_of(kSeparators);
    if (begin == std::string_view::npos) return {};
    // With no separator after the id the length comes out larger than the text, and substr cuts it
    // to what is left.
    return std::string(reply.substr(begin, reply.find_first_of(kSeparators, begin) - begin));
}

std::string Describe(const std::exception_ptr& failure) {
    try {
        // Rethrowing is the way to reach the text inside an exception_ptr. A null one must not be
        // rethrown, so it gives an empty text.
        if (failure) std::rethrow_exception(failure);
    } catch (const std::exception& caught) {
        return caught.what();
    }
    return {};
}

}  // namespace

std::string KySocketBase::gethostbyname(const std::string& aURL) {
    return Engine::Get().devices.system.ResolveHost(aURL);
}

void KySocketBase::Close() {
    retryConnectionCount = 0;
    StopPingSchedule();
    isJoinRoom = false;
    // Close can run more than once, as OnDestroy calls it too, so the manager may already be gone.
    if (registrationManager) registrationManager->Dispose();
    registrationManager.reset();
}

// Checks the request once a frame; sharing its ownership keeps it alive for as long as this
// routine waits.
Routine KySocketBase::WaitForHandShake(std::shared_ptr<const HandShakeRequest> request) {
    while (!request->isDone) co_await NextFrame();
    Log::Info("WaitForShakeHand Begin:");
    if (!request->error.empty()) {
        Log::Error("WaitForShakeHand Error: {}", request->error);
        SetNetworkException();
    } else if (IsConnected()) {
        Log::Info("Already connected");
    } else {
        Log::Info("Shakehand, result={}", request->text);
        handShakeSID = SessionIdIn(request->text);
        // A reply without an id is as useless as a failed request, and is reported in the same
        // way.
        if (handShakeSID.empty()) SetNetworkException();
    }
}

std::string KySocketBase::WebSocketAddress() const {
    return fmt::format("ws://{}:{}/socket.io/1/websocket/{}", serverIP, serverPort, handShakeSID);
}

Routine KySocketBase::ReConnect() {
    co_await Seconds(kReconnectPause);
}

bool KySocketBase::OnPingSchedule(const std::any& /*param*/) {
    SendPingToServer();
    return true;
}

void KySocketBase::SendPingToServer() {
    // Without a wsClient the state is None, so a scheduled ping then sends nothing.
    if (IsConnected()) Send(KyNetSocket::M_Heartbeat());
}

void KySocketBase::OnMessageEvent(const M_Message& /*msg*/) {
    Log::Info("OnMessageEvent");
}

void KySocketBase::OnMessageJson(const M_Message& /*msg*/) {
    Log::Info("OnMessageJson");
}

void KySocketBase::OnMessageDisconnect(const M_Message& /*msg*/) {
    Log::Info("OnMessageDisconnect");
}

void KySocketBase::OnMessageText(const M_Message& /*msg*/) {
    Log::Info("OnMessageText");
}

void KySocketBase::OnMessageError(const M_Message& /*msg*/) {
    Log::Info("OnMessageError");
}

void KySocketBase::OnErrorEvent(const KyNetSocket::ErrorEventArgs& e) {
    // Stored before the signal goes out, so that a listener can already read it.
    LastErrorMessage = e.Message;
    Error(e);
    Log::Info("Error Event: {}\r\n\t{}", e.Message, Describe(e.Exception));
}

void KySocketBase::OnSocketConnectionClosedEvent() {
    SocketConnectionClosed();
    Log::Info("SocketConnectionClosedEvent");
}

void KySocketBase::OnConnectionRetryAttemptEvent() {
    ConnectionRetryAttempt();
    Log::Error("Attempting to reconnect: {}", retryConnectionCount);
}

}  // namespace sb
