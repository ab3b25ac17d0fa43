#pragma once
// Small helpers for the class descriptions that the engine's persistent classes define beside
// themselves: how the registry makes an object of a class, and published properties that the
// binary data stores instead of the text form.

#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Properties.h"

#include <string>
#include <utility>

namespace engine {

// A factory for a class made without an owner.
template <typename T>
tk::ClassInfo::Factory factoryOf()
{
    return [](tk::Component*) -> tk::Persistent* { return new T; };
}

// A factory for a class whose constructor takes its owner.
template <typename T>
tk::ClassInfo::Factory ownedFactoryOf()
{
    return [](tk::Component* owner) -> tk::Persistent* { return new T(owner); };
}

// Published for editing, never stored: the binary property holds the value.
template <typename C, typename G, typename S>
auto unstoredProperty(std::string name, G getter, S setter)
{
    return tk::property<C>(std::move(name), getter, setter).stored([](const C&) { return false; });
}

} // namespace engine
