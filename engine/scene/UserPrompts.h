#pragma once
// The engine's three questions to the user (Windows only): a plain message, a Yes/No
// confirmation and the name of a picture file to save.

#include <string>

namespace engine {

void showInfoMessage(const std::wstring& text);
// True when the user answers Yes.
bool confirmYesNo(const std::wstring& text);
// Asks for the name of a picture file to save, starting from `fileName`, under `title`
// when it is not empty, offering the registered picture formats. True when the user chose
// a name, which then replaces `fileName`.
bool askPictureFileName(std::wstring& fileName, const std::wstring& title);

} // namespace engine
