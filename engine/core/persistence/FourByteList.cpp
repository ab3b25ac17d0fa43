/*
 * Describes FourByteList under the class name T4ByteList, derived from BaseList, with a factory
 * for creating instances.
 */
#include "engine/core/persistence/FourByteList.h"

#include "engine/core/persistence/ClassFactories.h"
#include "toolkit/base/ClassInfo.h"

namespace engine {

const tk::ClassInfo& FourByteList::staticClassInfo()
{
    static const tk::ClassInfo info("T4ByteList", &BaseList::staticClassInfo(), {}, factoryOf<FourByteList>());
    return info;
}

} // namespace engine
