#pragma once
// A list of floats: per-item weights and the render loop's distance keys.

#include "engine/core/objects/RealList.h"

namespace engine {

class SingleList : public RealList<float> {
public:
    SingleList() = default;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    using TypedList::add;
    void add(float first, float second) { addValues({ first, second }); }
    void addSingles(std::span<const float> values) { addValues(values); }
};

} // namespace engine
