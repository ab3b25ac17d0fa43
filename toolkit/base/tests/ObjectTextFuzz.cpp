// Parses arbitrary text as the text form of a component stream; what parses is read into
// a form of the test classes. Any outcome but a tk::Exception is a fault.

#include "TestComponents.h"

#include "toolkit/base/Exception.h"
#include "toolkit/base/ObjectText.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool registered = (tk::test::registerTestClasses(), true);
    (void)registered;
    try {
        tk::test::TestForm form;
        tk::componentFromText(std::string_view(reinterpret_cast<const char*>(data), size), &form);
    } catch (const tk::Exception&) {
    }
    return 0;
}
