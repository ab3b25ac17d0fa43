/*
 * Checks the VRML parser by turning the tree it builds into one line of text and comparing that
 * with the expected line. Most tests pass a source string through parsed(), which runs a new
 * parser and hands its root to describeNode(). Values the text form leaves out, such as transforms
 * and material colours, are read from the nodes themselves. Other tests cover the token splitter,
 * the depth limit, bad indices and adding a null node.
 */
#include "engine/meshes/VrmlParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// A node as Name[def](children), arrays with their values.
std::string describeNode(const VrmlNode& node)
{
    // Recurses into the children, so Root holding a Separator with an empty Group reads
    // "Root(Separator(Group))". Brackets appear only where there is something to put in them,
    // except that an array node always shows its angle brackets, even when empty.
    std::string text = node.name();
    if (!node.defName().empty())
        text += "[" + node.defName() + "]";
    // The cast to int drops fractions, so 0.5 would print as 0; the sources compared this way use
    // whole numbers.
    const auto values = [&](const auto& list) {
        std::string items;
        for (const auto value : list)
            items += (items.empty() ? "" : ",") + std::to_string(static_cast<int>(value));
        return "<" + items + ">";
    };
    if (const auto* points = dynamic_cast<const VrmlSingleArray*>(&node))
        text += values(points->values);
    if (const auto* indices = dynamic_cast<const VrmlIntegerArray*>(&node))
        text += values(indices->values);
    // A USE stays a node of its own holding the name; the tree does not replace it with the node
    // it refers to.
    if (const auto* use = dynamic_cast<const VrmlUse*>(&node))
        text += "=" + use->value;
    if (node.count() > 0) {
        text += "(";
        for (int i = 0; i < node.count(); ++i)
            text += (i ? " " : "") + describeNode(node.node(i));
        text += ")";
    }
    return text;
}

// The text is built before the parser, which owns the tree, goes out of scope. Parse errors pass
// through to the caller.
std::string parsed(const std::string& text, bool allowUnknown = false)
{
    VrmlParser parser;
    parser.setAllowUnknownNodes(allowUnknown);
    parser.parse(text);
    return describeNode(parser.rootNode());
}

TEST(VrmlParserTest, SplitsTokensAtBlanksCommasBracesAndBrackets)
{
    EXPECT_EQ(splitVrmlTokens("point [0 0 0, 1 1 1]}"),
        (std::vector<std::string> { "point", "[", "0", "0", "0", "1", "1", "1", "]", "}" }));
    // A # drops the rest of its line, including the header and the brace inside the comment, while
    // quotes keep the blank in "a b" within one token.
    EXPECT_EQ(splitVrmlTokens("#VRML V1.0 ascii\nSeparator{# a comment {\n\"a b\" 2]}"),
        (std::vector<std::string> { "Separator", "{", "a b", "2", "]", "}" }));
}

