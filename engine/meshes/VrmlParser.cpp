/*
 * Cuts VRML text into tokens and reads them by recursive descent into a tree of nodes. parse()
 * fills the token list and resets the cursor, the current node and both depth counts, which the
 * readers then share. dispatch() picks a reader by keyword; the reader opens its node with
 * beginNode(), and readBody() hands it one field name at a time, from which it takes the values
 * that follow. Whatever no reader claims goes to handleUnknownToken(), which steps over it so that
 * the cursor stays in line with the braces.
 */
#include "engine/meshes/VrmlParser.h"

#include "engine/core/text/NumberParsing.h"
#include "toolkit/base/Conversions.h"
#include "toolkit/base/StringList.h"
#include "toolkit/base/StringUtils.h"

namespace engine {

namespace {

// Appends the pieces of an item: the text between braces and brackets (trimmed, left out
// when empty) and each brace or bracket on its own.
void splitBraces(const std::string& item, std::vector<std::string>& tokens)
{
    // A lone brace is already a token, and an item without braces is kept whole, even when it is
    // empty.
    if (item.size() == 1 || item.find_first_of("{}[]") == std::string::npos) {
        tokens.push_back(item);
        return;
    }
    std::size_t start = 0;
    // "Group{" gives "Group" and "{"; "[1]" gives "[", "1" and "]". start stays just behind the
    // last brace, so two braces in a row have an empty piece between them, which is dropped.
    for (std::size_t at = item.find_first_of("{}[]"); at != std::string::npos; at = item.find_first_of("{}[]", start)) {
        if (std::string piece = tk::trim(std::string_view(item).substr(start, at - start)); !piece.empty())
            tokens.push_back(std::move(piece));
        tokens.emplace_back(1, item[at]);
        start = at + 1;
    }
    if (std::string piece = tk::trim(std::string_view(item).substr(start)); !piece.empty())
        tokens.push_back(std::move(piece));
}

} // namespace

std::vector<std::string> splitVrmlTokens(std::string_view text)
{
    std::string uncommented;
    uncommented.reserve(text.size());
    bool inComment = false;
    for (const char c : text) {
        // The line end clears the flag before the append below, so it is kept itself and still
        // separates the items on either side of the comment.
        if (c == '\r' || c == '\n')
            inComment = false;
        else if (c == '#')
            inComment = true;
        if (!inComment)
            uncommented += c;
    }
    tk::StringList items;
    items.setCommaText(uncommented);
    // The split-off braces make a new list, so that the work stays linear in the text.
    std::vector<std::string> tokens;
    tokens.reserve(static_cast<std::size_t>(items.count()));
    for (int i = 0; i < items.count(); ++i)
        splitBraces(items[i], tokens);
    return tokens;
}

VrmlParser::VrmlParser() : m_root(std::make_unique<VrmlNode>("Root")) {}

std::string VrmlParser::takeToken()
{
    if (exhausted())
        return {};
    // Lower-casing here is what lets the readers compare with lower-case keywords and makes DEF
    // and USE names match whatever their case. peekToken() gives the raw text, which is enough for
    // brackets.
    return tk::lowerCase(m_tokens[m_cursor++]);
}

const std::string* VrmlParser::peekToken() const
{
    return exhausted() ? nullptr : &m_tokens[m_cursor];
}

float VrmlParser::takeSingle()
{
    // A token that is not a number counts as 0, and so does the end of the text.
    return static_cast<float>(strToFloatOrDefault(takeToken(), 0));
}

void VrmlParser::takeNumbers(float* values, int count)
{
    const std::string* next = peekToken();
    const bool bracketed = next && *next == "[";
    if (bracketed)
        ++m_cursor;
    // With count 3, "[1 2]" gives 1, 2, 0, as the "]" is left for the loop below. With count 1,
    // "[0.5 0.7]" gives 0.5 and the rest is skipped. Without a bracket, exactly count tokens are
    // consumed.
    for (int i = 0; i < count; ++i) {
        // A short bracketed list ends at its bracket; the values missing stay 0.
        if (bracketed && peekToken() && *peekToken() == "]")
            values[i] = 0;
        else
            values[i] = takeSingle();
    }
    if (bracketed)
        while (!exhausted() && takeToken() != "]") {
        }
}

Vector3f VrmlParser::takeVector3f()
{
    Vector3f v;
    // Writes through the address of x, so x, y and z must lie next to each other in that order.
    takeNumbers(&v.x, 3);
    return v;
}

Vector4f VrmlParser::takeVector4f()
{
    Vector4f v;
    takeNumbers(&v.x, 4);
    return v;
}

void VrmlParser::failTooDeep()
{
    throw VrmlParseError("the nodes are nested deeper than " + std::to_string(MaxDepth) + " levels");
}

void VrmlParser::enter()
{
    // The 256th level passes and the 257th throws. A throw skips the matching leave(), which is
    // why parse() sets the count back to 0.
    if (++m_depth > MaxDepth)
        failTooDeep();
}

VrmlNode& VrmlParser::descend(std::unique_ptr<VrmlNode> node)
{
    // Tested before the node is added, so a refused node never enters the tree.
    if (m_currentDepth >= MaxDepth)
        failTooDeep();
    VrmlNode* added = m_current->add(std::move(node));
    setCurrent(added, m_currentDepth + 1);
    return *added;
}

void VrmlParser::parse(std::string_view text)
{
    m_tokens = splitVrmlTokens(text);
    m_cursor = 0;
    m_depth = 0;
    // The root outlives the call, so a second parse() appends to the same tree. An earlier text
    // may have ended inside a node, hence the return to the root.
    setCurrent(m_root.get(), 0);
    // Frees the tokens on a normal return and on a throw alike.
    struct Release {
        VrmlParser& parser;
        ~Release() { parser.m_tokens = {}; }
    } release { *this };
    do {
        const std::string token = takeToken();
        if (!dispatch(token, Scope::Nodes))
            handleUnknownToken(token);
    } while (!exhausted());
}

bool VrmlParser::dispatch(const std::string& token, Scope scope, const std::string& defName)
{
    // Directly after a DEF name, "def", "use" and "shapehints" are not accepted and fall through
    // to false. A switch is read as a plain group, with all its children.
    const bool afterDef = scope == Scope::AfterDef;
    if (token == "def" && !afterDef)
        readDefinition();
    else if (token == "group" || token == "switch")
        readGrouping("Group", defName);
    else if (token == "separator")
        readGrouping("Separator", defName);
    else if (token == "use" && !afterDef)
        readUse();
    else if (token == "shapehints" && !afterDef)
        readShapeHints(defName);
    else if (token == "transform")
        readTransform(defName);
    else if (token == "material")
        readMaterial(defName);
    else if (token == "coordinate3")
        readPointNode("Coordinate3", "point", 3, defName);
    else if (token == "normal")
        readPointNode("Normal", "vector", 3, defName);
    else if (token == "texturecoordinate2")
        readPointNode("TextureCoordinate2", "point", 2, defName);
    else if (token == "indexedfaceset")
        readIndexedFaceSet(defName);
    else
        return false;
    return true;
}

template <class Node>
Node& VrmlParser::beginNode(std::unique_ptr<Node> node, const std::string& defName, const char* opening)
{
    // Must come before the move below, which leaves node empty.
    node->setDefName(defName);
    // The cast relies on descend() returning the very node it was given.
    Node& added = static_cast<Node&>(descend(std::move(node)));
    // Tokens between the keyword and the opening brace are dropped. An empty token also stops the
    // search, and readBody() then starts right behind it.
    while (!exhausted()) {
        const std::string token = takeToken();
        if (token == opening || token.empty())
            break;
    }
    return added;
}

template <class Field>
void VrmlParser::readBody(Field&& field)
{
    enter();
    // Remembered because a nested body cut short leaves a deeper node current. The "}" met here
    // then still leads back to this node's own parent and level.
    VrmlNode* node = m_current;
    const int depth = m_currentDepth;
    for (;;) {
        const std::string token = takeToken();
        if (token.empty())
            break;
        if (token == "}") {
            setCurrent(node->parent(), depth - 1);
            break;
        }
        field(token);
    }
    leave();
}

void VrmlParser::readGrouping(const char* name, const std::string& defName)
{
    beginNode(std::make_unique<VrmlNode>(name), defName);
    readBody([&](const std::string& token) {
        if (!dispatch(token, Scope::Nodes))
            handleUnknownToken(token);
    });
}

void VrmlParser::readTransform(const std::string& defName)
{
    // The reference stays valid while the fields are read, since the tree now owns the node.
    // Rotation is four numbers, which transformMatrix() uses as axis x, y, z and angle w.
    VrmlTransform& transform = beginNode(std::make_unique<VrmlTransform>(), defName);
    readBody([&](const std::string& token) {
        if (token == "translation")
            transform.translation = takeVector3f();
        else if (token == "rotation")
            transform.rotation = takeVector4f();
        else if (token == "center")
            transform.center = takeVector3f();
        else if (token == "scalefactor")
            transform.scaleFactor = takeVector3f();
        else
            handleUnknownToken(token);
    });
}

void VrmlParser::readMaterial(const std::string& defName)
{
    VrmlMaterial& material = beginNode(std::make_unique<VrmlMaterial>(), defName);
    readBody([&](const std::string& token) {
        // The flag records that the file gave the value; the mesh builder copies only flagged
        // colours and lets the others come from the material in effect. From a bracketed list of
        // colours the first is taken.
        const auto color = [&](Vector3f& value, bool& has) {
            value = takeVector3f();
            has = true;
        };
        if (token == "diffusecolor")
            color(material.diffuseColor, material.hasDiffuse);
        else if (token == "ambientcolor")
            color(material.ambientColor, material.hasAmbient);
        else if (token == "specularcolor")
            color(material.specularColor, material.hasSpecular);
        else if (token == "emissivecolor")
            color(material.emissiveColor, material.hasEmissive);
        else if (token == "transparency") {
            takeNumbers(&material.transparency, 1);
            material.hasTransparency = true;
        } else if (token == "shininess") {
            takeNumbers(&material.shininess, 1);
            material.hasShininess = true;
        } else {
            handleUnknownToken(token);
        }
    });
}

void VrmlParser::readShapeHints(const std::string& defName)
{
    VrmlShapeHints& hints = beginNode(std::make_unique<VrmlShapeHints>(), defName);
    readBody([&](const std::string& token) {
        if (token == "creaseangle")
            takeNumbers(&hints.creaseAngle, 1);
        else
            handleUnknownToken(token);
    });
}

void VrmlParser::readPointNode(const char* name, const char* field, int arity, const std::string& defName)
{
    beginNode(std::make_unique<VrmlNode>(name), defName);
    readBody([&](const std::string& token) {
        // arity matters only without brackets: "point 1 2 3" takes three numbers, while a
        // bracketed list is read to its "]".
        if (token == field)
            readPointArray(arity);
        else
            handleUnknownToken(token);
    });
}

void VrmlParser::readIndexedFaceSet(const std::string& defName)
{
    beginNode(std::make_unique<VrmlNode>("IndexedFaceSet"), defName);
    readBody([&](const std::string& token) {
        // The array names must match those that indexPolygons() looks up, or the face set would
        // come out without these indices.
        if (token == "coordindex")
            readIndexArray("CoordIndexArray");
        else if (token == "normalindex")
            readIndexArray("NormalIndexArray");
        else if (token == "texturecoordindex")
            readIndexArray("TextureCoordIndexArray");
        else
            handleUnknownToken(token);
    });
}

template <class Value, class Convert>
void VrmlParser::readArray(std::vector<Value>& values, int arity, Convert&& convert)
{
    // One value (of `arity` numbers) may stand without brackets.
    if (peekToken() && *peekToken() != "[") {
        for (int i = 0; i < arity; ++i)
            values.push_back(convert(takeToken()));
        return;
    }
    // Also reached when no token is left. The cursor then passes the end by one, which exhausted()
    // allows for by comparing with >=.
    ++m_cursor;
    while (!exhausted()) {
        const std::string token = takeToken();
        if (token == "]")
            break;
        // "[0 1 2 -1 0 2 3 -1]" gives eight values in one flat list; the -1 ends stay in and are
        // cut into two polygons by the mesh builder.
        values.push_back(convert(token));
    }
}

void VrmlParser::readPointArray(int arity)
{
    auto array = std::make_unique<VrmlSingleArray>();
    // Taken before the move, as array is empty afterwards while the values live on in the tree.
    std::vector<float>& values = array->values;
    m_current->add(std::move(array));
    readArray(values, arity, [](const std::string& token) { return static_cast<float>(strToFloatOrDefault(token, 0)); });
}

void VrmlParser::readIndexArray(const char* name)
{
    auto array = std::make_unique<VrmlIntegerArray>(name);
    std::vector<int>& values = array->values;
    m_current->add(std::move(array));
    try {
        // Unlike coordinates, an index has no fallback value: a wrong one would join the wrong
        // vertices, so bad text ends the parse.
        readArray(values, 1, [](const std::string& token) { return tk::strToInt(token); });
    } catch (const tk::ConvertError& error) {
        throw VrmlParseError(error.what());
    }
}

void VrmlParser::readDefinition()
{
    // The order of the two reads matters: "DEF Red Material {" gives the name "red" and the kind
    // "material", and readMaterial() then carries on at the brace.
    const std::string name = takeToken();
    const std::string kind = takeToken();
    if (!dispatch(kind, Scope::AfterDef, name))
        handleUnknownToken(kind);
}

void VrmlParser::readUse()
{
    auto use = std::make_unique<VrmlUse>();
    // Only the name is kept; the mesh builder later finds the node it stands for.
    use->value = takeToken();
    m_current->add(std::move(use));
}

void VrmlParser::handleUnknownToken(const std::string& token)
{
    // The name of an unknown node arrives as a token of its own, and its "{" comes here on the
    // next call. Keywords inside the block are not dispatched, so known nodes in it are skipped
    // too.
    if (token == "{") {
        enter();
        VrmlNode* outer = m_current;
        const int depth = m_currentDepth;
        if (m_allowUnknownNodes)
            descend(std::make_unique<VrmlNode>("Unknown heirachy"));
        while (!exhausted()) {
            const std::string next = takeToken();
            // A nested "{" consumes its block up to the matching "}" within this call, while next
            // still holds "{". In "{ a { b } c }" the outer loop thus goes on at c and ends at the
            // last brace.
            handleUnknownToken(next);
            if (next == "}")
                break;
        }
        // Undoes descend(), so that what follows the block is not added under the placeholder.
        setCurrent(outer, depth);
        leave();
    } else if (token == "[") {
        if (m_allowUnknownNodes)
            m_current->add(std::make_unique<VrmlNode>("Unknown array"));
        while (!exhausted() && takeToken() != "]") {
        }
    } else if (token != "}" && token != "]" && m_allowUnknownNodes) {
        m_current->add(std::make_unique<VrmlNode>("UNKNOWN[" + token + "]"));
    }
}

} // namespace engine
