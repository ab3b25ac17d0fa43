// The primitives with nodes, binary sizes and angle limits written as a component stream's
// text and read back; stored values out of range and binary data of the wrong length.

#include "TestScene.h"

#include "engine/scene/Annulus.h"
#include "engine/scene/Capsule.h"
#include "engine/scene/Cube.h"
#include "engine/scene/Frustrum.h"
#include "engine/scene/Lines.h"
#include "engine/scene/Points.h"
#include "engine/scene/Polygon.h"
#include "engine/scene/Sphere.h"
#include "engine/scene/Superellipsoid.h"
#include "engine/scene/Torus.h"
#include "toolkit/base/Exception.h"
#include "toolkit/base/ObjectText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace engine::test {
namespace {

// A tree of primitives is built under one root, turned into text and read back into a second,
// separate tree, and the two are compared through the text itself or through single properties.
// The fixture prepares a tree with values unlike the initial ones and keeps its text, which the
// tests for bad input edit before reading. Other tests build a small root of their own, whose
// children they delete by hand. Objects looked up in a read tree belong to that tree and live no
// longer than it does.
template <typename T>
T* addChild(BaseSceneObject& root, const char* name)
{
    auto* object = new T(&root);
    object->setName(name);
    root.addChild(object);
    return object;
}

// The caller owns the tree that was read. Errors of the reader pass through, since some tests wait
// for them.
std::unique_ptr<tk::Component> readText(const std::string& text)
{
    return std::unique_ptr<tk::Component>(tk::componentFromText(text, nullptr));
}

template <typename T>
T& find(const tk::Component& root, const char* name)
{
    // A missing name and an object of another type both end as a null pointer here and are
    // reported by the same exception, so callers can use the reference without checking it.
    auto* object = dynamic_cast<T*>(dynamic_cast<const BaseSceneObject&>(root).findChild(name, false));
    if (!object)
        throw std::runtime_error(std::string("no ") + name);
    return *object;
}

// Replaces the first occurrence of a line's text.
std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    // Text that is not found is an error: if it were returned unedited, a test for bad input would
    // go on with good input.
    const std::size_t at = text.find(from);
    if (at == std::string::npos)
        throw std::runtime_error("no " + from);
    return text.replace(at, from.size(), to);
}

class PrimitivesStreamTest : public ::testing::Test {
protected:
    PrimitivesStreamTest()
    {
        // The classes are registered before the tree is built, so that every test can read its
        // text back by class name.
        registerTestClasses();
        m_root.setName("Root");
        auto* cube = addChild<Cube>(m_root, "Box");
        // Only the width changes; height and depth stay 1, so the size read back is (2, 1, 1).
        cube->setCubeWidth(2);
        cube->setParts({ CubePart::Top, CubePart::Front });
        auto* sphere = addChild<Sphere>(m_root, "Ball");
        sphere->setTop(45);
        sphere->setTopCap(CapType::Flat);
        sphere->setStop(270);
        addChild<Superellipsoid>(m_root, "Cushion")->setVCurve(2);
        addChild<Torus>(m_root, "Ring")->setRings(9);
        addChild<Annulus>(m_root, "Tube")->setTopInnerRadius(0.2f);
        addChild<Capsule>(m_root, "Pill")->setAlignment(CylinderAlignment::Top);
        addChild<Frustrum>(m_root, "Stump")->setHeight(0.75f);
        auto* polygon = addChild<Polygon>(m_root, "Star");
        // Each node has a single coordinate that is not 0, which lets the first test tell written
        // coordinates from omitted ones.
        polygon->addNode(0.5f, 0, 0);
        polygon->addNode(0.0f, 1, 0);
        polygon->setSplineMode(LineSplineMode::CubicSpline);
        auto* lines = addChild<Lines>(m_root, "Path");
        lines->addNode(1.0f, 2, 3);
        lines->addNode(0.0f, 0, 0);
        // Only the second node departs from the node colour, so exactly one node colour should be
        // stored for these lines.
        lines->nodes().node(1)->color().setColor(1, 0, 0, 1);
        lines->setLinePattern(0xF0F0);
        lines->setOptions({ LinesOption::ColorLogicXor });
        auto* points = addChild<Points>(m_root, "Dots");
        points->setSize(3);
        points->setStyle(PointStyle::SmoothAdditive);
        points->pointParameters().setMinSize(2);
        // The text is a snapshot and must be taken last: anything set on the tree after this is
        // missing from it.
        m_text = tk::componentToText(m_root);
    }
    ~PrimitivesStreamTest() override { m_root.deleteChildren(); }

    BaseSceneObject m_root;
    std::string m_text;
};

