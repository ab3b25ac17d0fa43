#include "engine/core/objects/FourByteList.h"

#include "engine/core/objects/ClassFactories.h"
#include "toolkit/base/ClassInfo.h"

#include <algorithm>

namespace engine {

const tk::ClassInfo& FourByteList::staticClassInfo()
{
    static const tk::ClassInfo info("T4ByteList", &BaseList::staticClassInfo(), {}, factoryOf<FourByteList>());
    return info;
}

void FourByteList::add(float value)
{
    if (count() + 1 >= capacity())
        setCapacity(capacity() + std::max(growthDelta(), 1));
    TypedList::add(FourByteData::fromFloat(value));
}

} // namespace engine
