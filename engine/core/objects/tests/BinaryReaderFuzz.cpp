// Reads arbitrary bytes as a sequence of filer values: each input byte picks the next kind of
// value to read from the rest of the data.

#include "engine/core/objects/BinaryReader.h"
#include "toolkit/base/Exception.h"
#include "toolkit/base/MemoryStream.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::size_t split = data[0] % size;
    const std::uint8_t* operations = data + 1;
    const std::size_t operationCount = split;
    tk::MemoryStream stream(std::string_view(reinterpret_cast<const char*>(data + 1 + split), size - 1 - split));
    engine::BinaryReader reader(stream);
    try {
        for (std::size_t i = 0; i < operationCount; ++i) {
            switch (operations[i] % 9) {
            case 0: reader.readInteger(); break;
            case 1: reader.readBoolean(); break;
            case 2: reader.readString(); break;
            case 3: reader.readFloat(); break;
            case 4: reader.readListBegin(); break;
            case 5: reader.readListEnd(); break;
            case 6: reader.endOfList(); break;
            case 7: reader.readStrings(); break;
            default: reader.nextValue(); break;
            }
        }
    } catch (const tk::Exception&) {
    }
    return 0;
}
