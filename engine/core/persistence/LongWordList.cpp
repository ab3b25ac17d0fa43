/*
 * Describes LongWordList under the class name TLongWordList, derived from BaseList, with a factory
 * for creating instances.
 */
#include "engine/core/persistence/LongWordList.h"

#include "engine/core/persistence/ClassFactories.h"
#include "toolkit/base/ClassInfo.h"

namespace engine {

const tk::ClassInfo& LongWordList::staticClassInfo()
{
    static const tk::ClassInfo info("TLongWordList", &BaseList::staticClassInfo(), {}, factoryOf<LongWordList>());
    return info;
}

} // namespace engine
