/*
 * Checks the attribute list used to ask for pixel formats, the order in which a request is
 * weakened until a driver accepts it, and the range checks for buffer counts and indices. A fake
 * driver supplies the chooser: it records the colour, depth and sample values of each attempt and
 * answers according to a predicate. The tests compare that record with the expected sequence and
 * look at the list that chooseFormats leaves behind.
 */
#include "engine/core/gl/PixelFormatAttributes.h"

#include "engine/core/gl/ContextError.h"

#include <gtest/gtest.h>

#include <functional>
#include <tuple>
#include <vector>

namespace engine {
namespace {

TEST(AttributeList, AddAppendsChangeAndDropActOnTheFirstPair)
{
    AttributeList list;
    // Attributes are stored as key and value pairs closed by a single 0, so an empty list still
    // holds its terminator.
    EXPECT_EQ(list.values(), std::vector<int> { 0 });
    list.add(wglattr::DepthBits, 24);
    list.add(wglattr::AuxBuffers, 2);
    list.add(wglattr::AuxBuffers, 1);
    EXPECT_EQ(list.values(), (std::vector<int> { wglattr::DepthBits, 24, wglattr::AuxBuffers, 2, wglattr::AuxBuffers, 1, 0 }));
    // A change rewrites the first matching pair, so the second AuxBuffers pair keeps its 1. A key
    // that is not there yet is appended before the terminator.
    list.change(wglattr::AuxBuffers, 3);
    list.change(wglattr::ColorBits, 16);
    EXPECT_EQ(list.values(), (std::vector<int> { wglattr::DepthBits, 24, wglattr::AuxBuffers, 3, wglattr::AuxBuffers, 1,
                                 wglattr::ColorBits, 16, 0 }));
    // Dropping removes one pair per call, so the later AuxBuffers pair survives, and dropping a
    // missing key changes nothing.
    list.drop(wglattr::AuxBuffers);
    list.drop(wglattr::StencilBits);
    EXPECT_EQ(list.values(), (std::vector<int> { wglattr::DepthBits, 24, wglattr::AuxBuffers, 1, wglattr::ColorBits, 16, 0 }));
}

// A driver that accepts a list when `accepts` holds and records every list it was asked.
class FakePixelFormatDriver {
public:
    explicit FakePixelFormatDriver(std::function<bool(const AttributeList&)> accepting) : accepts(std::move(accepting)) {}

    std::function<bool(const AttributeList&)> accepts;
    std::vector<std::tuple<int, int, int>> asked; // colour bits, depth bits, samples (-1: none)

