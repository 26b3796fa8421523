/*
 * Answers questions about the desktop session from the process environment, the system's network
 * calls and SDL. Nothing is cached, so each call sees the state of that moment. Lookups that fail
 * give a plain fallback: English, not reachable, or an empty address.
 */
#include "platform/system/desktop_system.h"

#include <SDL.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "engine/core/log.h"

namespace sb {

std::string DesktopSystem::Language() {
    // The first variable that is set and not empty decides, even if a later one names a language.
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value) continue;
        const std::string_view locale = value;
        // "pt_BR.UTF-8" gives "pt", and the list "de:en" gives "de". "C" and "POSIX" are not two
        // small letters, so they end as "en".
        const std::string_view code = locale.substr(0, locale.find_first_of("_.@:"));
        const bool isLanguage =
            code.size() == 2 && std::ranges::all_of(code, [](char c) { return c >= 'a' && c <= 'z'; });
        return isLanguage ? std::string(code) : "en";
    }
    return "en";
}

bool DesktopSystem::IsNetworkReachable() {
    ifaddrs* first = nullptr;
    if (getifaddrs(&first) != 0) return false;
    const std::unique_ptr<ifaddrs, void (*)(ifaddrs*)> owner(first, freeifaddrs);
    for (const ifaddrs* entry = first; entry; entry = entry->ifa_next) {
        // An interface without an address has a null ifa_addr. The masked flags equal IFF_UP only
        // when the interface is up and is not loopback.
        if (!entry->ifa_addr || (entry->ifa_flags & (IFF_UP | IFF_LOOPBACK)) != IFF_UP) continue;
        // The list also holds entries of other families, such as link-layer ones, which do not
        // count.
        if (entry->ifa_addr->sa_family == AF_INET || entry->ifa_addr->sa_family == AF_INET6) return true;
    }
    return false;
}

std::string DesktopSystem::ResolveHost(const std::string& name) {
    addrinfo* first = nullptr;
    if (getaddrinfo(name.c_str(), nullptr, nullptr, &first) != 0) return {};
    const std::unique_ptr<addrinfo, void (*)(addrinfo*)> owner(first, freeaddrinfo);
    char text[NI_MAXHOST];
    // Only the first address found is used, written as digits without a reverse lookup.
    const int error = getnameinfo(first->ai_addr, first->ai_addrlen, text, sizeof text, nullptr, 0, NI_NUMERICHOST);
    return error == 0 ? text : "";
}

void DesktopSystem::OpenUrl(std::string_view url) {
    // SDL hands a link over without waiting to hear whether anything took it, and a desktop has no app store.
    if (!url.starts_with("https://") && !url.starts_with("http://")) {
        throw std::runtime_error(fmt::format("Only web links can be opened, not {}", url));
    }
    // SDL needs a terminated string, which a string_view does not promise.
    if (SDL_OpenURL(std::string(url).c_str()) != 0) Log::Warning("Cannot open {}: {}", url, SDL_GetError());
}

}  // namespace sb
