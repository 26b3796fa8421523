/*
 * Encrypts and decrypts texts with OpenSSL in layers: raw bytes through a Cipher, Base64 around
 * that, and an MD5 checksum inside the encrypted text. EncryptWithChecksum passes down through all
 * of them and DecryptWithChecksum comes back up in reverse. OpenSSL failures go through Require,
 * which turns them into exceptions, while a checksum that does not match is an empty result
 * instead.
 */
#include "profile/encryption.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace sb::Encryption {
namespace {

// Frees an OpenSSL object with the function given to it, also when Require throws.
template <class T>
using Owned = std::unique_ptr<T, void (*)(T*)>;

// Looking an algorithm up costs more than running it over a profile group, so each is fetched once.
const EVP_CIPHER* Aes() {
    // Fetched on the first call and kept until the program ends. A failed fetch leaves null, which
    // the callers test through Require.
    static const Owned<EVP_CIPHER> aes(EVP_CIPHER_fetch(nullptr, "AES-128-CBC", nullptr), EVP_CIPHER_free);
    return aes.get();
}

const EVP_MD* Md5() {
    static const Owned<EVP_MD> md5(EVP_MD_fetch(nullptr, "MD5", nullptr), EVP_MD_free);
    return md5.get();
}

void Require(bool succeeded, const char* failure) {
    if (succeeded) return;
    ERR_clear_error();  // the queue is shared with HTTPS, which would take this error for its own
    throw std::runtime_error(failure);
}

const unsigned char* Bytes(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

unsigned char* WritableBytes(std::string& text) {
    return reinterpret_cast<unsigned char*>(text.data());
}

// OpenSSL takes these lengths as int, so a text has to stay below 2 GiB.
int Length(std::string_view text) {
    return static_cast<int>(text.size());
}

std::string ToBase64(std::string_view bytes) {
    // Every 3 bytes, or the rest of them, become 4 characters: 4 bytes need 8, so 9 are set aside
    // and the resize cuts the terminator off.
    std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');  // with room for the terminator that is written
    text.resize(EVP_EncodeBlock(WritableBytes(text), Bytes(bytes), Length(bytes)));
    return text;
}

std::string FromBase64(std::string_view text) {
    const Owned<EVP_ENCODE_CTX> decoder(EVP_ENCODE_CTX_new(), EVP_ENCODE_CTX_free);
    Require(decoder != nullptr, "Base64 is not available");
    EVP_DecodeInit(decoder.get());
    // Decoding never yields more bytes than it is given characters, so the text's own size is room
    // enough.
    std::string bytes(text.size(), '\0');
    int body = 0;
    int tail = 0;
    // An update gives -1 for bad input, while 0 and 1 both mean success, hence the comparison with
    // 0. DecodeFinal then refuses a group of four that was left incomplete.
    Require(EVP_DecodeUpdate(decoder.get(), WritableBytes(bytes), &body, Bytes(text), Length(text)) >= 0 &&
                EVP_DecodeFinal(decoder.get(), WritableBytes(bytes) + body, &tail) == 1,
            "The text is not Base64");
    bytes.resize(body + tail);
    return bytes;
}

}  // namespace

Cipher::Cipher(std::string_view secretKey) {
    std::ranges::copy(secretKey.substr(0, key_.size()), key_.begin());
}

std::string Cipher::Transform(std::string_view message, Direction direction) const {
    const Owned<EVP_CIPHER_CTX> context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    const int encrypts = direction == Direction::Encrypt;
    Require(context && Aes() && EVP_CipherInit_ex2(context.get(), Aes(), key_.data(), key_.data(), encrypts, nullptr),
            "AES is not available");

    // Padding is added even to whole blocks: a message of 16 bytes becomes 32, and one of 20
    // becomes 32 as well. The spare block makes room for that.
    std::string result(message.size() + EVP_MAX_BLOCK_LENGTH, '\0');
    int body = 0;
    int tail = 0;
    // When decrypting, the last block is held back until the final call, which checks its padding
    // and strips it. An empty message has no such block and is refused.
    Require(EVP_CipherUpdate(context.get(), WritableBytes(result), &body, Bytes(message), Length(message)) &&
                EVP_CipherFinal_ex(context.get(), WritableBytes(result) + body, &tail),
            "The length or padding is invalid");
    result.resize(body + tail);
    return result;
}

Cipher GetRijndaelManaged(std::string_view secretKey) {
    return Cipher(secretKey);
}

std::string Encrypt(std::string_view plainBytes, const Cipher& cipher) {
    return cipher.Transform(plainBytes, Cipher::Direction::Encrypt);
}

std::string Decrypt(std::string_view encryptedData, const Cipher& cipher) {
    return cipher.Transform(encryptedData, Cipher::Direction::Decrypt);
}

// Cipher's constructor is explicit, so a key given as text selects this Base64 form, and a Cipher
// the raw one.
std::string Encrypt(std::string_view plainText, std::string_view key) {
    return ToBase64(Encrypt(plainText, GetRijndaelManaged(key)));
}

std::string Decrypt(std::string_view encryptedText, std::string_view key) {
    return Decrypt(FromBase64(encryptedText), GetRijndaelManaged(key));
}

std::string GetMD5Hash(std::string_view plainText) {
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    std::array<unsigned char, 16> digest{};
    Require(Md5() && EVP_Digest(plainText.data(), plainText.size(), digest.data(), nullptr, Md5(), nullptr),
            "MD5 is not available");
    std::string hex;
    hex.reserve(2 * digest.size());
    for (const unsigned char byte : digest) {
        // The high half of the byte comes first: 0x3F becomes "3F".
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 0xF];
    }
    return hex;
}

std::string EncryptWithChecksum(std::string_view plainText, std::string_view key) {
    // The text "abc" is encrypted as "900150983CD24FB0D6963F7D28E17F72,abc".
    return Encrypt(GetMD5Hash(plainText).append(",").append(plainText), key);
}

std::optional<std::string> DecryptWithChecksum(std::string_view encryptedText, std::string_view key) {
    // A wrong key mostly throws here because the padding does not fit. When it fits by chance, the
    // checksum below turns the result away.
    const std::string plain = Decrypt(encryptedText, key);
    // The checksum has no comma in it, so the first one is the separator, and the text may hold
    // more.
    const std::size_t comma = plain.find(',');
    if (comma == std::string::npos) return std::nullopt;
    std::string text = plain.substr(comma + 1);
    if (plain.substr(0, comma) != GetMD5Hash(text)) return std::nullopt;
    return text;
}

}  // namespace sb::Encryption
