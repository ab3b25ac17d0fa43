/*
 * Fixes TypedList's item type to an unsigned byte and gives the result its own class description.
 */
#pragma once
// A list of bytes.

#include "engine/core/objects/TypedList.h"

#include <cstdint>

namespace engine {

class ByteList : public TypedList<std::uint8_t> {
public:
    ByteList() = default;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }
};

} // namespace engine
