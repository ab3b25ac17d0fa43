#pragma once
// A typed list's items as a vector, which tests compare and print.

#include "engine/core/objects/TypedList.h"

#include <vector>

namespace engine::test {

template <typename Item, typename Base>
std::vector<Item> values(const TypedList<Item, Base>& list)
{
    return { list.list(), list.list() + list.count() };
}

} // namespace engine::test
