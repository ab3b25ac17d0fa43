#pragma once
// A list of doubles.

#include "engine/core/objects/RealList.h"

namespace engine {

class DoubleList : public RealList<double> {
public:
    DoubleList() = default;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }
};

} // namespace engine
