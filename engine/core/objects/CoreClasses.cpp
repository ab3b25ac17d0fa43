/*
 * Registers the core's streamable classes and then reads the system colours, doing the work on the
 * first call only.
 */
#include "engine/core/objects/CoreClasses.h"

#include "engine/core/objects/AffineVectorList.h"
#include "engine/core/objects/Color.h"
#include "engine/core/objects/Coordinates.h"
#include "engine/core/objects/DoubleList.h"
#include "engine/core/objects/FourByteList.h"
#include "engine/core/objects/LongWordList.h"
#include "engine/core/objects/PersistentObjectList.h"
#include "engine/core/objects/SingleList.h"
#include "engine/core/objects/TexPointList.h"
#include "engine/core/objects/VectorList.h"
#include "toolkit/base/ClassRegistry.h"

namespace engine {

void registerCoreClasses()
{
    // The initialiser of a local static runs once, and a concurrent caller waits for it to finish.
    // If it throws, the next call tries again. Later calls do not read the colours again, so a
    // scheme change needs initSystemColorVectors() itself.
    static const bool registered = [] {
        tk::registerClasses({
            &PersistentObjectList::staticClassInfo(),
            &AffineVectorList::staticClassInfo(),
            &VectorList::staticClassInfo(),
            &TexPointList::staticClassInfo(),
            &SingleList::staticClassInfo(),
            &DoubleList::staticClassInfo(),
            &FourByteList::staticClassInfo(),
            &LongWordList::staticClassInfo(),
            &Coordinates2::staticClassInfo(),
            &Coordinates3::staticClassInfo(),
            &Coordinates4::staticClassInfo(),
        });
        initSystemColorVectors();
        return true;
    }();
    (void)registered;
}

} // namespace engine
