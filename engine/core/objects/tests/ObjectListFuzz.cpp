// Loads arbitrary bytes as an object list; the registered classes (lists, nested object
// lists) are what a hostile stream can name.

#include "engine/core/objects/CoreClasses.h"
#include "engine/core/objects/PersistentObjectList.h"
#include "toolkit/base/Exception.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    engine::registerCoreClasses();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    engine::PersistentObjectList list;
    try {
        list.loadFromString(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const tk::Exception&) {
    }
    list.clean();
    return 0;
}
