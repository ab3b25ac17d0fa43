/*
 * Registers the data source class once, in the initializer of a static local that runs on the
 * first call.
 */
#include "toolkit/data/DataClasses.h"

#include "toolkit/base/ClassRegistry.h"
#include "toolkit/data/DataSource.h"

namespace tk::data {

void registerDataClasses()
{
    static const bool registered = [] {
        registerClasses({ &DataSource::staticClassInfo() });
        return true;
    }();
    (void)registered;
}

} // namespace tk::data
