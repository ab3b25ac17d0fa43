// Reads arbitrary bytes as an item collection whose registry holds the test item classes.

#include "engine/core/objects/XCollection.h"
#include "TestItems.h"
#include "toolkit/base/Exception.h"
#include "toolkit/base/MemoryStream.h"
#include "toolkit/base/Reader.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool registered = (engine::test::registerTestItemClasses(), true);
    (void)registered;
    engine::XCollection collection;
    tk::MemoryStream stream(std::string_view(reinterpret_cast<const char*>(data), size));
    tk::Reader reader(stream);
    try {
        collection.readFromFiler(reader);
    } catch (const tk::Exception&) {
    }
    return 0;
}
