#pragma once
// The classes that component streams may name, found by their stored name
// (case-insensitive). A library registers its streamable classes once, from one table.

#include <initializer_list>
#include <string_view>
#include <vector>

namespace tk {

class ClassInfo;

void registerClass(const ClassInfo& info);
void registerClasses(std::initializer_list<const ClassInfo*> infos);
void unregisterClass(const ClassInfo& info);
// Null when no class of that name is registered.
const ClassInfo* getClass(std::string_view name);
// Throws ClassNotFound "Class TFoo not found".
const ClassInfo& findClass(std::string_view name);
// Every class registered now, in the order of their names.
std::vector<const ClassInfo*> registeredClasses();

} // namespace tk