TEST_F(PrimitivesStreamTest, EveryPrimitiveSurvivesTextAndBack)
{
    for (const char* stored : { "CubeSize", "FrustrumSize", "PointParams", "Parts = [cpTop, cpFront]",
             "TopCap = ctFlat", "Options = [loColorLogicXor]", "SplineMode = lsmCubicSpline" })
        EXPECT_NE(m_text.find(stored), std::string::npos) << stored << "\n" << m_text;
    // Zero node coordinates and colours equal to the node colour are left out.
    EXPECT_EQ(m_text.find("X = 0.0s"), std::string::npos) << m_text;
    EXPECT_NE(m_text.find("X = 0.5s"), std::string::npos) << m_text;
    // No object had its stacks changed, so the initial value must not be written for any of them.
    EXPECT_EQ(m_text.find("Stacks"), std::string::npos);
    // The search starts at the Path object because the polygon before it has a node list too. The
    // items run up to the closing bracket of the list.
    const std::size_t nodes = m_text.find("Nodes = <", m_text.find("object Path"));
    const std::string items = m_text.substr(nodes, m_text.find('>', nodes) - nodes);
    // The first and last occurrence being the same means there is at most one. With none at all
    // both searches would return npos and agree as well, so the next line asks for a colour to be
    // there.
    EXPECT_EQ(items.find("Color.Color"), items.rfind("Color.Color")) << items;
    EXPECT_NE(items.find("Color"), std::string::npos) << items;

    const auto read = readText(m_text);
    // Writing the read tree again must give the same text, which covers every stored property,
    // including those not checked one by one below.
    EXPECT_EQ(tk::componentToText(*read), m_text);
    EXPECT_EQ(find<Cube>(*read, "Box").cubeSize(), (Vector3f { 2, 1, 1 }));
    EXPECT_EQ(find<Sphere>(*read, "Ball").stop(), 270);
    EXPECT_EQ(find<Frustrum>(*read, "Stump").height(), 0.75f);
    EXPECT_EQ(find<Polygon>(*read, "Star").nodes().node(1)->y(), 1);
    const Lines& readLines = find<Lines>(*read, "Path");
    ASSERT_EQ(readLines.nodes().count(), 2);
    // This node's colour was left out of the text, so it must come back as the node colour of the
    // lines, here the initial blue.
    EXPECT_EQ(readLines.nodes().node(0)->color().color(), (Vector4f { 0, 0, 1, 1 }));
    EXPECT_EQ(readLines.nodes().node(1)->color().color(), (Vector4f { 1, 0, 0, 1 }));
    EXPECT_EQ(find<Points>(*read, "Dots").pointParameters().minSize(), 2);
}

// Read lines recolour the nodes that have the node colour they were read with, and no other.
TEST_F(PrimitivesStreamTest, ReadLinesFollowTheirReadNodeColour)
{
    const Vector4f green { 0, 1, 0, 1 };
    const Vector4f blue { 0, 0, 1, 1 };
    BaseSceneObject root;
    root.setName("Root");
    auto* lines = addChild<Lines>(root, "Path");
    // The case needs blue as the initial node colour: the second node then has the colour the
    // lines hold before the stored green is read. If nodes were matched against that initial
    // colour, the second node would wrongly follow later changes.
    ASSERT_EQ(lines->nodeColor().color(), blue);
    lines->nodeColor().setColor(green);
    lines->addNode(0.0f, 0, 0);
    lines->addNode(1.0f, 0, 0);
    lines->nodes().node(1)->color().setColor(blue);
    const auto read = readText(tk::componentToText(root));
    // The read tree is independent of the one written, so the originals can go before it is
    // examined.
    root.deleteChildren();

    Lines& readLines = find<Lines>(*read, "Path");
    // The first node was stored with the green node colour and turns yellow with it; the blue one
    // has to stay.
    readLines.nodeColor().setColor(1, 1, 0, 1);
    EXPECT_EQ(readLines.nodes().node(0)->color().color(), (Vector4f { 1, 1, 0, 1 }));
    EXPECT_EQ(readLines.nodes().node(1)->color().color(), blue);
}

TEST_F(PrimitivesStreamTest, DefaultSizesWriteNoBinaryData)
{
    BaseSceneObject root;
    root.setName("Root");
    addChild<Cube>(root, "Box");
    addChild<Frustrum>(root, "Stump");
    addChild<Points>(root, "Dots");
    const std::string text = tk::componentToText(root);
    // These are searched as plain parts of the text, so the short "Size" also catches the size of
    // the points and any other property name containing it.
    for (const char* omitted : { "CubeSize", "FrustrumSize", "PointParams", "Size", "Parts" })
        EXPECT_EQ(text.find(omitted), std::string::npos) << omitted;
    root.deleteChildren();
}

