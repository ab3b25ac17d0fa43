/*
 * Describes the unsigned word list to the class system: name, parent BaseList and a factory.
 */
#include "engine/core/objects/LongWordList.h"

#include "engine/core/objects/ClassFactories.h"
#include "toolkit/base/ClassInfo.h"

namespace engine {

const tk::ClassInfo& LongWordList::staticClassInfo()
{
    static const tk::ClassInfo info("TLongWordList", &BaseList::staticClassInfo(), {}, factoryOf<LongWordList>());
    return info;
}

} // namespace engine
