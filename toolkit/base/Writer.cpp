/*
 * Turns a component tree into a flat run of bytes in one forward pass. writeRootComponent sets the
 * root and writes the signature, then writeComponent and writeData lead into each other down the
 * tree by way of the component's own writeState and getChildren. Typed values put a type byte
 * before their data, and all output ends in writeBytes. Two pieces of state steer the property
 * names and comparisons: the current ancestor and the dotted path of enclosing objects. Nothing is
 * rewound, so after an error the stream keeps the bytes already sent.
 */
#include "toolkit/base/Writer.h"

#include "toolkit/base/BaseNames.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/CodePage.h"
#include "toolkit/base/Collection.h"
#include "toolkit/base/Component.h"
#include "toolkit/base/Exception.h"
#include "toolkit/base/MemoryStream.h"
#include "toolkit/base/PropertyInfo.h"
#include "toolkit/base/StringUtils.h"
#include "toolkit/base/Unicode.h"

#include <cstring>
#include <limits>

namespace tk {

// writeFloat stores the first ten bytes of a long double as they lie in memory, so a platform with
// a different format stops here at build time.
static_assert(std::numeric_limits<long double>::digits == 64, "the stored Extended type is the x87 80-bit format");

namespace {

// One level of nesting deeper while it lives; a stream the reader would refuse as too deeply
// nested is not written.
class NestingGuard {
public:
    // The limit is tested before the count goes up. A constructor that throws runs no destructor,
    // so a refused level leaves the count as it was.
    explicit NestingGuard(int& depth) : m_depth(depth)
    {
        if (m_depth >= maxStreamNesting)
            throw WriteError("Nesting too deep for a component stream");
        ++m_depth;
    }
    ~NestingGuard() { --m_depth; }
    // A copy would lower the shared count a second time.
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;

private:
    int& m_depth;
};

} // namespace

Writer::Writer(Stream& stream)
    : m_stream(stream)
{
}

void Writer::writeBytes(const void* data, std::size_t size)
{
    m_stream.writeBuffer(data, size);
}

// Copies the value's bytes as they lie in memory, in the machine's byte order. T must therefore
// have exactly the stored width, which is why callers cast first.
template <typename T>
void Writer::writeRaw(T value)
{
    writeBytes(&value, sizeof value);
}

void Writer::writeSignature()
{
    writeBytes(names::streamSignature.data(), names::streamSignature.size());
}

void Writer::writePrefix(std::uint8_t flags, int childPos)
{
    if (flags == 0)
        return;
    // Inline alone gives 0xF0 | 4 = 0xF4.
    writeRaw<std::uint8_t>(0xF0 | flags);
    if (flags & static_cast<std::uint8_t>(FilerFlag::ChildPos))
        writeInteger(childPos);
}

void Writer::writeValue(ValueType type)
{
    writeRaw(static_cast<std::uint8_t>(type));
}

void Writer::writeStr(std::string_view text)
{
    // The length has to fit in one byte. For a property name it covers the whole dotted path, not
    // just the last part.
    if (text.size() > 255)
        throw WriteError("Name too long for a component stream: " + std::string(text.substr(0, 64)) + "...");
    writeRaw(static_cast<std::uint8_t>(text.size()));
    writeBytes(text.data(), text.size());
}

// The ranges are tried from narrow to wide: 127 is stored as Int8, 128 as Int16, -70000 as Int32
// and 2 to the 40th as Int64.
void Writer::writeInteger(std::int64_t value)
{
    if (value >= std::numeric_limits<std::int8_t>::min() && value <= std::numeric_limits<std::int8_t>::max()) {
        writeValue(ValueType::Int8);
        writeRaw(static_cast<std::int8_t>(value));
    } else if (value >= std::numeric_limits<std::int16_t>::min() && value <= std::numeric_limits<std::int16_t>::max()) {
        writeValue(ValueType::Int16);
        writeRaw(static_cast<std::int16_t>(value));
    } else if (value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max()) {
        writeValue(ValueType::Int32);
        writeRaw(static_cast<std::int32_t>(value));
    } else {
        writeValue(ValueType::Int64);
        writeRaw(value);
    }
}

void Writer::writeBoolean(bool value)
{
    writeValue(value ? ValueType::True : ValueType::False);
}

void Writer::writeSingle(float value)
{
    writeValue(ValueType::Single);
    writeRaw(value);
}

void Writer::writeDouble(double value)
{
    writeValue(ValueType::Double);
    writeRaw(value);
}

void Writer::writeFloat(long double value)
{
    writeValue(ValueType::Extended);
    // Where long double takes more than ten bytes, the rest is padding without meaning and stays
    // out of the stream.
    unsigned char bytes[sizeof(long double)] {};
    std::memcpy(bytes, &value, sizeof value);
    writeBytes(bytes, 10);
}

void Writer::writeCurrency(Currency value)
{
    writeValue(ValueType::Currency);
    writeRaw(value.scaled);
}

void Writer::writeDate(DateTime value)
{
    writeValue(ValueType::Date);
    writeRaw(value.days);
}

// Three Cyrillic letters take 6 bytes in UTF-8 and 3 * 2 = 6 in UTF-16, and a tie goes to WString.
// One such letter followed by an ASCII one takes 3 bytes against 4, so it becomes Utf8String.
void Writer::writeString(std::string_view utf8)
{
    if (isAscii(utf8))
        writeStringAs(utf8.size() <= 255 ? ValueType::String : ValueType::LString, utf8);
    else if (utf8.size() < utf8ToUtf16(utf8).size() * 2)
        writeStringAs(ValueType::Utf8String, utf8);
    else
        writeStringAs(ValueType::WString, utf8);
}

void Writer::writeStringAs(ValueType type, std::string_view utf8)
{
    switch (type) {
    case ValueType::String: {
        // The limit applies to the converted text, whose length can differ from the UTF-8 input,
        // and is checked before the type byte goes out.
        const std::string ansi = utf8ToAnsi(utf8);
        if (ansi.size() > 255)
            throw WriteError("Text too long for a short string");
        writeValue(type);
        writeStr(ansi);
        return;
    }
    case ValueType::LString: {
        const std::string ansi = utf8ToAnsi(utf8);
        writeValue(type);
        writeRaw(static_cast<std::uint32_t>(ansi.size()));
        writeBytes(ansi.data(), ansi.size());
        return;
    }
    case ValueType::Utf8String:
        writeValue(type);
        writeRaw(static_cast<std::uint32_t>(utf8.size()));
        writeBytes(utf8.data(), utf8.size());
        return;
    case ValueType::WString: {
        const std::u16string wide = utf8ToUtf16(utf8);
        writeValue(type);
        // This length counts UTF-16 units, while LString and Utf8String count bytes: three
        // Cyrillic letters store 3, followed by six bytes.
        writeRaw(static_cast<std::uint32_t>(wide.size()));
        for (const char16_t c : wide)
            writeRaw(static_cast<std::uint16_t>(c));
        return;
    }
    default:
        throw WriteError("Not a text value type");
    }
}

void Writer::writeIdent(std::string_view ident)
{
    if (sameText(ident, names::falseIdent))
        writeValue(ValueType::False);
    else if (sameText(ident, names::trueIdent))
        writeValue(ValueType::True);
    else if (sameText(ident, names::nullIdent))
        writeValue(ValueType::Null);
    else if (sameText(ident, names::nilIdent))
        writeValue(ValueType::Nil);
    else {
        writeValue(ValueType::Ident);
        writeStr(ident);
    }
}

void Writer::writeSet(const std::vector<std::string>& names)
{
    writeValue(ValueType::Set);
    for (const std::string& name : names)
        writeStr(name);
    writeStr("");
}

void Writer::writeBinary(const void* data, std::size_t size)
{
    // The stored size has 32 bits, so a larger block is refused before anything of it is written.
    if (size > std::numeric_limits<std::uint32_t>::max())
        throw WriteError("Binary property too large");
    writeValue(ValueType::Binary);
    writeRaw(static_cast<std::uint32_t>(size));
    writeBytes(data, size);
}

// An item is a List byte, its properties and a Null. One more Null closes the collection, so an
// empty one is just the Collection byte and a Null.
void Writer::writeCollection(const Collection& collection)
{
    const NestingGuard nested(m_depth);
    writeValue(ValueType::Collection);
    for (int i = 0; i < collection.count(); ++i) {
        writeListBegin();
        // Property names inside an item start from an empty path. The path around the collection
        // is put back for the properties that follow it.
        const std::string savedPath = std::move(m_propPath);
        m_propPath.clear();
        writeObjectProperties(*collection.item(i), nullptr);
        m_propPath = savedPath;
        writeListEnd();
    }
    writeListEnd();
}

void Writer::writePropName(std::string_view name)
{
    writeStr(m_propPath + std::string(name));
}

void Writer::writeProperties(const Persistent& instance)
{
    writeObjectProperties(instance, ancestor());
}

void Writer::writeObjectProperties(const Persistent& instance, const Persistent* ancestor)
{
    const Persistent* savedAncestor = this->ancestor();
    setAncestor(ancestor);
    for (const PropertyInfo* property : instance.classInfo().properties()) {
        if (!property->isStored(instance, ancestor))
            continue;
        const Persistent* object = property->object(instance);
        // A nested object has no value of its own: its properties go out under dotted names. At
        // the top level Font makes the path "Font." and its Style is written as Font.Style. A
        // collection does have a value type, so it takes the ordinary write below.
        if (object && !dynamic_cast<const Collection*>(object)) {
            // The nested object is compared with its counterpart inside the ancestor, not with the
            // ancestor itself.
            const Persistent* previous = ancestor ? property->object(*ancestor) : nullptr;
            const size_t pathLength = m_propPath.size();
            m_propPath += property->name() + ".";
            writeObjectProperties(*object, previous);
            m_propPath.resize(pathLength);
            continue;
        }
        writePropName(property->name());
        property->write(*this, instance);
    }
    // This runs while path and ancestor still belong to this object, so names passed to
    // defineProperty get the same prefix as the published ones.
    const_cast<Persistent&>(instance).defineProperties(*this);
    setAncestor(savedAncestor);
}

void Writer::writeRootComponent(Component& root)
{
    // The root must be set first, because writeData passes root() to getChildren.
    setRoot(&root);
    writeSignature();
    writeComponent(root);
}

void Writer::writeComponent(Component& component)
{
    component.setState(ComponentState::Writing, true);
    // The Writing state is cleared on failure too, so a component does not stay marked after an
    // error.
    try {
        std::uint8_t flags = 0;
        if (component.hasState(ComponentState::Inline))
            flags |= static_cast<std::uint8_t>(FilerFlag::Inline);
        // ChildPos is never among these flags, so the 0 is not written.
        writePrefix(flags, 0);
        writeStr(component.className());
        writeStr(component.name());
        component.writeState(*this);
    } catch (...) {
        component.setState(ComponentState::Writing, false);
        throw;
    }
    component.setState(ComponentState::Writing, false);
}

void Writer::writeData(Component& component)
{
    // The two lists are closed separately: a component without properties and children ends in two
    // Null bytes.
    writeProperties(component);
    writeListEnd();
    component.getChildren(
        [this](Component* child) {
            // The level is counted per child, so the root itself uses none.
            const NestingGuard nested(m_depth);
            writeComponent(*child);
        },
        root());
    writeListEnd();
}

void Writer::defineProperty(std::string_view name, const std::function<void(Reader&)>&,
    const std::function<void(Writer&)>& write, bool hasData)
{
    // Without data not even the name is written, since a name must be followed by a value.
    if (!hasData || !write)
        return;
    writePropName(name);
    write(*this);
}

void Writer::defineBinaryProperty(std::string_view name, const std::function<void(Stream&)>&,
    const std::function<void(Stream&)>& write, bool hasData)
{
    if (!hasData || !write)
        return;
    // The size precedes the bytes in the stream, so the data is gathered here first to learn its
    // length.
    MemoryStream data;
    write(data);
    writePropName(name);
    writeBinary(data.data(), static_cast<std::size_t>(data.size()));
}

} // namespace tk
