// Reads arbitrary bytes as the stored behaviour and effect collections of a scene object.

#include "TestScene.h"

#include "toolkit/base/Exception.h"
#include "toolkit/base/MemoryStream.h"
#include "toolkit/base/Reader.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// Feeds one input to both collection readers of a single node in turn, so the effects are tried
// even when the behaviours were refused.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    engine::test::registerTestClasses();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    engine::BaseSceneObject node;
    for (int which = 0; which < 2; ++which) {
        // A new stream per pass makes the second read start at the first byte again.
        tk::MemoryStream stream(bytes);
        tk::Reader reader(stream);
        // Refused input is a normal outcome; an exception of another type escapes and ends the
        // run.
        try {
            if (which == 0)
                node.behaviours().readFromFiler(reader);
            else
                node.effects().readFromFiler(reader);
        } catch (const tk::Exception&) {
        }
    }
    return 0;
}
