#pragma once

#include <map>
#include <set>
#include <stdexcept>

#include "engine/devices/devices.h"
#include "support/test_lan.h"
#include "support/test_services.h"

// Stand-ins for the machine, which a test can set up and look into.
namespace sb::test {

// The baked assets, with files that a test has added, replaced or removed.
class TestFiles final : public Files {
public:
    bool Exists(std::string_view path) override { return Read(path).has_value(); }
    std::optional<std::string> Read(std::string_view path) override;

    // No content removes the file.
    std::map<std::string, std::optional<std::string>, std::less<>> overrides;
    // Where the files that are not overridden come from.
    std::string root = SEABRAWL_BAKED_ASSETS;
};

class TestPreferences final : public Preferences {
public:
    // Forgets what was not saved, as a killed process would.
    void Reload() { values_ = saved; }

    Values saved;
    int writes = 0;
    bool failsToWrite = false;
    // What was saved, each time a copy was asked for.
    std::vector<Values> copies;

private:
    bool Write(const Values& values) override;
    std::optional<std::string> CopyOriginal() override;
};

// A voice plays until it is stopped, or the test takes it out of `playing`.
class TestAudio final : public AudioDevice {
public:
    void Load(std::string_view /*clip*/) override {}
    Voice Play(std::string_view clip, float volume, bool loop) override;
    void Stop(Voice voice) override { playing.erase(voice); }
    bool IsPlaying(Voice voice) override { return playing.contains(voice); }

    std::vector<std::string> played;
    std::set<Voice> playing;

private:
    Voice lastVoice_ = 0;
};

class TestSystem final : public SystemDevice {
public:
    std::string Language() override { return language; }
    std::string DeviceIdentifier() override { return identifier; }
    bool IsNetworkReachable() override { return reachable; }
    std::string ResolveHost(const std::string& /*name*/) override { return "127.0.0.1"; }
    void OpenUrl(std::string_view url) override {
        if (!unopenableScheme.empty() && url.starts_with(unopenableScheme)) throw std::runtime_error("Cannot open it");
        openedUrls.emplace_back(url);
    }

    std::string language = "en";
    std::string identifier = "0123-4567-89AB-CDEF";
    bool reachable = true;
    std::string unopenableScheme;
    std::vector<std::string> openedUrls;
};

// Keeps each request under way until the test answers it. The answer arrives with the next frame.
class TestHttp final : public HttpDevice {
public:
    Transfer Begin(HttpRequest request) override;
    void Cancel(Transfer transfer) override { underWay.erase(transfer); }
    void Poll(std::vector<Finished>& finished) override;

    // These end the newest request under way.
    void Answer(std::string body) { Finish({.body = std::move(body)}); }
    void Fail() { Finish({.error = "the test refused it"}); }

    std::vector<HttpRequest> requests;
    std::set<Transfer> underWay;

private:
    void Finish(HttpResponse response);

    std::vector<Finished> finished_;
};

class NoDisplay final : public Display {
public:
    bool WantsFrame() override { return false; }
    float PixelScale() override { return 1; }
    void Present(const DrawList& /*frame*/) override {}
    void Preload(const Texture& texture) override { preloaded.insert(&texture); }

    std::set<const Texture*> preloaded;
};

struct TestDevices {
    Devices AsDevices() { return With(http); }
    Devices With(HttpDevice& web) {
        return {clock, input, display, audio, files, preferences, system, settings, web, store, ads, lan};
    }

    SimulatedClock clock;
    ScriptedInput input;
    NoDisplay display;
    TestAudio audio;
    TestFiles files;
    TestPreferences preferences;
    TestSystem system;
    Settings settings;
    TestHttp http;
    TestStore store;
    TestAds ads;
    TestLan lan;
};

}  // namespace sb::test
