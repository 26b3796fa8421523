/*
 * Holds the parts of the wire format that have a length or a rule. The writer trims text with
 * FitForWire, and the reader uses the same function to refuse text that such trimming would
 * change.
 */
#include "engine/net/wire.h"

#include <limits>
#include <stdexcept>

#include "engine/core/utf8.h"

namespace sb {
namespace {

using Length = std::uint16_t;

std::string FitForWire(std::string_view text) {
    std::string fit;
    for (const char32_t code : DecodeUtf8(text)) {
        if (code < U' ' || (code >= 0x7F && code < 0xA0)) continue;
        // Letters are added whole: at 399 bytes a two-byte letter no longer fits, and the text
        // ends there.
        const std::string letter = EncodeUtf8({&code, 1});
        if (fit.size() + letter.size() > kMaxWireTextBytes) break;
        fit += letter;
    }
    return fit;
}

}  // namespace

WireWriter& WireWriter::Append(ByteSpan block) {
    bytes.insert(bytes.end(), block.begin(), block.end());
    return *this;
}

void WireWriter::Put(std::string_view text) {
    const std::string fit = FitForWire(text);
    Put(Bytes(fit.begin(), fit.end()));
}

void WireWriter::Put(const Bytes& block) {
    // The length has 16 bits, so 65535 bytes is the most; a longer block throws before anything is
    // written.
    if (block.size() > std::numeric_limits<Length>::max()) throw std::length_error("The block is too long to send");
    Put(static_cast<Length>(block.size()));
    Append(block);
}

std::optional<ByteSpan> WireReader::Take(std::size_t count) {
    // On failure nothing is consumed.
    if (count > rest_.size()) return std::nullopt;
    const ByteSpan taken = rest_.first(count);
    rest_ = rest_.subspan(count);
    return taken;
}

std::optional<ByteSpan> WireReader::TakeSized() {
    Length length = 0;
    return Get(length) ? Take(length) : std::nullopt;
}

bool WireReader::Get(std::string& text) {
    const auto bytes = TakeSized();
    if (!bytes) return false;
    text.assign(bytes->begin(), bytes->end());
    return text == FitForWire(text);
}

bool WireReader::Get(Bytes& block) {
    const auto bytes = TakeSized();
    if (bytes) block.assign(bytes->begin(), bytes->end());
    return bytes.has_value();
}

}  // namespace sb
