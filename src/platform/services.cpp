/*
 * Builds the devices that do not depend on the front end, and joins them with the front end's into
 * one Devices. The settings come first, from two files in layers, and then decide which store and
 * ads are made.
 */
#include "platform/services.h"

#include "platform/stand_ins/house_ads.h"
#include "platform/stand_ins/sandbox_store.h"
#include "platform/storage/settings_file.h"
#include "platform/system/identity.h"

namespace sb {
namespace {

// Later steps override earlier ones: the shipped file, then the limits of ThisMachine, then the
// file in the data folder. So a gameServerHost from the shipped file is cleared for ThisMachine,
// but one from the data folder stays.
Settings LoadSettings(const AssetFiles& files, const DataFolder& folder, Services::Reach reach) {
    Settings settings;
    ApplySettingsFile(files.Locate("settings.json"), settings);
    if (reach == Services::Reach::ThisMachine) {
        settings.gameServerHost.clear();
        settings.countryLookupUrl.clear();
        settings.lanDiscovery = Settings::LanDiscovery::Loopback;
    }
    ApplySettingsFile(folder.File("settings.json"), settings);
    return settings;
}

std::unique_ptr<StoreDevice> MakeStore(Settings::Store kind) {
    if (kind == Settings::Store::Sandbox) return std::make_unique<SandboxStore>();
    return std::make_unique<NoStore>();
}

std::unique_ptr<AdsDevice> MakeAds(const Settings& settings) {
    if (settings.ads == Settings::Ads::House) return std::make_unique<HouseAds>(settings.adsVideoInterval);
    return std::make_unique<NoAds>();
}

}  // namespace

// Members are initialized in the order of their declaration in the class, which must keep files
// and folder before settings, settings before what reads it, and lanClock before lan.
Services::Services(const std::string& dataHome, Reach reach)
    : files(AssetFiles::FindRoot()),
      folder(dataHome),
      settings(LoadSettings(files, folder, reach)),
      preferences(folder.File("prefs.json")),
      http(settings.caFile),
      store(MakeStore(settings.store)),
      ads(MakeAds(settings)),
      lan(lanClock, settings.lanDiscovery) {}

// The store and ads can be dereferenced unchecked, as MakeStore and MakeAds return an object for
// every setting.
Devices Services::With(const Frontend& frontend) {
    return {
        .clock = frontend.clock,
        .input = frontend.input,
        .display = frontend.display,
        .audio = frontend.audio,
        .files = files,
        .preferences = preferences,
        .system = frontend.system,
        .settings = settings,
        .http = http,
        .store = *store,
        .ads = *ads,
        .lan = lan,
    };
}

std::string Services::DeviceIdentifier() const {
    return settings.deviceId.empty() ? FindDeviceIdentifier(folder.File("device-id")) : settings.deviceId;
}

}  // namespace sb
