/*
 * Builds the class description of ByteList on first use, with BaseList's as parent and an
 * ownerless factory.
 */
#include "engine/core/objects/ByteList.h"

#include "engine/core/objects/ClassFactories.h"
#include "toolkit/base/ClassInfo.h"

namespace engine {

const tk::ClassInfo& ByteList::staticClassInfo()
{
    static const tk::ClassInfo info("TByteList", &BaseList::staticClassInfo(), {}, factoryOf<ByteList>());
    return info;
}

} // namespace engine
