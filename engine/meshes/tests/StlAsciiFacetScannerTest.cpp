#include "engine/meshes/StlAsciiFacetScanner.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

std::vector<std::uint32_t> facetBits(const StlFacet& facet)
{
    std::vector<std::uint32_t> bits;
    for (const Vector3f& point : { facet.normal, facet.corners[0], facet.corners[1], facet.corners[2] })
        for (const float value : { point.x, point.y, point.z })
            bits.push_back(std::bit_cast<std::uint32_t>(value));
    return bits;
}

// A scanner that has learnt a facet's layout reads the text that follows it as a scanner that
// knows no layout does, whatever line ends either has and wherever the text at hand ends:
// inside the next facet, on its last line end (a CR there may be half a CR LF) or a few bytes
// past it. Each cut is copied into a block of its own length, so that a read past the end
// shows under the address sanitizer.
TEST(StlAsciiFacetScannerTest, AFacetCutAnywhereReadsAlikeWithAndWithoutALayout)
{
    const std::string lf = "  facet normal 0.000000e+00 -7.071068e-01 7.071068e-01\n    outer loop\n"
                           "      vertex 1.500000e+00 -2.000000e+00 1e39\n"
                           "      vertex -0 4.4e-3 .5\n"
                           "      vertex 2.500000e-01 1.000000e+02 nan\n    endloop\n  endfacet\n";
    const auto withLineEnd = [&lf](const std::string& end) {
        std::string text;
        for (const char c : lf)
            text += c == '\n' ? end : std::string(1, c);
        return text;
    };
    // The last: lone CRs but for a CR LF at its end.
    const std::string facets[] = {
        lf, withLineEnd("\r\n"), withLineEnd("\r"), withLineEnd("\t\n"), withLineEnd("\r") + "\n",
    };
    for (const std::string& facet : facets)
        for (const std::string& next : facets) {
            const std::string following = next + next + "endsolid part\n";
            for (std::size_t length = 0; length <= following.size(); ++length) {
                SCOPED_TRACE("learnt from:\n" + facet + "\nthen:\n" + next + "\ncut after " + std::to_string(length)
                    + " bytes");
                const auto block = std::make_unique<char[]>(length);
                std::memcpy(block.get(), following.data(), length);
                const std::string_view cut(block.get(), length);
                StlAsciiFacetScanner fresh;
                StlFacet expected {};
                const std::size_t expectedLength = fresh.scan(cut, expected);
                StlAsciiFacetScanner learnt;
                StlFacet first {};
                ASSERT_EQ(learnt.scan(facet + following, first), facet.size());
                StlFacet got {};
                EXPECT_EQ(learnt.scan(cut, got), expectedLength);
                EXPECT_EQ(facetBits(got), facetBits(expected));
            }
        }
}

} // namespace
} // namespace engine
