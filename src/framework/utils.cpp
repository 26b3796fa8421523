/*
 * Formats countdowns, keeps the player's name in the device preferences, and opens the store page
 * or quits through the engine. The name is filtered on its way in, by SetPlayerName, so the
 * getters need not check it.
 */
#include "framework/utils.h"

#include <fmt/format.h>

#include <exception>

#include "engine/engine.h"

namespace sb {

std::string FormatMinutesSeconds(int seconds) {
    // Minutes are not carried into hours: 3725 seconds give "62:05".
    return fmt::format("{:02}:{:02}", seconds / 60, seconds % 60);
}

}  // namespace sb

namespace sb::KyUtils {
namespace {

constexpr std::string_view kPlayerNameKey = "FisherName";
constexpr std::string_view kBannedInNames = "{\",:$";
constexpr int kDefaultNameCount = 100'000;

constexpr std::string_view kStoreScheme = "market://";
constexpr std::string_view kStorePage = "market://details?id=";
constexpr std::string_view kStoreWebPage = "https://play.google.com/store/apps/details?id=";

bool Contains(std::string_view text, std::string_view piece) {
    return text.find(piece) != std::string_view::npos;
}

std::string StoreLink(std::string_view appIdentifier) {
    if (Contains(appIdentifier, kStoreScheme)) return std::string(appIdentifier);
    return std::string(kStorePage).append(appIdentifier);
}

std::string WebLink(std::string_view appIdentifier) {
    if (Contains(appIdentifier, "http://") || Contains(appIdentifier, "https://")) return std::string(appIdentifier);
    // The caller may pass a bare app id or a store link; cutting the prefix makes both lead to the
    // same web page.
    if (appIdentifier.starts_with(kStorePage)) appIdentifier.remove_prefix(kStorePage.size());
    return std::string(kStoreWebPage).append(appIdentifier);
}

}  // namespace

std::string GetPlayerName() {
    // The made-up name is stored, so later calls return the same number.
    if (GetRawPlayerName().empty()) SetPlayerName("Fisher " + std::to_string(Random().Next(kDefaultNameCount)));
    return GetRawPlayerName();
}

void SetPlayerName(std::string_view name) {
    std::string clean(name);
    // A name made up of banned characters alone is stored empty, and the next GetPlayerName
    // replaces it with a default.
    std::erase_if(clean, [](char letter) { return kBannedInNames.find(letter) != std::string_view::npos; });
    Engine::Get().devices.preferences.SetString(kPlayerNameKey, std::move(clean));
}

std::string GetRawPlayerName() {
    return Engine::Get().devices.preferences.GetString(kPlayerNameKey);
}

void OpenAppStore(std::string_view appIdentifier) {
    SystemDevice& system = Engine::Get().devices.system;
    try {
        system.OpenUrl(StoreLink(appIdentifier));
    } catch (const std::exception&) {
        // An exception from the first OpenUrl is the sign to try the web; one from this call goes
        // on to the caller.
        system.OpenUrl(WebLink(appIdentifier));
    }
}

void QuitGame() {
    Engine::Get().Quit();
}

}  // namespace sb::KyUtils
