#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace sb {

// The store of texts under the profile, encrypted with the device key. This base keeps nothing.
class KyProfileDataStream {
public:
    explicit KyProfileDataStream(float secondsBetweenSaves = -1) : saveInterval(secondsBetweenSaves) {}
    virtual ~KyProfileDataStream() = default;

    // When the value cannot be encrypted, what was stored before stays.
    void Set(std::string_view key, std::string_view value);
    // The default when nothing is stored; nothing when what is stored cannot be read.
    virtual std::optional<std::string> Get(std::string_view key, std::string_view defaultValue);

    virtual void RawSet(std::string_view /*key*/, std::string /*value*/) {}
    virtual std::string RawGet(std::string_view /*key*/, std::string_view /*defaultValue*/) { return {}; }
    virtual void Flush() {}
    // Says why what is stored cannot all be read. This base logs it; a stream that can also keeps a copy of the store
    // as it was before it is next written.
    virtual void KeepOriginal(std::string why);

    // Empty on failure.
    virtual std::string Encrypt(std::string_view value) const;
    std::optional<std::string> Decrypt(std::string_view value) const;

    // Seconds between the profile's periodic saves; there are none unless it is positive.
    float saveInterval;
};

// The stream on the device's preference store.
class KyProfileDataStream_Internal : public KyProfileDataStream {
public:
    using KyProfileDataStream::KyProfileDataStream;

    void RawSet(std::string_view key, std::string value) override;
    std::string RawGet(std::string_view key, std::string_view defaultValue) override;
    // Writes the store if anything was set. After a failed write the next call tries again.
    void Flush() override;
    void KeepOriginal(std::string why) override;

    bool HasChanged() const { return hasChanged_; }

private:
    bool hasChanged_ = false;
};

// A stream in memory that tracks which texts a server has yet to confirm. No transport is attached.
class KyProfileDataStream_Network : public KyProfileDataStream {
public:
    using Texts = std::map<std::string, std::string, std::less<>>;

    using KyProfileDataStream::KyProfileDataStream;

    void RawSet(std::string_view key, std::string value) override;
    std::string RawGet(std::string_view key, std::string_view defaultValue) override;
    // Packs the unconfirmed changes as a JSON object.
    void Flush() override;

    // Holds the default under the key, and returns it.
    std::string Read(std::string_view key, std::string_view defaultValue);
    // Result code 0 confirms the changes.
    void OnFlushCallback(int resultCode);

    const Texts& DataChanged() const { return dataChanged_; }
    // What the last Flush packed.
    const std::string& Payload() const { return payload_; }

private:
    Texts rawData_;
    Texts dataChanged_;
    std::string payload_;
};

}  // namespace sb
