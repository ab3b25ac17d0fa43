// Reads arbitrary bytes as a binary component stream into a form of the test classes,
// and converts them to text: any outcome but a tk::Exception is a fault.

#include "TestComponents.h"

#include "toolkit/base/Exception.h"
#include "toolkit/base/MemoryStream.h"
#include "toolkit/base/ObjectText.h"
#include "toolkit/base/Reader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool registered = (tk::test::registerTestClasses(), true);
    (void)registered;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        tk::MemoryStream stream(bytes);
        tk::test::TestForm form;
        tk::Reader(stream).readRootComponent(&form);
    } catch (const tk::Exception&) {
    }
    try {
        tk::MemoryStream stream(bytes);
        tk::MemoryStream text;
        tk::objectBinaryToText(stream, text);
    } catch (const tk::Exception&) {
    }
    return 0;
}