// A size or angle whose initial value is not 0 is written when it is 0, and read back so.
TEST_F(PrimitivesStreamTest, ZeroSizesAndAnglesComeBack)
{
    BaseSceneObject root;
    root.setName("Root");
    auto* sphere = addChild<Sphere>(root, "Ball");
    // Zero is a trap for omission: if it were left out like an empty value, reading would bring
    // back the initial size instead. Every value set below is checked in the table at the end.
    sphere->setRadius(0);
    auto* cushion = addChild<Superellipsoid>(root, "Cushion");
    cushion->setRadius(0);
    cushion->setVCurve(0);
    cushion->setHCurve(0);
    auto* ring = addChild<Torus>(root, "Ring");
    ring->setMajorRadius(0);
    ring->setMinorRadius(0);
    ring->setStopAngle(0);
    auto* pill = addChild<Capsule>(root, "Pill");
    pill->setRadius(0);
    pill->setHeight(0);
    auto* tube = addChild<Annulus>(root, "Tube");
    tube->setBottomRadius(0);
    tube->setHeight(0);
    tube->setBottomInnerRadius(0);
    tube->setTopInnerRadius(0);
    tube->setTopRadius(0);
    const auto read = readText(tk::componentToText(root));
    root.deleteChildren();

    const Superellipsoid& readCushion = find<Superellipsoid>(*read, "Cushion");
    const Torus& readRing = find<Torus>(*read, "Ring");
    const Capsule& readPill = find<Capsule>(*read, "Pill");
    const Annulus& readTube = find<Annulus>(*read, "Tube");
    // The values are gathered with labels so that one loop can check them all and a failure names
    // the property that did not come back.
    const struct {
        const char* label;
        float value;
    } values[] = {
        { "sphere radius", find<Sphere>(*read, "Ball").radius() },
        { "superellipsoid radius", readCushion.radius() },
        { "VCurve", readCushion.vCurve() },
        { "HCurve", readCushion.hCurve() },
        { "major radius", readRing.majorRadius() },
        { "minor radius", readRing.minorRadius() },
        { "stop angle", readRing.stopAngle() },
        { "capsule radius", readPill.radius() },
        { "capsule height", readPill.height() },
        { "annulus bottom radius", readTube.bottomRadius() },
        { "annulus height", readTube.height() },
        { "bottom inner radius", readTube.bottomInnerRadius() },
        { "top inner radius", readTube.topInnerRadius() },
        { "top radius", readTube.topRadius() },
    };
    for (const auto& v : values)
        EXPECT_EQ(v.value, 0) << v.label;
}

TEST_F(PrimitivesStreamTest, StoredValuesOutOfRangeGoThroughTheLimits)
{
    // Extra properties are slipped in behind an existing line, so they land in the same object;
    // here Slices joins Top in the sphere.
    std::string text = replaced(m_text, "Top = 45", "Top = 120\n    Slices = 0");
    text = replaced(text, "Rings = 9", "Rings = 1");
    // Only the polygon was given a spline mode, so this line, and with it the division, belongs to
    // Star.
    text = replaced(text, "SplineMode = lsmCubicSpline", "SplineMode = lsmCubicSpline\n    Division = -4");
    const auto read = readText(text);
    // Stored values meet the same limits as set ones: division -4 becomes 1, top 120 becomes 90, 0
    // slices become 1 and a single ring becomes 2.
    EXPECT_EQ(find<Polygon>(*read, "Star").division(), 1);
    const Sphere& sphere = find<Sphere>(*read, "Ball");
    EXPECT_EQ(sphere.top(), 90);
    EXPECT_EQ(sphere.slices(), 1);
    EXPECT_EQ(find<Torus>(*read, "Ring").rings(), 2);
}

TEST_F(PrimitivesStreamTest, AStartAboveTheStopIsRefusedWithTheReadersError)
{
    // The sphere stops at 270, so a start of 300 contradicts it. Unlike the values in the previous
    // test, this one is not brought into range but ends the reading.
    const std::string text = replaced(m_text, "Stop = 270", "Stop = 270\n    Start = 300");
    try {
        readText(text);
        // Reaching this line means the text was accepted. An exception of another type is not
        // caught below and fails the test too.
        FAIL() << "read";
    } catch (const tk::ReadError& e) {
        EXPECT_NE(std::string(e.what()).find("Start 300 is above Stop 270"), std::string::npos) << e.what();
    }
}

TEST_F(PrimitivesStreamTest, BinarySizesOfTheWrongLengthAreRefused)
{
    for (const char* property : { "CubeSize", "FrustrumSize", "PointParams" }) {
        // The binary value is written as hexadecimal digits between braces: drop one float.
        const std::size_t at = m_text.find(std::string(property) + " = {");
        // Without this check a property that was not written would send the following searches to
        // the wrong place in the text.
        ASSERT_NE(at, std::string::npos) << property;
        // The first digit is searched from the brace on, which skips any white space or line break
        // before the data.
        const std::size_t digits = m_text.find_first_of("0123456789ABCDEF", m_text.find('{', at));
        std::string text = m_text;
        // Eight hexadecimal digits are four bytes, the size of one float. The rest is still whole
        // bytes, so only the length is wrong and not the notation.
        text.erase(digits, 8);
        try {
            readText(text);
            FAIL() << property;
        } catch (const tk::ReadError& e) {
            // The message must name the property whose data has the wrong length, so an error
            // about something else in the text does not pass.
            EXPECT_NE(std::string(e.what()).find(std::string(property) + " holds"), std::string::npos) << e.what();
        }
    }
}

} // namespace
} // namespace engine::test
