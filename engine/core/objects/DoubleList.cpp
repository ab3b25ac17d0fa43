/*
 * Describes the double list to the class system: its name, its parent BaseList and a factory.
 */
#include "engine/core/objects/DoubleList.h"

#include "engine/core/objects/ClassFactories.h"
#include "toolkit/base/ClassInfo.h"

namespace engine {

const tk::ClassInfo& DoubleList::staticClassInfo()
{
    static const tk::ClassInfo info("TDoubleList", &BaseList::staticClassInfo(), {}, factoryOf<DoubleList>());
    return info;
}

} // namespace engine
