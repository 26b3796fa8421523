#pragma once

#include <string>

namespace sb::SystemHelper {

// The device key: the first nine characters of the device's identifier (all of a shorter one), in lower case and
// without dashes. It locks the profile and names the player to the game server. Worked out once and kept.
const std::string& DeviceUniqueID();
// Asks the device again, and keeps that answer.
const std::string& ComputeDeviceUniqueID();

}  // namespace sb::SystemHelper
