#pragma once

#include "engine/devices/lan_device.h"
#include "engine/scene/component.h"

namespace sb {

// Finds out how this device can be reached, and from that whether the browser must hide hosts that need punch-through.
class NatTester final : public Component {
public:
    // Once set, it stays so for the rest of the run.
    static inline bool filterNATHosts = false;

    void Start() override;
    void Update() override;
    void OnDisable() override;

    Connectivity natCapable = Connectivity::Undetermined;
    bool probingPublicIP = false;
    bool doneTestingNAT = false;
    bool testing = false;
    // The game time at which the probe of a blocked port gives up.
    double timer = 0;
    std::string testMessage = "Undetermined NAT capabilities";

private:
    Routine ReportAddress();
    Routine TestConnection();
    void Judge();
    void ProbeBlockedPort();
};

}  // namespace sb
