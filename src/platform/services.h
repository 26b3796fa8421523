#pragma once

#include <memory>
#include <string>

#include "engine/devices/devices.h"
#include "platform/http/curl_http.h"
#include "platform/lan/enet_lan.h"
#include "platform/storage/asset_files.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/file_preferences.h"
#include "platform/system/real_clock.h"

namespace sb {

// The devices by which a player meets the game. The game's are real; a test driver brings stand-ins.
struct Frontend {
    ClockDevice& clock;
    InputDevice& input;
    Display& display;
    AudioDevice& audio;
    SystemDevice& system;
};

// The devices that are real for the game and for a test driver alike. A new one is a member here and a line in With().
class Services {
public:
    // How far the shipped settings may reach out. Those beside the saved game always hold.
    enum class Reach { Everywhere, ThisMachine };

    // Throws StartupError.
    Services(const std::string& dataHome, Reach reach);

    // All the engine's devices: these, and the front end's.
    Devices With(const Frontend& frontend);

    // The `deviceId` setting, else the machine's.
    std::string DeviceIdentifier() const;

    AssetFiles files;
    const DataFolder folder;
    const Settings settings;
    FilePreferences preferences;
    CurlHttp http;
    const std::unique_ptr<StoreDevice> store;
    const std::unique_ptr<AdsDevice> ads;
    // Peers live in real time, whatever clock the game is given.
    RealClock lanClock;
    EnetLan lan;
};

}  // namespace sb
