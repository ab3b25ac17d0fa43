#pragma once
// Writes values and component trees in the binary component-stream format:
// the "TPF0" signature, then each component as [flags] class name, name, its properties
// (name + typed value) up to a Null, its children up to a Null. Integers take the
// smallest of 1, 2, 4 or 8 bytes; text is stored as single-byte when it is ASCII, else as
// UTF-8 or UTF-16, whichever is shorter.

#include "toolkit/base/Filer.h"
#include "toolkit/base/ValueType.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tk {

class Collection;
class Component;

class Writer : public Filer {
public:
    explicit Writer(Stream& stream);

    Stream& stream() { return m_stream; }

    void writeSignature();
    // The flags byte (and child position) of a child component; nothing for no flags.
    void writePrefix(std::uint8_t flags, int childPos);
    void writeValue(ValueType type);
    // A short string: one length byte and up to 255 bytes (longer text throws WriteError).
    void writeStr(std::string_view text);

    void writeInteger(std::int64_t value);
    void writeBoolean(bool value);
    void writeSingle(float value);
    void writeDouble(double value);
    void writeFloat(long double value);
    void writeCurrency(Currency value);
    void writeDate(DateTime value);
    void writeString(std::string_view utf8);
    // Text in a chosen stored form (String/LString are single-byte in the user's code page).
    void writeStringAs(ValueType type, std::string_view utf8);
    // An identifier; False, True, nil and Null are written as their own value types.
    void writeIdent(std::string_view ident);
    void writeSet(const std::vector<std::string>& names);
    void writeBinary(const void* data, std::size_t size);
    void writeListBegin() { writeValue(ValueType::List); }
    void writeListEnd() { writeValue(ValueType::Null); }
    void writeCollection(const Collection& collection);

    // The published and defined properties of an object that differ from the ancestor
    // (or, without one, from their defaults).
    void writeProperties(const Persistent& instance);
    void writePropName(std::string_view name);

    // Signature and the whole tree below `root` (see Component::getChildren).
    void writeRootComponent(Component& root);
    void writeComponent(Component& component);
    // Properties up to a Null, then children up to a Null (Component::writeState's default).
    void writeData(Component& component);

    void defineProperty(std::string_view name, const std::function<void(Reader&)>& read,
        const std::function<void(Writer&)>& write, bool hasData) override;
    void defineBinaryProperty(std::string_view name, const std::function<void(Stream&)>& read,
        const std::function<void(Stream&)>& write, bool hasData) override;

private:
    void writeBytes(const void* data, std::size_t size);
    template <typename T>
    void writeRaw(T value);
    void writeObjectProperties(const Persistent& instance, const Persistent* ancestor);

    Stream& m_stream;
    std::string m_propPath;
    // Child components and collections being written around the current value.
    int m_depth { 0 };
};

} // namespace tk
