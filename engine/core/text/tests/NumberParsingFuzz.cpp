// Numbers in mesh files are whatever the file holds: parsing never overflows or reads out of
// bounds, a parsed value is never NaN, and single-byte and wide text agree.
#include "engine/core/text/NumberParsing.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    long double narrow = 0;
    const bool parsed = engine::tryParseFloat(text, narrow);
    if (parsed && std::isnan(narrow))
        std::abort();

    const std::wstring wide(data, data + size);
    long double widened = 0;
    if (engine::tryParseFloat(wide, widened) != parsed || (parsed && !(widened == narrow)))
        std::abort();
    return 0;
}
