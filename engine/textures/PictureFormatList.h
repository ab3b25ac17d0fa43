#pragma once
// The toolkit's registry of picture formats seen by file extension.

#include <string>
#include <string_view>

namespace tk {
class ClassInfo;
class StringList;
}

namespace engine {

// Appends one line "extension=description" per registered picture format, in registration
// order, each with its graphic class (a const tk::ClassInfo*) as the line's object.
void listPictureFormats(tk::StringList& list);

// The graphic class registered for a file extension, given with or without its dot and in
// any case; null for an empty or unknown extension.
const tk::ClassInfo* pictureClassForExtension(std::string_view extension);

// A save-dialog filter over the registered picture formats: every picture first, then one
// entry per format, as in "All pictures (*.bmp;*.png)|*.bmp;*.png|Bitmaps (*.bmp)|*.bmp|...".
std::wstring pictureFileFilter();

} // namespace engine
