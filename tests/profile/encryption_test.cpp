/*
 * Checks the encryption of saved text: the round trip, the checksum before the text, the part of
 * the key that counts, and which bad input throws.
 */
#include "profile/encryption.h"

#include <gtest/gtest.h>

namespace sb::Encryption {
namespace {

constexpr std::string_view kKey = "012345678";

TEST(Encryption, AnyTextComesBack) {
    for (std::string text; text.size() < 120; text += text.size() % 3 ? "," : "ế") {
        EXPECT_EQ(DecryptWithChecksum(EncryptWithChecksum(text, kKey), kKey), text);
    }
}

TEST(Encryption, TheChecksumMustBeExact) {
    // The digits are the MD5 of "abc" in upper case. Lower-case digits, another text, an empty
    // checksum and a missing comma decrypt well enough, so they give nullopt and do not throw.
    EXPECT_EQ(DecryptWithChecksum(Encrypt("900150983CD24FB0D6963F7D28E17F72,abc", kKey), kKey), "abc");
    for (const char* plain : {"900150983cd24fb0d6963f7d28e17f72,abc", "900150983CD24FB0D6963F7D28E17F72,abd", ",abc",
                              "900150983CD24FB0D6963F7D28E17F72"}) {
        EXPECT_EQ(DecryptWithChecksum(Encrypt(plain, kKey), kKey), std::nullopt) << plain;
    }
}

TEST(Encryption, OnlySixteenBytesOfTheKeyCount) {
    EXPECT_EQ(Encrypt("text", "0123456789abcdef"), Encrypt("text", "0123456789abcdef and more"));
    // Differs from the other key in the sixteenth byte, the last that counts.
    EXPECT_NE(Encrypt("text", "0123456789abcdef"), Encrypt("text", "0123456789abcdeF"));
}

TEST(Encryption, UnreadableInputThrows) {
    // Four Base64 characters make three bytes, too few for a cipher block; five are no whole
    // Base64 group.
    for (const char* text : {"not Base64!", "QUJD", "QUJDR", "===="}) {
        EXPECT_THROW(Decrypt(text, kKey), std::runtime_error) << text;
    }
}

}  // namespace
}  // namespace sb::Encryption
