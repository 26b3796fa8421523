#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/devices/audio_device.h"
#include "engine/devices/system_device.h"

namespace sb::play {

// Plays nothing, but notices a clip that is not there. A loop plays until it is stopped; any other clip ends at once.
class SilentAudio final : public AudioDevice {
public:
    void Load(std::string_view clip) override;
    Voice Play(std::string_view clip, float volume, bool loop) override;
    void Stop(Voice voice) override { loops.erase(voice); }
    bool IsPlaying(Voice voice) override { return loops.contains(voice); }

    std::map<std::string, int, std::less<>> timesPlayed;
    std::map<Voice, std::string> loops;

private:
    std::set<std::string, std::less<>> loaded_;
    Voice lastVoice_ = 0;
};

// A system that answers as it is told to, and opens no link.
class PretendSystem final : public SystemDevice {
public:
    std::string Language() override { return language; }
    std::string DeviceIdentifier() override { return deviceIdentifier; }
    bool IsNetworkReachable() override { return reachable; }
    std::string ResolveHost(const std::string& /*name*/) override { return "127.0.0.1"; }
    void OpenUrl(std::string_view url) override { lastUrl = url; }

    std::string language;
    std::string deviceIdentifier;
    bool reachable = true;
    std::string lastUrl;
};

}  // namespace sb::play
