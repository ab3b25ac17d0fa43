#pragma once
// The names under which the report and the window picture are saved, from the name the
// user chose in the save dialog.

#include <string>

namespace app {

// The report is an Office Open XML document: a name without an extension gets ".docx", a
// name ending in ".doc" has it replaced by ".docx"; a name with another extension is kept
// as chosen.
std::wstring reportFileName(const std::wstring& chosenName);

// The window picture is a BMP file: ".bmp" is appended unless the name already ends with
// it, in any case.
std::wstring windowPictureFileName(const std::wstring& chosenName);

} // namespace app
