#pragma once

#include <functional>
#include <map>
#include <set>
#include <tuple>
#include <type_traits>

#include "engine/net/wire.h"
#include "engine/scene/signal.h"

namespace sb {

// One peer of a LAN session, as the server sees it.
struct NetworkPlayer {
    bool operator==(const NetworkPlayer&) const = default;

    void WriteTo(WireWriter& writer) const;
    bool ReadFrom(WireReader& reader);

    std::string ipAddress;
    int port = 0;
    // Tells apart peers that have had the same address and port. The server's is 0.
    LanDevice::Link id = 0;
};

// Where a call runs. All includes the caller; AllBuffered also reaches those who join later, before anything else.
enum class CallTo { Server, Others, All, AllBuffered };
// Who may make a call. ItsPlayer is for one whose first argument is a player: that player, or the host.
enum class CallFrom { Anyone, Host, ItsPlayer };

// A procedure that peers call by name. Its arguments are anything that a WireWriter takes.
template <class... Args>
struct RemoteCall {
    std::string_view name;
    CallTo to;
    CallFrom from = CallFrom::Anyone;
};

// Passes a call on as its sender made it.
struct TakeAsSent {
    bool operator()(const NetworkPlayer&, const auto&...) const { return true; }
};

// This device's place in a LAN session: a server and its clients, who call each other's procedures reliably and in
// order. Every call passes through the server, which names its sender, checks it, and gives all peers one order. So the
// server's own calls run on it at once, and a client's run on that client when they come back.
class Peers {
public:
    // For SetMaxConnections: those connected may stay, and nobody else may join.
    static constexpr int kNoNewcomers = -1;

    explicit Peers(LanDevice& device) : device_(device) {}
    ~Peers() { device_.Close(); }
    Peers(const Peers&) = delete;
    Peers& operator=(const Peers&) = delete;

    // The engine's.
    static Peers& Get();

    LanError StartServer(int maxConnections, int port, std::string_view password);
    // When this answers no error, `connectedToServer` or `failedToConnect` follows.
    LanError Connect(std::span<const std::string> addresses, int port, std::string_view password);
    void Disconnect();

    bool IsServer() const { return role_ == Role::Server; }
    bool IsClient() const { return role_ == Role::Client; }
    bool IsInSession() const { return IsServer() || IsClient(); }
    const NetworkPlayer& LocalPlayer() const { return self_; }
    // A server's seated clients, or a client's one server.
    int ConnectionCount() const { return static_cast<int>(IsServer() ? seated_.size() : links_.size()); }
    int MaxConnections() const { return maxConnections_ == kNoNewcomers ? ConnectionCount() : maxConnections_; }
    void SetMaxConnections(int count);
    bool HasPassword() const { return hasPassword_; }
    // After `failedToConnect` with TooManyAttempts: how long the host holds this device back.
    int SecondsBeforeRetry() const { return secondsBeforeRetry_; }

    // Has `handler(sender, arguments...)` run for each well-formed call from a peer entitled to make it, for as long as
    // the owner lives. A server passes on only the calls that it has a handler for. On a server, `vet(sender,
    // arguments...)` sees each call from a client first: it may change the arguments, and answers false to drop the
    // call. What it leaves is what runs here and what the other peers hear.
    template <class... Args, class Handler, class Vet = TakeAsSent>
    void Handle(const RemoteCall<Args...>& call, Component& owner, Handler handler, Vet vet = {}) {
        const auto bind = [handler, vet, call](const NetworkPlayer& sender, WireReader reader, bool fromClient,
                                               Bytes& passedOn) -> Action {
            std::tuple<Args...> arguments;
            if (!std::apply([&](Args&... each) { return reader.ReadLast(each...); }, arguments)) return {};
            if (!std::apply([&](Args&... each) { return Permits(call.from, sender, each...); }, arguments)) return {};
            if (fromClient && !std::apply([&](Args&... each) { return vet(sender, each...); }, arguments)) return {};
            passedOn = std::apply([&](const Args&... each) { return WireWriter().Write(call.name, each...).bytes; },
                                  arguments);
            return [=] { std::apply([&](const Args&... each) { handler(sender, each...); }, arguments); };
        };
        procedures_.insert_or_assign(std::string(call.name), Procedure{owner, call.to, bind});
    }

