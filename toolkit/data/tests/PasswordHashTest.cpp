/*
 * Compares the hash functions with published digests, then checks that a PasswordHash tells its
 * own password from near misses and that hex text converts both ways.
 */
#include "toolkit/data/PasswordHash.h"

#include <gtest/gtest.h>

#include <string>

using namespace tk::data;

namespace {

// The span borrows the text's storage, so the text must outlive it. The closing zero of a literal
// is left out: "abc" gives three bytes.
std::span<const std::uint8_t> bytes(std::string_view text)
{
    return { reinterpret_cast<const std::uint8_t*>(text.data()), text.size() };
}

} // namespace

TEST(PasswordHash, Sha256AndHmacGiveTheStandardDigests)
{
    EXPECT_EQ(toHex(Sha256::of(bytes(""))), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(toHex(Sha256::of(bytes("abc"))), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // 56 bytes: the length no longer fits the first padded block.
    EXPECT_EQ(toHex(Sha256::of(bytes("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"))),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    EXPECT_EQ(toHex(hmacSha256(bytes("Jefe"), bytes("what do ya want for nothing?"))),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
}

TEST(PasswordHash, Pbkdf2GivesTheStandardKeys)
{
    EXPECT_EQ(toHex(pbkdf2Sha256("password", bytes("salt"), 1)),
              "120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b");
    EXPECT_EQ(toHex(pbkdf2Sha256("password", bytes("salt"), 4096)),
              "c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a");
}

TEST(PasswordHash, MatchesOnlyTheExactPassword)
{
    const PasswordHash hash = PasswordHash::make("мокдуст", bytes("salt"), 100);
    EXPECT_TRUE(hash.matches("мокдуст"));
    // A changed case of one letter or a missing last letter changes the hashed bytes, so neither
    // may match.
    EXPECT_FALSE(hash.matches("Мокдуст"));
    EXPECT_FALSE(hash.matches("мокдус"));
    EXPECT_FALSE(hash.matches(""));
}

TEST(PasswordHash, HexTextRoundTripsAndRejectsOtherText)
{
    const std::vector<std::uint8_t> data { 0x00, 0x7f, 0xab, 0xff };
    EXPECT_EQ(toHex(data), "007fabff");
    EXPECT_EQ(fromHex("007FabfF"), data);
    // Two digits make one byte, so an odd count is refused, as is a character that is no hex
    // digit.
    EXPECT_FALSE(fromHex("abc"));
    EXPECT_FALSE(fromHex("zz"));
}
