// Loads arbitrary bytes into every kind of list, both as a stream image and as the
// hexadecimal "Items" text.

#include "engine/core/objects/AffineVectorList.h"
#include "engine/core/objects/ByteList.h"
#include "engine/core/objects/DoubleList.h"
#include "engine/core/objects/FourByteList.h"
#include "engine/core/objects/IntegerList.h"
#include "engine/core/objects/LongWordList.h"
#include "engine/core/objects/QuaternionList.h"
#include "engine/core/objects/SingleList.h"
#include "engine/core/objects/TexPointList.h"
#include "engine/core/objects/VectorList.h"
#include "toolkit/base/Exception.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace {

// The remainder maps each byte value to one of the classes, so no input is wasted: 23 gives 3, a
// QuaternionList. A new list class needs both a new case and a larger divisor.
std::unique_ptr<engine::BaseList> makeList(std::uint8_t kind)
{
    switch (kind % 10) {
    case 0: return std::make_unique<engine::AffineVectorList>();
    case 1: return std::make_unique<engine::VectorList>();
    case 2: return std::make_unique<engine::TexPointList>();
    case 3: return std::make_unique<engine::QuaternionList>();
    case 4: return std::make_unique<engine::IntegerList>();
    case 5: return std::make_unique<engine::SingleList>();
    case 6: return std::make_unique<engine::DoubleList>();
    case 7: return std::make_unique<engine::ByteList>();
    case 8: return std::make_unique<engine::FourByteList>();
    default: return std::make_unique<engine::LongWordList>();
    }
}

} // namespace

// The first byte picks the class and the rest is its content. Only tk::Exception counts as a
// normal refusal; another exception type leaves the function and ends the run as a finding.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Without a first byte there is no class to pick, and size - 1 would wrap around to a huge
    // length.
    if (size == 0)
        return 0;
    const auto list = makeList(data[0]);
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    try {
        list->loadFromString(rest);
        // Reached only after a successful load, so it writes back a list built from the input.
        list->saveToString();
    } catch (const tk::Exception&) {
    }
    // A separate block, so the text form is tried even when the image was refused, on the same
    // list with whatever the load left in it.
    try {
        list->setItemsText(rest);
    } catch (const tk::Exception&) {
    }
    return 0;
}
