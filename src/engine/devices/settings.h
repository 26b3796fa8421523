#pragma once

#include <string>

namespace sb {

// What whoever installs the game may change: assets/settings.json, overridden key by key beside the saved game.
struct Settings {
    enum class Store { Sandbox, None };
    enum class Ads { House, None };
    enum class LanDiscovery { Broadcast, Loopback };

    std::string gameServerHost;
    std::string countryLookupUrl;
    std::string caFile;
    std::string appIdentifier;
    std::string adsAppId;
    std::string deviceId;
    // How long the house adverts take to have another video ready after one has begun.
    double adsVideoInterval = 300;
    Store store = Store::Sandbox;
    Ads ads = Ads::House;
    LanDiscovery lanDiscovery = LanDiscovery::Broadcast;
};

}  // namespace sb
