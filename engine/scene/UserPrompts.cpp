/*
 * Puts the engine's prompts to the user through the toolkit's dialogs, each call returning once
 * the user has answered.
 */
#include "engine/scene/UserPrompts.h"

#include "engine/textures/PictureFormatList.h"
#include "toolkit/gui/Dialogs.h"

namespace engine {

void showInfoMessage(const std::wstring& text)
{
    tk::showMessage(text);
}

bool confirmYesNo(const std::wstring& text)
{
    return tk::confirm(text);
}

bool askPictureFileName(std::wstring& fileName, const std::wstring& title)
{
    tk::SaveDialog dialog(nullptr);
    dialog.setFilter(pictureFileFilter());
    // Callers ask before overwriting a file themselves.
    dialog.setOverwritePrompt(false);
    if (!title.empty())
        dialog.setTitle(title);
    dialog.setFileName(fileName);
    if (!dialog.execute())
        return false;
    // Reached only after the dialog was accepted, so cancelling leaves the caller's name as it
    // was.
    fileName = dialog.fileName();
    return true;
}

} // namespace engine