    FormatChooser chooser()
    {
        // The returned function captures this object, so the driver must outlive the chooser. An
        // attempt is recorded before the predicate decides, so refused attempts show up too.
        return [this](const AttributeList& list) {
            asked.emplace_back(list.value(wglattr::ColorBits).value_or(-1), list.value(wglattr::DepthBits).value_or(-1),
                list.value(wglattr::Samples).value_or(-1));
            // An empty vector means refusal; 7 and 9 are arbitrary format numbers that a test can
            // recognise in the choice.
            return accepts(list) ? std::vector<int> { 7, 9 } : std::vector<int> {};
        };
    }
};

FormatRequest request(int colorBits, int depthBits, AntiAliasing level)
{
    FormatRequest wanted;
    wanted.colorBits = colorBits;
    wanted.depthBits = depthBits;
    wanted.antiAliasing = level;
    wanted.acceleration = ContextAcceleration::Hardware;
    wanted.multisampleSupported = true;
    return wanted;
}

TEST(PixelFormatChoice, DepthAndColourAreLoweredBeforeMultisampling)
{
    FakePixelFormatDriver driver { [](const AttributeList& list) { return list.value(wglattr::ColorBits) == 16; } };
    AttributeList list;
    const FormatChoice choice = chooseFormats(list, request(32, 32, AntiAliasing::X4), driver.chooser());
    // Depth goes from 32 through 24 to 16 first, then colour drops to 16. The fourth attempt is
    // accepted with all four samples kept.
    const std::vector<std::tuple<int, int, int>> expected { { 32, 32, 4 }, { 32, 24, 4 }, { 32, 16, 4 }, { 16, 16, 4 } };
    EXPECT_EQ(driver.asked, expected);
    EXPECT_EQ(choice.formats, (std::vector<int> { 7, 9 }));
    EXPECT_EQ(choice.antiAliasing, AntiAliasing::X4);
}

TEST(PixelFormatChoice, ARefusedCoverageLevelStepsDownToNoMultisampling)
{
    FakePixelFormatDriver driver { [](const AttributeList& list) { return !list.value(wglattr::Samples); } };
    AttributeList list;
    const FormatChoice choice = chooseFormats(list, request(24, 24, AntiAliasing::Csa16xHQ), driver.chooser());
    // Equal rows are different levels with the same sample count. After the first three attempts
    // depth returns to the requested 24 while colour stays at 16, and then one level is tried per
    // step.
    const std::vector<std::tuple<int, int, int>> expected {
        { 24, 24, 16 }, { 24, 16, 16 }, { 16, 16, 16 },                   // depth, then colour
        { 16, 24, 16 }, { 16, 24, 8 }, { 16, 24, 6 }, { 16, 24, 4 },      // 16x, 8x, 6x, 4x HQ
        { 16, 24, 4 }, { 16, 24, 2 }, { 16, 24, 2 }, { 16, 24, -1 } };    // 4x, 2x HQ, 2x, none
    EXPECT_EQ(driver.asked, expected);
    EXPECT_EQ(choice.antiAliasing, AntiAliasing::None);
    // Falling back to no multisampling removes the attributes from the list, so the driver is no
    // longer asked about sample buffers at all.
    EXPECT_FALSE(list.value(wglattr::SampleBuffers));
    EXPECT_FALSE(list.value(wglattr::ColorSamplesNv));
}

TEST(PixelFormatChoice, NoMultisamplingAsksForFormatsWithoutSampleBuffers)
{
    FakePixelFormatDriver driver { [](const AttributeList&) { return true; } };
    AttributeList list;
    const FormatChoice choice = chooseFormats(list, request(24, 24, AntiAliasing::None), driver.chooser());
    // A request for None differs from the fallback above: it names SampleBuffers with the value 0,
    // and leaves Samples out.
    EXPECT_EQ(list.value(wglattr::SampleBuffers), 0);
    EXPECT_FALSE(list.value(wglattr::Samples));
    EXPECT_EQ(choice.antiAliasing, AntiAliasing::None);
    EXPECT_EQ(driver.asked.size(), 1u);
}

TEST(PixelFormatChoice, AccelerationIsDroppedLastWithTheRequestedDepthAndColour)
{
    FakePixelFormatDriver driver { [](const AttributeList& list) { return !list.value(wglattr::Acceleration); } };
    AttributeList list;
    const FormatChoice choice = chooseFormats(list, request(24, 24, AntiAliasing::Default), driver.chooser());
    // The driver refuses while an acceleration attribute is present. The final attempt without it
    // starts again from 24 and 24, not from the lowered values.
    EXPECT_EQ(driver.asked.back(), std::make_tuple(24, 24, -1));
    EXPECT_FALSE(choice.formats.empty());
}

TEST(PixelFormatChoice, ExtraColourBuffersAskForAuxiliaryBuffers)
{
    FakePixelFormatDriver driver { [](const AttributeList&) { return true; } };
    AttributeList list;
    FormatRequest wanted = request(24, 24, AntiAliasing::Default);
    wanted.bufferCount = 3;
    chooseFormats(list, wanted, driver.chooser());
    // One of the three colour buffers is the ordinary one, which leaves two to request as
    // auxiliary buffers.
    EXPECT_EQ(list.value(wglattr::AuxBuffers), 2);
}

TEST(PBufferBuffers, CountsAndIndicesOutsideTheirRangesAreRefused)
{
    struct Case {
        int index;
        int count;
        bool valid;
    };
    // Counts from 1 to 4 are valid, and an index must lie from 0 to count - 1. So index 3 of 4
    // passes, while index 2 of 2 is one too far.
    const Case cases[] { { 0, 1, true }, { 3, 4, true }, { 0, 0, false }, { 0, 5, false }, { -1, 2, false },
        { 2, 2, false }, { 0, -3, false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "index " << c.index << " of " << c.count);
        if (c.valid)
            EXPECT_NO_THROW(checkPBufferBufferIndex(c.index, c.count));
        else
            EXPECT_THROW(checkPBufferBufferIndex(c.index, c.count), PBufferError);
    }
    EXPECT_THROW(checkPBufferBufferCount(0), PBufferError);
    EXPECT_NO_THROW(checkPBufferBufferCount(4));
}

} // namespace
} // namespace engine
