#include "engine/core/objects/FourByteList.h"

#include "engine/core/objects/ClassFactories.h"
#include "toolkit/base/ClassInfo.h"

namespace engine {

const tk::ClassInfo& FourByteList::staticClassInfo()
{
    static const tk::ClassInfo info("T4ByteList", &BaseList::staticClassInfo(), {}, factoryOf<FourByteList>());
    return info;
}

void FourByteList::add(float value)
{
    // Grows already when this add fills the list, one item before the other forms would.
    growFor(count() + 2);
    TypedList::add(FourByteData::fromFloat(value));
}

} // namespace engine
