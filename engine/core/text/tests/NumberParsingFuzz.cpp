// Numbers in mesh files are whatever the file holds: parsing never overflows or reads out of
// bounds, a parsed value is never NaN, and single-byte and wide text agree. The float parser
// accepts the same texts and, for texts short enough that the long double's digits stay
// nearly exact, lies within one float step of its value (which rounds twice).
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

    constexpr float unparsed = 12345.678f;
    const float single = engine::strToSingleOrDefault(text, unparsed);
    if (!parsed) {
        if (single != unparsed)
            std::abort();
        return 0;
    }
    const float rounded = static_cast<float>(narrow);
    if (std::isnan(single) || (size <= 40 && single != rounded && std::nextafter(single, rounded) != rounded))
        std::abort();
    return 0;
}
