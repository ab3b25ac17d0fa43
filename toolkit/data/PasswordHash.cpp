/*
 * Derives a 32-byte key from a password and a salt by repeated HMAC-SHA-256, and turns bytes into
 * hexadecimal text and back. Making and checking a hash both run pbkdf2Sha256, so a check only
 * succeeds with the salt and iteration count used at the start, which is why they are kept beside
 * the hash.
 */
#include "toolkit/data/PasswordHash.h"

#include "toolkit/base/Conversions.h"

namespace tk::data {

namespace {

std::span<const std::uint8_t> bytesOf(std::string_view text)
{
    return { reinterpret_cast<const std::uint8_t*>(text.data()), text.size() };
}

} // namespace

std::string toHex(std::span<const std::uint8_t> bytes)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    for (const std::uint8_t byte : bytes) {
        text += digits[byte >> 4];
        text += digits[byte & 15];
    }
    return text;
}

std::optional<std::vector<std::uint8_t>> fromHex(std::string_view text)
{
    if (text.size() % 2 != 0)
        return std::nullopt;
    std::vector<std::uint8_t> bytes;
    for (size_t i = 0; i < text.size(); i += 2) {
        const int high = hexDigitValue(text[i]);
        const int low = hexDigitValue(text[i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        // "3c" gives 3 * 16 + 12 = 60.
        bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
    }
    return bytes;
}

Sha256Digest pbkdf2Sha256(std::string_view password, std::span<const std::uint8_t> salt, int iterations)
{
    std::vector<std::uint8_t> firstMessage(salt.begin(), salt.end());
    // The block number 1 as four big-endian bytes. One digest already fills the 32 bytes of the
    // key, so no block 2 follows.
    firstMessage.insert(firstMessage.end(), { 0, 0, 0, 1 });
    Sha256Digest u = hmacSha256(bytesOf(password), firstMessage);
    Sha256Digest result = u;
    // Starts at 1 because the HMAC above was the first round; a count of 1 or less therefore gives
    // that round alone.
    for (int i = 1; i < iterations; ++i) {
        u = hmacSha256(bytesOf(password), u);
        for (size_t j = 0; j < result.size(); ++j)
            result[j] ^= u[j];
    }
    return result;
}

PasswordHash PasswordHash::make(std::string_view password, std::span<const std::uint8_t> salt, int iterations)
{
    return { { salt.begin(), salt.end() }, iterations, pbkdf2Sha256(password, salt, iterations) };
}

bool PasswordHash::matches(std::string_view password) const
{
    const Sha256Digest candidate = pbkdf2Sha256(password, salt, iterations);
    std::uint8_t difference = 0;
    for (size_t i = 0; i < hash.size(); ++i)
        difference |= static_cast<std::uint8_t>(candidate[i] ^ hash[i]);
    return difference == 0;
}

} // namespace tk::data
