#include "support/test_devices.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace sb::test {

std::optional<std::string> TestFiles::Read(std::string_view path) {
    // An override without content returns nullopt here, and so hides the baked file instead of
    // falling through to it.
    if (const auto found = overrides.find(path); found != overrides.end()) return found->second;
    const std::ifstream file(root + '/' + std::string(path), std::ios::binary);
    if (!file) return std::nullopt;
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

bool TestPreferences::Write(const Values& values) {
    if (failsToWrite) return false;
    saved = values;
    ++writes;
    return true;
}

std::optional<std::string> TestPreferences::CopyOriginal() {
    copies.push_back(saved);
    return fmt::format("copy {}", copies.size());
}

AudioDevice::Voice TestAudio::Play(std::string_view clip, float /*volume*/, bool /*loop*/) {
    played.emplace_back(clip);
    playing.insert(++lastVoice_);
    return lastVoice_;
}

// A transfer's number is the count of requests so far, so the first is 1 and newer ones are
// higher.
HttpDevice::Transfer TestHttp::Begin(HttpRequest request) {
    requests.push_back(std::move(request));
    underWay.insert(requests.size());
    return requests.size();
}

void TestHttp::Poll(std::vector<Finished>& finished) {
    finished.insert(finished.end(), finished_.begin(), finished_.end());
    finished_.clear();
}

void TestHttp::Finish(HttpResponse response) {
    if (underWay.empty()) throw std::logic_error("no request is under way");
    // The set is ordered, so its last number is the newest: with 1, 2 and 3 begun and 3 cancelled,
    // this ends 2.
    finished_.push_back({underWay.extract(std::prev(underWay.end())).value(), std::move(response)});
}

}  // namespace sb::test
