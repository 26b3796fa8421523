#pragma once

#include "engine/scene/signal.h"
#include "framework/job_scheduler.h"
#include "net/online/room.h"
#include "net/online/socket_io/registration_manager.h"

namespace sb {

enum class WebSocketState { None = -1, Connecting, Open, Closing, Closed };
enum class WebSocketVersion { Rfc6455 = 13 };

// A connection, as a transport would supply it.
class WebSocketClient {
public:
    virtual ~WebSocketClient() = default;
    virtual WebSocketState State() const = 0;
};

// The web request that asks the server for a session.
struct HandShakeRequest {
    bool isDone = false;
    // Empty unless the request failed.
    std::string error;
    std::string text;
};

// The client's end of a Socket.IO connection: its settings, handshake, heartbeat and notifications. The game ships
// without a server, so the transport operations do nothing; a transport would override them.
class KySocketBase : public Component {
public:
    using M_Message = KyNetSocket::M_Message;

    // The local player's session id.
    static constexpr char SID[] = "1";
    static constexpr char kPingJob[] = "PingSchedule";
    static constexpr char kQueueJob[] = "OnConcurrentQueueSchedule";

    // Guards every client's list of received messages.
    static inline std::recursive_mutex kyClientLock;

    // The first address that the name resolves to; empty when there is none.
    static std::string gethostbyname(const std::string& aURL);

    void Update() override { jobScheduler.Update(); }
    void OnDestroy() override { Close(); }

    WebSocketState ReadyState() const { return wsClient ? wsClient->State() : WebSocketState::None; }
    bool IsConnected() const { return ReadyState() == WebSocketState::Open; }
    int RetryConnectionAttempts() const { return retryConnectionAttempts_; }
    void SetRetryConnectionAttempts(int attempts) { retryConnectionAttempts_ = attempts; }

    // Leaves the room and forgets the connection's handlers.
    void Close();

    // The transport.
    virtual void InitialNetwork() {}
    virtual void HandShake() {}
    void Connect() { Connect(handShakeSID); }
    virtual void Connect(const std::string& /*handShakeSID*/) {}
    virtual void Init(const std::string& /*url*/, WebSocketVersion /*version*/) {}
    virtual void On(const std::string& /*eventName*/, KyNetSocket::FrameHandler /*action*/) {}
    virtual void On(const std::string& /*eventName*/, const std::string& /*endPoint*/,
                    KyNetSocket::FrameHandler /*action*/) {}
    virtual void Emit(const std::string& /*eventName*/, const KyNetSocket::JsonText& /*payload*/,
                      const std::string& /*endPoint*/ = {}, KyNetSocket::AckCallback /*callback*/ = {}) {}
    void Send(const M_Message& msg) { Send(msg.Encoded()); }
    virtual void Send(const std::string& /*text*/) {}
    virtual void CloseWebSocketClient() {}
    virtual void wsClient_OpenEvent() {}
    virtual void wsClient_MessageReceived(const std::string& /*text*/) {}
    virtual void wsClient_Closed() {}
    void wsClient_Error() { SetNetworkException(); }

    // Takes the session id out of the server's reply.
    Routine WaitForHandShake(std::shared_ptr<const HandShakeRequest> request);
    // Where the WebSocket of the present session is.
    std::string WebSocketAddress() const;
    // The pause before another attempt to connect.
    Routine ReConnect();

    // The jobs that a transport schedules, and their ends.
    bool OnPingSchedule(const std::any& param);
    void SendPingToServer();
    void StopPingSchedule() { jobScheduler.RemoveJob(kPingJob); }
    bool OnConcurrentQueueSchedule(const std::any& /*param*/) { return true; }
    void ResetBoundQueue() { jobScheduler.RemoveJob(kQueueJob); }

    // Received frames by kind, on the receiving thread.
    virtual void OnMessageEvent(const M_Message& msg);
    virtual void OnMessageJson(const M_Message& msg);
    virtual void OnMessageDisconnect(const M_Message& msg);
    virtual void OnMessageText(const M_Message& msg);
    virtual void OnMessageError(const M_Message& msg);
    // The body of the job that hands received events to the main thread.
    virtual bool OnDispatchMessage(const std::any& /*param*/) { return true; }
    virtual void JoinRoom(SocketJoinRoomType /*roomtype*/, const std::string& /*userName*/) {}

    void SetNetworkException() { networkError(true); }
    void OnErrorEvent(const KyNetSocket::ErrorEventArgs& e);
    void OnSocketConnectionClosedEvent();
    void OnConnectionRetryAttemptEvent();

    std::string serverIP = "127.0.0.1";
    int serverPort = 8080;
    std::string handShakeSID;
    bool isJoinRoom = false;
    int roomType = -1;
    std::string roomName;
    JobScheduler jobScheduler;
    // Milliseconds.
    int pingTimeInterval = 2000;
    int updateLogicInterval = 100;
    int updateMessageInterval = 50;
    int retryConnectionCount = 0;
    std::unique_ptr<WebSocketClient> wsClient;
    WebSocketVersion socketVersion = WebSocketVersion::Rfc6455;
    std::string LastErrorMessage;
    std::unique_ptr<KyNetSocket::RegistrationManager> registrationManager;

    Signal<bool> networkError;
    Signal<> Opened;
    Signal<const KyNetSocket::MessageEventArgs&> Message;
    Signal<> ConnectionRetryAttempt;
    Signal<> SocketConnectionClosed;
    Signal<const KyNetSocket::ErrorEventArgs&> Error;

private:
    int retryConnectionAttempts_ = 5;
};

}  // namespace sb
