#pragma once
// The common base of the component-stream Reader and Writer, as classes see it in
// Persistent::defineProperties(): there they declare custom stored properties, text- or
// value-based (defineProperty) or raw bytes (defineBinaryProperty). `hasData` says
// whether the writer should store the property now; it usually compares with ancestor().

#include <functional>
#include <string_view>

namespace tk {

// The deepest nesting of child components and collections a component stream may have:
// deeper than any real layout or scene, so that reading a damaged or hostile stream keeps the
// stack safe. The writer refuses to write deeper than the reader reads.
constexpr int maxStreamNesting = 200;

class Component;
class Persistent;
class Reader;
class Stream;
class Writer;

class Filer {
public:
    virtual ~Filer() = default;

    virtual void defineProperty(std::string_view name, const std::function<void(Reader&)>& read,
        const std::function<void(Writer&)>& write, bool hasData)
        = 0;
    virtual void defineBinaryProperty(std::string_view name, const std::function<void(Stream&)>& read,
        const std::function<void(Stream&)>& write, bool hasData)
        = 0;

    // The object to compare against when deciding what to store; null when there is none.
    const Persistent* ancestor() const { return m_ancestor; }
    void setAncestor(const Persistent* ancestor) { m_ancestor = ancestor; }
    // The component at the top of the tree being read or written.
    Component* root() const { return m_root; }
    void setRoot(Component* root) { m_root = root; }

private:
    const Persistent* m_ancestor { nullptr };
    Component* m_root { nullptr };
};

} // namespace tk
