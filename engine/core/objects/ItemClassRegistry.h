#pragma once
// The item classes that collection streams may name, found by their exact stored name.
// A library or program registers the item classes it defines before it reads collections.

#include <string_view>

namespace engine {

class ItemClass;

void registerItemClass(const ItemClass& itemClass);
// Null when no class of exactly that name is registered.
const ItemClass* findItemClassByName(std::string_view name);

} // namespace engine
