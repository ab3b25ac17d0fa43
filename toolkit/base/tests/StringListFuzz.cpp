// A string list loaded from a stream of any bytes (a byte-order mark picks UTF-8 or UTF-16
// LE/BE, otherwise the user's code page), then split as delimited and comma text. The first
// byte chooses the delimiter, the quote and strictness; the rest is the stream. Any input must
// load and split; comma text must split back to the list it was joined from.

#include "toolkit/base/MemoryStream.h"
#include "toolkit/base/StringList.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

void exercise(tk::StringList& list)
{
    for (int i = 0; i < list.count(); ++i) {
        list.name(i);
        list.valueFromIndex(i);
        check(list.indexOf(list[i]) >= 0);
    }
    list.setCaseSensitive(true);
    list.setSorted(true);
    for (int i = 0; i < list.count(); ++i) {
        int index = -1;
        check(list.find(list[i], index) && index <= i);
    }
    tk::MemoryStream saved;
    list.saveToStream(saved);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    static constexpr char delimiters[] = { ',', ';', '\t', ' ', '|', '\0', '"', '=' };
    static constexpr char quotes[] = { '"', '\'' };
    const std::uint8_t options = data[0];
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

    tk::StringList loaded;
    tk::MemoryStream stream(bytes);
    loaded.loadFromStream(stream);
    exercise(loaded);

    tk::StringList delimited;
    delimited.setDelimiter(delimiters[options & 7]);
    delimited.setQuoteChar(quotes[(options >> 3) & 1]);
    delimited.setStrictDelimiter(options & 16);
    delimited.setDelimitedText(bytes);
    delimited.setDelimitedText(delimited.delimitedText());

    tk::StringList comma;
    comma.setCommaText(bytes);
    tk::StringList again;
    again.setCommaText(comma.commaText());
    check(again.equals(comma));
    exercise(comma);
    return 0;
}
