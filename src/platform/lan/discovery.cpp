#include "platform/lan/discovery.h"

#include "engine/net/wire.h"
#include "platform/lan/secure_channel.h"

namespace sb {
namespace {

using Mark = std::array<std::uint8_t, 4>;
constexpr Mark kQueryMark{'S', 'B', '?', 1};
constexpr Mark kAnswerMark{'S', 'B', '!', 1};

// A query is padded to more than any answer takes, so a forged sender cannot use hosts to multiply its traffic.
constexpr std::size_t kQueryBytes = 2 * kMaxWireTextBytes + 64;
// How long a thread that takes datagrams in may take to notice that it must stop, should the datagram that wakes it
// be lost.
constexpr std::chrono::milliseconds kNap{200};
// Addresses counted in one second. A flood from more than that, each spoofed, is answered no more than it asks.
constexpr std::size_t kMaxCountedAskers = 4096;

struct Answer {
    void WriteTo(WireWriter& writer) const {
        writer.Write(kAnswerMark, ticket, identity, record.gameName, record.comment,
                     static_cast<std::uint16_t>(record.port), static_cast<std::uint8_t>(record.connectedPlayers),
                     static_cast<std::uint8_t>(record.playerLimit), record.passwordProtected);
    }

    bool ReadFrom(WireReader& reader) {
        Mark mark{};
        std::uint16_t port = 0;
        std::uint8_t players = 0;
        std::uint8_t limit = 0;
        if (!reader.Read(mark, ticket, identity, record.gameName, record.comment, port, players, limit,
                         record.passwordProtected)) {
            return false;
        }
        record.port = port;
        record.connectedPlayers = players;
        record.playerLimit = limit;
        const auto isHeadCount = [](int count) { return count >= 1 && count <= LanDevice::kMaxLinks + 1; };
        return mark == kAnswerMark && port != 0 && isHeadCount(players) && isHeadCount(limit);
    }

