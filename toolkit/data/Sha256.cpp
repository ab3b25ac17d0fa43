/*
 * Computes SHA-256 over bytes that may arrive in pieces, and HMAC on top of it. Incoming bytes
 * collect in a 64-byte block; each full block is compressed into the eight-word state, and
 * finishing pads the last one and writes the state out as the digest. Finishing does not reset the
 * object, so each message needs a new one, as the two passes of the HMAC show.
 */
#include "toolkit/data/Sha256.h"

#include <algorithm>

namespace tk::data {

namespace {

constexpr std::array<std::uint32_t, 64> roundConstants {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
};

constexpr std::array<std::uint32_t, 8> initialState {
    0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19,
};

// The shift must be from 1 to 31, since with 0 the left shift would be by 32, which is undefined.
std::uint32_t rotateRight(std::uint32_t value, int bits)
{
    return (value >> bits) | (value << (32 - bits));
}

} // namespace

Sha256::Sha256() : m_state(initialState) {}

void Sha256::update(std::span<const std::uint8_t> bytes)
{
    m_totalBytes += bytes.size();
    for (const std::uint8_t byte : bytes) {
        m_block[m_blockSize++] = byte;
        // A full block is compressed at once, so between calls fewer than 64 bytes are waiting and
        // finish has room for its marker byte.
        if (m_blockSize == m_block.size()) {
            compress(m_block.data());
            m_blockSize = 0;
        }
    }
}

Sha256Digest Sha256::finish()
{
    const std::uint64_t bitLength = m_totalBytes * 8;
    m_block[m_blockSize++] = 0x80;
    // The last 8 bytes of the final block hold the length, so message and marker may take 56 at
    // most. With 55 bytes waiting the marker just fits; with 56 it makes 57, and an extra block is
    // needed.
    if (m_blockSize > 56) {
        std::fill(m_block.begin() + static_cast<std::ptrdiff_t>(m_blockSize), m_block.end(), 0);
        compress(m_block.data());
        m_blockSize = 0;
    }
    std::fill(m_block.begin() + static_cast<std::ptrdiff_t>(m_blockSize), m_block.begin() + 56, 0);
    // The length goes in big-endian: a message of 3 bytes has 24 bits, so byte 63 becomes 24 and
    // the seven before it 0.
    for (int i = 0; i < 8; ++i)
        m_block[56 + i] = static_cast<std::uint8_t>(bitLength >> (56 - 8 * i));
    compress(m_block.data());

    Sha256Digest digest;
    for (size_t i = 0; i < m_state.size(); ++i) {
        for (int j = 0; j < 4; ++j)
            digest[4 * i + j] = static_cast<std::uint8_t>(m_state[i] >> (24 - 8 * j));
    }
    return digest;
}

Sha256Digest Sha256::of(std::span<const std::uint8_t> bytes)
{
    Sha256 hash;
    hash.update(bytes);
    return hash.finish();
}

void Sha256::compress(const std::uint8_t* block)
{
    std::array<std::uint32_t, 64> w;
    for (int i = 0; i < 16; ++i) {
        w[i] = std::uint32_t(block[4 * i]) << 24 | std::uint32_t(block[4 * i + 1]) << 16 |
               std::uint32_t(block[4 * i + 2]) << 8 | std::uint32_t(block[4 * i + 3]);
    }
    for (int i = 16; i < 64; ++i) {
        const std::uint32_t s0 = rotateRight(w[i - 15], 7) ^ rotateRight(w[i - 15], 18) ^ (w[i - 15] >> 3);
        const std::uint32_t s1 = rotateRight(w[i - 2], 17) ^ rotateRight(w[i - 2], 19) ^ (w[i - 2] >> 10);
        w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    std::array<std::uint32_t, 8> v = m_state;
    for (int i = 0; i < 64; ++i) {
        const std::uint32_t s1 = rotateRight(v[4], 6) ^ rotateRight(v[4], 11) ^ rotateRight(v[4], 25);
        const std::uint32_t choice = (v[4] & v[5]) ^ (~v[4] & v[6]);
        const std::uint32_t t1 = v[7] + s1 + choice + roundConstants[i] + w[i];
        const std::uint32_t s0 = rotateRight(v[0], 2) ^ rotateRight(v[0], 13) ^ rotateRight(v[0], 22);
        const std::uint32_t majority = (v[0] & v[1]) ^ (v[0] & v[2]) ^ (v[1] & v[2]);
        const std::uint32_t t2 = s0 + majority;
        // Moves each word up one place and drops the last, so v[4] now holds the former v[3]. Both
        // sums must be formed before this, as they use the old positions.
        std::copy_backward(v.begin(), v.end() - 1, v.end());
        v[4] += t1;
        v[0] = t1 + t2;
    }
    // Adding to the previous state instead of replacing it chains each block to those before it.
    for (size_t i = 0; i < m_state.size(); ++i)
        m_state[i] += v[i];
}

Sha256Digest hmacSha256(std::span<const std::uint8_t> key, std::span<const std::uint8_t> message)
{
    std::array<std::uint8_t, 64> block {};
    // A longer key is replaced by its digest; one of exactly 64 bytes is used as it is, and
    // shorter ones keep the zeros behind them.
    if (key.size() > block.size()) {
        const Sha256Digest hashedKey = Sha256::of(key);
        std::copy(hashedKey.begin(), hashedKey.end(), block.begin());
    } else {
        std::copy(key.begin(), key.end(), block.begin());
    }
    std::array<std::uint8_t, 64> pad;
    for (size_t i = 0; i < pad.size(); ++i)
        pad[i] = block[i] ^ 0x36;
    Sha256 inner;
    inner.update(pad);
    inner.update(message);
    const Sha256Digest innerDigest = inner.finish();
    // Built again from the key block, not from the inner pad, which already has its own constant
    // mixed in.
    for (size_t i = 0; i < pad.size(); ++i)
        pad[i] = block[i] ^ 0x5c;
    Sha256 outer;
    outer.update(pad);
    outer.update(innerDigest);
    return outer.finish();
}

} // namespace tk::data
