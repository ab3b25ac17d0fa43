/*
 * Adds to the typed list shorthand for appending several words, a span or another list, all passed
 * on to the base class.
 */
#pragma once
// A list of unsigned 32-bit words (GL index buffers).

#include "engine/core/objects/TypedList.h"

#include <cstdint>

namespace engine {

class LongWordList : public TypedList<std::uint32_t> {
public:
    LongWordList() = default;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    using TypedList::add;
    // Overloads declared here would hide the base class's add, so the using-declaration keeps it
    // callable.
    void add(std::uint32_t first, std::uint32_t second) { addValues({ first, second }); }
    void add(std::uint32_t first, std::uint32_t second, std::uint32_t third) { addValues({ first, second, third }); }
    void add(const LongWordList& other) { addList(other); }
    void addLongWords(std::span<const std::uint32_t> values) { addValues(values); }
};

} // namespace engine
