#pragma once

#include <span>
#include <string>

namespace sb {

inline constexpr const char* kMachineIdFiles[] = {"/etc/machine-id", "/var/lib/dbus/machine-id"};

// A keyed hash of the machine's id: never the id itself, since the identifier goes to a server. On a machine without
// one, an identifier is made and kept in `keptFile`. A kept one always wins, as the saved game is encrypted with it.
std::string FindDeviceIdentifier(const std::string& keptFile,
                                 std::span<const char* const> machineIdFiles = kMachineIdFiles);

}  // namespace sb
