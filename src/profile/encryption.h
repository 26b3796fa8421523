#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

// The stored form of the profile: Base64 of AES-128-CBC over "MD5,text". The key doubles as the initialisation vector,
// so this deters editing a saved game and is no way to keep a secret. Strings here hold any bytes; text is UTF-8.
// Input that cannot be decoded or decrypted throws std::runtime_error.
namespace sb::Encryption {

// AES-128-CBC with PKCS#7 padding under one key, ready for any number of whole messages.
class Cipher {
public:
    // The key is the first 16 bytes of the text, filled up with zeros.
    explicit Cipher(std::string_view secretKey);

    enum class Direction { Decrypt, Encrypt };
    std::string Transform(std::string_view message, Direction direction) const;

private:
    std::array<unsigned char, 16> key_{};
};

Cipher GetRijndaelManaged(std::string_view secretKey);
std::string Encrypt(std::string_view plainBytes, const Cipher& cipher);
std::string Decrypt(std::string_view encryptedData, const Cipher& cipher);

// To and from Base64.
std::string Encrypt(std::string_view plainText, std::string_view key);
std::string Decrypt(std::string_view encryptedText, std::string_view key);

// 32 upper-case hexadecimal digits.
std::string GetMD5Hash(std::string_view plainText);

std::string EncryptWithChecksum(std::string_view plainText, std::string_view key);
// Nothing when the checksum is missing or wrong.
std::optional<std::string> DecryptWithChecksum(std::string_view encryptedText, std::string_view key);

}  // namespace sb::Encryption
