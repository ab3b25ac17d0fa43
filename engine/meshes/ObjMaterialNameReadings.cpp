/*
 * Computes name keys as a polynomial hash modulo the prime 2^61 - 1, one byte at a time. Both key
 * functions feed extend(), the folded one with upper-cased letters, so keys compare only within
 * one run.
 */
#include "engine/meshes/ObjMaterialNameReadings.h"

#include <random>

namespace engine {

namespace {

constexpr std::uint64_t Modulus = (std::uint64_t(1) << 61) - 1;

std::uint64_t randomBase()
{
    std::random_device device;
    const std::uint64_t drawn = (std::uint64_t(device()) << 32) ^ device();
    // Lies from 1024 to Modulus - 1025, above any byte value.
    return 1024 + drawn % (Modulus - 2048);
}

} // namespace

void MaterialNameKey::extend(char c)
{
    static const std::uint64_t base = randomBase();
    const unsigned __int128 product = static_cast<unsigned __int128>(hash) * base + static_cast<unsigned char>(c) + 1;
    // 2^61 leaves remainder 1, so the high bits are simply added to the low ones.
    std::uint64_t value = static_cast<std::uint64_t>(product & Modulus) + static_cast<std::uint64_t>(product >> 61);
    while (value >= Modulus)
        value -= Modulus;
    hash = value;
    ++length;
}

MaterialNameKey materialNameKey(std::string_view name)
{
    MaterialNameKey key;
    for (const char c : name)
        key.extend(c);
    return key;
}

MaterialNameKey foldedMaterialNameKey(std::string_view name)
{
    MaterialNameKey key;
    for (const char c : name)
        key.extend(foldedCase(c));
    return key;
}

} // namespace engine
