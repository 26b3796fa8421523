/*
 * Runs one LAN session at a time, as its server or as one of its clients. StartServer takes the
 * server's role at once, while Connect only begins: the server's first message is what makes this
 * a client. Deliver hands the device's events to the handler for the current role. On the server a
 * call goes through Accept, SeatClient and Route, which passes it on and runs it; a client sends
 * its calls out and runs what comes back. Disconnect clears the session's links and calls, but
 * keeps the handlers and the greeting for the next one.
 */
#include "engine/net/peers.h"

#include "engine/engine.h"

// A client's message is a call: a name and its arguments. The server's first message is the client's own player, and
// each later one is a sender followed by that sender's call.

namespace sb {
namespace {

using Kind = LanDevice::Event::Kind;

// A client's share of the buffer, which bounds what it can make the server keep.
constexpr int kMaxBufferedCallsPerClient = 8;

}  // namespace

// ReadFrom must take the same fields in the same order and widths. The port travels as two bytes,
// so 7777 (0x1E61) goes out as 0x61, 0x1E.
void NetworkPlayer::WriteTo(WireWriter& writer) const {
    writer.Write(ipAddress, static_cast<std::uint16_t>(port), id);
}

bool NetworkPlayer::ReadFrom(WireReader& reader) {
    std::uint16_t shortPort = 0;
    if (!reader.Read(ipAddress, shortPort, id)) return false;
    port = shortPort;
    return true;
}

Peers& Peers::Get() {
    return Engine::Get().peers;
}

LanError Peers::StartServer(int maxConnections, int port, std::string_view password) {
    if (role_ != Role::None) return LanError::AlreadyConnected;
    maxConnections_ = std::clamp(maxConnections, 0, LanDevice::kMaxLinks);
    const LanError error = device_.Listen(port, maxConnections_, password);
    if (error != LanError::NoError) return error;
    role_ = Role::Server;
    // The id stays 0, which Permits takes for the host.
    self_ = {device_.LocalAddress(), port};
    hasPassword_ = !password.empty();
    serverInitialized();
    return error;
}

LanError Peers::Connect(std::span<const std::string> addresses, int port, std::string_view password) {
    if (role_ != Role::None) return LanError::AlreadyConnected;
    const LanError error = device_.Connect(addresses, port, password);
    // Connecting is neither server nor client, so Submit drops calls until the server has
    // answered.
    if (error == LanError::NoError) role_ = Role::Connecting;
    return error;
}

// The order matters. UnregisterHost works only while the role is still Server, and the signal
// comes last, when everything is cleared, so its handler may begin a new session. The raised count
// tells loops further up the stack that their session is over.
void Peers::Disconnect() {
    if (role_ == Role::None) return;
    const bool wasClient = IsClient();
    UnregisterHost();
    device_.Close();
    role_ = Role::None;
    ++sessionsEnded_;
    links_.clear();
    seated_.clear();
    waitingCalls_.clear();
    buffered_.clear();
    if (wasClient) disconnectedFromServer();
}

void Peers::SetMaxConnections(int count) {
    // The lower bound is -1, not 0, so that kNoNewcomers survives. With 3 clients seated it gives
    // the device a limit of 0 and advertises 4 players of 4, a full game.
    maxConnections_ = std::clamp(count, kNoNewcomers, LanDevice::kMaxLinks);
    PublishState();
}

void Peers::RemoveBufferedCalls(const NetworkPlayer& player) {
    // The id is compared too, so a later peer with the same address and port keeps its calls.
    std::erase_if(buffered_, [&](const BufferedCall& call) { return call.sender == player; });
}

void Peers::RegisterHost(std::string_view gameType, std::string_view gameName, std::string_view comment) {
    if (!IsServer()) return;
    registration_ = {std::string(gameType), std::string(gameName), std::string(comment)};
    PublishState();
}

void Peers::UnregisterHost() {
    registration_.reset();
    PublishState();
}

void Peers::PublishState() {
    if (!IsServer()) return;
    device_.SetMaxLinks(std::max(maxConnections_, 0));
    if (registration_) {
        registration_->port = self_.port;
        // The server counts as a player: 3 seated clients with room for 7 are advertised as 4 of
        // 8.
        registration_->connectedPlayers = ConnectionCount() + 1;
        registration_->playerLimit = MaxConnections() + 1;
        registration_->passwordProtected = hasPassword_;
    }
    // Also passed on when empty, which is how UnregisterHost withdraws the record.
    device_.Advertise(registration_);
}

void Peers::Deliver() {
    std::vector<LanDevice::Event> events;
    device_.Poll(events);
    // A handler may end the session, and even begin another, to which the remaining events do not belong.
    const int sessionsEnded = sessionsEnded_;
    for (const LanDevice::Event& event : events) {
        if (role_ == Role::None || sessionsEnded_ != sessionsEnded) break;
        IsServer() ? OnServerEvent(event) : OnClientEvent(event);
    }
}

std::optional<Peers::AcceptedCall> Peers::Accept(const NetworkPlayer& sender, ByteSpan call) const {
    WireReader reader(call);
    std::string name;
    if (!reader.Read(name)) return std::nullopt;
    const auto found = procedures_.find(name);
    if (found == procedures_.end() || !found->second.owner) return std::nullopt;
    const Procedure& procedure = found->second;
    Bytes passedOn;
    // Vetting is for the server, and only for calls that are not its own. A client does not vet
    // again what the server passes to it.
    Action action = procedure.bind(sender, reader, IsServer() && sender != self_, passedOn);
    if (!action) return std::nullopt;
    // The name is a view of the map's key, not of the local string, which ends with this function.
    return AcceptedCall{found->first, procedure.owner, procedure.to, std::move(action), std::move(passedOn)};
}

void Peers::Submit(ByteSpan call) {
    if (IsServer())
        Route(self_, call);
    else if (IsClient())
        device_.Send(links_.begin()->first, call);
}

// Accept comes before SeatClient, so a call that is refused cannot seat its caller. The handler
// runs last, because it may end the session that the lines before it rely on.
void Peers::Route(const NetworkPlayer& sender, ByteSpan call) {
    const std::optional<AcceptedCall> accepted = Accept(sender, call);
    if (!accepted || !SeatClient(sender, accepted->name, call)) return;
    const CallTo to = accepted->to;
    const bool isOwn = sender == self_;

    // Built from the call as vetting left it, not from the bytes that came in.
    const Bytes message = WireWriter().Write(sender).Append(accepted->call).bytes;
    if (message.size() > LanDevice::kMaxMessageBytes) return;
    if (to == CallTo::AllBuffered) {
        // A client's ninth buffered call is dropped whole: it is neither sent nor run. The
        // server's own calls have no such limit.
        if (!isOwn && std::ranges::count(buffered_, sender, &BufferedCall::sender) >= kMaxBufferedCallsPerClient)
            return;
        buffered_.push_back({sender, message});
    }
    for (const auto& [link, player] : links_) {
        // Others skips the sender's link. All and AllBuffered include it, and that returning copy
        // is the one a client runs for its own call.
        if (to != CallTo::Server && (to != CallTo::Others || player != sender)) device_.Send(link, message);
    }
    if (to != CallTo::Others || !isOwn) accepted->Run();
}

// A peer that only holds its link open, or says anything but its greeting, would otherwise keep a place that others
// could have had.
bool Peers::SeatClient(const NetworkPlayer& sender, std::string_view callName, ByteSpan call) {
    if (sender == self_ || seated_.contains(sender.id)) return true;
    if (!greeting_.empty() && callName != greeting_) {
        std::vector<Bytes>& waiting = waitingCalls_[sender.id];
        // Kept as it came, since Route will accept and vet it again later. Beyond eight, calls are
        // dropped.
        if (std::ssize(waiting) < kMaxBufferedCallsPerClient) waiting.emplace_back(call.begin(), call.end());
        return false;
    }
    if (!device_.Seat(sender.id)) return false;
    // Must come before the waiting calls are routed, or each would find its sender unseated and be
    // put back to wait.
    seated_.insert(sender.id);
    PublishState();
    const int sessionsEnded = sessionsEnded_;
    playerConnected(sender);
    // In the order they came, before the greeting. A handler may end the session, or the link.
    const auto waiting = waitingCalls_.extract(sender.id);
    if (waiting) {
        for (const Bytes& earlier : waiting.mapped()) {
            if (sessionsEnded_ != sessionsEnded || !links_.contains(sender.id)) return false;
            Route(sender, earlier);
        }
    }
    // Checked once more, because the last handler may have ended the session or the link, and then
    // the greeting must not run.
    return sessionsEnded_ == sessionsEnded && links_.contains(sender.id);
}

void Peers::OnServerEvent(const LanDevice::Event& event) {
    if (event.kind == Kind::Opened) {
        const NetworkPlayer player{event.address, event.port, event.link};
        links_.emplace(event.link, player);
        // Tells the client who it is. This has to be the first message, as the client reads it
        // differently from the rest; the buffered calls follow it.
        device_.Send(event.link, WireWriter().Write(player).bytes);
        for (const BufferedCall& call : buffered_) device_.Send(event.link, call.message);
        return;
    }

    const auto found = links_.find(event.link);
    if (found == links_.end()) return;
    // A copy, because the entry is erased below and a handler run by Route may clear the map.
    const NetworkPlayer player = found->second;
    if (event.kind == Kind::Message) return Route(player, event.message);
    links_.erase(found);
    waitingCalls_.erase(event.link);
    // A client that was never seated was never announced, so it leaves without a signal.
    if (!seated_.erase(event.link)) return;
    PublishState();
    playerDisconnected(player);
}

void Peers::OnClientEvent(const LanDevice::Event& event) {
    switch (event.kind) {
        case Kind::Opened: links_ = {{event.link, {event.address, event.port}}}; return;
        case Kind::Message: return OnMessageFromServer(event.message);
        // Losing the link after joining is a disconnection; before that, it is a failed attempt.
        case Kind::Closed: return IsClient() ? Disconnect() : FailToConnect(LanError::NoAnswer);
        case Kind::ConnectFailed: return FailToConnect(event.error, event.retryAfterSeconds);
    }
}

// The first message must hold a player and nothing more, with an id other than the host's 0;
// otherwise the attempt fails as Incompatible. Later messages that cannot be read or accepted are
// just ignored.
void Peers::OnMessageFromServer(ByteSpan message) {
    WireReader reader(message);
    NetworkPlayer player;
    if (IsClient()) {
        if (!reader.Read(player)) return;
        if (const auto accepted = Accept(player, reader.Rest())) accepted->Run();
    } else if (reader.ReadLast(player) && player.id != 0 && !links_.empty()) {
        self_ = player;
        role_ = Role::Client;
        connectedToServer();
    } else {
        FailToConnect(LanError::Incompatible);
    }
}

void Peers::FailToConnect(LanError error, int secondsBeforeRetry) {
    // While connecting, this raises no disconnectedFromServer. The role is None again before
    // failedToConnect, so a handler may try anew at once.
    Disconnect();
    secondsBeforeRetry_ = secondsBeforeRetry;
    failedToConnect(error);
}

std::string_view ToString(LanError error) {
    switch (error) {
        case LanError::NoError: return "NoError";
        case LanError::AlreadyConnected: return "AlreadyConnected";
        case LanError::BadAddress: return "BadAddress";
        case LanError::CannotOpenPort: return "CannotOpenPort";
        case LanError::NoAnswer: return "NoAnswer";
        case LanError::InvalidPassword: return "InvalidPassword";
        case LanError::RoomFull: return "RoomFull";
        case LanError::Incompatible: return "Incompatible";
        case LanError::TooManyAttempts: return "TooManyAttempts";
    }
    return "Unknown";
}

}  // namespace sb
