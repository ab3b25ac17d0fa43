#pragma once
// Turns the text of a VRML 1.0 file into a tree of VrmlNode objects under a root node. Node
// kinds and fields that no mesh needs are skipped (or, when asked, kept as placeholder nodes);
// unbalanced braces end the reading where the text ends. Keywords, DEF and USE names are
// lower-cased. Nesting deeper than a fixed bound, and an index that is not an integer, throw
// VrmlParseError.

#include "engine/meshes/VrmlNodes.h"
#include "toolkit/base/Exception.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class VrmlParseError : public tk::Exception {
    using tk::Exception::Exception;
};

// The tokens of the text: comments ("#" to the end of the line) removed, items separated by
// blanks, control characters or one comma (a double-quoted run is one item), and the braces
// and brackets split off as items of their own.
std::vector<std::string> splitVrmlTokens(std::string_view text);

class VrmlParser {
public:
    // Deeper nesting of nodes, blocks and arrays is refused.
    static constexpr int MaxDepth = 256;

    VrmlParser();

    VrmlNode& rootNode() const { return *m_root; }
    // When set, what is skipped enters the tree as placeholder nodes: "UNKNOWN[token]",
    // "Unknown heirachy" for a block and "Unknown array" for an array.
    bool allowUnknownNodes() const { return m_allowUnknownNodes; }
    void setAllowUnknownNodes(bool allow) { m_allowUnknownNodes = allow; }

    // Parses the whole text; top-level nodes are appended to the root.
    void parse(std::string_view text);

private:
    // Where a node kind is read: among other nodes, or after a DEF name.
    enum class Scope { Nodes, AfterDef };

    // The next token lower-cased, or empty past the end.
    std::string takeToken();
    const std::string* peekToken() const;
    bool exhausted() const { return m_cursor >= m_tokens.size(); }
    float takeSingle();
    // `count` numbers; a bracketed list gives its first values and is skipped to its end.
    void takeNumbers(float* values, int count);
    Vector3f takeVector3f();
    Vector4f takeVector4f();

    // Reads the node kind named by token when `scope` knows it; false otherwise.
    bool dispatch(const std::string& token, Scope scope, const std::string& defName = {});
    // Adds the node to the current node, makes it current and skips up to its opening token.
    template <class Node>
    Node& beginNode(std::unique_ptr<Node> node, const std::string& defName, const char* opening = "{");
    // Adds the node to the current node and makes it current, unless that nests it too deep.
    VrmlNode& descend(std::unique_ptr<VrmlNode> node);
    void setCurrent(VrmlNode* node, int depth)
    {
        m_current = node;
        m_currentDepth = depth;
    }
    // Reads the fields of the current node up to its "}", handing each field name to
    // `field`; when the tokens run out first the node stays current.
    template <class Field>
    void readBody(Field&& field);
    void readGrouping(const char* name, const std::string& defName);
    void readTransform(const std::string& defName);
    void readMaterial(const std::string& defName);
    void readShapeHints(const std::string& defName);
    void readPointNode(const char* name, const char* field, int arity, const std::string& defName);
    void readIndexedFaceSet(const std::string& defName);
    // The values of a bracketed list, or of one unbracketed value of `arity` numbers.
    template <class Value, class Convert>
    void readArray(std::vector<Value>& values, int arity, Convert&& convert);
    void readPointArray(int arity);
    void readIndexArray(const char* name);
    void readDefinition();
    void readUse();
    void handleUnknownToken(const std::string& token);
    // The nesting of the readers' calls, counted apart from the tree's depth: a block skipped
    // without placeholders nests calls but no node.
    void enter();
    void leave() { --m_depth; }
    [[noreturn]] static void failTooDeep();

    std::unique_ptr<VrmlNode> m_root;
    bool m_allowUnknownNodes { false };
    std::vector<std::string> m_tokens;
    std::size_t m_cursor { 0 };
    VrmlNode* m_current { nullptr };
    // The current node's level below the root. A body cut short by an empty token leaves its
    // node current, so the tree can grow deeper than the readers' calls.
    int m_currentDepth { 0 };
    int m_depth { 0 };
};

} // namespace engine