TEST(VrmlParserTest, BuildsTheTreeOfTheNodesAMeshNeeds)
{
    struct Case {
        const char* text;
        const char* tree;
    };
    // The rows show that keywords match in any case and DEF and USE names come out in lower case,
    // that a field such as materialIndex is skipped with its values, and that a list may be given
    // without brackets. An unknown node disappears together with its body and its DEF name. Text
    // that ends early keeps what was read so far, and stray closing brackets at the top level are
    // passed over.
    const Case cases[] = {
        { "Separator { Coordinate3 { point [ 0 0 0, 1 0 0, 0 1 0 ] } IndexedFaceSet { coordIndex [ 0, 1, 2, -1 ] } }",
            "Root(Separator(Coordinate3(PointArray<0,0,0,1,0,0,0,1,0>) IndexedFaceSet(CoordIndexArray<0,1,2,-1>)))" },
        { "SEPARATOR { DEF Red MATERIAL { } USE Red IndexedFaceSet { CoordIndex [ 1 ] materialIndex [ 4 5 ] } }",
            "Root(Separator(Material[red] Use=red IndexedFaceSet(CoordIndexArray<1>)))" },
        { "Group { Normal { vector [ 1 0 0 ] } } DEF Up Normal { vector 0 0 1 } Separator { USE up TextureCoordinate2 { point [ 1 2 ] } }",
            "Root(Group(Normal(PointArray<1,0,0>)) Normal[up](PointArray<0,0,1>) Separator(Use=up TextureCoordinate2(PointArray<1,2>)))" },
        { "Coordinate3 { point 1 2 3 } IndexedFaceSet { coordIndex 2 normalIndex [ 0, 1, 2]}",
            "Root(Coordinate3(PointArray<1,2,3>) IndexedFaceSet(CoordIndexArray<2> NormalIndexArray<0,1,2>))" },
        { "DEF Box Cube { width 2 } Separator { Sphere { } Switch { } }", "Root(Separator(Group))" },
        { "Separator { Separator { Coordinate3 { point [ 0 0 0", "Root(Separator(Separator(Coordinate3(PointArray<0,0,0>))))" },
        { "} ] Separator { } }", "Root(Separator)" },
        { "# only a comment", "Root" },
        { "", "Root" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(parsed(c.text), c.tree) << c.text;
}

TEST(VrmlParserTest, ReadsTransformsMaterialsAndHintsWithBracketedValues)
{
    VrmlParser parser;
    parser.parse("Transform { translation 1 2 3 rotation 0 0 1 1.5 center 4 5 6 scaleFactor [ 2 2 2 ] }"
                 "Material { diffuseColor [ 1 0 0, 0 1 0 ] shininess 0.5 transparency [0.25] }"
                 "ShapeHints { vertexOrdering COUNTERCLOCKWISE creaseAngle 1.2 }");
    // The cast to a reference throws if the node has another type, so a wrong order of nodes fails
    // the test too.
    const auto& transform = dynamic_cast<const VrmlTransform&>(parser.rootNode().node(0));
    EXPECT_EQ(transform.translation, (Vector3f { 1, 2, 3 }));
    EXPECT_EQ(transform.rotation, (Vector4f { 0, 0, 1, 1.5f }));
    EXPECT_EQ(transform.center, (Vector3f { 4, 5, 6 }));
    EXPECT_EQ(transform.scaleFactor, (Vector3f { 2, 2, 2 }));
    const auto& material = dynamic_cast<const VrmlMaterial&>(parser.rootNode().node(1));
    // Two colours are listed and the first is kept; the second must be skipped whole for shininess
    // to be read correctly after it.
    EXPECT_EQ(material.diffuseColor, (Vector3f { 1, 0, 0 }));
    EXPECT_TRUE(material.hasDiffuse);
    EXPECT_FALSE(material.hasAmbient);
    EXPECT_EQ(material.shininess, 0.5f);
    EXPECT_EQ(material.transparency, 0.25f);
    // The vertexOrdering before it is passed over without disturbing the crease angle.
    EXPECT_EQ(dynamic_cast<const VrmlShapeHints&>(parser.rootNode().node(2)).creaseAngle, 1.2f);
}

TEST(VrmlParserTest, KeepsPlaceholdersWhenAsked)
{
    // The body of an unknown node becomes a sibling after its name, not a child of it, with a
    // placeholder for each token inside; the contents of an unknown array are not kept.
    EXPECT_EQ(parsed("Cube { width 2 } Info [ a b ]", true),
        "Root(UNKNOWN[cube] Unknown heirachy(UNKNOWN[width] UNKNOWN[2]) UNKNOWN[info] Unknown array)");
}

TEST(VrmlParserTest, RefusesDeepNestingAndIndicesThatAreNotIntegers)
{
    // An empty item ends a body but leaves its node current, so the next node nests in it.
    for (const std::string level : { "Separator { ", "Separator { ,, ", "Group { \"\" " }) {
        SCOPED_TRACE(level);
        std::string deep;
        for (int i = 0; i < VrmlParser::MaxDepth; ++i)
            deep += level;
        // The limit is inclusive: MaxDepth levels still parse, and one more is refused.
        EXPECT_NO_THROW(parsed(deep));
        EXPECT_THROW(parsed(deep + level), VrmlParseError);
    }
    // The first Separator stays current after its empty item, so both later nodes become its
    // children, and the Group closes normally before its sibling.
    EXPECT_EQ(parsed("Separator { ,, Group { } Separator { }"), "Root(Separator(Group Separator))");
    // Braces with no node name in front of them must hit a limit as well.
    EXPECT_THROW(parsed(std::string(100000, '{')), VrmlParseError);
    try {
        parsed("IndexedFaceSet { coordIndex [ 0, 1.5, 2 ] }");
        FAIL();
    } catch (const VrmlParseError& error) {
        // The message quotes the offending token, so 1.5 is reported and not rounded to an index.
        EXPECT_NE(std::string(error.what()).find("'1.5'"), std::string::npos) << error.what();
    }
}

// A null node is ignored and takes no slot, so the count stays 0 and the next real node becomes
// the first child.
TEST(VrmlParserTest, AddingNoNodeChangesNothing)
{
    VrmlNode root("Root");
    root.add(nullptr);
    EXPECT_EQ(root.count(), 0);
    root.add(std::make_unique<VrmlNode>("Group"));
    EXPECT_EQ(describeNode(root), "Root(Group)");
}

} // namespace
} // namespace engine