    // The same, for a member function of the owner that need not know the sender.
    template <class... Args, class Owner, class... Parameters>
    void Handle(const RemoteCall<Args...>& call, Owner& owner, void (Owner::*member)(Parameters...)) {
        Handle(call, owner, [&owner, member](const NetworkPlayer&, const Args&... each) { (owner.*member)(each...); });
    }

    // Does nothing outside a session.
    template <class... Args>
    void Call(const RemoteCall<Args...>& call, const std::type_identity_t<Args>&... arguments) {
        Submit(WireWriter().Write(call.name, arguments...).bytes);
    }

    // Keeps that player's buffered calls from those who join later.
    void RemoveBufferedCalls(const NetworkPlayer& player);

    // On a server, only that call seats a client: what the client calls before it waits, and runs once it is seated.
    // Without one, any call that the server takes seats its caller.
    template <class... Args>
    void SeatOn(const RemoteCall<Args...>& greeting) {
        greeting_ = greeting.name;
    }

    // A registered server answers those who search for its game type, with its player count as it stands.
    void RegisterHost(std::string_view gameType, std::string_view gameName, std::string_view comment);
    void UnregisterHost();

    // The step of a frame, for the engine.
    void Deliver();

    Signal<> serverInitialized;
    // A client connects once it is seated (see SeatOn). Until then it takes no place and counts nowhere, though it
    // hears what the others hear.
    Signal<const NetworkPlayer&> playerConnected;
    Signal<const NetworkPlayer&> playerDisconnected;
    Signal<> connectedToServer;
    Signal<LanError> failedToConnect;
    // A client has left its server, or lost it.
    Signal<> disconnectedFromServer;

private:
    enum class Role { None, Connecting, Client, Server };
    using Action = std::function<void()>;

    struct Procedure {
        Ref<Component> owner;
        CallTo to;
        // The handler with its arguments, or nothing for a call that does not count. It also gives the call as it is to
        // be passed on.
        std::function<Action(const NetworkPlayer& sender, WireReader arguments, bool fromClient, Bytes& passedOn)> bind;
    };

    struct AcceptedCall {
        void Run() const { Guard(*owner, action); }

        std::string_view name;
        Ref<Component> owner;
        CallTo to;
        Action action;
        Bytes call;
    };

    struct BufferedCall {
        NetworkPlayer sender;
        Bytes message;
    };

    static bool Permits(CallFrom from, const NetworkPlayer& sender, const auto&...) {
        return from == CallFrom::Anyone || sender.id == 0;
    }
    static bool Permits(CallFrom from, const NetworkPlayer& sender, const NetworkPlayer& subject, const auto&...) {
        return Permits(from, sender) || (from == CallFrom::ItsPlayer && subject == sender);
    }

    std::optional<AcceptedCall> Accept(const NetworkPlayer& sender, ByteSpan call) const;
    void Submit(ByteSpan call);
    void Route(const NetworkPlayer& sender, ByteSpan call);
    void OnServerEvent(const LanDevice::Event& event);
    void OnClientEvent(const LanDevice::Event& event);
    void OnMessageFromServer(ByteSpan message);
    void FailToConnect(LanError error, int secondsBeforeRetry = 0);
    // False when the call is not to run now.
    bool SeatClient(const NetworkPlayer& sender, std::string_view callName, ByteSpan call);
    void PublishState();

    LanDevice& device_;
    Role role_ = Role::None;
    int sessionsEnded_ = 0;
    NetworkPlayer self_;
    int maxConnections_ = 0;
    bool hasPassword_ = false;
    std::map<LanDevice::Link, NetworkPlayer> links_;
    std::set<LanDevice::Link> seated_;
    std::string_view greeting_;
    // What unseated clients have called meanwhile.
    std::map<LanDevice::Link, std::vector<Bytes>> waitingCalls_;
    int secondsBeforeRetry_ = 0;
    std::map<std::string, Procedure, std::less<>> procedures_;
    std::vector<BufferedCall> buffered_;
    std::optional<HostRecord> registration_;
};

std::string_view ToString(LanError error);

}  // namespace sb
