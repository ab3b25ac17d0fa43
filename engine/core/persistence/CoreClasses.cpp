/*
 * Registers the core list and coordinate classes by their class infos and prepares the system
 * colour vectors, all in one guarded step.
 */
#include "engine/core/persistence/CoreClasses.h"

#include "engine/core/persistence/AffineVectorList.h"
#include "engine/core/persistence/Color.h"
#include "engine/core/persistence/Coordinates.h"
#include "engine/core/persistence/DoubleList.h"
#include "engine/core/persistence/FourByteList.h"
#include "engine/core/persistence/LongWordList.h"
#include "engine/core/persistence/PersistentObjectList.h"
#include "engine/core/persistence/SingleList.h"
#include "engine/core/persistence/TexPointList.h"
#include "engine/core/persistence/VectorList.h"
#include "toolkit/base/ClassRegistry.h"

namespace engine {

void registerCoreClasses()
{
    // The static's initializer runs once, even with concurrent callers, and later calls skip it.
    // If it throws, the next call runs it again from the start.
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
        // Sits inside the guard so that repeated calls do not set up the colours again.
        initSystemColorVectors();
        return true;
    }();
    (void)registered;
}

} // namespace engine
