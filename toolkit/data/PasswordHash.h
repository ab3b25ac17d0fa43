#pragma once
// The salted password hash a database stores instead of its password: PBKDF2 with
// HMAC-SHA-256, 32 bytes of derived key.

#include "toolkit/data/Sha256.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tk::data {

struct PasswordHash {
    static constexpr int defaultIterations = 10000;

    std::vector<std::uint8_t> salt;
    int iterations { defaultIterations };
    Sha256Digest hash {};

    static PasswordHash make(std::string_view password, std::span<const std::uint8_t> salt,
                             int iterations = defaultIterations);

    // Compares in time independent of where the hashes differ.
    bool matches(std::string_view password) const;
};

// Bytes as lower-case hexadecimal text, the form the database stores salt and hash in.
std::string toHex(std::span<const std::uint8_t> bytes);
// Nothing for text that is not an even number of hexadecimal digits.
std::optional<std::vector<std::uint8_t>> fromHex(std::string_view text);

Sha256Digest pbkdf2Sha256(std::string_view password, std::span<const std::uint8_t> salt, int iterations);

} // namespace tk::data
