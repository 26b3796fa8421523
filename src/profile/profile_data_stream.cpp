/*
 * Puts an encrypting layer, shared by the streams, over the raw storage that each subclass
 * supplies. Set encrypts and passes the result to RawSet; Get runs the other way, from RawGet
 * through Decrypt, both with the device key. The device stream writes to the preference store and
 * marks itself changed until Flush has saved, while the network stream works on two maps in
 * memory.
 */
#include "profile/profile_data_stream.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "profile/encryption.h"
#include "profile/system_helper.h"

namespace sb {

void KyProfileDataStream::Set(std::string_view key, std::string_view value) {
    std::string encrypted = Encrypt(value);
    if (encrypted.empty()) return Log::Error("[Profile] {} could not be encrypted and was not stored", key);
    RawSet(key, std::move(encrypted));
}

std::optional<std::string> KyProfileDataStream::Get(std::string_view key, std::string_view defaultValue) {
    std::string raw = RawGet(key, defaultValue);
    // The default comes back from RawGet as plain text, so it has to bypass Decrypt.
    if (raw == defaultValue) return raw;
    return Decrypt(raw);
}

void KyProfileDataStream::KeepOriginal(std::string why) {
    Log::Warning("{}", why);
}

std::string KyProfileDataStream::Encrypt(std::string_view value) const {
    try {
        return Encryption::EncryptWithChecksum(value, SystemHelper::DeviceUniqueID());
    } catch (const std::exception&) {
        return {};
    }
}

std::optional<std::string> KyProfileDataStream::Decrypt(std::string_view value) const {
    try {
        return Encryption::DecryptWithChecksum(value, SystemHelper::DeviceUniqueID());
    } catch (const std::exception&) {
        // Nothing, rather than an empty text, lets the caller tell an unreadable value from an
        // absent one.
        return std::nullopt;
    }
}

void KyProfileDataStream_Internal::RawSet(std::string_view key, std::string value) {
    Engine::Get().devices.preferences.SetString(key, std::move(value));
    hasChanged_ = true;
}

std::string KyProfileDataStream_Internal::RawGet(std::string_view key, std::string_view defaultValue) {
    return Engine::Get().devices.preferences.GetString(key, defaultValue);
}

void KyProfileDataStream_Internal::Flush() {
    if (hasChanged_ && Engine::Get().devices.preferences.Save()) hasChanged_ = false;
}

void KyProfileDataStream_Internal::KeepOriginal(std::string why) {
    Engine::Get().devices.preferences.KeepOriginal(std::move(why));
}

void KyProfileDataStream_Network::RawSet(std::string_view key, std::string value) {
    // Copied here and moved on the next line; the other way round, this map would receive a
    // moved-from text.
    rawData_[std::string(key)] = value;
    dataChanged_[std::string(key)] = std::move(value);
}

std::string KyProfileDataStream_Network::RawGet(std::string_view key, std::string_view defaultValue) {
    const auto held = rawData_.find(key);
    if (held == rawData_.end()) return Read(key, defaultValue);
    Flush();
    return held->second;
}

void KyProfileDataStream_Network::Flush() {
    // The changes stay in the map until OnFlushCallback gets 0, so a repeated Flush packs them
    // again.
    payload_ = nlohmann::json(dataChanged_).dump();
}

std::string KyProfileDataStream_Network::Read(std::string_view key, std::string_view defaultValue) {
    // The default is not entered in dataChanged_, so merely reading a key gives the server nothing
    // to confirm.
    return rawData_[std::string(key)] = defaultValue;
}

void KyProfileDataStream_Network::OnFlushCallback(int resultCode) {
    if (resultCode == 0) dataChanged_.clear();
}

}  // namespace sb
