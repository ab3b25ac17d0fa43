#pragma once
// Small persistent classes for the filer tests: each streams an archive version and one
// integer, and counts its live instances so tests can see that nothing leaks or dangles.

#include "engine/core/objects/PersistentObject.h"

namespace engine::test {

class TestObject : public PersistentObject {
public:
    TestObject() { ++s_alive; }
    explicit TestObject(int value) : m_value(value) { ++s_alive; }
    ~TestObject() override { --s_alive; }

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    int value() const { return m_value; }
    void writeToFiler(VirtualWriter& writer) const override;
    void readFromFiler(VirtualReader& reader) override;

    static int alive() { return s_alive; }

private:
    int m_value { 0 };
    static inline int s_alive = 0;
};

class OtherTestObject : public TestObject {
public:
    using TestObject::TestObject;
    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }
};

// A streamable class that is not a persistent object of the engine.
class NotPersistentObject : public tk::Persistent {
public:
    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }
};

void registerTestClasses();

} // namespace engine::test
