/*
 * Runs a LAN session on a Transport, with a beacon beside it while hosting, and passes searches to
 * the finder. Starting a session closes the one before, which moves from transport_ to closing_ so
 * that it can still deliver its last messages. Poll drives all of it, and must go on being called
 * after Close for the closed session to finish.
 */
#include "platform/lan/enet_lan.h"

#include <enet/enet.h>

#include <algorithm>

#include "platform/startup_error.h"

namespace sb {
namespace {

// Transport cuts the number to 16 bits unchecked, so 70000 would otherwise become port 4464.
bool IsPort(int number) {
    return number > 0 && number <= 0xFFFF;
}

}  // namespace

EnetLan::EnetLan(ClockDevice& clock, Settings::LanDiscovery reach, int discoveryPort)
    : clock_(clock), discoveryPort_(discoveryPort), finder_(clock, reach, discoveryPort) {
    InitCryptography();
    // A throw here leaves the destructor unrun, so a failed start is not matched by a
    // deinitialize.
    if (enet_initialize() != 0) throw StartupError("Cannot start the network library.");
}

EnetLan::~EnetLan() {
    // A Transport flushes and destroys its ENet host as it goes, so both must go before the
    // library does.
    transport_.reset();
    closing_.reset();
    enet_deinitialize();
}

LanError EnetLan::Listen(int port, int maxLinks, std::string_view password) {
    Close();
    closing_.reset();  // it may hold the port
    if (!IsPort(port)) return LanError::BadAddress;
    // A room that cannot be found is no better than one that cannot be entered.
    std::optional<UdpSocket> discovery = UdpSocket::Open(discoveryPort_);
    if (discovery) transport_ = Transport::Listen(clock_, lastLink_, port, password);
    // Close left transport_ empty, so this catches a discovery port as well as a game port that
    // would not open.
    if (!transport_) return LanError::CannotOpenPort;
    beacon_.emplace(std::move(*discovery));
    SetMaxLinks(maxLinks);
    return LanError::NoError;
}

LanError EnetLan::Connect(std::span<const std::string> addresses, int port, std::string_view password) {
    Close();
    std::deque<Ipv4> parsed;
    for (const std::string& text : addresses) {
        if (const std::optional<Ipv4> address = Ipv4::Parse(text)) parsed.push_back(*address);
    }
    if (parsed.empty() || !IsPort(port)) return LanError::BadAddress;
    transport_ = Transport::Connect(clock_, lastLink_, std::move(parsed), port, password);
    // Success means only that an attempt is under way: Poll later brings Opened or ConnectFailed.
    return transport_ ? LanError::NoError : LanError::CannotOpenPort;
}

void EnetLan::SetMaxLinks(int maxLinks) {
    if (transport_) transport_->maxLinks = std::min(maxLinks, kMaxLinks);
}

void EnetLan::Close() {
    beacon_.reset();
    if (!transport_) return;
    transport_->WindDown();
    closing_ = std::move(transport_);
}

void EnetLan::Send(Link link, ByteSpan message) {
    if (transport_) transport_->Send(link, message);
}

void EnetLan::Poll(std::vector<Event>& events) {
    if (transport_) transport_->Poll(events);
    if (closing_) {
        std::vector<Event> ignored;
        closing_->Poll(ignored);
        if (!closing_->HasConnections()) closing_.reset();
    }
    finder_.Poll();
}

void EnetLan::Advertise(std::optional<HostRecord> record) {
    // Without a session to host, the record is dropped, not kept for a later Listen.
    if (beacon_) beacon_->Advertise(std::move(record));
}

std::string EnetLan::LocalAddress() {
    const std::vector<NetworkInterface> interfaces = ListInterfaces();
    return (interfaces.empty() ? kLoopback : interfaces.front().address).ToString();
}

bool EnetLan::HasPublicAddress() {
    return std::ranges::any_of(ListInterfaces(), &Ipv4::IsPublic, &NetworkInterface::address);
}

Connectivity EnetLan::TestConnection() {
    if (ListInterfaces().empty()) return Connectivity::Error;
    if (!HasPublicAddress()) return Connectivity::PrivateNoPunchThrough;
    return beacon_ ? Connectivity::PublicConnectable : Connectivity::PublicNoServerStarted;
}

}  // namespace sb