    std::uint64_t ticket = 0;
    std::uint64_t identity = 0;
    HostRecord record;
};

// Hands each datagram that comes in to take, until the thread is asked to stop.
template <typename Take>
void TakeIn(const UdpSocket& socket, const std::stop_token& stop, Take take) {
    while (!stop.stop_requested()) {
        if (!socket.Wait(kNap)) continue;
        while (!stop.stop_requested()) {
            std::optional<UdpSocket::Datagram> datagram = socket.Receive();
            if (!datagram) break;
            take(std::move(*datagram));
        }
    }
}

// Asks a thread that takes datagrams in to stop, and wakes it with an empty one.
void StopTakingIn(std::jthread& thread, const UdpSocket& socket) {
    thread.request_stop();
    socket.Send(kLoopback, socket.Port(), {});
}

}  // namespace

HostBeacon::HostBeacon(UdpSocket socket)
    : socket_(std::move(socket)),
      identity_(UnguessableNumber()),
      secondBegan_(std::chrono::steady_clock::now()),
      thread_([this](const std::stop_token& stop) {
          TakeIn(socket_, stop, [this](const UdpSocket::Datagram& query) { Reply(query); });
      }) {}

HostBeacon::~HostBeacon() {
    StopTakingIn(thread_, socket_);
}

void HostBeacon::Advertise(std::optional<HostRecord> record) {
    std::shared_ptr<const HostRecord> shared;
    if (record) shared = std::make_shared<const HostRecord>(std::move(*record));
    const std::scoped_lock lock(recordMutex_);
    record_ = std::move(shared);
}

void HostBeacon::Reply(const UdpSocket::Datagram& query) {
    std::shared_ptr<const HostRecord> record;
    {
        const std::scoped_lock lock(recordMutex_);
        record = record_;
    }
    Mark mark{};
    std::uint64_t ticket = 0;
    std::string gameType;
    if (!record || query.bytes.size() != kQueryBytes || !WireReader(query.bytes).Read(mark, ticket, gameType)) return;
    if (mark != kQueryMark || gameType != record->gameType || !MayAnswer(query.address)) return;
    socket_.Send(query.address, query.port, WireWriter().Write(Answer{ticket, identity_, *record}).bytes);
}

bool HostBeacon::MayAnswer(Ipv4 address) {
    const auto now = std::chrono::steady_clock::now();
    if (now - secondBegan_ >= std::chrono::seconds(1)) {
        secondBegan_ = now;
        answered_.clear();
    }
    const auto counted = answered_.find(address.bits);
    if (counted == answered_.end()) {
        if (answered_.size() < kMaxCountedAskers) answered_.emplace(address.bits, 1);
        return true;
    }
    return ++counted->second <= kAnswersPerSecond;
}

HostFinder::~HostFinder() {
    if (!thread_.joinable()) return;
    StopTakingIn(thread_, *socket_);
}

void HostFinder::Search(std::string_view gameType) {
    if (!socket_) {
        socket_ = UdpSocket::Open(0);
        if (!socket_) return;
        thread_ = std::jthread([this](const std::stop_token& stop) {
            TakeIn(*socket_, stop, [this](UdpSocket::Datagram datagram) { Take(std::move(datagram)); });
        });
    }
    const std::scoped_lock lock(mutex_);
    if (gameType != gameType_) {
        gameType_ = gameType;
        tickets_ = {};
        found_.clear();
        arrived_.clear();
        arrivedAt_.clear();
    }
    tickets_ = {UnguessableNumber(), tickets_[0]};

    Bytes query = WireWriter().Write(kQueryMark, tickets_[0], gameType).bytes;
    query.resize(kQueryBytes);
    socket_->Send(kLoopback, port_, query);
    if (reach_ == Settings::LanDiscovery::Loopback) return;
    networks_ = ListInterfaces();
    for (const NetworkInterface& network : networks_) {
        if (network.broadcast) socket_->Send(*network.broadcast, port_, query);
    }
}

void HostFinder::Take(UdpSocket::Datagram datagram) {
    Answer answer;
    if (!WireReader(datagram.bytes).ReadLast(answer) || answer.ticket == 0) return;
    const std::scoped_lock lock(mutex_);
    if (std::ranges::find(tickets_, answer.ticket) == tickets_.end() || !IsNear(datagram.address)) return;
    Heard heard{datagram.address, answer.identity, std::move(answer.record)};
    const auto [earlier, isFirst] = arrivedAt_.try_emplace(datagram.address.bits, arrived_.size());
    if (!isFirst) {
        arrived_[earlier->second] = std::move(heard);
    } else if (arrived_.size() < kMaxHosts) {
        arrived_.push_back(std::move(heard));
    } else {
        arrivedAt_.erase(earlier);
    }
}

// An answer from elsewhere crossed a router, which would not have passed the query on, so it answers nothing.
bool HostFinder::IsNear(Ipv4 address) const {
    if (address.IsLoopback()) return true;
    return reach_ == Settings::LanDiscovery::Broadcast &&
           std::ranges::any_of(networks_, [&](const NetworkInterface& network) { return network.Reaches(address); });
}

void HostFinder::Poll() {
    std::vector<Heard> arrived;
    {
        const std::scoped_lock lock(mutex_);
        arrived.swap(arrived_);
        arrivedAt_.clear();
    }
    ForgetSilentHosts();
    for (Heard& answer : arrived) OnAnswer(answer);
}

void HostFinder::OnAnswer(Heard& answer) {
    // Anybody who heard the query may quote its ticket, and every host tells its identity to whoever asks. So a record
    // belongs to the address that it came from, and the last answer from there stands.
    auto host = std::ranges::find(found_, answer.address, &Found::address);
    if (host == found_.end()) {
        if (found_.size() >= kMaxHosts) return;
        host = found_.emplace(found_.end());
        host->address = answer.address;
    }
    host->identity = answer.identity;
    host->heardAt = clock_.SteadySeconds();
    host->record = std::move(answer.record);
}

void HostFinder::ForgetSilentHosts() {
    const double now = clock_.SteadySeconds();
    std::erase_if(found_, [now](const Found& host) { return now - host.heardAt > kMemorySeconds; });
}

std::vector<HostRecord> HostFinder::Hosts() {
    ForgetSilentHosts();
    // Only this machine can answer from a loopback address, and it runs few hosts.
    std::vector<std::uint64_t> onLoopback;
    for (const Found& host : found_) {
        if (host.address.IsLoopback()) onLoopback.push_back(host.identity);
    }
    std::vector<HostRecord> hosts;
    for (const Found& host : found_) {
        // A host of this machine answers again from each of its networks, and nobody else may use its identity.
        if (!host.address.IsLoopback() && std::ranges::find(onLoopback, host.identity) != onLoopback.end()) continue;
        HostRecord& record = hosts.emplace_back(host.record);
        record.gameType = gameType_;
        record.addresses = {host.address.ToString()};
    }
    return hosts;
}

}  // namespace sb
