#pragma once

#include <string>

#include "engine/devices/system_device.h"

namespace sb {

// The user's desktop session: its language, its network interfaces and its browser.
class DesktopSystem final : public SystemDevice {
public:
    explicit DesktopSystem(std::string deviceIdentifier) : deviceIdentifier_(std::move(deviceIdentifier)) {}

    std::string Language() override;
    std::string DeviceIdentifier() override { return deviceIdentifier_; }
    // Some interface other than loopback is up and has an address.
    bool IsNetworkReachable() override;
    std::string ResolveHost(const std::string& name) override;
    // Throws for a link that is not a web address.
    void OpenUrl(std::string_view url) override;

private:
    std::string deviceIdentifier_;
};

}  // namespace sb
