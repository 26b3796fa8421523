#pragma once

#include "engine/devices/ads_device.h"
#include "engine/devices/audio_device.h"
#include "engine/devices/clock_device.h"
#include "engine/devices/display.h"
#include "engine/devices/files.h"
#include "engine/devices/http_device.h"
#include "engine/devices/input_device.h"
#include "engine/devices/lan_device.h"
#include "engine/devices/preferences.h"
#include "engine/devices/settings.h"
#include "engine/devices/store_device.h"
#include "engine/devices/system_device.h"

namespace sb {

// All that the engine knows of the machine. The platform fills it for real, tests with stand-ins; either way the
// devices outlive the engine.
struct Devices {
    ClockDevice& clock;
    InputDevice& input;
    Display& display;
    AudioDevice& audio;
    Files& files;
    Preferences& preferences;
    SystemDevice& system;
    const Settings& settings;
    HttpDevice& http;
    StoreDevice& store;
    AdsDevice& ads;
    LanDevice& lan;
};

}  // namespace sb
