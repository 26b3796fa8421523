/*
 * Joins machines in one process through a shared Network that lists them by pointer. Each action
 * puts events straight into the other machine's queue, and they wait there until its owner polls.
 * A link has one number, held in the maps of both ends, so opening and closing must change both.
 */
#include "support/test_lan.h"

#include <algorithm>
#include <utility>

namespace sb::test {
namespace {

using Kind = LanDevice::Event::Kind;

constexpr int kClientPort = 50000;

}  // namespace

TestLan::TestLan() : TestLan(std::make_shared<Network>()) {}

TestLan::TestLan(TestLan& neighbour) : TestLan(neighbour.network_) {}

TestLan::TestLan(std::shared_ptr<Network> network) : network_(std::move(network)) {
    network_->machines.push_back(this);
    address = "10.0.0." + std::to_string(network_->machines.size());
}

TestLan::~TestLan() {
    Close();
    std::erase(network_->machines, this);
}

LanError TestLan::Listen(int port, int maxLinks, std::string_view password) {
    Close();
    if (portIsTaken) return LanError::CannotOpenPort;
    port_ = port;
    maxLinks_ = maxLinks;
    password_ = password;
    return LanError::NoError;
}

// Only an empty list fails at once. A refusal is returned as NoError and arrives as ConnectFailed
// with the next poll, and NoAnswer stands when no machine has that address and port. Only the
// first address is tried.
LanError TestLan::Connect(std::span<const std::string> addresses, int port, std::string_view password) {
    Close();
    if (addresses.empty()) return LanError::BadAddress;
    LanError error = LanError::NoAnswer;
    int wait = 0;
    for (TestLan* machine : network_->machines) {
        if (machine->address != addresses.front() || machine->port_ != port) continue;
        error = machine->Admit(*this, password);
        wait = machine->holdsBackFor;
    }
    if (error != LanError::NoError) {
        events_.push_back({.kind = Kind::ConnectFailed, .error = error, .retryAfterSeconds = wait});
    }
    return LanError::NoError;
}

// The order decides which refusal is told: a wrong password at a full table gives RoomFull.
LanError TestLan::Admit(TestLan& client, std::string_view password) {
    if (holdsBackFor > 0) return LanError::TooManyAttempts;
    if (std::ssize(links_) >= maxLinks_) return LanError::RoomFull;
    if (password != password_) return LanError::InvalidPassword;
    const Link link = ++network_->lastLink;
    links_[link] = &client;
    client.links_[link] = this;
    events_.push_back({Kind::Opened, link, client.address, kClientPort});
    client.events_.push_back({Kind::Opened, link, address, port_});
    return LanError::NoError;
}

// The other ends learn of it by a Closed event, while this machine gets none and loses whatever it
// had not polled.
void TestLan::Close() {
    for (const auto& [link, other] : std::exchange(links_, {})) {
        other->links_.erase(link);
        other->events_.push_back({Kind::Closed, link});
    }
    port_ = 0;
    events_.clear();
    advertised.reset();
}

void TestLan::Send(Link link, ByteSpan message) {
    if (!links_.contains(link)) return;
    links_[link]->events_.push_back({.kind = Kind::Message, .link = link, .message{message.begin(), message.end()}});
}

void TestLan::Poll(std::vector<Event>& events) {
    std::ranges::move(std::exchange(events_, {}), std::back_inserter(events));
    // A search is answered once, by the next poll, and its hosts stay until another search. The
    // address is set on the copy, not on the advertised record.
    if (!searchedFor_) return;
    hosts_.clear();
    for (const TestLan* machine : network_->machines) {
        if (!machine->advertised || machine->advertised->gameType != *searchedFor_) continue;
        hosts_.emplace_back(*machine->advertised).addresses = {machine->address};
    }
    searchedFor_.reset();
}

}  // namespace sb::test
