#pragma once
// Reads values and component trees from a binary component stream (see Writer). Every
// read checks the stream: a wrong value type, a length beyond the stream's end, nesting
// deeper than any real layout, or an unknown class or property throws ReadError (or
// ClassNotFound) whose message names the property and the stream.

#include "toolkit/base/ComponentWatch.h"
#include "toolkit/base/Filer.h"
#include "toolkit/base/ValueType.h"

#include <any>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tk {

class Collection;
class Component;

class Reader : public Filer {
public:
    explicit Reader(Stream& stream);
    ~Reader() override;

    Stream& stream() { return m_stream; }

    void readSignature();
    // The flags of a child component and its position (-1 without ChildPos).
    std::uint8_t readPrefix(int& childPos);
    ValueType readValue();
    ValueType nextValue();
    // True at a Null that ends a list (not consumed).
    bool endOfList();
    std::string readStr();

    std::int64_t readInt64();
    int readInteger();
    bool readBoolean();
    float readSingle();
    double readDouble();
    // Any numeric value as a float.
    long double readFloat();
    Currency readCurrency();
    DateTime readDate();
    std::string readString();
    std::string readIdent();
    std::vector<std::string> readSet();
    std::vector<unsigned char> readBinary();
    void readListBegin();
    void readListEnd();
    void readCollection(Collection& collection);
    // Skips one value of any type.
    void skipValue();

    // Reads the stream into `root`, or into a new root made from the stored class when
    // `root` is null (the caller then owns it). Children are created by class name, owned
    // by the root, given their parent component, and get loaded() once all is read. A handler
    // that deletes the root, or the component being read, stops the read with a ReadError
    // naming it; nothing that went is touched.
    Component* readRootComponent(Component* root);
    // Properties up to a Null, then children up to a Null (Component::readState's default).
    void readData(Component& component);
    void readProperty(Persistent& instance);

    // The handler a layout names for an event: offered by the root component.
    // Throws ReadError when the root offers none of that name.
    const std::any& findHandler(std::string_view name) const;
    // Resolves a component reference after the whole tree is read.
    void addReference(std::function<void(Component*)> assign, std::string name);

    // Throws ReadError "<message> (stream name)".
    [[noreturn]] void error(const std::string& message) const;

    void defineProperty(std::string_view name, const std::function<void(Reader&)>& read,
        const std::function<void(Writer&)>& write, bool hasData) override;
    void defineBinaryProperty(std::string_view name, const std::function<void(Stream&)>& read,
        const std::function<void(Stream&)>& write, bool hasData) override;

private:
    // A component reference read, resolved once the whole tree is read: dropped when a handler
    // deleted the component it belongs to meanwhile.
    struct Reference {
        Reference(std::function<void(Component*)> assign, std::string name, Component* holder)
            : assign(std::move(assign))
            , name(std::move(name))
            , holder(holder)
        {
        }
        std::function<void(Component*)> assign;
        std::string name;
        ComponentWatch<Component> holder;
    };

    void readBytes(void* data, std::size_t size);
    template <typename T>
    T readRaw();
    std::size_t readLength(std::size_t unit);
    void checkValue(ValueType expected);
    Component* readComponent(Component* parent);
    // Throws ReadError when the handlers the last call ran deleted the root or `filled`, whose
    // name it gives: the rest of the stream was meant for them.
    void stopIfDeleted(const ComponentWatch<Component>& filled, const std::string& name) const;
    void resolveReferences();
    void enter();
    void leave() { --m_depth; }

    Stream& m_stream;
    Component* m_owner { nullptr };
    ComponentWatch<Component> m_rootAlive;
    std::string m_rootName;
    // The components read, told loaded() at the end: watched, as handlers run while the rest
    // is read may delete some of them.
    std::deque<ComponentWatch<Component>> m_loaded;
    std::deque<Reference> m_references;
    // The component whose properties are being read: the references read belong to it.
    Component* m_filled { nullptr };
    std::string m_propName;
    bool m_propertyFound { false };
    int m_depth { 0 };
};

} // namespace tk
