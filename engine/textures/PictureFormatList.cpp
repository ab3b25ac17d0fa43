/*
 * Turns the toolkit's registered picture formats into a list of extensions, a lookup by extension
 * and a dialog filter, reading the registry anew at each call and so following later
 * registrations.
 */
#include "engine/textures/PictureFormatList.h"

#include "toolkit/base/StringList.h"
#include "toolkit/base/Unicode.h"
#include "toolkit/graphics/PictureFormats.h"

namespace engine {

void listPictureFormats(tk::StringList& list)
{
    for (const auto& format : tk::PictureFormats::all())
        list.addObject(format.extension + "=" + format.description, format.graphicClass);
}

const tk::ClassInfo* pictureClassForExtension(std::string_view extension)
{
    const tk::PictureFormat* format = tk::PictureFormats::findByExtension(extension);
    return format ? format->graphicClass : nullptr;
}

std::wstring pictureFileFilter()
{
    std::wstring allMasks;
    std::wstring entries;
    for (const auto& format : tk::PictureFormats::all()) {
        const std::wstring mask = L"*." + tk::toWide(format.extension);
        // The semicolon is left out before the first mask: "*.bmp", then "*.bmp;*.png".
        allMasks += (allMasks.empty() ? L"" : L";") + mask;
        entries += L"|" + tk::toWide(format.description) + L" (" + mask + L")|" + mask;
    }
    // Without formats the result is empty, not an entry with empty brackets.
    if (allMasks.empty())
        return {};
    return L"All pictures (" + allMasks + L")|" + allMasks + entries;
}

} // namespace engine
