/*
 * Stores results in one folder, a file for each key. Get returns a stored entry or calls `make`
 * and stores what it gives; GetFiles packs several files into one string so that it can go through
 * Get as well. A hit renews the entry's modification time, and Prune goes by that time to tell
 * what has gone unused.
 */
#include "bake/cache.h"

#include <chrono>
#include <cstdint>

#include "bake/error.h"
#include "bake/text.h"

namespace sb::bake {
namespace {

constexpr std::chrono::weeks kKeepUnused{2};
constexpr std::string_view kEntryExtension = ".baked";

// 64-bit FNV-1a.
uint64_t Hash(std::string_view bytes, uint64_t hash = 0xcbf29ce484222325) {
    for (const unsigned char byte : bytes) hash = (hash ^ byte) * 0x100000001b3;
    return hash;
}

// Each file as a line with its name, a line with its size, then its bytes.
std::string Bundle(const Files& files) {
    std::string bundle;
    for (const auto& [name, bytes] : files) bundle += fmt::format("{}\n{}\n{}", name, bytes.size(), bytes);
    return bundle;
}

Files Unbundle(std::string_view bundle) {
    const auto take = [&](size_t size) {
        if (size > bundle.size()) throw BakeError("an entry is damaged; delete this folder");
        const std::string_view taken = bundle.substr(0, size);
        bundle.remove_prefix(size);
        return taken;
    };
    const auto takeLine = [&] {
        // Without a newline `find` returns npos, which is larger than any bundle, so `take`
        // reports the damage.
        const std::string_view line = take(bundle.find('\n'));
        take(1);
        return line;
    };
    Files files;
    while (!bundle.empty()) {
        const std::string name(takeLine());
        files[name] = take(static_cast<size_t>(ParseNumber(takeLine())));
    }
    return files;
}

}  // namespace

std::string Cache::Get(std::string_view inputs, const std::function<std::string()>& make) const {
    // The fingerprint's hash is the starting value for the inputs, so a baker with another
    // fingerprint looks for other entries.
    const uint64_t key = Hash(inputs, Hash(SB_BAKER_FINGERPRINT));
    const fs::path entry = folder / fmt::format("{:016x}-{:x}{}", key, inputs.size(), kEntryExtension);
    // An empty entry counts as missing and is made again.
    if (std::optional<std::string> known = TryReadFile(entry); known && !known->empty()) {
        std::error_code ignored;
        // A failure here only means that the entry may be pruned sooner.
        fs::last_write_time(entry, fs::file_time_type::clock::now(), ignored);
        return std::move(*known);
    }
    std::string made = make();
    WriteFile(entry, made);
    return made;
}

Files Cache::GetFiles(std::string_view inputs, const std::function<Files()>& make) const {
    const std::string bundle = Get(inputs, [&] { return Bundle(make()); });
    return Within(folder.string(), [&] { return Unbundle(bundle); });
}

void Cache::Prune() const {
    const auto oldest = fs::file_time_type::clock::now() - kKeepUnused;
    std::error_code ignored;  // Another build may be pruning too.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ignored)) {
        if (entry.path().extension() == kEntryExtension && entry.last_write_time(ignored) < oldest) {
            fs::remove(entry, ignored);
        }
    }
}

}  // namespace sb::bake
