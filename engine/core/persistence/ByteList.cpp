/*
 * Describes ByteList under the class name TByteList, derived from BaseList, with a factory for
 * creating instances.
 */
#include "engine/core/persistence/ByteList.h"

#include "engine/core/persistence/ClassFactories.h"
#include "toolkit/base/ClassInfo.h"

namespace engine {

const tk::ClassInfo& ByteList::staticClassInfo()
{
    static const tk::ClassInfo info("TByteList", &BaseList::staticClassInfo(), {}, factoryOf<ByteList>());
    return info;
}

} // namespace engine
