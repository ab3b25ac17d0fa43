/*
 * Describes the float list class by its streamed name, its parent BaseList and the factory that
 * creates it.
 */
#include "engine/core/objects/SingleList.h"

#include "engine/core/objects/ClassFactories.h"
#include "toolkit/base/ClassInfo.h"

namespace engine {

const tk::ClassInfo& SingleList::staticClassInfo()
{
    static const tk::ClassInfo info("TSingleList", &BaseList::staticClassInfo(), {}, factoryOf<SingleList>());
    return info;
}

} // namespace engine
