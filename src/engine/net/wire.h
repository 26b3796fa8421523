#pragma once

#include <algorithm>
#include <array>
#include <concepts>

#include "engine/devices/lan_device.h"

// The byte form of what LAN peers tell each other. Numbers are little-endian; a text or a block has its length first.
namespace sb {

// A text on the wire is well-formed UTF-8 without control characters, and no longer than this.
inline constexpr std::size_t kMaxWireTextBytes = 400;

class WireWriter {
public:
    template <class... Values>
    WireWriter& Write(const Values&... values) {
        (Put(values), ...);
        return *this;
    }
    // With no length before it.
    WireWriter& Append(ByteSpan block);

    Bytes bytes;

private:
    template <std::integral T>
    void Put(T number) {
        for (std::size_t i = 0; i < sizeof(T); ++i) {
            bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint64_t>(number) >> 8 * i));
        }
    }
    template <std::size_t N>
    void Put(const std::array<std::uint8_t, N>& block) {
        Append(block);
    }
    // Leaves out what a reader would refuse.
    void Put(std::string_view text);
    void Put(const Bytes& block);
    template <class Record>
    requires requires(const Record& record, WireWriter& writer) { record.WriteTo(writer); }
    void Put(const Record& record) { record.WriteTo(*this); }
};

// Reads bytes that anybody may have written. A read answers false when they run out or break a rule.
class WireReader {
public:
    explicit WireReader(ByteSpan bytes) : rest_(bytes) {}

    template <class... Values>
    [[nodiscard]] bool Read(Values&... values) {
        return (Get(values) && ...);
    }
    // As Read, and nothing may be left over.
    template <class... Values>
    [[nodiscard]] bool ReadLast(Values&... values) {
        return Read(values...) && rest_.empty();
    }

    ByteSpan Rest() const { return rest_; }

private:
    std::optional<ByteSpan> Take(std::size_t count);
    std::optional<ByteSpan> TakeSized();

    template <std::integral T>
    bool Get(T& number) {
        const auto bytes = Take(sizeof(T));
        if (!bytes) return false;
        std::uint64_t bits = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i) bits |= std::uint64_t{(*bytes)[i]} << 8 * i;
        number = static_cast<T>(bits);
        return !std::same_as<T, bool> || bits <= 1;
    }
    template <std::size_t N>
    bool Get(std::array<std::uint8_t, N>& block) {
        const auto bytes = Take(N);
        if (bytes) std::ranges::copy(*bytes, block.begin());
        return bytes.has_value();
    }
    bool Get(std::string& text);
    bool Get(Bytes& block);
    template <class Record>
    requires requires(Record& record, WireReader& reader) { record.ReadFrom(reader); }
    bool Get(Record& record) { return record.ReadFrom(*this); }

    ByteSpan rest_;
};

}  // namespace sb
