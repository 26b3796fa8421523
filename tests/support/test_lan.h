#pragma once

#include <map>
#include <memory>

#include "engine/devices/lan_device.h"

namespace sb::test {

// A LAN device in memory. Those made from one another share a network, on which everything arrives with the next poll.
class TestLan final : public LanDevice {
public:
    TestLan();
    // Another machine on the neighbour's network.
    explicit TestLan(TestLan& neighbour);
    ~TestLan() override;

    LanError Listen(int port, int maxLinks, std::string_view password) override;
    LanError Connect(std::span<const std::string> addresses, int port, std::string_view password) override;
    void SetMaxLinks(int maxLinks) override { maxLinks_ = maxLinks; }
    // Its links take their places as they open.
    bool Seat(Link link) override { return links_.contains(link); }
    void Close() override;
    void Send(Link link, ByteSpan message) override;
    void Poll(std::vector<Event>& events) override;
    void Advertise(std::optional<HostRecord> record) override { advertised = std::move(record); }
    void SearchHosts(std::string_view gameType) override { searchedFor_ = gameType; }
    std::vector<HostRecord> Hosts() override { return hosts_; }
    std::string LocalAddress() override { return address; }
    bool HasPublicAddress() override { return false; }
    Connectivity TestConnection() override { return connectivity; }
    Connectivity TestConnectionNat() override { return connectivity; }

    std::string address;
    bool portIsTaken = false;
    // While set, a server refuses every newcomer as one held back for that many seconds.
    int holdsBackFor = 0;
    Connectivity connectivity = Connectivity::PrivateNoPunchThrough;
    std::optional<HostRecord> advertised;

private:
    struct Network {
        std::vector<TestLan*> machines;
        Link lastLink = 0;
    };

    explicit TestLan(std::shared_ptr<Network> network);
    LanError Admit(TestLan& client, std::string_view password);

    std::shared_ptr<Network> network_;
    int port_ = 0;
    int maxLinks_ = 0;
    std::string password_;
    std::map<Link, TestLan*> links_;
    std::vector<Event> events_;
    std::optional<std::string> searchedFor_;
    std::vector<HostRecord> hosts_;
};

}  // namespace sb::test
