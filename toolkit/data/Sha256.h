#pragma once
// SHA-256 and HMAC-SHA-256, enough to derive and check password hashes without a
// cryptography library.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace tk::data {

using Sha256Digest = std::array<std::uint8_t, 32>;

class Sha256 {
public:
    Sha256();
    void update(std::span<const std::uint8_t> bytes);
    Sha256Digest finish();

    static Sha256Digest of(std::span<const std::uint8_t> bytes);

private:
    void compress(const std::uint8_t* block);

    std::array<std::uint32_t, 8> m_state;
    std::array<std::uint8_t, 64> m_block {};
    std::size_t m_blockSize { 0 };
    std::uint64_t m_totalBytes { 0 };
};

Sha256Digest hmacSha256(std::span<const std::uint8_t> key, std::span<const std::uint8_t> message);

} // namespace tk::data
