/*
 * Derives the device key on first use and keeps it for later calls.
 */
#include "profile/system_helper.h"

#include <optional>

#include "engine/engine.h"
#include "framework/parse.h"

namespace sb::SystemHelper {
namespace {

constexpr std::size_t kKeyLength = 9;

std::optional<std::string> deviceUniqueID;

}  // namespace

const std::string& DeviceUniqueID() {
    return deviceUniqueID ? *deviceUniqueID : ComputeDeviceUniqueID();
}

const std::string& ComputeDeviceUniqueID() {
    std::string id = Engine::Get().devices.system.DeviceIdentifier();
    // Dashes go before the cut, so "AB-CD-EF-GH-IJK" gives "abcdefghi".
    std::erase(id, '-');
    deviceUniqueID = ToLower(id.substr(0, kKeyLength));
    return *deviceUniqueID;
}

}  // namespace sb::SystemHelper
