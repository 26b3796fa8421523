/*
 * Turns a password and an exchange of shares into a pair of keys, then seals and opens messages
 * under them. HashPassword feeds the KeyExchange constructor, Finish derives the channel's two
 * keys, and Seal and Open each keep a counter that must run in step with the other end's. The
 * hashes all go through one function, whose purpose argument keeps their uses apart.
 */
#include "platform/lan/secure_channel.h"

#include <sodium.h>

#include <initializer_list>

#include "engine/net/wire.h"
#include "platform/startup_error.h"

namespace sb {
namespace {

using Nonce = std::array<std::uint8_t, crypto_aead_chacha20poly1305_ietf_NPUBBYTES>;
constexpr std::size_t kTagBytes = crypto_aead_chacha20poly1305_ietf_ABYTES;
static_assert(SecureChannel::kOverhead == sizeof(std::uint64_t) + kTagBytes);

ByteSpan BytesOf(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// BLAKE2b of a purpose and its inputs, each with its length first, so that no two lists hash alike.
void Hash(std::span<std::uint8_t> digest, std::string_view purpose, std::initializer_list<ByteSpan> inputs) {
    crypto_generichash_state state;
    crypto_generichash_init(&state, nullptr, 0, digest.size());
    const auto absorb = [&](ByteSpan input) {
        const Bytes length = WireWriter().Write(static_cast<std::uint64_t>(input.size())).bytes;
        crypto_generichash_update(&state, length.data(), length.size());
        // The length 0 was hashed all the same, so an empty input still counts as one.
        if (!input.empty()) crypto_generichash_update(&state, input.data(), input.size());
    };
    absorb(BytesOf("Sea Brawl LAN 1"));
    absorb(BytesOf(purpose));
    for (const ByteSpan input : inputs) absorb(input);
    crypto_generichash_final(&state, digest.data(), digest.size());
    sodium_memzero(&state, sizeof state);
}

// The counter fills the first 8 of 12 bytes and the rest stay zero. No nonce may serve twice under
// a key, so a copy of a channel must not go on sealing beside the original.
Nonce NonceFor(std::uint64_t counter) {
    Nonce nonce{};
    std::ranges::copy(WireWriter().Write(counter).bytes, nonce.begin());
    return nonce;
}

}  // namespace

void InitCryptography() {
    if (sodium_init() < 0) throw StartupError("Cannot start the cryptography library.");
}

std::uint64_t UnguessableNumber() {
    std::uint64_t number = 0;
    randombytes_buf(&number, sizeof number);
    return number;
}

Secret::~Secret() {
    sodium_memzero(bytes.data(), bytes.size());
}

Secret HashPassword(std::string_view password) {
    Secret hashed;
    Hash(hashed.bytes, "password", {BytesOf(password)});
    return hashed;
}

Bytes SecureChannel::Seal(ByteSpan message) {
    const std::uint64_t counter = sent_++;
    Bytes sealed = WireWriter().Write(counter).bytes;
    // A message of 5 bytes becomes 29: the 8 of the counter, sent in the clear, then 5 encrypted
    // and the 16 of the tag.
    sealed.resize(message.size() + kOverhead);
    crypto_aead_chacha20poly1305_ietf_encrypt(sealed.data() + sizeof counter, nullptr, message.data(), message.size(),
                                              nullptr, 0, nullptr, NonceFor(counter).data(), sendKey_.bytes.data());
    return sealed;
}

SecureChannel::Verdict SecureChannel::Open(ByteSpan sealed, Bytes& message) {
    WireReader reader(sealed);
    std::uint64_t counter = 0;
    // The length check keeps the subtraction below from wrapping. With received_ at 3, a counter
    // of 2 is junk undecrypted, 3 is genuine and 5 a gap. The gap is reported only once the tag
    // has proved the counter, as anyone can write a false one.
    if (sealed.size() < kOverhead || !reader.Read(counter) || counter < received_) return Verdict::Junk;

    message.resize(sealed.size() - kOverhead);
    if (crypto_aead_chacha20poly1305_ietf_decrypt(message.data(), nullptr, nullptr, reader.Rest().data(),
                                                  reader.Rest().size(), nullptr, 0, NonceFor(counter).data(),
                                                  receiveKey_.bytes.data()) != 0) {
        return Verdict::Junk;
    }
    if (counter > received_) return Verdict::Gap;
    ++received_;
    return Verdict::Genuine;
}

KeyExchange::SessionId KeyExchange::NewSessionId() {
    SessionId session;
    randombytes_buf(session.data(), session.size());
    return session;
}

KeyExchange::KeyExchange(Side side, const Secret& password, const SessionId& session) : side_(side), session_(session) {
    std::array<std::uint8_t, crypto_core_ristretto255_HASHBYTES> seed;
    // The same password and session give both ends the same generator. Another password gives an
    // unrelated one, and the shares then lead to different keys.
    Hash(seed, "generator", {password.bytes, session});
    Secret generator;
    crypto_core_ristretto255_from_hash(generator.bytes.data(), seed.data());
    sodium_memzero(seed.data(), seed.size());

    crypto_core_ristretto255_scalar_random(scalar_.bytes.data());
    // This fails only by giving the identity, which the other end refuses.
    if (crypto_scalarmult_ristretto255(share_.data(), scalar_.bytes.data(), generator.bytes.data()) != 0) share_ = {};
}

std::optional<SecureChannel> KeyExchange::Finish(const Share& theirs) const {
    Secret shared;
    if (crypto_scalarmult_ristretto255(shared.bytes.data(), scalar_.bytes.data(), theirs.data()) != 0) {
        return std::nullopt;
    }

    const bool isClient = side_ == Side::Client;
    const auto derive = [&](std::string_view direction) {
        Secret key;
        // The client's share comes first at both ends, or they would hash different lists and
        // never agree.
        Hash(key.bytes, direction, {session_, shared.bytes, isClient ? share_ : theirs, isClient ? theirs : share_});
        return key;
    };
    // Both directions count from 0, so a single key for the two would meet each nonce twice.
    const Secret toServer = derive("client to server");
    const Secret toClient = derive("server to client");
    return isClient ? SecureChannel(toServer, toClient) : SecureChannel(toClient, toServer);
}

}  // namespace sb
