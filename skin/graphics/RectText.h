#pragma once

#include "toolkit/base/Rect.h"

#include <string_view>

namespace skin {

// A rectangle written as four decimal integers Left, Top, Right, Bottom. Each is the text
// before the next of the separators space ( ) , : ; = with blanks trimmed, so "10,20,30,40"
// and "10, 20, 30, 40" read alike. Any number that does not read (a text that begins with a
// separator, say) gives the empty rectangle.
tk::Rect parseRect(std::string_view text);

} // namespace skin
