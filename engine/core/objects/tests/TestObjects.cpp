/*
 * Describes the test classes to the toolkit and streams their one integer. Each class info carries
 * a function that makes an empty object, which is how a class known only by its description can be
 * created and then read from a stream.
 */
#include "TestObjects.h"

#include "engine/core/objects/CoreClasses.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/ClassRegistry.h"

namespace engine::test {

const tk::ClassInfo& TestObject::staticClassInfo()
{
    // The function ignores the component it is given and hands back a new object that the caller
    // has to delete.
    static const tk::ClassInfo info("TTestObject", &PersistentObject::staticClassInfo(), {},
        [](tk::Component*) -> tk::Persistent* { return new TestObject; });
    return info;
}

const tk::ClassInfo& OtherTestObject::staticClassInfo()
{
    static const tk::ClassInfo info("TOtherTestObject", &TestObject::staticClassInfo(), {},
        [](tk::Component*) -> tk::Persistent* { return new OtherTestObject; });
    return info;
}

const tk::ClassInfo& NotPersistentObject::staticClassInfo()
{
    static const tk::ClassInfo info("TNotPersistentObject", &tk::Persistent::staticClassInfo(), {},
        [](tk::Component*) -> tk::Persistent* { return new NotPersistentObject; });
    return info;
}

void TestObject::writeToFiler(VirtualWriter& writer) const
{
    // The archive version goes first, so a reader can refuse an unknown layout before it touches
    // the value.
    writer.writeInteger(0);
    writer.writeInteger(m_value);
}

void TestObject::readFromFiler(VirtualReader& reader)
{
    const int version = reader.readInteger();
    // Raising leaves the function by an exception, so the old value stays in place.
    if (version != 0)
        raiseUnknownArchiveVersion(reader, version);
    m_value = reader.readInteger();
}

void registerTestClasses()
{
    registerCoreClasses();
    tk::registerClasses({ &TestObject::staticClassInfo(), &OtherTestObject::staticClassInfo(),
        &NotPersistentObject::staticClassInfo() });
}

} // namespace engine::test
