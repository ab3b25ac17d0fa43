#pragma once
// Decodes the UTF-8 strings of object streams into UTF-16 the way their writers expected:
// the lead byte alone decides the length of a sequence and continuation bytes are taken as
// they come. Values beyond U+10FFFF and sequences cut short by the end of the data become
// U+FFFD; nothing is ever read past the data.

#include <string>
#include <string_view>

namespace engine {

std::u16string decodeFilerUtf8(std::string_view bytes);

} // namespace engine
