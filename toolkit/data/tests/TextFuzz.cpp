// Feeds arbitrary text to every parser of user text in the data layer: connection strings,
// numbers, dates and the case folding a locate uses. None may crash, hang or read out of bounds.

#include "toolkit/base/Exception.h"
#include "toolkit/base/StringUtils.h"
#include "toolkit/data/ConnectionString.h"
#include "toolkit/data/Date.h"
#include "toolkit/data/NumberText.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        tk::data::ConnectionString::parse(text);
    } catch (const tk::Exception&) {
    }
    tk::data::parseNumber(text, ',');
    tk::data::Date::parse(text, "dd.MM.yyyy", '.');
    tk::data::Date::fromIsoText(text);
    tk::ansiLowerCase(text);
    return 0;
}
