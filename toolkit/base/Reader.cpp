/*
 * Rebuilds a component tree from a tagged binary stream. readRootComponent checks the signature,
 * finds or makes the root and lets its readState drive the rest: readData reads properties, then
 * children, and readComponent recurses for each child. Two lists grow on the way, the components
 * read and the references by name; references are resolved when the tree is complete, and loaded()
 * calls follow. Property setters may run handlers that delete components, so watches are tested
 * after such steps. Values carry a type byte which the typed readers consume, while nextValue and
 * endOfList look at a byte and step back.
 */
#include "toolkit/base/Reader.h"

#include "toolkit/base/BaseNames.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/ClassRegistry.h"
#include "toolkit/base/CodePage.h"
#include "toolkit/base/Collection.h"
#include "toolkit/base/Component.h"
#include "toolkit/base/ComponentWatch.h"
#include "toolkit/base/Exception.h"
#include "toolkit/base/MemoryStream.h"
#include "toolkit/base/PropertyInfo.h"
#include "toolkit/base/StringUtils.h"
#include "toolkit/base/Unicode.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <utility>

namespace tk {

namespace {

// Cuts a property path at its dots: "Font.Name" gives "Font" and "Name", and a path without a dot
// gives itself. The result has at least one part, even for an empty path, so callers may use
// back(). The parts are views into the caller's text, which must outlive them.
std::vector<std::string_view> splitPath(std::string_view path)
{
    std::vector<std::string_view> parts;
    for (size_t start = 0;;) {
        const size_t dot = path.find('.', start);
        parts.push_back(path.substr(start, dot - start));
        if (dot == std::string_view::npos)
            return parts;
        start = dot + 1;
    }
}

} // namespace

Reader::Reader(Stream& stream)
    : m_stream(stream)
{
}

Reader::~Reader() = default;

void Reader::error(const std::string& message) const
{
    throw ReadError(message + m_stream.nameSuffix());
}

void Reader::readBytes(void* data, std::size_t size)
{
    // A size of 0 returns early, as the data pointer of an empty buffer may be null. A short read
    // counts as an error, so callers get the full size or an exception.
    if (size != 0 && m_stream.read(data, size) != size)
        error("Stream read error");
}

// Copies the bytes into the value as they lie in the stream, so T must be a plain type of exactly
// the stored size and the host's byte order applies.
template <typename T>
T Reader::readRaw()
{
    T value;
    readBytes(&value, sizeof value);
    return value;
}

// Reads a 32-bit count of elements and checks it against the bytes left before a caller allocates
// a buffer for it. With unit 2 and 10 bytes left, a count of 5 passes and 6 throws. The product is
// taken in 64 bits: 0x80000000 times 2 would wrap to 0 in 32 bits and pass.
std::size_t Reader::readLength(std::size_t unit)
{
    const auto length = readRaw<std::uint32_t>();
    if (static_cast<std::uint64_t>(length) * unit > static_cast<std::uint64_t>(m_stream.remaining()))
        error("Stream read error");
    return length;
}

// Counts one level for a list, a collection or a component, and so bounds the recursion of the
// methods that call it. A normal exit pairs it with leave(); when the limit is passed, the
// exception skips those calls, so the count goes back to 0 here.
void Reader::enter()
{
    if (++m_depth > maxStreamNesting) {
        m_depth = 0;
        error("Invalid stream format: nesting too deep");
    }
}

void Reader::readSignature()
{
    char signature[4];
    readBytes(signature, 4);
    if (std::string_view(signature, 4) != names::streamSignature)
        error("Invalid stream format");
}

// Reads the optional byte before a component's class name. A high half of F marks flags, held in
// the low half: 0xF2 gives flags 2. Another value, such as 0x07, is already the length of the
// class name and is put back. At the end of the stream the flags are 0 and the next read reports
// the error.
std::uint8_t Reader::readPrefix(int& childPos)
{
    childPos = -1;
    std::uint8_t flags = 0;
    if (m_stream.remaining() > 0) {
        const auto byte = readRaw<std::uint8_t>();
        if ((byte & 0xF0) == 0xF0) {
            flags = byte & 0x0F;
            if (flags & static_cast<std::uint8_t>(FilerFlag::ChildPos))
                childPos = readInteger();
        } else {
            m_stream.seek(-1, SeekOrigin::Current);
        }
    }
    return flags;
}

ValueType Reader::readValue()
{
    const auto byte = readRaw<std::uint8_t>();
    if (byte > lastValueType)
        error("Invalid stream format: unknown value type " + std::to_string(byte));
    return static_cast<ValueType>(byte);
}

// Steps back over the type byte, so the typed reader called next can check and consume it itself.
// An unknown type throws here too, unlike in endOfList.
ValueType Reader::nextValue()
{
    const ValueType type = readValue();
    m_stream.seek(-1, SeekOrigin::Current);
    return type;
}

bool Reader::endOfList()
{
    // A raw look at the next byte: a child component may start with a flags byte that is
    // no value type.
    const auto byte = readRaw<std::uint8_t>();
    m_stream.seek(-1, SeekOrigin::Current);
    return byte == static_cast<std::uint8_t>(ValueType::Null);
}

// Consumes the type byte, leaving the stream at the value's data.
void Reader::checkValue(ValueType expected)
{
    if (readValue() != expected)
        error("Invalid property value");
}

// Reads a length byte and that many bytes, at most 255, without a type byte or any conversion.
// Names and paths are stored this way; readString and readIdent call it after consuming their type
// byte.
std::string Reader::readStr()
{
    const auto length = readRaw<std::uint8_t>();
    std::string text(length, '\0');
    readBytes(text.data(), length);
    return text;
}

// Accepts any of the four stored integer widths, and widens with the sign: an Int8 byte of 0xFF
// becomes -1.
std::int64_t Reader::readInt64()
{
    switch (readValue()) {
    case ValueType::Int8:
        return readRaw<std::int8_t>();
    case ValueType::Int16:
        return readRaw<std::int16_t>();
    case ValueType::Int32:
        return readRaw<std::int32_t>();
    case ValueType::Int64:
        return readRaw<std::int64_t>();
    default:
        error("Invalid property value");
    }
}

int Reader::readInteger()
{
    // The range is tested on the 64-bit value, as the cast would silently change one that doesn't
    // fit.
    const std::int64_t value = readInt64();
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        error("Invalid property value");
    return static_cast<int>(value);
}

bool Reader::readBoolean()
{
    const ValueType type = readValue();
    if (type != ValueType::True && type != ValueType::False)
        error("Invalid property value");
    return type == ValueType::True;
}

float Reader::readSingle()
{
    checkValue(ValueType::Single);
    return readRaw<float>();
}

double Reader::readDouble()
{
    checkValue(ValueType::Double);
    return readRaw<double>();
}

long double Reader::readFloat()
{
    // Only looks at the type, since each typed reader called below consumes the type byte itself;
    // the Extended case has no such reader and consumes it with readValue.
    switch (nextValue()) {
    case ValueType::Extended: {
        readValue();
        // The stream holds 10 bytes, but a long double may take more room; the zeroed buffer gives
        // the padding a defined value before the copy.
        unsigned char bytes[sizeof(long double)] {};
        readBytes(bytes, 10);
        long double value;
        std::memcpy(&value, bytes, sizeof value);
        return value;
    }
    case ValueType::Double:
        return readDouble();
    case ValueType::Single:
        return readSingle();
    case ValueType::Currency:
        // The stored integer counts ten-thousandths: 12345 becomes 1.2345.
        return static_cast<long double>(readCurrency().scaled) / 10000;
    case ValueType::Date:
        return readDate().days;
    default:
        return static_cast<long double>(readInt64());
    }
}

Currency Reader::readCurrency()
{
    checkValue(ValueType::Currency);
    return Currency { readRaw<std::int64_t>() };
}

DateTime Reader::readDate()
{
    checkValue(ValueType::Date);
    return DateTime { readRaw<double>() };
}

// Returns UTF-8 whatever form was stored: the two single-byte forms and the UTF-16 form are
// converted, and Utf8String is returned as it is.
std::string Reader::readString()
{
    switch (readValue()) {
    case ValueType::String:
        return ansiToUtf8(readStr());
    case ValueType::LString: {
        std::string text(readLength(1), '\0');
        readBytes(text.data(), text.size());
        return ansiToUtf8(text);
    }
    case ValueType::Utf8String: {
        std::string text(readLength(1), '\0');
        readBytes(text.data(), text.size());
        return text;
    }
    case ValueType::WString: {
        // The length counts 16-bit units, not bytes: a length of 5 is followed by 10 bytes.
        std::u16string text(readLength(2), u'\0');
        readBytes(text.data(), text.size() * 2);
        return utf16ToUtf8(text);
    }
    default:
        error("Invalid property value");
    }
}

// These four words have value types of their own with no text after them, so their names come from
// constants. A Null is consumed here as an identifier, so a caller inside a list must test
// endOfList first.
std::string Reader::readIdent()
{
    switch (readValue()) {
    case ValueType::Ident:
        return readStr();
    case ValueType::False:
        return std::string(names::falseIdent);
    case ValueType::True:
        return std::string(names::trueIdent);
    case ValueType::Nil:
        return std::string(names::nilIdent);
    case ValueType::Null:
        return std::string(names::nullIdent);
    default:
        error("Invalid property value");
    }
}

// The names follow one another until an empty one, a single zero byte, ends the set. An empty set
// is just its type byte and that zero, and gives an empty vector.
std::vector<std::string> Reader::readSet()
{
    checkValue(ValueType::Set);
    std::vector<std::string> names;
    for (std::string name = readStr(); !name.empty(); name = readStr())
        names.push_back(std::move(name));
    return names;
}

std::vector<unsigned char> Reader::readBinary()
{
    checkValue(ValueType::Binary);
    std::vector<unsigned char> data(readLength(1));
    readBytes(data.data(), data.size());
    return data;
}

void Reader::readListBegin()
{
    checkValue(ValueType::List);
}

void Reader::readListEnd()
{
    checkValue(ValueType::Null);
}

void Reader::skipValue()
{
    switch (readValue()) {
    case ValueType::Null:
    case ValueType::False:
    case ValueType::True:
    case ValueType::Nil:
        return;
    case ValueType::List:
        enter();
        while (!endOfList())
            skipValue();
        readListEnd();
        leave();
        return;
    case ValueType::Int8:
        m_stream.seek(1, SeekOrigin::Current);
        return;
    case ValueType::Int16:
        m_stream.seek(2, SeekOrigin::Current);
        return;
    case ValueType::Int32:
    case ValueType::Single:
        m_stream.seek(4, SeekOrigin::Current);
        return;
    case ValueType::Int64:
    case ValueType::Double:
    case ValueType::Currency:
    case ValueType::Date:
        m_stream.seek(8, SeekOrigin::Current);
        return;
    case ValueType::Extended:
        m_stream.seek(10, SeekOrigin::Current);
        return;
    case ValueType::String:
    case ValueType::Ident:
        readStr();
        return;
    case ValueType::LString:
    case ValueType::Utf8String:
    case ValueType::Binary:
        // readLength has checked the count against the bytes left, so this seek stays inside the
        // stream.
        m_stream.seek(static_cast<std::int64_t>(readLength(1)), SeekOrigin::Current);
        return;
    case ValueType::WString:
        m_stream.seek(static_cast<std::int64_t>(readLength(2) * 2), SeekOrigin::Current);
        return;
    case ValueType::Set:
        while (!readStr().empty()) {
        }
        return;
    case ValueType::Collection:
        enter();
        while (!endOfList()) {
            if (nextValue() != ValueType::List)
                skipValue();
            skipValue();
        }
        readListEnd();
        leave();
        return;
    }
}

// Replaces the collection's items with the stored ones. The update bracket is closed on both
// paths, so a failed read doesn't leave the collection in its updating state; the items read until
// then stay in it.
void Reader::readCollection(Collection& collection)
{
    checkValue(ValueType::Collection);
    enter();
    collection.beginUpdate();
    try {
        collection.clear();
        while (!endOfList()) {
            const ValueType next = nextValue();
            // An item may be preceded by an integer. It is read past and dropped, as items are
            // added in stream order.
            if (next == ValueType::Int8 || next == ValueType::Int16 || next == ValueType::Int32)
                readInteger();
            CollectionItem* item = collection.add();
            readListBegin();
            while (!endOfList())
                readProperty(*item);
            readListEnd();
        }
        readListEnd();
    } catch (...) {
        collection.endUpdate();
        throw;
    }
    collection.endUpdate();
    leave();
}

// Reads a path and its value. All parts but the last must name sub-objects, so for "Font.Name" the
// property Name is looked up on the object that Font returns. If the class publishes no such
// property, defineProperties gets its chance: it calls back into defineProperty or
// defineBinaryProperty, which compare with m_propName and set m_propertyFound.
void Reader::readProperty(Persistent& instance)
{
    const std::string path = readStr();
    try {
        const std::vector<std::string_view> parts = splitPath(path);
        Persistent* target = &instance;
        for (size_t i = 0; i + 1 < parts.size(); ++i) {
            const PropertyInfo* property = target->classInfo().findProperty(parts[i]);
            Persistent* object = property ? property->object(*target) : nullptr;
            if (!object)
                throw ReadError("Property " + std::string(parts[i]) + " does not exist");
            target = object;
        }
        if (const PropertyInfo* property = target->classInfo().findProperty(parts.back())) {
            // Checked before the property reads anything: sub-objects store their properties under
            // dotted paths, so a value directly under an Object property can only be a collection.
            if (property->kind() == PropertyKind::Object && nextValue() != ValueType::Collection)
                throw ReadError("Invalid property value");
            property->read(*this, *target);
            return;
        }
        m_propName = std::string(parts.back());
        m_propertyFound = false;
        target->defineProperties(*this);
        if (!m_propertyFound)
            throw ReadError("Property " + m_propName + " does not exist");
    } catch (const ReadError& e) {
        const std::string message = e.what();
        const std::string prefix = "Error reading ";
        // An error from a nested read already names its property and passes unchanged. Otherwise
        // the text becomes, for example, "Error reading Form1.Button1.Caption: Invalid property
        // value", with the stream's name added unless error() has put it there.
        if (message.rfind(prefix, 0) == 0)
            throw;
        const std::string owner = instance.namePath();
        std::string text = prefix + (owner.empty() ? "" : owner + ".") + path + ": " + message;
        if (message.find(m_stream.nameSuffix()) == std::string::npos)
            text += m_stream.nameSuffix();
        throw ReadError(text);
    }
}

// Called back from defineProperties during readProperty. The first declaration with the wanted
// name and a read function takes the value; the others return at once without touching the stream.
void Reader::defineProperty(std::string_view name, const std::function<void(Reader&)>& read,
    const std::function<void(Writer&)>&, bool)
{
    if (m_propertyFound || !read || !sameText(name, m_propName))
        return;
    m_propertyFound = true;
    read(*this);
}

void Reader::defineBinaryProperty(std::string_view name, const std::function<void(Stream&)>& read,
    const std::function<void(Stream&)>&, bool)
{
    if (m_propertyFound || !read || !sameText(name, m_propName))
        return;
    m_propertyFound = true;
    // The callback gets a stream of just these bytes, so however much it reads, the main stream
    // already stands after the value. The copy takes the main stream's name, so that errors can
    // still tell the source.
    const std::vector<unsigned char> data = readBinary();
    MemoryStream stream(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
    stream.setName(m_stream.name());
    read(stream);
}

const std::any& Reader::findHandler(std::string_view name) const
{
    const std::any* handler = root() ? root()->findHandler(name) : nullptr;
    // Thrown without the stream's name; readProperty adds it, along with the property's path.
    if (!handler)
        throw ReadError("Event handler " + std::string(name) + " not found");
    return *handler;
}

// Records m_filled as the holder. For a collection item or a sub-object that is the component
// whose properties are being read, so the reference is dropped if that component goes.
void Reader::addReference(std::function<void(Component*)> assign, std::string name)
{
    m_references.emplace_back(std::move(assign), std::move(name), m_filled);
}

void Reader::resolveReferences()
{
    // An assignment may run handlers that delete the root: the rest stay unset. A component that
    // a handler deleted after its reference was read is not touched.
    for (const Reference& reference : m_references) {
        if (!m_rootAlive)
            break;
        if (!reference.holder)
            continue;
        Component* found = nullptr;
        // The root's own name is tried first, then a plain name among the root's components. For
        // "Frame1.Edit1", Frame1 is looked up in the root and Edit1 in Frame1; only the first dot
        // splits the name.
        if (sameText(reference.name, root()->name()))
            found = root();
        else if (const size_t dot = reference.name.find('.'); dot == std::string::npos)
            found = root()->findComponent(reference.name);
        else if (Component* owner = root()->findComponent(std::string_view(reference.name).substr(0, dot)))
            found = owner->findComponent(std::string_view(reference.name).substr(dot + 1));
        // A name that is not in this tree stays unset, as a reference to a component
        // that is not loaded.
        if (found)
            reference.assign(found);
    }
    m_references.clear();
}

// Tests the root first, so that the message names the root when both are gone. The names are
// strings saved beforehand, because a deleted component can't be asked for its name.
void Reader::stopIfDeleted(const ComponentWatch<Component>& filled, const std::string& name) const
{
    if (!m_rootAlive)
        error("Error reading " + m_rootName + ": deleted by a handler as it was read");
    if (!filled)
        error("Error reading " + name + ": deleted by a handler as it was read");
}

// Reads one child and what lies below it. An Inherited child must already exist in m_owner under
// its stored name and is filled in place; another is created by class and owned by m_owner, the
// root, whatever its parent is.
Component* Reader::readComponent(Component* parent)
{
    enter();
    int childPos = -1;
    const std::uint8_t flags = readPrefix(childPos);
    const std::string className = readStr();
    const std::string name = readStr();
    Component* component = nullptr;
    bool created = false;
    if (flags & static_cast<std::uint8_t>(FilerFlag::Inherited)) {
        component = m_owner->findComponent(name);
        if (!component)
            error("Ancestor for '" + name + "' not found");
    } else {
        const ClassInfo& info = findClass(className);
        Persistent* object = info.create(m_owner);
        component = dynamic_cast<Component*>(object);
        if (!component) {
            delete object;
            error("Invalid stream format: " + className + " is not a component class");
        }
        created = true;
    }
    // Set up before the first call on the component, since naming it or giving it a parent may
    // already delete it.
    const ComponentWatch<Component> alive(component);
    const size_t loadedBefore = m_loaded.size();
    try {
        component->setState(ComponentState::Loading, true);
        component->setState(ComponentState::Reading, true);
        if (flags & static_cast<std::uint8_t>(FilerFlag::Inline))
            component->setState(ComponentState::Inline, true);
        if (created)
            component->setName(name);
        if (parent && parent != component)
            component->setParentComponent(parent);
        // Needs the parent set above, as the position is one among that parent's children.
        if (childPos >= 0 && parent)
            parent->setChildOrder(component, childPos);
        stopIfDeleted(alive, name.empty() ? className : name);
        // Entered before readState reads the children, so a parent gets its loaded() call ahead of
        // them.
        m_loaded.emplace_back(component);
        component->readState(*this);
        stopIfDeleted(alive, name.empty() ? className : name);
        component->setState(ComponentState::Reading, false);
    } catch (const Exception& e) {
        // Forget this component and whatever was read below it: deleting it may take
        // its children along.
        while (m_loaded.size() > loadedBefore)
            m_loaded.pop_back();
        // An inherited component existed before this read and is kept, and one that a handler has
        // deleted must not be deleted again.
        if (created && alive)
            delete component;
        // These two already describe the failure. Other exceptions, such as one thrown by a
        // property setter, become a ReadError naming the component.
        if (dynamic_cast<const ReadError*>(&e) || dynamic_cast<const ClassNotFound*>(&e))
            throw;
        error("Error reading " + (name.empty() ? className : name) + ": " + e.message());
    }
    leave();
    return component;
}

void Reader::readData(Component& component)
{
    // Setting a property or adding a child may run handlers that delete the component, or the
    // root with it: the read stops there.
    const ComponentWatch<Component> filled(&component);
    // Taken now, because the component may be gone when the message needs it.
    const std::string name = component.namePath();
    // References read in the property list belong to this component. The outer holder is put back
    // before the children, each of which sets its own in its own readData.
    Component* const outer = std::exchange(m_filled, &component);
    while (!endOfList()) {
        readProperty(component);
        stopIfDeleted(filled, name);
    }
    readListEnd();
    m_filled = outer;
    while (!endOfList()) {
        readComponent(&component);
        stopIfDeleted(filled, name);
    }
    readListEnd();
}

Component* Reader::readRootComponent(Component* root)
{
    readSignature();
    int childPos = -1;
    readPrefix(childPos);
    const std::string className = readStr();
    const std::string name = readStr();
    // Owns a root made here until the read succeeds, so an exception deletes it. A root passed in
    // by the caller is never put here.
    std::unique_ptr<Component> createdRoot;
    if (!root) {
        Persistent* object = findClass(className).create(nullptr);
        root = dynamic_cast<Component*>(object);
        if (!root) {
            delete object;
            error("Invalid stream format: " + className + " is not a component class");
        }
        createdRoot.reset(root);
    }
    setRoot(root);
    m_owner = root;
    m_rootAlive.reset(root);
    m_rootName = name.empty() ? className : name;
    m_loaded.clear();
    m_references.clear();
    // A read that ended in an exception may have left this pointing at a component that no longer
    // exists.
    m_filled = nullptr;
    try {
        root->setState(ComponentState::Loading, true);
        root->setState(ComponentState::Reading, true);
        // A stored name that is empty or no valid identifier leaves the root with the name it has.
        if (!name.empty() && isValidIdent(name))
            root->setName(name);
        stopIfDeleted(m_rootAlive, m_rootName);
        m_loaded.emplace_back(root);
        root->readState(*this);
        stopIfDeleted(m_rootAlive, m_rootName);
        root->setState(ComponentState::Reading, false);
        // Runs after the whole tree is read, so a reference may name a component stored later than
        // its holder, and before the loaded() calls, which find the references set.
        resolveReferences();
        stopIfDeleted(m_rootAlive, m_rootName);
    } catch (...) {
        // The states are cleared for a root that the caller keeps; one made here is deleted as the
        // exception leaves.
        if (m_rootAlive) {
            root->setState(ComponentState::Loading, false);
            root->setState(ComponentState::Reading, false);
        } else {
            // The handler that deleted the root freed what this held.
            createdRoot.release();
        }
        m_loaded.clear();
        m_references.clear();
        throw;
    }
    // A component's end of loading may run handlers (a form taking its stored client size runs
    // its OnResize) that delete components read after it, or the root: those are not told.
    std::deque<ComponentWatch<Component>> loaded;
    // Taken into a local list, so the reader holds none of these entries while the handlers run.
    // The order is that of reading, root first.
    loaded.swap(m_loaded);
    for (const ComponentWatch<Component>& component : loaded)
        if (component)
            component->loaded();
    // Given up before the last test: the root now belongs to the caller, or a handler has deleted
    // it and a second delete must not follow.
    createdRoot.release();
    stopIfDeleted(m_rootAlive, m_rootName);
    return root;
}

} // namespace tk
