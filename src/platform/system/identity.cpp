/*
 * Finds a stable identifier for this device by trying sources in a fixed order: the kept file, the
 * machine's id files, then fresh random numbers. The last two pass through KeyedHash, so both come
 * out as the same kind of hexadecimal text. Only a random one is written to the kept file, since
 * one from a machine id can be derived again.
 */
#include "platform/system/identity.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <array>
#include <random>

#include "engine/core/log.h"
#include "platform/storage/disk.h"

namespace sb {
namespace {

// Not a secret: it only keeps this program's identifier apart from those that others derive from the same id.
constexpr std::string_view kHashKey = "seabrawl device identifier";
// Half of the 32 bytes that HMAC-SHA256 gives, written as 32 hexadecimal digits.
constexpr std::size_t kIdentifierBytes = 16;
// A machine's id, or the identifier kept, is one short line.
constexpr std::size_t kMostFileBytes = 4096;

// A file that cannot be read counts as an empty line, which sends the search on to the next
// source.
std::string FirstLineOf(const std::string& path) {
    const std::string text = ReadWholeFile(path, kMostFileBytes).value_or("");
    return text.substr(0, text.find('\n'));
}

std::string KeyedHash(std::string_view text) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    HMAC(EVP_sha256(), kHashKey.data(), static_cast<int>(kHashKey.size()),
         reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest.data(), nullptr);
    std::string hex;
    for (const unsigned char byte : std::span(digest).first(kIdentifierBytes)) hex += fmt::format("{:02x}", byte);
    return hex;
}

}  // namespace

std::string FindDeviceIdentifier(const std::string& keptFile, std::span<const char* const> machineIdFiles) {
    if (std::string kept = FirstLineOf(keptFile); !kept.empty()) return kept;
    for (const char* file : machineIdFiles) {
        const std::string machineId = FirstLineOf(file);
        // systemd puts "uninitialized" in the file before a machine has its own id, so many
        // machines could share it.
        if (!machineId.empty() && machineId != "uninitialized") return KeyedHash(machineId);
    }

    std::random_device entropy;
    std::string made = KeyedHash(fmt::format("{} {} {} {}", entropy(), entropy(), entropy(), entropy()));
    // The line break is cut off again by FirstLineOf. If the save fails, the identifier still
    // serves this run.
    if (const std::error_code error = WriteFileAtomically(keptFile, made + '\n')) {
        Log::Warning("Cannot save {}: {}", keptFile, error.message());
    }
    return made;
}

}  // namespace sb
