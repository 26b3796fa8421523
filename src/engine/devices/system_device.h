#pragma once

#include <string>
#include <string_view>

namespace sb {

// Small facts and favours of the operating system.
class SystemDevice {
public:
    virtual ~SystemDevice() = default;

    // The user's language as two lower-case letters, such as "en" or "vi".
    virtual std::string Language() = 0;
    // The same in every run on this device.
    virtual std::string DeviceIdentifier() = 0;
    virtual bool IsNetworkReachable() = 0;
    // The first address that a name lookup gives, or empty. It may block.
    virtual std::string ResolveHost(const std::string& name) = 0;
    virtual void OpenUrl(std::string_view url) = 0;
};

}  // namespace sb
