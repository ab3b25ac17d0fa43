#include "app/FileNames.h"

#include <algorithm>
#include <cwctype>
#include <string_view>

namespace app {

namespace {

// The last part of a path, after its last folder separator.
std::wstring_view lastPart(std::wstring_view path)
{
    const size_t separator = path.find_last_of(L"\\/");
    return separator == std::wstring_view::npos ? path : path.substr(separator + 1);
}

bool endsWithIgnoringCase(std::wstring_view text, std::wstring_view ending)
{
    if (text.size() < ending.size())
        return false;
    return std::equal(ending.begin(), ending.end(), text.end() - static_cast<std::ptrdiff_t>(ending.size()),
                      [](wchar_t a, wchar_t b) { return std::towlower(a) == std::towlower(b); });
}

} // namespace

std::wstring reportFileName(const std::wstring& chosenName)
{
    const std::wstring_view name = lastPart(chosenName);
    const size_t dot = name.find_last_of(L'.');
    if (dot == std::wstring_view::npos)
        return chosenName + L".docx";
    // "report." names no extension either; the dot is kept as the extension's own.
    if (dot + 1 == name.size())
        return chosenName + L"docx";
    // The document is no older Word document: such a name gets the extension it holds.
    if (endsWithIgnoringCase(name, L".doc"))
        return chosenName.substr(0, chosenName.size() - 3) + L"docx";
    return chosenName;
}

std::wstring windowPictureFileName(const std::wstring& chosenName)
{
    if (endsWithIgnoringCase(lastPart(chosenName), L".bmp"))
        return chosenName;
    return chosenName + L".bmp";
}

} // namespace app
